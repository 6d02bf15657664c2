#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Turns a map source (tools/gamedata/maps/README.md describes it: a
// character grid of water and islands, a grid of entity marks and a few
// lines of islands and entities) into the text of a map file or of a survival
// check-point segment. Entity footprints are checked against the entity type
// tables of the global game state. The same source always gives the same
// text.
class TMapBuilder
{
  public:
    // False when the source is refused; errors() then says why, each as
    // "file:line:column: text".
    bool build(const std::string& source, const std::string& fileName);

    const std::string& output() const { return m_output; }
    const std::vector<std::string>& errors() const { return m_errors; }
    bool isSegment() const { return m_segment; }

    // The ground slot (0 to 26) a land cell takes from its land neighbours
    // (up, right, down, left, then the four corners up-left, up-right,
    // down-left, down-right); the variant picks among the plain middles.
    static int32_t groundSlot(bool up, bool right, bool down, bool left, bool upLeft, bool upRight, bool downLeft,
                              bool downRight, int32_t variant);
    // Kind names ("begin", "item", ...) and type names ("start", "sbooky",
    // ...) of the source; -1 when unknown.
    static int32_t kindByName(const std::string& name);
    static int32_t typeByName(int32_t kind, const std::string& name);

    // Variants of a built map for the checks of the shipped maps. Careful
    // play: every Sbooky becomes a rock on the water, which no word may
    // cross. Opened key stones: every island whose goal is a key stone (a
    // free-island marker of a type above 0) is water, as the game leaves it
    // once the stone is reached; its marker stays as an empty item on the
    // water. The text is returned unchanged when there is nothing to change.
    static std::string withoutSbookies(const std::string& mapText);
    static std::string withKeyStonesOpened(const std::string& mapText);

  private:
    std::string m_output;
    std::vector<std::string> m_errors;
    bool m_segment = false;
};
