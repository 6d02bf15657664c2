/*
 * Writes, in a temp folder named after the process, the files one board needs: constants, entity
 * type tables, a dictionary and a map compiled by TMapBuilder. It then points the resource folder,
 * the KZFS singleton, the screen and the globals g_const and g_state at them. RowWord and
 * ColumnWord give the board's words, and both WriteDictionary and LayBusyBoard use them, so the
 * letters laid are words of the dictionary. World::problem() names the first setup step that
 * failed, and the destructor clears the globals before tearing the rest down.
 */
#pragma once
// A busy board for the word-table and game-frame benchmarks: a 40 x 16 map
// with the begin island on the left and a locked island on the right, a
// dictionary of 40 000 words, three long submitted words across the water
// and 20 placed tiles in four columns crossing them, the last of which
// reaches the locked island. Everything lives in a temp folder; drawing goes
// to the in-memory back end.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "platform/backend/NullGLWindow.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SWordTable.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/TMapBuilder.h"

namespace busyboard
{

namespace fs = std::filesystem;

constexpr double FRAME_BUDGET_MS = 10.0;
// WIDTH and HEIGHT size the grid in MapSource, so the rows, columns and islands below must lie
// within 40 x 16.
constexpr int32_t WIDTH = 40;
constexpr int32_t HEIGHT = 16;
// The submitted rows and the columns of placed tiles.
constexpr int32_t ROWS[] = {5, 8, 11};
constexpr int32_t COLUMNS[] = {8, 14, 20, 29};
// Rows 4 to 11 of each column: five placed tiles between the submitted ones.
constexpr int32_t COLUMN_TOP = 4;
constexpr int32_t COLUMN_BOTTOM = 11;
// Rows span x = 4 to 29, 26 tiles each, from the cell next to island A's last column 3 to the cell
// next to island B's first column 30.
constexpr int32_t ROW_LEFT = 4;
constexpr int32_t ROW_RIGHT = 29;

inline void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes v little-endian, low byte first: 0x01020304 gives the bytes 04 03 02 01.
inline void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The word the board spells in a row or a column of that length.
inline std::string RowWord()
{
    std::string word;
    // The letter at x is 'a' + x % 7, so the row starts "efga" at x = 4 to 7; ColumnWord depends
    // on this formula.
    for (int32_t x = ROW_LEFT; x <= ROW_RIGHT; ++x)
        word.push_back(static_cast<char>('a' + x % 7));
    return word;
}

inline std::string ColumnWord(int32_t column)
{
    std::string word;
    for (int32_t y = COLUMN_TOP; y <= COLUMN_BOTTOM; ++y) {
        // Where a column crosses a submitted row it must repeat that row's letter, 'a' + column %
        // 7, the same as RowWord at x = column; other cells take h to p. Column 8 gives
        // "kbmnbphb".
        bool submitted = std::find(std::begin(ROWS), std::end(ROWS), y) != std::end(ROWS);
        word.push_back(submitted ? static_cast<char>('a' + column % 7) : static_cast<char>('h' + (y + column) % 9));
    }
    return word;
}

// Dictionary files of the board's words and 40 000 random others.
inline void WriteDictionary(const fs::path& root)
{
    // The board's five words go in first; random words of 3 to 10 letters fill the set up to 40
    // 000, with duplicates dropping out, and the set keeps them sorted.
    std::set<std::string> words = {RowWord()};
    for (int32_t c : COLUMNS)
        words.insert(ColumnWord(c));
    std::mt19937 random(7);
    while (words.size() < 40000) {
        std::string w(3 + random() % 8, 'a');
        for (char& ch : w)
            ch = static_cast<char>('a' + random() % 26);
        words.insert(w);
    }
    std::string wi, wd, si;
    PutU32(wi, static_cast<uint32_t>(words.size()));
    // Each wi entry is a length byte, the letters and a 32-bit offset into wd; wd grows by four
    // zero bytes per word, so the offsets run 0, 4, 8 and so on.
    for (const std::string& w : words) {
        wi.push_back(static_cast<char>(w.size()));
        wi += w;
        PutU32(wi, static_cast<uint32_t>(wd.size()));
        wd.append(4, '\0');
    }
    // si holds only a count of zero, and sd stays empty.
    PutU32(si, 0);
    WriteFile(root / "dic/wi.kzi", wi);
    WriteFile(root / "dic/wd.kzd", wd);
    WriteFile(root / "dic/si.kzi", si);
    WriteFile(root / "dic/sd.kzd", "");
    WriteFile(root / "res/additionaldefs.txt", "");
    WriteFile(root / "res/swearlist.dat", "");
    WriteFile(root / "res/keywords.dat", std::string(4, '\0'));
}

// One entity type's lines, each keyed "i.": empty image names, a base size of w by h at 0, 0, and
// canPutTileAndWalk set to walk.
inline std::string Type(int i, int w, int h, int walk)
{
    const std::string n = std::to_string(i) + ".";
    return n + "imageResource=;\n" + n + "imageResource2=;\n" + n + "imageResource3=;\n" + n + "imageResource4=;\n" +
           n + "baseWidth=" + std::to_string(w) + ";\n" + n + "baseHeight=" + std::to_string(h) + ";\n" + n +
           "basePosX=0;\n" + n + "basePosY=0;\n" + n + "canPutTileAndWalk=" + std::to_string(walk) + ";\n";
}

inline std::string MapSource()
{
    std::vector<std::string> grid(HEIGHT, std::string(WIDTH, '.'));
    std::vector<std::string> marks(HEIGHT, std::string(WIDTH, '.'));
    // Rows 4 to 11 of columns 0 to 3 become island A, and of columns 30 to 33 island B: the same
    // rows the columns of placed tiles cover.
    for (int32_t y = 4; y < 12; ++y) {
        for (int32_t x = 0; x < 4; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'A';
        for (int32_t x = 30; x < 34; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'B';
    }
    // Indexed marks[y][x]: b sits at x = 3, y = 11 on island A and e at x = 33, y = 11 on island
    // B, the targets of the island goal lines below.
    marks[11][3] = 'b';
    marks[11][33] = 'e';
    marks[2][5] = 's';
    std::string source = "world earth\nobjective exit\ngrid\n";
    for (const std::string& row : grid)
        source += row + "\n";
    source += "end\nmarks\n";
    for (const std::string& row : marks)
        source += row + "\n";
    return source + "end\nisland A goal=b\nisland B goal=e\nentity b begin 1\nentity e end 1\nentity s decor start\n";
}

// The folder, the screen, the constants and the global state's tables.
// The screen shows on the given window (a real GL one, say), else on the
// in-memory back end.
class World
{
  public:
    explicit World(const std::string& extraConstants = "", GLWindow* window = nullptr)
    {
        // The process id keeps parallel runs apart; remove_all clears whatever an earlier run with
        // the same id left.
        m_root = fs::temp_directory_path() / ("kz-bench-board-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        WriteFile(m_root / "error.log", "");
        // extraConstants is appended last, so a benchmark can add keys to the constants file.
        WriteFile(m_root / "res/const/constants.kzc",
                  "capWidth=18;\ncapHeight=16;\nblockWidth=26;\nblockHeight=22;\ntileHeight=26;\ndrawOffset=4;\n"
                  "mapPosX=140;\nmapPosY=88;\nfadeAlpha=160;\nfullAlpha=255;\nwordBarCount=10;\n"
                  "surCheckPointLength=12;\nsurSubmitAutoTab=5;\nadvCriticalGauge=25;\ngaugeMaxWidth=260;\n" +
                      extraConstants);
        std::string decor = "idCount=2;\n" + Type(0, 1, 1, 1) + Type(1, 1, 1, 0);
        WriteFile(m_root / "res/types/decorTypes.kzd", decor);
        std::string items = "idCount=12;\n";
        for (int i = 0; i < 12; ++i)
            items += Type(i, 1, 1, 1);
        WriteFile(m_root / "res/types/olItemTypes.kzd", items);
        for (const char* file : {"entityBeginTypes", "entityEndTypes", "entityTreasureChestTypes",
                                 "entityOrbChestTypes", "entityPetTypes", "entityFreeIsland", "entityOfflandDecor"})
            WriteFile(m_root / "res/types" / (std::string(file) + ".kzd"),
                      "idCount=2;\n" + Type(0, 1, 1, 1) + Type(1, 2, 2, 0));
        WriteDictionary(m_root);

        // The folder is fully written before it becomes the resource folder and KZFS is destroyed
        // and made again, so the file system starts on this root.
        PlatformServices::setPreferences(std::make_unique<MemoryPreferencesStore>());
        ResourceFolder::set(m_root.string() + "/");
        KZSingleton<KZFS>::destroyInstance();
        KZSingleton<KZFS>::getInstance();
        KZScreen::init(0, 0);
        // m_screen is true only if both the windowed screen and the 20 x 15 dirty tile grid were
        // made.
        m_screen = KZScreen::enterWindowed(window ? window : &m_window, 640, 480, 16) && KZDirtyTiles::create(20, 15);

        // The globals point into this World's members and stay valid only while it lives.
        m_constants = std::make_unique<SConstants>();
        g_const = m_constants.get();
        m_types = std::make_unique<SEntityTypeData>();
        m_dict = std::make_unique<KZDict>();
        m_state.entityTypeData = m_types.get();
        m_state.dict = m_dict.get();
        g_state = &m_state;

        TMapBuilder builder;
        // On failure m_error takes the builder's first error; the output is written to
        // res/maps/busy.kzm either way.
        m_built = builder.build(MapSource(), "busy.map");
        m_error = m_built ? std::string() : builder.errors().front();
        WriteFile(m_root / "res/maps/busy.kzm", builder.output());
    }
    ~World()
    {
        g_state = nullptr;
        g_const = nullptr;
        KZSoundMgr::destroyInstance();
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        KZDirtyTiles::destroy();
        KZScreen::shutdown();
        KZSingleton<KZFS>::destroyInstance();
        ResourceFolder::reset();
        fs::remove_all(m_root);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Empty when the world is ready.
    std::string problem() const
    {
        // Checks run in the order of setup and return the first that fails; the dictionary check
        // looks up the row word.
        if (!m_screen)
            return "no screen";
        if (!m_built)
            return m_error;
        return m_dict->isWord(RowWord().c_str()) ? std::string() : "the dictionary lacks the board's words";
    }
    SGlobalState& state() { return m_state; }
    const fs::path& root() const { return m_root; }

  private:
    fs::path m_root;
    NullGLWindow m_window;
    bool m_screen = false;
    bool m_built = false;
    std::string m_error;
    std::unique_ptr<SConstants> m_constants;
    std::unique_ptr<SEntityTypeData> m_types;
    std::unique_ptr<KZDict> m_dict;
    SGlobalState m_state{SGlobalState::Empty{}};
};

inline std::unique_ptr<SWordCell> Tile(char lower)
{
    auto tile = std::make_unique<SWordCell>();
    // Subtracting 32 turns an ASCII lowercase letter into uppercase: 'b' becomes 'B'.
    tile->letter = static_cast<char>(lower - 32);
    tile->type = WORDCELL_WORDBAR;
    return tile;
}

// Submits the three rows, then places the 20 crossing tiles. Empty when the
// board came out as planned.
inline std::string LayBusyBoard(SWordTable& table)
{
    // A true result from placeTile counts as refused. All three rows, 78 tiles in all, are placed,
    // evaluated and submitted before any column tile.
    const std::string row = RowWord();
    for (int32_t y : ROWS)
        for (int32_t x = ROW_LEFT; x <= ROW_RIGHT; ++x)
            if (table.placeTile(Tile(row[static_cast<size_t>(x - ROW_LEFT)]), x, y))
                return "a row tile was refused";
    table.evaluate();
    if (!table.canSubmit())
        return "the rows may not be submitted";
    table.submit();
    table.clearSubmittedTiles();
    for (int32_t c : COLUMNS) {
        const std::string word = ColumnWord(c);
        for (int32_t y = COLUMN_TOP; y <= COLUMN_BOTTOM; ++y) {
            // Cells already submitted, in rows 5, 8 and 11, are skipped, which leaves five placed
            // tiles per column and 20 in all.
            if (table.getSubmittedCell(c, y))
                continue;
            if (table.placeTile(Tile(word[static_cast<size_t>(y - COLUMN_TOP)]), c, y))
                return "a column tile was refused";
        }
    }
    if (table.getPlacedCount() != 20)
        return "not 20 placed tiles";
    table.evaluate();
    // The check expects four found words, one per column, and exactly one reached island.
    if (!table.canSubmit() || table.getFoundWords().size() != 4 || table.getReachedIslands().size() != 1)
        return "the crossing words are not all good, connected and reaching the island";
    return std::string();
}

} // namespace busyboard
