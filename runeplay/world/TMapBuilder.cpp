/*
 * Compiles a textual map source into the game's map property text of "key=value;" lines, and
 * rewrites map text that has already been built. The anonymous Builder does the compile in fixed
 * phases driven by run: parse splits the source into lines and reads keywords, island and entity
 * declarations, and the grid and marks blocks. checkGrids, assignIslandIds, placeEntities,
 * checkFootprints and checkGoals then validate the source and resolve ids and cell ownership, and
 * write emits the result. Every problem goes to the caller's error list as "file:line:column:
 * text", and run stops after any phase that left errors, so later phases may assume earlier
 * invariants. The static helpers choose ground slots from neighbour shapes, look up kinds and
 * types by name, and edit built text through MapLines.
 */
#include "runeplay/world/TMapBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SWorldTypeData.h"

namespace
{

// Grid symbols: '.' is water and '*' is land that belongs to no island; any letter or digit is a
// declared island's land, or any land at all in a segment.
constexpr char WATER = '.';
constexpr char BARE_LAND = '*';
constexpr int32_t MAX_ORBS = 999;
constexpr int32_t MAX_ITEMS = 99;

const char* const WORLD_NAMES[WORLD_COUNT] = {"earth", "swamp", "ice", "crystal", "air", "fire"};
// Indexed by entity kind. The index kindByName finds here is compared with the ENTITY_ constants
// elsewhere, so the two orders must agree.
const char* const KIND_NAMES[ENTITY_KIND_COUNT] = {"decor",    "item", "begin", "end",       "treasure",
                                                   "orbchest", "pet",  "free",  "waterdecor"};
// Indexed by off-land item type; typeByName returns the index for kind ENTITY_OFFLAND_ITEM.
const char* const ITEM_NAMES[OL_ITEM_TYPE_COUNT] = {"none",  "2xword", "2xletter", "3xword", "3xletter", "coin",
                                                    "magic", "clear",  "hint",     "freeze", "hammer",   "sbooky"};

struct Token {
    std::string text;
    int32_t column = 0; // 1-based
};

struct Row {
    std::string text;
    int32_t line = 0;
};

// One island line as parsed. id stays -1 until assignIslandIds fills the unset ones, and column
// moves to the id= token when one is given, so id errors are reported there.
struct IslandDecl {
    char letter = 0;
    int32_t id = -1;
    bool explicitId = false;
    std::string goal;
    int32_t goalColumn = 0;
    int32_t orbs = 0;
    // Item bounds for four categories; entries not set by items= stay 0.
    std::array<int32_t, 4> minItems{};
    std::array<int32_t, 4> maxItems{};
    std::string talk1;
    std::string talk2;
    int32_t line = 0;
    int32_t column = 0;
};

// One entity line. With at= the entity is placed once at (atX, atY) and its mark is not looked for
// in the marks block; otherwise it is placed at every marks cell that carries its mark.
struct EntityDecl {
    char mark = 0;
    int32_t kind = -1;
    int32_t typeId = -1;
    int32_t id = -1;
    int32_t idColumn = 0;
    bool at = false;
    int32_t atX = 0;
    int32_t atY = 0;
    int32_t atColumn = 0;
    int32_t line = 0;
    int32_t column = 0;
};

// One placement of an entity declaration; a declaration marked several times yields several
// placements, each later given its own id. x, y is the handle cell, the bottom-right corner of the
// footprint.
struct Placed {
    const EntityDecl* decl = nullptr;
    int32_t id = -1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t line = 0;
    int32_t column = 0;
};

// A ground line that forces the slot of one land cell in place of the slot derived from its
// neighbours.
struct GroundOverride {
    int32_t x = 0;
    int32_t y = 0;
    int32_t slot = 0;
    int32_t line = 0;
    int32_t column = 0;
};

bool IsIslandLetter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool IsLand(char c)
{
    return c == BARE_LAND || IsIslandLetter(c);
}

// Splits on spaces and tabs only; each token keeps the 1-based byte column of its first character
// for error messages.
std::vector<Token> Tokens(const std::string& line)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        Token t;
        t.column = static_cast<int32_t>(i) + 1;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            t.text += line[i++];
        tokens.push_back(t);
    }
    return tokens;
}

// Accepts an optional leading minus followed by digits only, so "+3", "1.5" and "-" fail. The
// 9-character cap keeps the value within int32_t, so std::stoi never throws out_of_range here.
bool ParseInt(const std::string& text, int32_t& out)
{
    if (text.empty() || text.size() > 9)
        return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return false;
    }
    out = std::stoi(text);
    return true;
}

// "X,Y" with whole numbers.
bool ParsePair(const std::string& text, int32_t& a, int32_t& b)
{
    // Splits at the first comma; a second comma falls into the second half and makes ParseInt
    // fail, so "3,4,5" is rejected.
    const size_t comma = text.find(',');
    return comma != std::string::npos && ParseInt(text.substr(0, comma), a) && ParseInt(text.substr(comma + 1), b);
}

// A name that a property-set line can carry as a value.
bool SafeName(const std::string& text)
{
    // Values end up in "key=value;" lines, and MapLines reads a value from '=' up to the next ';',
    // so these characters would split the line when read back; control characters and DEL are
    // refused as well.
    for (char c : text) {
        if (c == ';' || c == '=' || static_cast<unsigned char>(c) < 32 || c == 127)
            return false;
    }
    return true;
}

class Builder
{
  public:
    // errors is held by reference and must outlive the builder; TMapBuilder::build passes its own
    // member list.
    Builder(const std::string& fileName, std::vector<std::string>& errors) : m_file(fileName), m_errors(errors) {}

    void error(int32_t line, int32_t column, const std::string& text)
    {
        m_errors.push_back(m_file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + text);
    }

    bool run(const std::string& source, std::string& output, bool& segment);

