/*
 * Finds one word the rack can lay on a board snapshot as a bridge toward goal islands. The
 * constructor keeps the usable dictionary words, bucketed by length; both methods are const and
 * share only those buckets and the isWord check. find works out how many water steps each cell is
 * from the goals, collects straight runs of water and submitted cells that link to the hero's
 * side, and sorts them best first. It then hands them to fillRun in that order, and the first run
 * that takes a word gives the result. fillRun picks the word that needs the fewest blanks or magic
 * tiles, checks the words it forms across the run, and decides which tile each new letter comes
 * from.
 */
#include "runeplay/screens/TWordFinder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <utility>

namespace
{

// Stands for "no path" in the step counts and is every run's starting distance, so a run with no
// measured tile sorts after any measured one.
constexpr int32_t FAR = INT_MAX / 2;

// Plain words: letters only, with a vowel (abbreviations such as "fr" are
// no word a player would lay).
bool IsPlainWord(std::string_view word)
{
    // Any character outside 'a' to 'z' rejects the word, so upper case, digits and apostrophes are
    // dropped; 'y' counts as a vowel, so "fly" passes while "fr" fails.
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
           word.find_first_of("aeiouy") != std::string_view::npos;
}

char Lower(char c)
{
    // ASCII only: any other byte comes back unchanged and can never match a dictionary letter.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Four-way steps only: diagonal cells never count toward distance, connection or reaching a goal.
constexpr std::array<std::pair<int32_t, int32_t>, 4> NEIGHBOURS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

} // namespace

// Negative sizes clamp to zero, and every per-cell vector is refilled, so no cell from an earlier
// snapshot survives; reachable is indexed by island, not cell, and is left to the caller.
void TWordFinder::Board::resize(int32_t w, int32_t h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    const size_t cells = static_cast<size_t>(width) * height;
    kind.assign(cells, CELL_WATER);
    letter.assign(cells, 0);
    island.assign(cells, -1);
    walkable.assign(cells, 0);
}

// Island ids of -1, or past the end of reachable, give false rather than an out-of-range read;
// land the hero cannot stand on never counts.
bool TWordFinder::Board::isReachableLand(int32_t x, int32_t y) const
{
    if (!inside(x, y))
        return false;
    const size_t i = at(x, y);
    const int32_t id = island[i];
    return kind[i] == CELL_LAND && walkable[i] && id >= 0 && static_cast<size_t>(id) < reachable.size() &&
           reachable[static_cast<size_t>(id)];
}

// walkable is not looked at here; callers that need the hero to stand on the cell check it
// themselves.
bool TWordFinder::Board::isLandOf(int32_t x, int32_t y, const std::vector<int32_t>& islands) const
{
    if (!inside(x, y))
        return false;
    const size_t i = at(x, y);
    return kind[i] == CELL_LAND && std::find(islands.begin(), islands.end(), island[i]) != islands.end();
}

// For example, x 3, y 5, horizontal, "CAT" gives "3,5hCAT"; fillRun builds keys from the
// upper-case word, so refused keys must use upper case too.
std::string TWordFinder::Placement::key() const
{
    return std::to_string(x) + "," + std::to_string(y) + (horizontal ? "h" : "v") + word;
}

// A straight run of cells that may take a word.
struct TWordFinder::Run {
    int32_t x = 0;
    int32_t y = 0;
    bool horizontal = true;
    int32_t length = 0;
    // New tiles the run needs (its water cells); find skips the run when this exceeds the tiles in
    // hand.
    int32_t newTiles = 0;
    bool reaches = false;
    // The nearest any new tile comes to a goal, in water steps.
    int32_t distance = FAR;
    // Lower-case letters of submitted cells; 0 for a new tile.
    std::string fixed;
    // For a new tile with submitted letters beside it across the run: the
    // letters before and after it in that direction.
    std::vector<std::pair<std::string, std::string>> cross;
    // Parallel to cross and fixed: one entry per cell of the run, so all three are indexed by the
    // same position.
    std::vector<bool> hasCross;

