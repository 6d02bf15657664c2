// Cost of saving and loading a full player profile (48 adventure and 6
// survival records, every flag) through the preferences store, which writes
// each file with its check line to a temporary file, flushes it and renames
// it, and verifies the check on every read. Peers in the same run: the same
// two texts written and read with plain std::ofstream / std::ifstream, and
// the check line alone (made and verified in memory).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZPropertySet.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"

namespace
{

namespace fs = std::filesystem;

// Number of mode 0 (adventure) records the folder is filled with; the last of them becomes the
// current map, and each load is checked against this count.
constexpr int32_t ADVENTURE_MAPS = 48;
// Number of mode 1 (survival) records the folder is filled with.
constexpr int32_t SURVIVAL_MAPS = 6;

// A save folder holding one player with every map played.
class SaveFolder
{
  public:
    // Builds a throwaway save folder under the system temp directory, points the resource folder
    // and file system at it, installs a file-backed preferences store, then creates one profile,
    // fills it and saves it once so the saved texts can be kept for the peer benchmarks.
    SaveFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kzbench-saves-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place, so pattern holds the real folder
        // name afterwards; without the folder no benchmark can run, so failure aborts.
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        fs::create_directories(m_root / "data");
        ResourceFolder::set((m_root / "data").string() + "/");
        // The file system singleton is torn down and rebuilt only after the resource folder has
        // been set, so the live instance is one made after the change.
        KZSingleton<KZFS>::destroyInstance();
        KZSingleton<KZFS>::getInstance();
        // The raw pointer is taken before ownership moves to PlatformServices; it stays usable
        // until the destructor hands PlatformServices a null store.
        auto store = std::make_unique<FilePreferencesStore>(m_root / "prefs");
        m_store = store.get();
        PlatformServices::setPreferences(std::move(store));
        m_options.setInt("encryptSaves", 1);
        // g_options points at the member set, so it must be cleared before this object dies, as
        // the destructor does.
        g_options = &m_options;

        m_profiles = std::make_unique<SProfileMgr>();
        if (!m_profiles->createProfile("Ada"))
            std::abort();
        SPlayerProfile& profile = *m_profiles->getCurrentProfile();
        // Mode 0 gets 48 complete adventure records and mode 1 gets 6 survival records. For
        // example, adventure map 5 gets score 1185, time 66.25 and surLevel 0, and survival map 2
        // gets score 1074, time 63.25, surLevel 5 and is not complete.
        for (int32_t mode = 0; mode < 2; ++mode) {
            for (int32_t map = 0; map < (mode == 0 ? ADVENTURE_MAPS : SURVIVAL_MAPS); ++map) {
                SMapProgress record;
                record.mapId = map;
                record.totalScore = 1000 + map * 37;
                record.usedTime = 61.25f + static_cast<float>(map);
                record.longestWord = "LANTERNS";
                record.complete = mode == 0;
                record.surLevel = mode == 1 ? map + 3 : 0;
                profile.addMapRecord(record, mode);
            }
        }
        profile.setCurrentMapId(ADVENTURE_MAPS - 1, 0);
        // Tips whose index is a multiple of three are marked read (0, 3, 6, ...), the rest unread.
        for (int32_t tip = 0; tip < PROFILE_TIPS; ++tip)
            profile.setItemTipRead(tip, tip % 3 == 0);
        // Both files must be saved before they can be read back below.
        if (!m_profiles->saveProfile() || !m_profiles->saveUnlocks())
            std::abort();
        // The texts read back from the store under each path with ":" appended become the payload
        // that the plain-stream and check-line peers write, read and encode, and the byte count
        // for the store save.
        m_progressText = *m_store->read(SProfileMgr::progressPath("Ada") + ":");
        m_flagsText = *m_store->read(SProfileMgr::flagsPath("Ada") + ":");
    }
    // Teardown runs in reverse of setup: the manager goes first while the options and store it ran
    // with still exist, then the globals are released, and the folder is removed last.
    ~SaveFolder()
    {
        m_profiles.reset();
        g_options = nullptr;
        PlatformServices::setPreferences(nullptr);
        KZSingleton<KZFS>::destroyInstance();
        ResourceFolder::reset();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        fs::remove_all(m_root, ec);
    }