  private:
    void parse(const std::string& source);
    void parseLine(const std::vector<Token>& tokens, int32_t line);
    void parseIsland(const std::vector<Token>& tokens, int32_t line);
    void parseEntity(const std::vector<Token>& tokens, int32_t line);
    bool checkGrids();
    void assignIslandIds();
    void placeEntities();
    void checkFootprints();
    void checkGoals();
    int32_t groundIdAt(int32_t x, int32_t y) const;
    std::string write() const;

    // No bounds check: callers test inGrid first, or rely on checkGrids having made every row
    // exactly m_width wide.
    char at(int32_t x, int32_t y) const { return m_grid[static_cast<size_t>(y)].text[static_cast<size_t>(x)]; }
    bool inGrid(int32_t x, int32_t y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    // Footprint in cells, at least 1 x 1; a missing type counts as a single cell.
    static std::pair<int32_t, int32_t> footprint(const SEntityType* type)
    {
        return {type ? std::max(type->baseWidth, 1) : 1, type ? std::max(type->baseHeight, 1) : 1};
    }

    std::string m_file;
    std::vector<std::string>& m_errors;
    std::vector<std::string> m_lines;
    // Index of the next unread line. parse and the grid and marks blocks share it, and the blocks
    // consume their rows directly from m_lines.
    size_t m_next = 0;

    // -1 marks world, objective and page as not given. checkGrids reports a missing world or
    // objective, and a missing page falls back to the world index in groundIdAt.
    int32_t m_world = -1;
    int32_t m_objective = -1;
    int32_t m_page = -1;
    bool m_segment = false;
    int32_t m_segmentLine = 0;
    std::string m_background;
    std::vector<Row> m_grid;
    int32_t m_gridLine = 0;
    std::vector<Row> m_marks;
    int32_t m_marksLine = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<IslandDecl> m_islands;
    std::vector<EntityDecl> m_entities;
    std::vector<GroundOverride> m_overrides;
    std::vector<Placed> m_placed;
    // Footprint owner of every cell (index into m_placed), -1 for none.
    std::vector<int32_t> m_base;
};

// Splits the whole source first and reads it afterwards, so a grid or marks block can pull its
// rows raw from m_lines. The loop runs while start <= size, so text ending in a newline yields a
// final empty line, which is then skipped because it has no tokens.
void Builder::parse(const std::string& source)
{
    size_t start = 0;
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(start, end - start);
        // Strips a carriage return so that sources with CRLF endings give the same rows; a
        // trailing '\r' would otherwise count as a grid cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(line);
        start = end + 1;
    }
    while (m_next < m_lines.size()) {
        const int32_t line = static_cast<int32_t>(m_next) + 1;
        const std::string& text = m_lines[m_next++];
        const std::vector<Token> tokens = Tokens(text);
        // A line whose first token starts with '#' is a comment. Lines inside a grid or marks
        // block are not tokenized, so there '#' is an ordinary cell.
        if (tokens.empty() || tokens[0].text[0] == '#')
            continue;
        parseLine(tokens, line);
    }
}

void Builder::parseLine(const std::vector<Token>& tokens, int32_t line)
{
    const std::string& keyword = tokens[0].text;
    // count includes the keyword itself, so want(2) means exactly one value, as in "world swamp";
    // extra or missing values are reported at the keyword.
    auto want = [&](size_t count) {
        if (tokens.size() == count)
            return true;
        error(line, tokens[0].column,
              "\"" + keyword + "\" takes " + std::to_string(count - 1) + (count == 2 ? " value" : " values"));
        return false;
    };
    if (keyword == "world") {
        if (!want(2))
            return;
        const std::string& name = tokens[1].text;
        m_world = -1;
        // Accepts either the name or the world's index in digits, so "ice" and "2" both give world
        // 2.
        for (int32_t w = 0; w < WORLD_COUNT; ++w) {
            if (name == WORLD_NAMES[w] || name == std::to_string(w))
                m_world = w;
        }
        if (m_world == -1)
            error(line, tokens[1].column, "unknown world \"" + name + "\" (earth, swamp, ice, crystal, air, fire)");
    } else if (keyword == "objective") {
        if (!want(2))
            return;
        const std::string& name = tokens[1].text;
        m_objective = name == "exit" || name == "0"      ? MAP_OBJ_EXIT
                      : name == "keyword" || name == "1" ? MAP_OBJ_KEYWORD
                                                         : -1;
        if (m_objective == -1)
            error(line, tokens[1].column, "unknown objective \"" + name + "\" (exit or keyword)");
    } else if (keyword == "background") {
        if (!want(2))
            return;
        // "none" stands for no background and writes an empty bgName.
        m_background = tokens[1].text == "none" ? std::string() : tokens[1].text;
        if (!SafeName(m_background))
            error(line, tokens[1].column, "a background name may not hold ';' or '='");
    } else if (keyword == "page") {
        if (!want(2))
            return;
        if (!ParseInt(tokens[1].text, m_page) || m_page < 0 || m_page >= GROUND_PAGES_MAX) {
            error(line, tokens[1].column, "the ground page is a number from 0");
            // ParseInt may already have stored an out-of-range value, hence the reset to -1.
            m_page = -1;
        }
    } else if (keyword == "segment") {
        if (want(1)) {
            m_segment = true;
            m_segmentLine = line;
        }
    } else if (keyword == "grid" || keyword == "marks") {
        if (!want(1))
            return;
        std::vector<Row>& rows = keyword == "grid" ? m_grid : m_marks;
        // A second block of the same name is reported, and it then replaces the first.
        if (!rows.empty())
            error(line, 1, "a second \"" + keyword + "\" block");
        (keyword == "grid" ? m_gridLine : m_marksLine) = line;
        rows.clear();
        // Rows run up to a line that is exactly "end" once trailing blanks are trimmed; leading
        // blanks stay, because each character is a cell.
        bool ended = false;
        while (m_next < m_lines.size()) {
            std::string row = m_lines[m_next++];
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t'))
                row.pop_back();
            if (row == "end") {
                ended = true;
                break;
            }
            // m_next has already been advanced, so it equals the 1-based line number of this row.
            rows.push_back(Row{row, static_cast<int32_t>(m_next)});
        }
        if (!ended)
            error(line, 1, "\"" + keyword + "\" block without \"end\"");
    } else if (keyword == "island") {
        parseIsland(tokens, line);
    } else if (keyword == "entity") {
        parseEntity(tokens, line);
    } else if (keyword == "ground") {
        // Expects "ground COLUMN,ROW SLOT", as in "ground 4,2 7"; checkGrids tests the cell
        // against the grid later, once the grid is known.
        if (!want(3))
            return;
        GroundOverride g;
        g.line = line;
        g.column = tokens[1].column;
        if (!ParsePair(tokens[1].text, g.x, g.y))
            error(line, tokens[1].column, "a cell is given as COLUMN,ROW");
        else if (!ParseInt(tokens[2].text, g.slot) || g.slot < 0 || g.slot >= GROUND_SLOTS_PER_PAGE)
            error(line, tokens[2].column, "a ground slot is 0 to 26");
        else
            m_overrides.push_back(g);
    } else {
        error(line, tokens[0].column, "unknown keyword \"" + keyword + "\"");
    }
}