    int32_t cellX(int32_t i) const { return horizontal ? x + i : x; }
    int32_t cellY(int32_t i) const { return horizontal ? y : y + i; }
};

// One bucket per length, so a word's length is its bucket index; buckets 0 and 1 stay empty. Each
// view is copied into an owned string, and duplicates are kept.
TWordFinder::TWordFinder(const std::vector<std::string_view>& words, std::function<bool(const std::string&)> check)
    : byLength(MAX_WORD_LETTERS + 1), isWord(std::move(check))
{
    for (std::string_view word : words)
        if (word.size() >= 2 && word.size() <= static_cast<size_t>(MAX_WORD_LETTERS) && IsPlainWord(word))
            byLength[word.size()].emplace_back(word);
}

size_t TWordFinder::wordCount() const
{
    size_t count = 0;
    for (const auto& list : byLength)
        count += list.size();
    return count;
}

bool TWordFinder::find(const Board& board, const Rack& rack, const std::vector<int32_t>& goals, const Options& options,
                       Placement& out) const
{
    // No goals or an empty board gives no placement; a snapshot whose vectors do not match width
    // times height is refused before any cell is read.
    if (goals.empty() || board.width <= 0 || board.height <= 0)
        return false;
    const size_t cells = static_cast<size_t>(board.width) * board.height;
    if (board.kind.size() != cells || board.letter.size() != cells || board.island.size() != cells ||
        board.walkable.size() != cells)
        return false;

    // Water steps from every cell to the goals' shores: the goals' land
    // spreads over water and submitted cells; other land only takes a value.
    std::vector<int32_t> distance(cells, FAR);
    // Breadth-first search from all goal land at once. Any cell it reaches gets a count, but only
    // water and submitted cells pass the wave on. For example, with goal land at (5,0) and water
    // at (4,0) and (3,0), these get 1 and 2, and land at (2,0) gets 3 but does not spread from
    // there.
    std::deque<std::pair<int32_t, int32_t>> queue;
    for (int32_t y = 0; y < board.height; ++y)
        for (int32_t x = 0; x < board.width; ++x)
            if (board.isLandOf(x, y, goals)) {
                distance[board.at(x, y)] = 0;
                queue.emplace_back(x, y);
            }
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const int32_t next = distance[board.at(x, y)] + 1;
        for (const auto& [dx, dy] : NEIGHBOURS) {
            const int32_t nx = x + dx;
            const int32_t ny = y + dy;
            // With unit steps, the first count a cell gets is already its smallest, so a cell is
            // queued at most once and goal land is never revisited.
            if (!board.inside(nx, ny) || distance[board.at(nx, ny)] <= next)
                continue;
            distance[board.at(nx, ny)] = next;
            const uint8_t kind = board.kind[board.at(nx, ny)];
            if (kind == CELL_WATER || kind == CELL_SUBMITTED)
                queue.emplace_back(nx, ny);
        }
    }
    // How near the hero's side comes already.
    int32_t frontier = FAR;
    // A run that reaches no goal is kept only if one of its new tiles is strictly nearer than this
    // best existing point.
    for (int32_t y = 0; y < board.height; ++y)
        for (int32_t x = 0; x < board.width; ++x)
            if (board.kind[board.at(x, y)] == CELL_SUBMITTED || board.isReachableLand(x, y))
                frontier = std::min(frontier, distance[board.at(x, y)]);

    // Magic tiles count only when the options allow them; runs needing more new tiles than this
    // are dropped before any word lookup.
    const int32_t tilesInHand = static_cast<int32_t>(rack.letters.size()) + rack.blanks +
                                (options.allowMagic || options.forceMagic ? rack.magicTiles : 0);
    // Cells outside the board read as blocked, so runs and cross-letter scans end at the edges.
    auto kindAt = [&board](int32_t x, int32_t y) {
        return board.inside(x, y) ? board.kind[board.at(x, y)] : static_cast<uint8_t>(CELL_BLOCKED);
    };

