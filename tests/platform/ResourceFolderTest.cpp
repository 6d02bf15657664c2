/*
 * Checks how the data folder is chosen. A --data option sets it, while a folder that does not
 * exist is refused and leaves the current choice in place. When nothing was set, the RUNEPLAY_DATA
 * environment variable is used. get returns the folder with a trailing slash, and reset clears the
 * choice.
 */
#include "platform/ResourceFolder.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

TEST(ResourceFolder, CommandLineOptionWinsAndEndsInSlash)
{
    TempDir dir;
    std::string folder = dir.path().string();
    std::string opt = "--data=" + folder;
    char prog[] = "runeplay";
    std::vector<char*> argv{prog, opt.data()};
    ASSERT_TRUE(ResourceFolder::setFromArguments(2, argv.data()));
    EXPECT_EQ(ResourceFolder::get(), folder + "/");

    std::string missing = folder + "/missing";
    char flag[] = "--data";
    std::vector<char*> bad{prog, flag, missing.data()};
    EXPECT_FALSE(ResourceFolder::setFromArguments(3, bad.data()));
    EXPECT_EQ(ResourceFolder::get(), folder + "/"); // unchanged
    // Cleared so the chosen folder does not carry into the next test, which expects nothing set.
    ResourceFolder::reset();
}

TEST(ResourceFolder, EnvironmentIsUsedWhenNothingWasSet)
{
    TempDir dir;
    ResourceFolder::reset();
    setenv("RUNEPLAY_DATA", dir.path().c_str(), 1);
    EXPECT_EQ(ResourceFolder::get(), dir.folder());
    unsetenv("RUNEPLAY_DATA");
    // With the variable gone, get no longer returns that folder, yet its answer still ends in a
    // slash.
    std::string found = ResourceFolder::get();
    EXPECT_EQ(found.back(), '/');
    EXPECT_NE(found, dir.folder());
}