void Builder::parseIsland(const std::vector<Token>& tokens, int32_t line)
{
    // Only a single alphanumeric character can name an island, the same test the grid uses for
    // island cells.
    if (tokens.size() < 2 || tokens[1].text.size() != 1 || !IsIslandLetter(tokens[1].text[0])) {
        error(line, tokens.size() < 2 ? tokens[0].column : tokens[1].column,
              "an island is named by one letter or digit");
        return;
    }
    IslandDecl island;
    island.letter = tokens[1].text[0];
    island.line = line;
    island.column = tokens[1].column;
    for (size_t i = 2; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // A setting without '=' keeps its whole text as the key and gets an empty value, which
        // fails every numeric setting.
        const size_t equals = t.text.find('=');
        const std::string key = t.text.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : t.text.substr(equals + 1);
        if (key == "id") {
            if (!ParseInt(value, island.id)) {
                error(line, t.column, "an island id is a whole number");
                continue;
            }
            island.explicitId = true;
            // Id errors found later by assignIslandIds point at this token rather than at the
            // island letter.
            island.column = t.column;
        } else if (key == "goal") {
            island.goal = value;
            island.goalColumn = t.column;
        } else if (key == "orbs") {
            if (!ParseInt(value, island.orbs) || island.orbs < 0 || island.orbs > MAX_ORBS)
                error(line, t.column, "orbs are 0 to 999");
        } else if (key == "items") {
            // Reads exactly four parts. The test (k < 3) != (comma found) demands a comma after
            // each of the first three parts and none after the fourth. For items=1,0-2,0,1 the
            // minimums become {1, 0, 0, 1} and the maximums {1, 2, 0, 1}. A bad part stops the
            // loop and leaves the earlier parts stored.
            size_t start = 0;
            for (int32_t k = 0; k < 4; ++k) {
                const size_t comma = value.find(',', start);
                const std::string part =
                    value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                const size_t dash = part.find('-');
                int32_t lo = 0, hi = 0;
                // A single count N means the range N-N; the comma expression copies lo into hi
                // only after lo has parsed.
                const bool ok = dash == std::string::npos
                                    ? ParseInt(part, lo) && (hi = lo, true)
                                    : ParseInt(part.substr(0, dash), lo) && ParseInt(part.substr(dash + 1), hi);
                if (!ok || lo < 0 || hi < lo || hi > MAX_ITEMS || (k < 3) != (comma != std::string::npos)) {
                    error(line, t.column, "items are four counts or ranges, as in items=1,0-2,0,1");
                    break;
                }
                island.minItems[k] = lo;
                island.maxItems[k] = hi;
                start = comma + 1;
            }
        } else if (key == "talk") {
            // Splits at the first comma into two dialogue names; the second may be empty and may
            // not hold another comma.
            const size_t comma = value.find(',');
            island.talk1 = value.substr(0, comma);
            island.talk2 = comma == std::string::npos ? std::string() : value.substr(comma + 1);
            if (!SafeName(island.talk1) || !SafeName(island.talk2) || island.talk2.find(',') != std::string::npos)
                error(line, t.column, "talk names one or two dialogue files, as in talk=intro,thanks");
        } else {
            error(line, t.column, "unknown island setting \"" + key + "\" (id, goal, orbs, items, talk)");
        }
    }
    // Duplicates are checked after the settings, so errors in a repeated line's settings are still
    // reported before the repeat is dropped.
    for (const IslandDecl& other : m_islands) {
        if (other.letter == island.letter) {
            error(line, tokens[1].column, std::string("island '") + island.letter + "' is declared twice");
            return;
        }
    }
    m_islands.push_back(island);
}

