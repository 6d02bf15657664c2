#pragma once
// The shipped maps and dictionary for the headless game tests: the data
// folder mounted over a test's own folder, the gaps of a loaded map, and
// the words the rack can lay across them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "kzlib/KZDict.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZPropertySet.h"
#include "runeplay/core/SGameState.h"

namespace shippedgame
{

using Cell = std::pair<int32_t, int32_t>;

// The shipped data is asked before the test's folder, which keeps the log
// and the player's saves. False when the data target has not run.
inline bool MountShippedData(KZFS& fs)
{
    const char* source = std::getenv("KZ_SOURCE_DIR");
    const std::filesystem::path data = std::filesystem::path(source ? source : ".") / "data";
    if (!std::filesystem::exists(data / "res/maps/flower1.kzm") || !std::filesystem::exists(data / "dic/wi.kzi"))
        return false;
    fs.mountLocal("/", data.string() + "/", false);
    return true;
}

inline constexpr uint32_t SEED = 7;

// A straight run of free water cells between two islands.
struct Gap {
    int32_t x = 0, y = 0, length = 0;
    bool down = false;
    int32_t from = -1, to = -1;
    Cell cell(int32_t i) const { return down ? Cell{x, y + i} : Cell{x + i, y}; }
};

// Every gap of two to longest cells on the board, rightwards and downwards.
inline std::vector<Gap> Gaps(SGameState& g, int32_t longest = 4)
{
    std::vector<Gap> gaps;
    const SMapState& map = *g.mapState;
    for (int32_t x = 0; x < map.mapIndexWidth; ++x) {
        for (int32_t y = 0; y < map.mapIndexHeight; ++y) {
            const int32_t from = map.getCellIslandId(x, y);
            if (from < 0)
                continue;
            for (const bool down : {false, true}) {
                Gap gap{down ? x : x + 1, down ? y + 1 : y, 0, down, from, -1};
                for (;; ++gap.length) {
                    const auto [cx, cy] = gap.cell(gap.length);
                    if (cx >= map.mapIndexWidth || cy >= map.mapIndexHeight || !g.canPlace(cx, cy))
                        break;
                }
                const auto [ex, ey] = gap.cell(gap.length);
                if (ex < map.mapIndexWidth && ey < map.mapIndexHeight)
                    gap.to = map.getCellIslandId(ex, ey);
                if (gap.length >= 2 && gap.length <= longest && gap.to >= 0 && gap.to != from)
                    gaps.push_back(gap);
            }
        }
    }
    return gaps;
}

// The fewest gaps, shortest first, that lead from one island to another
// (a gap joins its islands both ways).
inline std::vector<Gap> Route(SGameState& g, int32_t from, int32_t to, int32_t longest = 4)
{
    std::vector<Gap> gaps = Gaps(g, longest);
    std::stable_sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.length < b.length; });
    std::map<int32_t, Gap> cameBy;
    std::queue<int32_t> open;
    open.push(from);
    cameBy[from] = Gap{};
    while (!open.empty() && !cameBy.count(to)) {
        const int32_t island = open.front();
        open.pop();
        for (Gap gap : gaps) {
            if (gap.to == island)
                std::swap(gap.from, gap.to);
            if (gap.from == island && !cameBy.count(gap.to)) {
                cameBy[gap.to] = gap;
                open.push(gap.to);
            }
        }
    }
    std::vector<Gap> route;
    for (int32_t island = to; cameBy.count(island) && island != from; island = cameBy[island].from)
        route.insert(route.begin(), cameBy[island]);
    return route;
}

inline std::string Lower(std::string word)
{
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return static_cast<char>(c - 'A' + 'a'); });
    return word;
}

// The first word of the dictionary's alphabet of that length that the
// rack's letters (blanks aside) make; empty when none.
inline std::string WordFromRack(const KZDict& dict, const SWordBar& rack, size_t length)
{
    std::string letters;
    for (int32_t i = 0; i < rack.getSlotCount(); ++i) {
        const SWordCell* tile = rack.getTileAt(i);
        if (tile && tile->type == WORDCELL_WORDBAR)
            letters += tile->letter;
    }
    std::sort(letters.begin(), letters.end());
    std::string best;
    do {
        const std::string word = letters.substr(0, length);
        if (word.size() == length && (best.empty() || word < best) && dict.isWord(Lower(word).c_str()))
            best = word;
    } while (std::next_permutation(letters.begin(), letters.end()));
    return best;
}

inline std::string ListedMap(const std::string& key)
{
    KZPropertySet lists;
    lists.load("/res/const/mapMgr.kzc", "");
    return lists.getString(key);
}

} // namespace shippedgame
