// A child process saves profiles in a loop and is killed with SIGKILL in the
// middle of its saves; after every kill each profile must load whole, as one
// of the states the child's saves went through, and keep every save the child
// reported finished. The child reports each finished save on a pipe and the
// kill follows a chosen number of reports, so the kills land among the saves
// however slow the machine is.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

// Saves per round: each profile's progress, then its flags.
constexpr int SAVES_PER_ROUND = 2 * PROFILES;

// Tells the parent that one more save is finished; false once the parent is gone.
bool Report(int pipe)
{
    if (pipe < 0)
        return true;
    const char done = 1;
    ssize_t n = 0;
    do
        n = write(pipe, &done, 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

// One round: every profile selected, loaded and saved as the next version,
// progress first, then flags. Each finished save is reported on the pipe.
bool SaveRound(SProfileMgr& mgr, int32_t run, int32_t step, int pipe)
{
    for (int i = 0; i < PROFILES; ++i) {
        int32_t version = run * RUN_STEP + step * PROFILES + i;
        mgr.setSelectedName(NAMES[i]);
        mgr.loadProfile(NAMES[i]);
        ProfileTest::SetProgress(*mgr.getCurrentProfile(), version);
        if (!mgr.saveProfile() || !Report(pipe))
            return false;
        ProfileTest::SetFlags(*mgr.getCurrentProfile(), version);
        if (!mgr.saveUnlocks() || !Report(pipe))
            return false;
    }
    return true;
}

// Saves until killed; stops on its own only when the run's versions are used
// up, a save fails or the parent is gone (the pipe's reading end closed).
[[noreturn]] void SaveUntilKilled(int32_t run, int pipe)
{
    signal(SIGPIPE, SIG_IGN);
    SProfileMgr mgr;
    for (int32_t step = 0; step < RUN_STEP / PROFILES; ++step)
        if (!SaveRound(mgr, run, step, pipe))
            _exit(1);
    _exit(0);
}

// The versions a profile holds after the child's first `saves` saves of a run:
// the last progress and flags saved, or those seen before the run for parts
// that no finished save reached yet.
struct Seen {
    int32_t progress;
    int32_t flags;
};
Seen SavedAfter(int saves, int profile, int32_t run, Seen before)
{
    Seen out = before;
    for (int s = 0; s < saves; ++s) {
        int step = s / SAVES_PER_ROUND;
        int i = (s / 2) % PROFILES;
        if (i != profile)
            continue;
        int32_t version = run * RUN_STEP + step * PROFILES + i;
        if (s % 2 == 0)
            out.progress = version;
        else
            out.flags = version;
    }
    return out;
}

// Reads `count` reports; false if the child ended before sending them.
bool AwaitReports(int pipe, int count)
{
    char buffer[64];
    while (count > 0) {
        ssize_t n = read(pipe, buffer, std::min<size_t>(sizeof buffer, static_cast<size_t>(count)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        count -= static_cast<int>(n);
    }
    return true;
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

    Seen seen[PROFILES];
    microseconds round{};
    {
        SProfileMgr mgr;
        for (const char* name : NAMES)
            ASSERT_TRUE(mgr.createProfile(name));
        auto start = steady_clock::now();
        ASSERT_TRUE(SaveRound(mgr, 0, 0, -1));
        round = duration_cast<microseconds>(steady_clock::now() - start);
    }
    for (int i = 0; i < PROFILES; ++i)
        seen[i] = {i, i};

    // The kill follows 0 to two rounds' worth of finished saves, and a pause
    // of up to one save's time puts it anywhere inside the save that follows.
    // The pause only spreads the kills out: what is checked rests on the
    // reports alone, so a slow or loaded machine changes nothing.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> reports(0, 2 * SAVES_PER_ROUND);
    std::uniform_int_distribution<int64_t> pause(0, round.count() / SAVES_PER_ROUND);
    int advanced = 0;
    int between = 0;
    for (int32_t run = 1; run <= KILLS; ++run) {
        SCOPED_TRACE(run);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveUntilKilled(run, fds[1]);
        }
        close(fds[1]);
        int finished = reports(random);
        bool reported = AwaitReports(fds[0], finished);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(reported) << "the child ended after fewer than " << finished << " saves";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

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
            // No save the child finished before the kill is lost.
            Seen least = SavedAfter(finished, i, run, seen[i]);
            EXPECT_GE(progress, least.progress) << finished << " saves reported";
            EXPECT_GE(flags, least.flags) << finished << " saves reported";
            if (!unchanged)
                ++advanced;
            if (flags != progress)
                ++between;
            seen[i] = {progress, flags};
        }
        ASSERT_TRUE(platform.alerts().shown().empty());
    }
    g_options = nullptr;
    // Most kills followed finished saves, so most runs moved some profile on.
    EXPECT_GT(advanced, KILLS / 2);
    RecordProperty("profilesAdvanced", advanced);
    RecordProperty("killedBetweenProgressAndFlags", between);
}

} // namespace