void Builder::parseEntity(const std::vector<Token>& tokens, int32_t line)
{
    if (tokens.size() < 4) {
        error(line, tokens[0].column, "an entity is given as: entity MARK KIND TYPE [id=N] [at=COLUMN,ROW]");
        return;
    }
    EntityDecl e;
    e.line = line;
    e.column = tokens[1].column;
    const std::string& mark = tokens[1].text;
    // The mark must be a single printable, non-space character other than the water mark '.'.
    if (mark.size() != 1 || mark[0] == WATER || !std::isgraph(static_cast<unsigned char>(mark[0]))) {
        error(line, tokens[1].column, "an entity mark is one visible character other than '.'");
        return;
    }
    e.mark = mark[0];
    e.kind = TMapBuilder::kindByName(tokens[2].text);
    if (e.kind == -1) {
        error(line, tokens[2].column,
              "unknown entity kind \"" + tokens[2].text +
                  "\" (decor, item, begin, end, treasure, orbchest, pet, free, waterdecor)");
        return;
    }
    // typeByName only resolves names and digits; the check against the loaded tables follows.
    e.typeId = TMapBuilder::typeByName(e.kind, tokens[3].text);
    if (e.typeId == -1) {
        error(line, tokens[3].column, "unknown type \"" + tokens[3].text + "\" of kind " + KIND_NAMES[e.kind]);
        return;
    }
    // Types are checked against the program-wide entity type tables. Without them no entity line
    // is accepted, so later phases only see entities whose type was found.
    const SEntityTypeData* types = g_state ? g_state->entityTypeData : nullptr;
    if (!types) {
        error(line, tokens[3].column, "there are no entity type tables to check the type against");
        return;
    }
    if (!types->getType(e.kind, e.typeId)) {
        error(line, tokens[3].column,
              std::string("kind ") + KIND_NAMES[e.kind] + " has no type " + std::to_string(e.typeId) + " (" +
                  SEntityTypeData::getTypeFile(e.kind) + " has " + std::to_string(types->counts[e.kind]) + ")");
        return;
    }
    for (size_t i = 4; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // rfind at position 0 tests for a prefix. A bad id is reset to -1 so the entity still gets
        // an automatic id, and idColumn is kept either way for later duplicate-id errors.
        if (t.text.rfind("id=", 0) == 0) {
            if (!ParseInt(t.text.substr(3), e.id) || e.id < 0) {
                error(line, t.column, "an entity id is a whole number from 0");
                e.id = -1;
            }
            e.idColumn = t.column;
        } else if (t.text.rfind("at=", 0) == 0) {
            if (!ParsePair(t.text.substr(3), e.atX, e.atY))
                error(line, t.column, "a cell is given as at=COLUMN,ROW");
            else
                e.at = true;
            e.atColumn = t.column;
        } else {
            error(line, t.column, "unknown entity setting \"" + t.text + "\" (id=N, at=COLUMN,ROW)");
        }
    }
    // Marks must be unique because the marks block and island goals find entities by mark.
    for (const EntityDecl& other : m_entities) {
        if (other.mark == e.mark) {
            error(line, tokens[1].column, std::string("entity mark '") + e.mark + "' is declared twice");
            return;
        }
    }
    m_entities.push_back(e);
}

// Checks the header settings and the shape of the grid and marks. It returns false when the grid
// is missing, too large or irregular, or holds unknown marks, because later phases index cells
// through at(). Other problems are only added to the errors, which run also checks.
bool Builder::checkGrids()
{
    if (m_world == -1)
        error(1, 1, "the source names no world (world earth, swamp, ice, crystal, air or fire)");
    if (!m_segment && m_objective == -1)
        error(1, 1, "the source names no objective (objective exit or keyword)");
    // A segment allows no island lines; any alphanumeric cell is accepted as land instead, and
    // write emits no island data.
    if (m_segment && !m_islands.empty())
        error(m_islands[0].line, 1, "a segment has no islands: its land becomes one check-point island");
    if (m_grid.empty()) {
        error(m_gridLine ? m_gridLine : 1, 1, "the source has no grid");
        return false;
    }
    m_height = static_cast<int32_t>(m_grid.size());
    m_width = static_cast<int32_t>(m_grid[0].text.size());
    if (m_width < 1) {
        error(m_grid[0].line, 1, "the grid's first row is empty");
        return false;
    }
    // Bounds width, height and cell count so that m_base and the written cell keys stay within a
    // map's limits.
    if (m_width > MAP_MAX_WIDTH || m_height > MAP_MAX_HEIGHT || m_width * m_height > MAP_MAX_CELLS) {
        error(m_gridLine, 1, "the grid is larger than a map may be");
        return false;
    }
    bool sound = true;
    // Each unknown character is reported once, at its first cell, rather than once per cell.
    std::set<char> reported;
    for (const Row& row : m_grid) {
        if (static_cast<int32_t>(row.text.size()) != m_width) {
            // Points one cell past the shorter of the row length and the expected width: at the
            // first extra cell of a long row, or just past the end of a short one.
            error(row.line, static_cast<int32_t>(std::min(row.text.size(), static_cast<size_t>(m_width))) + 1,
                  "this row has " + std::to_string(row.text.size()) + " cells, the first " + std::to_string(m_width));
            sound = false;
            continue;
        }
        for (int32_t x = 0; x < m_width; ++x) {
            const char c = row.text[static_cast<size_t>(x)];
            bool known = c == WATER || c == BARE_LAND || (IsIslandLetter(c) && m_segment);
            for (const IslandDecl& island : m_islands)
                known = known || island.letter == c;
            if (!known && reported.insert(c).second) {
                error(row.line, x + 1,
                      std::string("unknown mark '") + c + "' in the grid (water '.', land without island '*', " +
                          "or a declared island)");
                sound = false;
            }
        }
    }
    // Marks rows may be shorter than the grid, since trailing blanks are trimmed, and '.' and ' '
    // mean no entity. A mark counts as known only for entities without at=.
    if (!m_marks.empty()) {
        if (static_cast<int32_t>(m_marks.size()) != m_height) {
            error(m_marksLine, 1,
                  "the marks have " + std::to_string(m_marks.size()) + " rows, the grid " + std::to_string(m_height));
            sound = false;
        }
        std::set<char> reportedMarks;
        for (const Row& row : m_marks) {
            if (static_cast<int32_t>(row.text.size()) > m_width) {
                error(row.line, m_width + 1, "this row of marks is wider than the grid");
                sound = false;
            }
            for (size_t x = 0; x < row.text.size(); ++x) {
                const char c = row.text[x];
                if (c == WATER || c == ' ')
                    continue;
                bool known = false;
                for (const EntityDecl& e : m_entities)
                    known = known || (e.mark == c && !e.at);
                if (!known && reportedMarks.insert(c).second) {
                    error(row.line, static_cast<int32_t>(x) + 1,
                          std::string("unknown mark '") + c + "' (declare it with an entity line)");
                    sound = false;
                }
            }
        }
    }
    // An island that is declared but never drawn is an error, though it does not make the grid
    // unsound.
    for (const IslandDecl& island : m_islands) {
        bool used = false;
        for (const Row& row : m_grid)
            used = used || row.text.find(island.letter) != std::string::npos;
        if (!used)
            error(island.line, island.column, std::string("island '") + island.letter + "' has no cells in the grid");
    }
    // Ground overrides may only name land cells, whether island or bare.
    for (const GroundOverride& g : m_overrides) {
        if (!inGrid(g.x, g.y) || !sound)
            error(g.line, g.column, "this cell lies outside the grid");
        else if (!IsLand(at(g.x, g.y)))
            error(g.line, g.column, "this cell is water");
    }
    return sound;
}

