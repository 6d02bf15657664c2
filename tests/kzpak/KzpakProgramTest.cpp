// Runs the built kzpak program the way a user does: copied into the folder
// it packs and started from somewhere else.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ArchiveIndex.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace
{

#ifdef KZPAK_BINARY

class KzpakProgramTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fs::copy_file(KZPAK_BINARY, tree.path() / "kzpak");
        tree.write("res/a.txt", "alpha\n");
        tree.write("readme.txt", "read me");
    }

    // Exit code of the program started from another folder; stderr kept.
    int run()
    {
        std::string command =
            "cd '" + elsewhere.folder() + "' && '" + tree.folder() + "kzpak' 2>'" + elsewhere.folder() + "stderr.txt'";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir tree;
    TempDir elsewhere;
};

TEST_F(KzpakProgramTest, PacksItsOwnFolderFromAnywhere)
{
    tree.write("memory.log", "old");
    ASSERT_EQ(run(), 0) << elsewhere.read("stderr.txt");
    const std::string archive = tree.read("packed.kpk");
    EXPECT_EQ(ArchiveIndexNames(archive), (std::vector<std::string>{"/", "/readme.txt", "/res/", "/res/a.txt"}));
    EXPECT_FALSE(tree.exists("memory.log"));
    EXPECT_FALSE(tree.exists("error.log"));
    EXPECT_FALSE(elsewhere.exists("packed.kpk"));
    EXPECT_TRUE(elsewhere.read("stderr.txt").empty());

    ASSERT_EQ(run(), 0);
    EXPECT_EQ(tree.read("packed.kpk"), archive);
}

TEST_F(KzpakProgramTest, AFailureIsReportedAndExitsNonZero)
{
    fs::create_symlink(tree.path() / "nowhere", tree.path() / "broken");
    EXPECT_EQ(run(), 1);
    const std::string error = elsewhere.read("stderr.txt");
    EXPECT_NE(error.find("kzpak: File not found for opening: /broken"), std::string::npos) << error;
    EXPECT_NE(tree.read("error.log").find("File not found for opening: /broken"), std::string::npos);
    EXPECT_FALSE(tree.exists("packed.kpk"));
}

#endif

} // namespace
