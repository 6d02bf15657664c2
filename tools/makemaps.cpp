// Builds the game's map files from their sources (tools/gamedata/maps/, the
// format is in its README.md):
//   makemaps --data DATA_DIR [--list FILE] SOURCE...
//       writes DATA_DIR/res/maps/NAME.kzm for every NAME.map; with --list the
//       files written are recorded, and maps an earlier run wrote but this run
//       no longer makes are removed.
//   makemaps --data DATA_DIR --check SOURCE [--survival] [--longest N]
//       builds one source and checks that it can be played (an adventure map
//       unless --survival is given; a segment source is checked as a segment).
// Entity footprints and the checks use the type tables, ground pages and
// constants of DATA_DIR. Errors name the file, line and column; the exit
// status is 1 when any source is refused or fails its check. The same
// sources always give the same bytes.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZFS.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/TMapBuilder.h"
#include "runeplay/world/TMapChecker.h"

namespace fs = std::filesystem;

namespace
{

void Usage()
{
    std::fprintf(stderr, "usage: makemaps --data DATA_DIR [--list FILE] SOURCE...\n"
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

int Build(const fs::path& dataDir, const std::vector<fs::path>& sources, const fs::path& listFile)
{
    SGlobalState state{SGlobalState::Empty{}};
    SEntityTypeData types;
    state.entityTypeData = &types;
    g_state = &state;

    int status = 0;
    std::set<std::string> written;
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
    fs::path dataDir, listFile, check;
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
    return Build(dataDir, sources, listFile);
}
