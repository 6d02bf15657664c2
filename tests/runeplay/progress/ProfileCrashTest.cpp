// A child process saves profiles in a loop and is killed with SIGKILL at
// random moments; after every kill each profile must load whole, as one of
// the states the child's saves went through.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "kzlib/KZPropertySet.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlatformServices.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "tests/runeplay/progress/ProfileTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

using namespace std::chrono;

constexpr int KILLS = 200;
constexpr int PROFILES = 3;
const char* const NAMES[PROFILES] = {"Ada", "Bo", "Cy"};
// Versions of run r are r * RUN_STEP + step * PROFILES + profile.
constexpr int32_t RUN_STEP = 100000;

std::string Expected(const std::string& name, int32_t progress, int32_t flags)
{
    SPlayerProfile profile(name);
    ProfileTest::SetProgress(profile, progress);
    ProfileTest::SetFlags(profile, flags);
    return ProfileTest::Describe(profile);
}

// One round: every profile selected, loaded and saved as the next version,
// progress first, then flags.
void SaveRound(SProfileMgr& mgr, int32_t run, int32_t step)
{
    for (int i = 0; i < PROFILES; ++i) {
        int32_t version = run * RUN_STEP + step * PROFILES + i;
        mgr.setSelectedName(NAMES[i]);
        mgr.loadProfile(NAMES[i]);
        ProfileTest::SetProgress(*mgr.getCurrentProfile(), version);
        mgr.saveProfile();
        ProfileTest::SetFlags(*mgr.getCurrentProfile(), version);
        mgr.saveUnlocks();
    }
}

[[noreturn]] void SaveUntilKilled(int32_t run)
{
    SProfileMgr mgr;
    auto start = steady_clock::now();
    for (int32_t step = 0; step < RUN_STEP / PROFILES && steady_clock::now() - start < seconds(20); ++step)
        SaveRound(mgr, run, step);
    _exit(0);
}

TEST(ProfileCrashTest, EveryKillLeavesEachProfileAsOneOfItsSavedStates)
{
    TestPlatform platform;
    TestFS files;
    TempDir folder;
    PlatformServices::setPreferences(std::make_unique<FilePreferencesStore>(folder.path()));
    KZPropertySet options;
    options.setInt("encryptSaves", 1);
    g_options = &options;

    struct Seen {
        int32_t progress;
        int32_t flags;
    } seen[PROFILES];
    microseconds round{};
    {
        SProfileMgr mgr;
        for (const char* name : NAMES)
            ASSERT_TRUE(mgr.createProfile(name));
        auto start = steady_clock::now();
        SaveRound(mgr, 0, 0);
        round = duration_cast<microseconds>(steady_clock::now() - start);
    }
    for (int i = 0; i < PROFILES; ++i)
        seen[i] = {i, i};

    // Kills spread over about two rounds of saving, so they land anywhere in them.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int64_t> delay(0, std::max<int64_t>(2 * round.count(), 2000));
    int advanced = 0;
    int between = 0;
    for (int32_t run = 1; run <= KILLS; ++run) {
        SCOPED_TRACE(run);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveUntilKilled(run);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        SProfileMgr mgr;
        ASSERT_EQ(mgr.getProfileCount(), PROFILES);
        ASSERT_NE(mgr.getCurrentProfile(), nullptr);
        for (int i = 0; i < PROFILES; ++i) {
            SCOPED_TRACE(NAMES[i]);
            ASSERT_EQ(mgr.getProfileName(i), NAMES[i]);
            ASSERT_TRUE(mgr.loadProfile(NAMES[i]));
            const SPlayerProfile& profile = *mgr.getCurrentProfile();
            int32_t progress = ProfileTest::ProgressVersion(profile);
            int32_t flags = ProfileTest::FlagsVersion(profile);
            ASSERT_EQ(ProfileTest::Describe(profile), Expected(NAMES[i], progress, flags));

            bool unchanged = progress == seen[i].progress && flags == seen[i].flags;
            bool ofThisRun = progress >= run * RUN_STEP && progress < (run + 1) * RUN_STEP &&
                             (progress - run * RUN_STEP) % PROFILES == i;
            // Flags are saved right after progress: they are of the same
            // version, or of the one before it.
            int32_t flagsBefore = progress - PROFILES >= run * RUN_STEP ? progress - PROFILES : seen[i].flags;
            ASSERT_TRUE(unchanged || (ofThisRun && (flags == progress || flags == flagsBefore)))
                << "progress " << progress << " flags " << flags << " before " << seen[i].progress << "/"
                << seen[i].flags;
            if (!unchanged)
                ++advanced;
            if (flags != progress)
                ++between;
            seen[i] = {progress, flags};
        }
        ASSERT_TRUE(platform.alerts().shown().empty());
    }
    g_options = nullptr;
    // The kills must have landed while saves were going on, not only before.
    EXPECT_GT(advanced, KILLS / 2);
    RecordProperty("profilesAdvanced", advanced);
    RecordProperty("killedBetweenProgressAndFlags", between);
}

} // namespace