// Explicit ids must be distinct and lie in 0 to count - 1, and the remaining islands take the
// lowest unused ids in declaration order. With three islands and only the second given id=1, the
// first gets 0 and the third 2, so without errors the ids are exactly 0 to count - 1.
void Builder::assignIslandIds()
{
    const int32_t count = static_cast<int32_t>(m_islands.size());
    std::set<int32_t> used;
    for (IslandDecl& island : m_islands) {
        if (!island.explicitId)
            continue;
        if (island.id < 0 || island.id >= count)
            error(island.line, island.column,
                  "island id " + std::to_string(island.id) + " is out of range (0 to " + std::to_string(count - 1) +
                      " for " + std::to_string(count) + " islands)");
        else if (!used.insert(island.id).second)
            error(island.line, island.column, "island id " + std::to_string(island.id) + " is given twice");
    }
    int32_t next = 0;
    for (IslandDecl& island : m_islands) {
        if (island.explicitId)
            continue;
        while (used.count(next))
            ++next;
        island.id = next;
        used.insert(next);
    }
}

void Builder::placeEntities()
{
    for (const EntityDecl& e : m_entities) {
        std::vector<Placed> spots;
        if (e.at) {
            spots.push_back(Placed{&e, e.id, e.atX, e.atY, e.line, e.atColumn});
        } else {
            for (size_t y = 0; y < m_marks.size(); ++y) {
                const std::string& row = m_marks[y].text;
                for (size_t x = 0; x < row.size(); ++x) {
                    if (row[x] == e.mark)
                        spots.push_back(Placed{&e, e.id, static_cast<int32_t>(x), static_cast<int32_t>(y),
                                               m_marks[y].line, static_cast<int32_t>(x) + 1});
                }
            }
        }
        if (spots.empty())
            error(e.line, e.column, std::string("entity '") + e.mark + "' is placed nowhere (mark it or give at=)");
        // An explicit id cannot be shared by several placements, so after the error all of them
        // fall back to automatic ids.
        if (e.id != -1 && spots.size() > 1) {
            error(e.line, e.idColumn,
                  std::string("entity '") + e.mark + "' is placed " + std::to_string(spots.size()) +
                      " times: id= needs a single one");
            for (Placed& p : spots)
                p.id = -1;
        }
        m_placed.insert(m_placed.end(), spots.begin(), spots.end());
    }
    // Reports duplicate ids across declarations, then gives each placement without an id the
    // lowest unused number, in placement order. With explicit ids 0 and 2 and three unnumbered
    // placements, those get 1, 3 and 4.
    std::set<int32_t> used;
    for (const Placed& p : m_placed) {
        if (p.id != -1 && !used.insert(p.id).second)
            error(p.decl->line, p.decl->idColumn, "duplicate entity id " + std::to_string(p.id));
    }
    int32_t next = 0;
    for (Placed& p : m_placed) {
        if (p.id != -1)
            continue;
        while (used.count(next))
            ++next;
        p.id = next;
        used.insert(next);
    }
    if (m_placed.size() > static_cast<size_t>(MAP_MAX_ENTITIES))
        error(m_marksLine, 1, "more entities than a map may hold");
}

void Builder::checkFootprints()
{
    // m_base keeps the first entity that claims each cell; a later entity that overlaps is
    // reported and does not take the cell over. checkGrids bounded m_width * m_height by
    // MAP_MAX_CELLS.
    m_base.assign(static_cast<size_t>(m_width) * m_height, -1);
    for (size_t i = 0; i < m_placed.size(); ++i) {
        const Placed& p = m_placed[i];
        const EntityDecl& e = *p.decl;
        const std::string who = std::string("entity '") + e.mark + "' (" + KIND_NAMES[e.kind] + " " +
                                std::to_string(e.typeId) + ") at " + std::to_string(p.x) + "," + std::to_string(p.y);
        // No earlier phase left errors, so every entity passed parseEntity's table check and
        // g_state->entityTypeData is present.
        const auto [w, h] = footprint(g_state->entityTypeData->getType(e.kind, e.typeId));
        // The handle (p.x, p.y) is the bottom-right cell and the footprint extends left and up, so
        // testing the handle and the top-left corner covers all of it. A 2 x 3 entity at 5,4
        // covers columns 4 to 5 and rows 2 to 4.
        if (!inGrid(p.x, p.y) || !inGrid(p.x - w + 1, p.y - h + 1)) {
            error(p.line, p.column,
                  who + ": its footprint of " + std::to_string(w) + " x " + std::to_string(h) +
                      " cells (the handle at its bottom right) reaches off the grid");
            continue;
        }
        // Kinds other than the three listed must stand wholly on island letters, not on '*' land.
        // The two off-land kinds must stand wholly on water, and ENTITY_DECOR is not checked
        // against the ground at all.
        const bool onLand = e.kind != ENTITY_DECOR && e.kind != ENTITY_OFFLAND_ITEM && e.kind != ENTITY_OFFLAND_DECOR;
        const bool onWater = e.kind == ENTITY_OFFLAND_ITEM || e.kind == ENTITY_OFFLAND_DECOR;
        // Only the first problem of each entity is reported, but the loop still claims every free
        // cell of its footprint.
        bool reported = false;
        for (int32_t cx = p.x - w + 1; cx <= p.x; ++cx) {
            for (int32_t cy = p.y - h + 1; cy <= p.y; ++cy) {
                const char c = at(cx, cy);
                int32_t& owner = m_base[static_cast<size_t>(cy) * m_width + cx];
                if (owner != -1 && !reported) {
                    error(p.line, p.column,
                          who + ": overlaps entity '" + m_placed[static_cast<size_t>(owner)].decl->mark + "' at " +
                              std::to_string(cx) + "," + std::to_string(cy));
                    reported = true;
                }
                if (onLand && !(IsIslandLetter(c)) && !reported) {
                    error(p.line, p.column,
                          who + ": stands on island ground, but " + std::to_string(cx) + "," + std::to_string(cy) +
                              (c == WATER ? " is water" : " belongs to no island"));
                    reported = true;
                }
                if (onWater && c != WATER && !reported) {
                    error(p.line, p.column,
                          who + ": floats on water, but " + std::to_string(cx) + "," + std::to_string(cy) + " is land");
                    reported = true;
                }
                if (owner == -1)
                    owner = static_cast<int32_t>(i);
            }
        }
    }
}

