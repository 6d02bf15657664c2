// Builds the game's map files from their sources (tools/gamedata/maps/, the
// format is in its README.md):
//   makemaps --data DATA_DIR [--list FILE] [--table README] SOURCE...
//       writes DATA_DIR/res/maps/NAME.kzm for every NAME.map; with --list the
//       files written are recorded, and maps an earlier run wrote but this run
//       no longer makes are removed; with --table the table of the maps (in
//       the order of the map lists) is written into README between its two
//       table marker lines, or added at its end.
//   makemaps --data DATA_DIR --check SOURCE [--survival] [--longest N]
//       builds one source and checks that it can be played (an adventure map
//       unless --survival is given; a segment source is checked as a segment).
// Entity footprints and the checks use the type tables, ground pages and
// constants of DATA_DIR. Errors name the file, line and column; the exit
// status is 1 when any source is refused or fails its check. The same
// sources always give the same bytes.
#include <stdlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZPropertySet.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SWorldTypeData.h"
#include "runeplay/world/TMapBuilder.h"
#include "runeplay/world/TMapChecker.h"

namespace fs = std::filesystem;

namespace
{

void Usage()
{
    std::fprintf(stderr, "usage: makemaps --data DATA_DIR [--list FILE] [--table README] SOURCE...\n"
                         "       makemaps --data DATA_DIR --check SOURCE [--survival] [--longest N]\n");
}

bool ReadText(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Leaves an unchanged file alone, so the build sees nothing new.
bool WriteIfChanged(const fs::path& path, const std::string& text)
{
    std::string old;
    if (ReadText(path, old) && old == text)
        return true;
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

bool SafeMapName(const std::string& name)
{
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// A scratch resource folder (the engine's log goes there) under the data
// folder, which is mounted read-only in front of it.
class Workspace
{
  public:
    explicit Workspace(const fs::path& dataDir)
    {
        std::string pattern = (fs::temp_directory_path() / "makemaps-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_scratch = pattern;
        PlatformServices::setPreferences(std::make_unique<MemoryPreferencesStore>());
        ResourceFolder::set(m_scratch.string() + "/");
        KZFS::getInstance()->mountLocal("/", fs::absolute(dataDir).string() + "/", false);
    }
    ~Workspace()
    {
        // The engine's managers log their end: they go while the scratch
        // log is still there, not at exit onto the tool's error output.
        KZAnimDataMgr::destroyInstance();
        KZFontMgr::destroyInstance();
        KZFS::destroyInstance();
        std::error_code ignored;
        if (!m_scratch.empty())
            fs::remove_all(m_scratch, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    bool ready() const { return !m_scratch.empty(); }
    const fs::path& scratch() const { return m_scratch; }

  private:
    fs::path m_scratch;
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

const char* const TABLE_BEGIN = "<!-- The map table: made by makemaps from the sources. Do not edit. -->";
const char* const TABLE_END = "<!-- End of the map table. -->";

// One row of the table; mode 0 adventure, 1 survival.
std::string TableRow(const Workspace& workspace, const std::string& number, const std::string& name,
                     const std::string& text, int mode)
{
    const char* const worlds[] = {"earth", "swamp", "ice", "crystal", "air", "fire"};
    const std::string file = "makemaps-table/" + name + ".kzm";
    if (!WriteIfChanged(workspace.scratch() / file, text))
        return "| " + number + " | " + name + " | cannot be written |||||||||\n";
    TMapChecker checker; // sets up the constants and type tables the map needs
    SMapState map;
    if (!map.loadMap("/" + file))
        return "| " + number + " | " + name + " | does not load |||||||||\n";
    int chests = 0, orbChests = 0, pets = 0, sbookies = 0;
    for (const auto& [id, entity] : map.getEntities()) {
        chests += entity->entityType == ENTITY_TREASURE_CHEST;
        orbChests += entity->entityType == ENTITY_ORB_CHEST;
        pets += entity->entityType == ENTITY_PET && entity->typeId > 0;
        pets += entity->entityType == ENTITY_BEGIN && map.mapObjectiveType == MAP_OBJ_KEYWORD;
        sbookies += entity->entityType == ENTITY_OFFLAND_ITEM && entity->typeId == OL_ITEM_SBOOKY;
    }
    const std::string goal = mode == 1 ? "survival" : map.mapObjectiveType == MAP_OBJ_KEYWORD ? "keyword" : "exit";
    const std::string world = map.mapWorldType >= 0 && map.mapWorldType < WORLD_COUNT ? worlds[map.mapWorldType] : "?";
    std::string orbs = std::to_string(orbChests);
    if (orbChests > 0)
        orbs += " (" + std::to_string(map.getOrbTotal()) + " orbs)";

    // The fewest letters that still reach every goal around the Sbookies,
    // with the key stones in place and once they are opened.
    int32_t needed = 0;
    const std::string careful = TMapBuilder::withoutSbookies(text);
    for (const std::string& variant : {careful, TMapBuilder::withKeyStonesOpened(careful)}) {
        const std::string path = "makemaps-table/" + name + "-careful.kzm";
        int32_t letters = 1;
        const int32_t rack = checker.getLongestWord();
        if (!WriteIfChanged(workspace.scratch() / path, variant))
            letters = rack + 1;
        for (; letters <= rack; ++letters) {
            checker.setLongestWord(letters);
            if (checker.checkMap("/" + path, mode))
                break;
        }
        checker.setLongestWord(rack);
        needed = std::max(needed, letters);
    }
    const std::string gap = needed > checker.getLongestWord() ? "-" : std::to_string(needed);
    return "| " + number + " | " + name + " | " + world + " | " +
           Format("%d x %d", map.mapIndexWidth, map.mapIndexHeight) + " | " + std::to_string(map.islands.size()) +
           " | " + goal + " | " + std::to_string(chests) + " | " + orbs + " | " + std::to_string(pets) + " | " +
           std::to_string(sbookies) + " | " + gap + " |\n";
}

// The table of every built map in play order: the adventure maps and the
// survival maps of "/res/const/mapMgr.kzc", then any other map.
std::string MapTable(const Workspace& workspace, const std::map<std::string, std::string>& built)
{
    std::string table = std::string(TABLE_BEGIN) + "\n\n";
    table += "| # | map | world | size | islands | goal | chests | orb chests | pets | Sbookies | longest gap |\n";
    table += "|---|---|---|---|---|---|---|---|---|---|---|\n";
    KZPropertySet lists;
    lists.load("/res/const/mapMgr.kzc", "");
    std::set<std::string> listed;
    auto add = [&](const std::string& number, const std::string& name, int mode) {
        listed.insert(name);
        auto source = built.find(name);
        table += source == built.end() ? "| " + number + " | " + name + " | no source |||||||||\n"
                                       : TableRow(workspace, number, name, source->second, mode);
    };
    for (int i = 0; i < MAP_MAX_ENTITIES && lists.hasProperty(Format("%dMap", i)); ++i)
        add(std::to_string(i), lists.getString(Format("%dMap", i)), 0);
    for (int i = 0; i < MAP_MAX_ENTITIES && lists.hasProperty(Format("%d.surMap", i)); ++i)
        add("S" + std::to_string(i), lists.getString(Format("%d.surMap", i)), 1);
    for (const auto& [name, text] : built) {
        if (!listed.count(name) && text.find("\nislandCount=") != std::string::npos)
            table += TableRow(workspace, "-", name, text, 0);
    }
    return table + "\n" + TABLE_END + "\n";
}

// Puts the table between the marker lines of the README, or at its end.
bool WriteTable(const fs::path& readme, const std::string& table)
{
    std::string text;
    if (!ReadText(readme, text))
        return false;
    const size_t begin = text.find(TABLE_BEGIN);
    const size_t end = begin == std::string::npos ? std::string::npos : text.find(TABLE_END, begin);
    if (end == std::string::npos) {
        if (!text.empty() && text.back() != '\n')
            text += "\n";
        text += "\n" + table;
    } else {
        size_t after = end + std::string(TABLE_END).size();
        if (after < text.size() && text[after] == '\n')
            ++after;
        text.replace(begin, after - begin, table);
    }
    return WriteIfChanged(readme, text);
}

int Build(const Workspace& workspace, const fs::path& dataDir, const std::vector<fs::path>& sources,
          const fs::path& listFile, const fs::path& readme)
{
    SGlobalState state{SGlobalState::Empty{}};
    SEntityTypeData types;
    state.entityTypeData = &types;
    g_state = &state;

    int status = 0;
    std::set<std::string> written;
    std::map<std::string, std::string> built;
    std::set<std::string> names;
    for (const fs::path& source : sources) {
        const std::string name = source.stem().string();
        if (!SafeMapName(name) || !names.insert(name).second) {
            std::fprintf(stderr, "%s: a map name is letters, digits, '_' and '-', each used once\n",
                         source.string().c_str());
            status = 1;
            continue;
        }
        std::string text;
        if (!ReadText(source, text)) {
            std::fprintf(stderr, "%s: cannot be read\n", source.string().c_str());
            status = 1;
            continue;
        }
        TMapBuilder builder;
        if (!builder.build(text, source.filename().string())) {
            for (const std::string& e : builder.errors())
                std::fprintf(stderr, "%s\n", e.c_str());
            status = 1;
            continue;
        }
        const fs::path out = dataDir / "res" / "maps" / (name + ".kzm");
        if (!WriteIfChanged(out, builder.output())) {
            std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
            status = 1;
            continue;
        }
        written.insert(out.lexically_normal().string());
        built[name] = builder.output();
    }
    if (!readme.empty() && status == 0 && !WriteTable(readme, MapTable(workspace, built))) {
        std::fprintf(stderr, "%s: cannot write the map table\n", readme.string().c_str());
        status = 1;
    }
    g_state = nullptr;

    if (!listFile.empty() && status == 0) {
        std::string old;
        if (ReadText(listFile, old)) {
            std::istringstream in(old);
            std::string line;
            while (std::getline(in, line)) {
                std::error_code ignored;
                if (!line.empty() && !written.count(line))
                    fs::remove(line, ignored);
            }
        }
        std::string list;
        for (const std::string& path : written)
            list += path + "\n";
        if (!WriteIfChanged(listFile, list)) {
            std::fprintf(stderr, "cannot write %s\n", listFile.string().c_str());
            return 1;
        }
    }
    std::printf("makemaps: %zu sources, %zu maps\n", sources.size(), written.size());
    return status;
}

int Check(const Workspace& workspace, const fs::path& source, int mode, int longest)
{
    std::string text;
    if (!ReadText(source, text)) {
        std::fprintf(stderr, "%s: cannot be read\n", source.string().c_str());
        return 1;
    }
    TMapChecker checker;
    if (longest > 0)
        checker.setLongestWord(longest);
    TMapBuilder builder;
    if (!builder.build(text, source.filename().string())) {
        for (const std::string& e : builder.errors())
            std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    // Checked under a path the data folder cannot hold.
    const std::string virtualPath = "/makemaps-check/" + source.stem().string() + ".kzm";
    if (!WriteIfChanged(workspace.scratch() / "makemaps-check" / (source.stem().string() + ".kzm"), builder.output())) {
        std::fprintf(stderr, "%s: cannot write the built map\n", source.string().c_str());
        return 1;
    }
    const bool playable = builder.isSegment() ? checker.checkSegment(virtualPath) : checker.checkMap(virtualPath, mode);
    for (const std::string& problem : checker.problems())
        std::fprintf(stderr, "%s: %s\n", source.string().c_str(), problem.c_str());
    if (playable)
        std::printf("%s: playable\n", source.string().c_str());
    return playable ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path dataDir, listFile, check, readme;
    std::vector<fs::path> sources;
    int mode = 0;
    int longest = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--data" && hasValue)
            dataDir = argv[++i];
        else if (arg == "--list" && hasValue)
            listFile = argv[++i];
        else if (arg == "--table" && hasValue)
            readme = argv[++i];
        else if (arg == "--check" && hasValue)
            check = argv[++i];
        else if (arg == "--survival")
            mode = 1;
        else if (arg == "--longest" && hasValue)
            longest = std::atoi(argv[++i]);
        else if (arg.rfind("--", 0) == 0) {
            Usage();
            return 2;
        } else
            sources.push_back(arg);
    }
    if (dataDir.empty() || (!check.empty() && !sources.empty())) {
        Usage();
        return 2;
    }
    std::sort(sources.begin(), sources.end());
    Workspace workspace(dataDir);
    if (!workspace.ready()) {
        std::fprintf(stderr, "makemaps: cannot make a scratch folder\n");
        return 1;
    }
    if (!check.empty())
        return Check(workspace, check, mode, longest);
    return Build(workspace, dataDir, sources, listFile, readme);
}
