#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TMapCheckerData;

// Proves that maps can be played: a map loads without an error line, its
// start marker and gates stand where the rules need them, every island whose
// goal must be reached can be joined to the islands the hero reaches by a
// straight run of water no longer than the longest word the rack makes, and
// the walk table leads from every goal back to the begin gate's island.
//
// Uses the global state's entity and ground types and the game constants;
// where there are none it reads its own from "/" for its lifetime.
class TMapChecker
{
  public:
    TMapChecker();
    ~TMapChecker();
    TMapChecker(const TMapChecker&) = delete;
    TMapChecker& operator=(const TMapChecker&) = delete;

    // Letters of the longest word; the rack's size by default.
    void setLongestWord(int32_t letters);
    int32_t getLongestWord() const;

    // mode 0 adventure, 1 survival (which also appends each check-point
    // segment of the map's world).
    bool checkMap(const std::string& path, int32_t mode);
    bool checkSegment(const std::string& path);
    // Every map of "/res/const/mapMgr.kzc" and every segment of
    // "/res/const/checkPoint.kzc"; the problems found, empty when all pass.
    std::vector<std::string> checkListedMaps();

    // Problems of every check so far, each naming its file.
    const std::vector<std::string>& problems() const;
    void clearProblems();

  private:
    std::unique_ptr<TMapCheckerData> pm;
};