// A goal names an entity by its one-character mark; a mark placed more than once is ambiguous and
// rejected.
void Builder::checkGoals()
{
    for (const IslandDecl& island : m_islands) {
        if (island.goal.empty())
            continue;
        const Placed* goal = nullptr;
        int32_t found = 0;
        for (const Placed& p : m_placed) {
            if (island.goal.size() == 1 && p.decl->mark == island.goal[0]) {
                goal = &p;
                ++found;
            }
        }
        if (found == 0) {
            error(island.line, island.goalColumn, "goal entity '" + island.goal + "' does not exist");
            continue;
        }
        if (found > 1) {
            error(island.line, island.goalColumn,
                  "goal '" + island.goal + "' names " + std::to_string(found) + " entities; a goal is one");
            continue;
        }
        const int32_t kind = goal->decl->kind;
        // Relies on the kinds from ENTITY_BEGIN to ENTITY_FREE_ISLAND forming one contiguous range
        // of goal kinds.
        if (kind < ENTITY_BEGIN || kind > ENTITY_FREE_ISLAND) {
            error(island.line, island.goalColumn,
                  "goal '" + island.goal + "' is a " + KIND_NAMES[kind] +
                      "; a goal is a gate, a chest, a pet or a free-island marker");
            continue;
        }
        // The goal's handle cell must belong to the island itself. inGrid guards at(), because run
        // does not stop between checkFootprints, which reported off-grid placements, and this
        // check.
        if (inGrid(goal->x, goal->y) && at(goal->x, goal->y) != island.letter)
            error(island.line, island.goalColumn,
                  "goal '" + island.goal + "' stands at " + std::to_string(goal->x) + "," + std::to_string(goal->y) +
                      ", which is not on island '" + island.letter + "'");
    }
}

// Returns page * 10000 + slot for land and -1 for water. The page comes from the page line, or
// else from the world number, and a ground line's override wins over the derived slot. For page 2
// and slot 18 the id is 20018.
int32_t Builder::groundIdAt(int32_t x, int32_t y) const
{
    const char c = at(x, y);
    if (!IsLand(c))
        return -1;
    const int32_t page = m_page != -1 ? m_page : m_world;
    for (const GroundOverride& g : m_overrides) {
        if (g.x == x && g.y == y)
            return page * 10000 + g.slot;
    }
    // Neighbours off the grid count as different, and only the same character counts as the same,
    // so two adjacent islands, or an island beside '*', get edges between them.
    auto same = [&](int32_t nx, int32_t ny) { return inGrid(nx, ny) && at(nx, ny) == c; };
    // A fixed scatter of the plain middles' variants, the same on every build.
    const int32_t variant = (x * 7 + y * 13 + (x * y) % 5) % 24;
    // Only values 0 to 5 select a plain variant in groundSlot, and other values give slot 4. At
    // 0,0 the variant is 0, which gives slot 9 if the cell is surrounded on all sides; at 1,1 it
    // is 7 + 13 + 1 = 21, which gives slot 4.
    const int32_t slot =
        TMapBuilder::groundSlot(same(x, y - 1), same(x + 1, y), same(x, y + 1), same(x - 1, y), same(x - 1, y - 1),
                                same(x + 1, y - 1), same(x - 1, y + 1), same(x + 1, y + 1), variant);
    return page * 10000 + slot;
}