    SProfileMgr& profiles() { return *m_profiles; }
    const std::string& progressText() const { return m_progressText; }
    const std::string& flagsText() const { return m_flagsText; }
    // Plain-stream files sit directly under the root, apart from the store's prefs folder.
    fs::path plainPath(const char* name) const { return m_root / name; }

  private:
    fs::path m_root;
    FilePreferencesStore* m_store = nullptr;
    KZPropertySet m_options;
    std::unique_ptr<SProfileMgr> m_profiles;
    std::string m_progressText;
    std::string m_flagsText;
};

// A function-local static, so the folder is built on the first call by whichever benchmark runs
// first, shared by all of them, and destroyed at program exit.
SaveFolder& Folder()
{
    static SaveFolder folder;
    return folder;
}

void BM_SaveProfileThroughTheStore(benchmark::State& state)
{
    SProfileMgr& profiles = Folder().profiles();
    for (auto _ : state) {
        // Both files are written on every iteration, each through the store's full write path.
        if (!profiles.saveProfile() || !profiles.saveUnlocks())
            state.SkipWithError("the save failed");
    }
    // Bytes per iteration are the two stored texts' sizes, the same figure the ofstream peer
    // reports, so their rates compare directly.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(Folder().progressText().size() + Folder().flagsText().size()));
}
BENCHMARK(BM_SaveProfileThroughTheStore)->Unit(benchmark::kMicrosecond);

void BM_SaveSameTextWithOfstream(benchmark::State& state)
{
    const SaveFolder& folder = Folder();
    for (auto _ : state) {
        // Each ofstream is a temporary destroyed at the end of its statement, so the file is
        // closed on every iteration.
        std::ofstream(folder.plainPath("progress"), std::ios::binary | std::ios::trunc) << folder.progressText();
        std::ofstream(folder.plainPath("flags"), std::ios::binary | std::ios::trunc) << folder.flagsText();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(folder.progressText().size() + folder.flagsText().size()));
}
BENCHMARK(BM_SaveSameTextWithOfstream)->Unit(benchmark::kMicrosecond);

void BM_LoadProfileThroughTheStore(benchmark::State& state)
{
    SProfileMgr& profiles = Folder().profiles();
    for (auto _ : state) {
        // Comparing the adventure count with 48 checks that each load actually refilled the
        // records, not just that it returned true.
        if (!profiles.loadProfile("Ada") || profiles.getCurrentProfile()->getMapRecordCount(0) != ADVENTURE_MAPS)
            state.SkipWithError("the load failed");
    }
}
BENCHMARK(BM_LoadProfileThroughTheStore)->Unit(benchmark::kMicrosecond);

void BM_ReadSameTextWithIfstream(benchmark::State& state)
{
    const SaveFolder& folder = Folder();
    // Written once before timing so the loop measures reads only.
    std::ofstream(folder.plainPath("progress"), std::ios::binary | std::ios::trunc) << folder.progressText();
    std::ofstream(folder.plainPath("flags"), std::ios::binary | std::ios::trunc) << folder.flagsText();
    for (auto _ : state) {
        for (const char* name : {"progress", "flags"}) {
            std::ifstream in(folder.plainPath(name), std::ios::binary);
            // The extra parentheses around the first iterator keep this from parsing as a function
            // declaration.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            benchmark::DoNotOptimize(text);
        }
    }
}
BENCHMARK(BM_ReadSameTextWithIfstream)->Unit(benchmark::kMicrosecond);

// The check line alone: made for both texts and verified again.
void BM_CheckLineOfBothFiles(benchmark::State& state)
{
    const SaveFolder& folder = Folder();
    for (auto _ : state) {
        for (const std::string* text : {&folder.progressText(), &folder.flagsText()}) {
            // Each text is encoded with its check line and decoded again under the name "bench";
            // anything other than a Whole result counts as a failed check.
            PreferencesStore::Entry entry =
                FilePreferencesStore::decodeFile(FilePreferencesStore::encodeFile(*text), "bench");
            if (entry.state != PreferencesStore::Entry::State::Whole)
                state.SkipWithError("the check failed");
            benchmark::DoNotOptimize(entry);
        }
    }
}
BENCHMARK(BM_CheckLineOfBothFiles)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