    std::vector<Run> runs;
    // Rows first (1), then columns (0); the stable sort keeps this scan order among equal runs.
    for (int32_t horizontal = 1; horizontal >= 0; --horizontal) {
        const int32_t lines = horizontal ? board.height : board.width;
        const int32_t length = horizontal ? board.width : board.height;
        for (int32_t line = 0; line < lines; ++line) {
            auto cellAt = [&](int32_t i, int32_t& x, int32_t& y) {
                x = horizontal ? i : line;
                y = horizontal ? line : i;
            };
            for (int32_t a = 0; a < length; ++a) {
                int32_t ax = 0, ay = 0, px = 0, py = 0;
                cellAt(a, ax, ay);
                cellAt(a - 1, px, py);
                const uint8_t first = kindAt(ax, ay);
                // A run starts only on water or a submitted cell, and never directly after a
                // submitted cell: a word starting there would be the tail of a longer word on the
                // board.
                if ((first != CELL_WATER && first != CELL_SUBMITTED) || kindAt(px, py) == CELL_SUBMITTED)
                    continue;
                Run run;
                run.x = ax;
                run.y = ay;
                run.horizontal = horizontal != 0;
                // Every prefix of the stretch that passes the checks below becomes a run of its
                // own, so one start can give runs of several lengths, up to MAX_WORD_LETTERS.
                for (int32_t b = a; b < length && b - a < MAX_WORD_LETTERS; ++b) {
                    int32_t bx = 0, by = 0;
                    cellAt(b, bx, by);
                    const uint8_t kind = kindAt(bx, by);
                    if (kind != CELL_WATER && kind != CELL_SUBMITTED)
                        break;
                    run.length = b - a + 1;
                    const size_t cell = board.at(bx, by);
                    if (kind == CELL_SUBMITTED) {
                        run.fixed += Lower(board.letter[cell]);
                        run.cross.emplace_back();
                        run.hasCross.push_back(false);
                    } else {
                        ++run.newTiles;
                        run.fixed += '\0';
                        // Only new tiles set the distance, since submitted cells are already on
                        // the board.
                        run.distance = std::min(run.distance, distance[cell]);
                        // The letters that the new tile joins across the run.
                        std::string before, after;
                        // One step across the run: up and down for a row, left and right for a
                        // column.
                        const int32_t cx = horizontal ? 0 : 1;
                        const int32_t cy = horizontal ? 1 : 0;
                        // Scanning backward while inserting at the front keeps board order: 'a'
                        // one cell above, then 'c' two above, gives "ca", so a new 't' forms
                        // "cat".
                        for (int32_t s = 1; kindAt(bx - cx * s, by - cy * s) == CELL_SUBMITTED; ++s)
                            before.insert(before.begin(), Lower(board.letter[board.at(bx - cx * s, by - cy * s)]));
                        for (int32_t s = 1; kindAt(bx + cx * s, by + cy * s) == CELL_SUBMITTED; ++s)
                            after += Lower(board.letter[board.at(bx + cx * s, by + cy * s)]);
                        run.hasCross.push_back(!before.empty() || !after.empty());
                        run.cross.emplace_back(std::move(before), std::move(after));
                    }
                    int32_t nx = 0, ny = 0;
                    cellAt(b + 1, nx, ny);
                    // continue rather than break: this prefix is skipped (too short, no new tile,
                    // too many tiles, or running straight into a submitted letter), but longer
                    // prefixes are still tried.
                    if (run.length < 2 || run.newTiles == 0 || run.newTiles > tilesInHand ||
                        kindAt(nx, ny) == CELL_SUBMITTED)
                        continue;

                    // Linked to the hero's side, and reaching a goal.
                    bool connected = false;
                    bool reaches = false;
                    // Connected when the run holds a submitted letter, a new tile touches letters
                    // across it, or any cell borders land the hero can reach. It reaches a goal
                    // when a cell borders walkable goal land.
                    for (int32_t i = 0; i < run.length; ++i) {
                        const int32_t x = run.cellX(i);
                        const int32_t y = run.cellY(i);
                        if (run.fixed[static_cast<size_t>(i)] != '\0' || run.hasCross[static_cast<size_t>(i)])
                            connected = true;
                        for (const auto& [dx, dy] : NEIGHBOURS) {
                            if (board.isReachableLand(x + dx, y + dy))
                                connected = true;
                            if (board.isLandOf(x + dx, y + dy, goals) && board.walkable[board.at(x + dx, y + dy)])
                                reaches = true;
                        }
                    }
                    if (!connected || (!reaches && run.distance >= frontier))
                        continue;
                    // A copy, because run keeps growing as b advances.
                    Run found = run;
                    found.reaches = reaches;
                    runs.push_back(std::move(found));
                }
            }
        }
    }

    // Reaching runs first, the fewest tiles first; then the runs that bring
    // the bridge nearest.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& l, const Run& r) {
        // Reaching runs come first, ordered by fewest new tiles and then by length. The rest are
        // ordered by distance, then by fewest new tiles.
        if (l.reaches != r.reaches)
            return l.reaches;
        if (l.reaches)
            return l.newTiles != r.newTiles ? l.newTiles < r.newTiles : l.length < r.length;
        return l.distance != r.distance ? l.distance < r.distance : l.newTiles < r.newTiles;
    });
    // At most MAX_CANDIDATES runs are filled, best first. The first run that takes any word wins,
    // even if a later run had a word with fewer wild tiles.
    const size_t tried = std::min(runs.size(), static_cast<size_t>(MAX_CANDIDATES));
    for (size_t i = 0; i < tried; ++i)
        if (fillRun(board, rack, runs[i], options, out))
            return true;
    return false;
}