// Emits the keys in a fixed order. Segments get only the size, the world, the grid's ground and
// the entity records. Full maps add islands, objective, background, per-cell island and entity
// ownership, and the next free entity id. Entity and island records are numbered by their position
// after sorting by id, so record i need not carry id i.
std::string Builder::write() const
{
    std::string out;
    auto put = [&out](const std::string& key, const std::string& value) { out += key + "=" + value + ";\n"; };
    auto putInt = [&put](const std::string& key, int32_t value) { put(key, std::to_string(value)); };
    char key[96];

    out += "; Built by makemaps from " + m_file + ". Change the source, not this file.\n";
    putInt("mapIndexWidth", m_width);
    putInt("mapIndexHeight", m_height);
    putInt("mapWorldType", m_world);
    putInt("groundSize", m_width);
    if (!m_segment) {
        putInt("islandCount", static_cast<int32_t>(m_islands.size()));
        putInt("mapObjectiveType", m_objective);
        put("bgName", m_background);
    }
    std::vector<const Placed*> byId;
    for (const Placed& p : m_placed)
        byId.push_back(&p);
    std::sort(byId.begin(), byId.end(), [](const Placed* a, const Placed* b) { return a->id < b->id; });
    putInt("entityCount", static_cast<int32_t>(byId.size()));
    if (!m_segment)
        putInt("entityNextEntityId", byId.empty() ? 0 : byId.back()->id + 1);

    std::map<char, int32_t> islandIds;
    for (const IslandDecl& island : m_islands)
        islandIds[island.letter] = island.id;
    // Cells are written column by column, with x outer, which fixes the order of the lines in the
    // output.
    for (int32_t x = 0; x < m_width; ++x) {
        for (int32_t y = 0; y < m_height; ++y) {
            std::snprintf(key, sizeof key, "mapCell.%d.%d.", x, y);
            const std::string prefix = key;
            putInt(prefix + "groundTypeId", groundIdAt(x, y));
            if (m_segment)
                continue;
            auto island = islandIds.find(at(x, y));
            putInt(prefix + "islandId", island == islandIds.end() ? -1 : island->second);
            const int32_t owner = m_base[static_cast<size_t>(y) * m_width + x];
            putInt(prefix + "baseForEntityId", owner == -1 ? -1 : m_placed[static_cast<size_t>(owner)].id);
            // The handle is the entity whose bottom-right cell this is. No two placements share a
            // handle, since that would be an overlap, which stops the build.
            int32_t handle = -1;
            for (const Placed& p : m_placed) {
                if (p.x == x && p.y == y)
                    handle = p.id;
            }
            putInt(prefix + "handleForEntityId", handle);
        }
    }
    for (size_t i = 0; i < byId.size(); ++i) {
        const Placed& p = *byId[i];
        std::snprintf(key, sizeof key, "entity.%zu.", i);
        const std::string prefix = key;
        putInt(prefix + "id", p.id);
        putInt(prefix + "entityType", p.decl->kind);
        putInt(prefix + "typeId", p.decl->typeId);
        putInt(prefix + "indexX", p.x);
        putInt(prefix + "indexY", p.y);
    }
    if (m_segment)
        return out;
    std::vector<const IslandDecl*> islands;
    for (const IslandDecl& island : m_islands)
        islands.push_back(&island);
    std::sort(islands.begin(), islands.end(), [](const IslandDecl* a, const IslandDecl* b) { return a->id < b->id; });
    for (size_t i = 0; i < islands.size(); ++i) {
        const IslandDecl& island = *islands[i];
        std::snprintf(key, sizeof key, "island.%zu.", i);
        const std::string prefix = key;
        putInt(prefix + "islandId", island.id);
        putInt(prefix + "orbCount", island.orbs);
        // Looks up the goal again by its mark; checkGoals has already made sure it names exactly
        // one placement.
        int32_t goal = -1;
        for (const Placed& p : m_placed) {
            if (island.goal.size() == 1 && p.decl->mark == island.goal[0])
                goal = p.id;
        }
        putInt(prefix + "actionEntityId", goal);
        for (int32_t k = 0; k < 4; ++k) {
            putInt(prefix + "minItemCount." + std::to_string(k), island.minItems[static_cast<size_t>(k)]);
            putInt(prefix + "maxItemCount." + std::to_string(k), island.maxItems[static_cast<size_t>(k)]);
        }
        put(prefix + "converFile1", island.talk1);
        put(prefix + "converFile2", island.talk2);
    }
    return out;
}

// Each phase relies on the previous ones having left no errors: ids and placements assume a
// well-shaped grid, and footprints and goals index cells through at(). segment is set before any
// check, so the caller learns the kind even of a source that fails.
bool Builder::run(const std::string& source, std::string& output, bool& segment)
{
    parse(source);
    segment = m_segment;
    if (!checkGrids() || !m_errors.empty())
        return false;
    assignIslandIds();
    placeEntities();
    if (!m_errors.empty())
        return false;
    checkFootprints();
    checkGoals();
    if (!m_errors.empty())
        return false;
    output = write();
    return true;
}

} // namespace

// Clears the previous result first, so output and errors describe only this source; on failure
// m_output stays empty.
bool TMapBuilder::build(const std::string& source, const std::string& fileName)
{
    m_output.clear();
    m_errors.clear();
    Builder builder(fileName, m_errors);
    return builder.run(source, m_output, m_segment);
}

// Picks a slot of the ground sheet from which neighbours share the cell's character. The four
// sides form a mask (up 1, right 2, down 4, left 8), and every mask except the full 15 has its own
// slot: a cell with matching land only below and to the right, mask 6, gets slot 0, and a lone
// cell gets 18. Only a cell surrounded on all four sides looks at the diagonals; the first missing
// diagonal gives a notch slot, and a cell with all eight neighbours gets a plain variant.
int32_t TMapBuilder::groundSlot(bool up, bool right, bool down, bool left, bool upLeft, bool upRight, bool downLeft,
                                bool downRight, int32_t variant)
{
    const int32_t mask = (up ? 1 : 0) | (right ? 2 : 0) | (down ? 4 : 0) | (left ? 8 : 0);
    // The slots follow the ground pages' sheet: edges and corners in rows 0-2,
    // strips in rows 4-5, the islet and the notches in rows 6-7, plain
    // variants scattered over the middles. Slot 26 stays for block islands.
    switch (mask) {
    case 0:
        return 18;
    case 2:
        return 12;
    case 2 | 8:
        return 13;
    case 8:
        return 14;
    case 4:
        return 15;
    case 1 | 4:
        return 16;
    case 1:
        return 17;
    case 2 | 4:
        return 0;
    case 2 | 4 | 8:
        return 1;
    case 4 | 8:
        return 2;
    case 1 | 2 | 4:
        return 3;
    case 1 | 4 | 8:
        return 5;
    case 1 | 2:
        return 6;
    case 1 | 2 | 8:
        return 7;
    case 1 | 8:
        return 8;
    default:
        break;
    }
    if (!upLeft)
        return 19;
    if (!upRight)
        return 20;
    if (!downLeft)
        return 21;
    if (!downRight)
        return 22;
    static constexpr int32_t PLAIN_VARIANTS[] = {9, 10, 11, 23, 24, 25};
    // A variant from 0 to 5 picks one of six plain middles; any other value gives the common plain
    // slot 4.
    return variant >= 0 && variant < 6 ? PLAIN_VARIANTS[variant] : 4;
}

// Accepts the kind's name or its index in digits; the index is the same one that KIND_NAMES uses.
int32_t TMapBuilder::kindByName(const std::string& name)
{
    for (int32_t k = 0; k < ENTITY_KIND_COUNT; ++k) {
        if (name == KIND_NAMES[k] || name == std::to_string(k))
            return k;
    }
    return -1;
}

