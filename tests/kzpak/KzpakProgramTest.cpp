// Runs the built kzpak program the way a user does: copied into the folder
// it packs and started from somewhere else.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
        // The program runs from a copy inside the folder it packs.
        fs::copy_file(KZPAK_BINARY, tree.path() / "kzpak");
        tree.write("res/a.txt", "alpha\n");
        tree.write("readme.txt", "read me");
    }

    // Exit code of the program started from another folder; stderr kept.
    int run()
    {
        // Starts the program by full path from the other folder and sends its stderr to stderr.txt
        // there; -1 stands for an abnormal end.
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
    // An old memory.log, which the run must delete.
    tree.write("memory.log", "old");
    ASSERT_EQ(run(), 0) << elsewhere.read("stderr.txt");
    const std::string archive = tree.read("packed.kpk");
    // Neither kzpak nor memory.log appears in the index, only the folder's other files.
    EXPECT_EQ(ArchiveIndexNames(archive), (std::vector<std::string>{"/", "/readme.txt", "/res/", "/res/a.txt"}));
    EXPECT_FALSE(tree.exists("memory.log"));
    EXPECT_FALSE(tree.exists("error.log"));
    // The archive goes into the program's own folder, not the working folder.
    EXPECT_FALSE(elsewhere.exists("packed.kpk"));
    EXPECT_TRUE(elsewhere.read("stderr.txt").empty());

    // A second run, with packed.kpk now in the folder, must give the same bytes.
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(tree.read("packed.kpk"), archive);
}

TEST_F(KzpakProgramTest, AFailureIsReportedExitsNonZeroAndKeepsTheOldArchive)
{
    ASSERT_EQ(run(), 0);
    const std::string good = tree.read("packed.kpk");
    // A link to a missing file makes reading it fail.
    fs::create_symlink(tree.path() / "nowhere", tree.path() / "broken");
    EXPECT_EQ(run(), 1);
    const std::string error = elsewhere.read("stderr.txt");
    EXPECT_NE(error.find("kzpak: File could not be read: /broken (No such file or directory)"), std::string::npos)
        << error;
    // stderr points to the error.log in the program's folder.
    EXPECT_NE(error.find("see " + tree.folder() + "error.log"), std::string::npos) << error;
    EXPECT_NE(tree.read("error.log").find("File could not be read: /broken"), std::string::npos);
    // The failed run leaves the earlier archive untouched.
    EXPECT_EQ(tree.read("packed.kpk"), good);
}

TEST_F(KzpakProgramTest, AnArchiveThatCannotBeWrittenIsSaidSoWithTheReason)
{
    // A read-only folder refuses even the root user, as a read-only mount does.
    if (std::system("command -v unshare >/dev/null 2>&1") != 0 || geteuid() != 0)
        GTEST_SKIP() << "needs unshare and root for a read-only mount";
    // A private mount namespace bind-mounts the folder onto itself and remounts it read-only, then
    // starts the program from /.
    const std::string command = "unshare -m sh -c \"mount --bind '" + tree.folder() + "' '" + tree.folder() +
                                "' && mount -o remount,bind,ro '" + tree.folder() + "' && cd / && '" + tree.folder() +
                                "kzpak'\" 2>'" + elsewhere.folder() + "stderr.txt'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string error = elsewhere.read("stderr.txt");
    // If stderr mentions mount but not kzpak, the mount itself failed, so the test is skipped.
    if (error.find("mount") != std::string::npos && error.find("kzpak") == std::string::npos)
        GTEST_SKIP() << "no read-only mount here: " << error;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(error.find("Could not write the archive " + tree.folder() + "packed.kpk: Read-only file system"),
              std::string::npos)
        << error;
    // Neither the word "appending" nor a pointer to an error.log may appear.
    EXPECT_EQ(error.find("appending"), std::string::npos) << error;
    EXPECT_EQ(error.find("see "), std::string::npos) << error;
}

#endif

} // namespace