// Cheap checks come before isWord: the fixed letters, then the count of letters missing from the
// rack, then the cross words. Among words of the run's exact length, the one with the fewest
// missing letters wins, and the scan stops early at a word the rack covers fully.
bool TWordFinder::fillRun(const Board&, const Rack& rack, const Run& run, const Options& options, Placement& out) const
{
    if (run.length < 2 || run.length > MAX_WORD_LETTERS)
        return false;
    std::array<int32_t, 26> have{};
    for (char c : rack.letters)
        if (const char l = Lower(c); l >= 'a' && l <= 'z')
            ++have[static_cast<size_t>(l - 'a')];
    const int32_t magic = options.allowMagic || options.forceMagic ? rack.magicTiles : 0;
    // Forcing magic with no magic tile in hand gives no word for any run.
    if (options.forceMagic && rack.magicTiles <= 0)
        return false;

    const std::string* best = nullptr;
    int32_t bestWild = INT_MAX;
    for (const std::string& word : byLength[static_cast<size_t>(run.length)]) {
        bool fits = true;
        std::array<int32_t, 26> need{};
        for (int32_t i = 0; i < run.length && fits; ++i) {
            const char fixed = run.fixed[static_cast<size_t>(i)];
            const char c = word[static_cast<size_t>(i)];
            if (fixed != '\0')
                fits = fixed == c;
            else
                ++need[static_cast<size_t>(c - 'a')];
        }
        if (!fits)
            continue;
        // For example, "cat" over three new tiles with rack "CT" needs c, a and t, and has c and
        // t, so wild is 1; that passes only with at least one blank or an allowed magic tile.
        int32_t wild = 0;
        for (size_t l = 0; l < 26; ++l)
            wild += std::max(0, need[l] - have[l]);
        // wild >= bestWild means a later word replaces the best only with strictly fewer wild
        // tiles, so ties go to the earlier word in dictionary order.
        if (wild > rack.blanks + magic || wild >= bestWild)
            continue;
        for (int32_t i = 0; i < run.length && fits; ++i) {
            const auto& [before, after] = run.cross[static_cast<size_t>(i)];
            if (run.hasCross[static_cast<size_t>(i)])
                fits = isWord(before + word[static_cast<size_t>(i)] + after);
        }
        if (!fits)
            continue;
        Placement candidate;
        candidate.x = run.x;
        candidate.y = run.y;
        candidate.horizontal = run.horizontal;
        for (char c : word)
            candidate.word += Upper(c);
        // Keys use the upper-case word, as the placements handed to the caller do.
        if (options.refused.count(candidate.key()))
            continue;
        best = &word;
        bestWild = wild;
        if (wild == 0)
            break;
    }
    if (!best)
        return false;

    // Reset, so nothing from an earlier result stays in out.
    out = Placement{};
    out.x = run.x;
    out.y = run.y;
    out.horizontal = run.horizontal;
    out.reachesGoal = run.reaches;
    int32_t blanks = rack.blanks;
    for (int32_t i = 0; i < run.length; ++i) {
        const char c = (*best)[static_cast<size_t>(i)];
        out.word += Upper(c);
        if (run.fixed[static_cast<size_t>(i)] != '\0')
            continue;
        Tile tile;
        tile.x = run.cellX(i);
        tile.y = run.cellY(i);
        tile.letter = Upper(c);
        // Each new tile takes a rack letter first, then a blank, and only then a magic tile, in
        // reading order.
        int32_t& count = have[static_cast<size_t>(c - 'a')];
        if (count > 0) {
            --count;
            tile.source = FROM_RACK;
        } else if (blanks > 0) {
            --blanks;
            tile.source = FROM_BLANK;
        } else {
            tile.source = FROM_MAGIC;
        }
        out.tiles.push_back(tile);
        if (run.hasCross[static_cast<size_t>(i)]) {
            const auto& [before, after] = run.cross[static_cast<size_t>(i)];
            std::string across;
            for (char l : before + c + after)
                across += Upper(l);
            out.crossWords.push_back(across);
        }
    }
    // With magic forced but every letter covered, the last new tile is marked magic anyway. tiles
    // is never empty here, because find drops runs without new tiles.
    if (options.forceMagic &&
        std::none_of(out.tiles.begin(), out.tiles.end(), [](const Tile& t) { return t.source == FROM_MAGIC; }))
        out.tiles.back().source = FROM_MAGIC;
    return true;
}