// A non-negative number is accepted for any kind and is checked later against the type tables.
// Names exist only for a few decor types and for the off-land items, and -1 means not found.
int32_t TMapBuilder::typeByName(int32_t kind, const std::string& name)
{
    int32_t value = -1;
    if (ParseInt(name, value))
        return value >= 0 ? value : -1;
    if (kind == ENTITY_DECOR) {
        if (name == "start")
            return DECOR_START_MARKER;
        if (name == "block")
            return DECOR_SURVIVAL_BLOCK;
        if (name == "post")
            return DECOR_CHECK_POINT_POST;
        if (name == "tip")
            return DECOR_TIP_MARKER;
    }
    if (kind == ENTITY_OFFLAND_ITEM) {
        for (int32_t t = 0; t < OL_ITEM_TYPE_COUNT; ++t) {
            if (name == ITEM_NAMES[t])
                return t;
        }
    }
    return -1;
}

namespace
{

// A built map as its lines of "key=value;", in order, with the keys found.
struct MapLines {
    // Keeps every line, comments and blanks included, so text() gives back the input with a
    // newline after each line, apart from the lines that set replaced.
    std::vector<std::string> lines;
    std::map<std::string, size_t> keys;

    explicit MapLines(const std::string& text)
    {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            const size_t equals = line.find('=');
            // Lines starting with ';' are comments; a repeated key maps to its last line.
            if (!line.empty() && line[0] != ';' && equals != std::string::npos)
                keys[line.substr(0, equals)] = lines.size();
            lines.push_back(line);
            start = end + 1;
        }
    }
    int32_t get(const std::string& key, int32_t fallback = -1) const
    {
        auto it = keys.find(key);
        if (it == keys.end())
            return fallback;
        const std::string& line = lines[it->second];
        const size_t equals = line.find('=');
        int32_t value = fallback;
        // The value runs from '=' up to the first ';' after it; a missing key or a non-numeric
        // value gives the fallback.
        return ParseInt(line.substr(equals + 1, line.find(';', equals) - equals - 1), value) ? value : fallback;
    }
    // Replaces the whole line of an existing key; an unknown key is ignored, so set never adds
    // lines.
    void set(const std::string& key, int32_t value)
    {
        auto it = keys.find(key);
        if (it != keys.end())
            lines[it->second] = key + "=" + std::to_string(value) + ";";
    }
    std::string text() const
    {
        std::string out;
        for (const std::string& line : lines)
            out += line + "\n";
        return out;
    }
};

std::string EntityKey(int32_t record, const char* field)
{
    return "entity." + std::to_string(record) + "." + field;
}

} // namespace

// Turns every off-land sbooky item into off-land decor of type 0, leaving the entity's id and
// position alone. The entity count is clamped to 0 to MAP_MAX_ENTITIES before the loop. When no
// sbooky is found, the input is returned unchanged, byte for byte.
std::string TMapBuilder::withoutSbookies(const std::string& mapText)
{
    MapLines map(mapText);
    bool changed = false;
    const int32_t count = std::clamp(map.get("entityCount", 0), 0, MAP_MAX_ENTITIES);
    for (int32_t e = 0; e < count; ++e) {
        if (map.get(EntityKey(e, "entityType")) == ENTITY_OFFLAND_ITEM &&
            map.get(EntityKey(e, "typeId")) == OL_ITEM_SBOOKY) {
            map.set(EntityKey(e, "entityType"), ENTITY_OFFLAND_DECOR);
            map.set(EntityKey(e, "typeId"), 0);
            changed = true;
        }
    }
    return changed ? map.text() : mapText;
}

// Opens every island whose goal is an ENTITY_FREE_ISLAND entity with a typeId above 0. The island
// loses its goal, the entity becomes an off-land item of type OL_ITEM_NONE, and every cell of that
// island is cleared to no ground and no island. Returns the input unchanged when no island
// qualifies.
std::string TMapBuilder::withKeyStonesOpened(const std::string& mapText)
{
    MapLines map(mapText);
    const int32_t count = std::clamp(map.get("entityCount", 0), 0, MAP_MAX_ENTITIES);
    std::map<int32_t, int32_t> recordById;
    // Maps entity ids to record numbers, since island goals hold ids while entity keys are
    // numbered by record.
    for (int32_t e = 0; e < count; ++e)
        recordById[map.get(EntityKey(e, "id"))] = e;
    std::set<int32_t> opened;
    const int32_t islands = std::clamp(map.get("islandCount", 0), 0, MAP_MAX_ENTITIES);
    for (int32_t i = 0; i < islands; ++i) {
        const std::string prefix = "island." + std::to_string(i) + ".";
        // An island whose goal id matches no entity record is skipped.
        auto goal = recordById.find(map.get(prefix + "actionEntityId"));
        if (goal == recordById.end() || map.get(EntityKey(goal->second, "entityType")) != ENTITY_FREE_ISLAND ||
            map.get(EntityKey(goal->second, "typeId")) <= 0)
            continue;
        // Collects island ids rather than record numbers, since cells name their island by id.
        opened.insert(map.get(prefix + "islandId"));
        map.set(prefix + "actionEntityId", -1);
        map.set(EntityKey(goal->second, "entityType"), ENTITY_OFFLAND_ITEM);
        map.set(EntityKey(goal->second, "typeId"), OL_ITEM_NONE);
    }
    if (opened.empty())
        return mapText;
    // Cells are read back through the clamped size; each cell whose islandId belongs to an opened
    // island loses both its ground and its island.
    const int32_t width = std::clamp(map.get("mapIndexWidth", 0), 0, MAP_MAX_WIDTH);
    const int32_t height = std::clamp(map.get("mapIndexHeight", 0), 0, MAP_MAX_HEIGHT);
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const std::string prefix = "mapCell." + std::to_string(x) + "." + std::to_string(y) + ".";
            if (opened.count(map.get(prefix + "islandId"))) {
                map.set(prefix + "groundTypeId", -1);
                map.set(prefix + "islandId", -1);
            }
        }
    }
    return map.text();
}
