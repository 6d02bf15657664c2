/*
 * Tests for KZFS, the singleton that holds a stack of mounted file systems and forwards each call
 * to the right one. TestFS provides the singleton, with a temporary folder mounted writable at
 * "/". Some tests mount further folders on top and check which mount serves a read, a write, a
 * removal or a listing. Per-file calls are checked to forward to the record's owner and to report
 * bad records without raising alerts.
 */
#include "kzlib/KZFS.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class KZFSTest : public ::testing::Test
{
  protected:
    TestPlatform platform;
    TestFS files;
    // fs is bound to the singleton owned by files, so files must be declared, and therefore built,
    // before it.
    KZFS& fs = files.fs();
};

std::string readAll(KZFS& fs, const std::string& path)
{
    KZFSFile* file = fs.open(path, true);
    if (!file)
        return "<none>";
    std::string text;
    for (std::string line = fs.readLine(file, 1024); !line.empty(); line = fs.readLine(file, 1024))
        text += line;
    fs.close(file);
    return text;
}

} // namespace

TEST_F(KZFSTest, MountsTheResourceFolderWritableAtRoot)
{
    EXPECT_EQ(&fs, KZSingleton<KZFS>::getInstance());
    EXPECT_TRUE(fs.exists("/"));
    EXPECT_TRUE(fs.isWritable());
    KZFSFile* file = fs.create("/new.txt", true);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(fs.writeString(file, "hello\n"));
    fs.close(file);
    EXPECT_EQ(files.dir().read("new.txt"), "hello\n");
}

TEST_F(KZFSTest, AppendNeedsAnExistingFile)
{
    ReportCapture reports;
    // Unlike create, append does not make a missing file: it reports and returns null until create
    // has made the file.
    EXPECT_EQ(fs.append("/later.txt"), nullptr);
    EXPECT_TRUE(reports.contains("File not found for appending: /later.txt"));
    fs.close(fs.create("/later.txt", true));
    KZFSFile* file = fs.append("/later.txt");
    ASSERT_NE(file, nullptr);
    fs.writeString(file, "x");
    fs.close(file);
    EXPECT_EQ(files.dir().read("later.txt"), "x");
}

TEST_F(KZFSTest, UnknownPathsGiveNothingAndAreReported)
{
    ReportCapture reports;
    EXPECT_EQ(fs.open("/nowhere.txt", true), nullptr);
    EXPECT_TRUE(reports.contains("File not found for opening: /nowhere.txt"));
    EXPECT_EQ(fs.create("/no/folder/file.txt", true), nullptr);
    EXPECT_TRUE(reports.contains("Could not create file: /no/folder/file.txt"));
    EXPECT_FALSE(fs.remove("/nowhere.txt"));
    EXPECT_TRUE(reports.contains("File not found for deleting: /nowhere.txt"));
    EXPECT_FALSE(fs.exists("/nowhere.txt"));
    std::vector<std::string> list;
    fs.listFiles(list, "/nowhere/", "*");
    fs.listDirectories(list, "/nowhere/");
    fs.listFilesRecursive(list, "/nowhere/", "*");
    EXPECT_TRUE(list.empty());
}

TEST_F(KZFSTest, NewerMountShadowsOlderButListingsShowBoth)
{
    TempDir second;
    files.dir().write("res/a.kad", "old\n");
    files.dir().write("res/b.kad", "only old\n");
    second.write("res/a.kad", "new\n");
    second.write("res/c.kad", "only new\n");
    // The second folder is mounted later over the same "/", so it is searched first.
    fs.mountLocal("/", second.folder(), true);

    // a.kad comes from the newer mount, and b.kad, found only in the older mount, still reads.
    EXPECT_EQ(readAll(fs, "/res/a.kad"), "new\n");
    EXPECT_EQ(readAll(fs, "/res/b.kad"), "only old\n");

    // append and create go to the newer writable mount, and the older copy stays as it was.
    KZFSFile* file = fs.append("/res/a.kad");
    fs.writeString(file, "more\n");
    fs.close(file);
    EXPECT_EQ(second.read("res/a.kad"), "new\nmore\n");
    EXPECT_EQ(files.dir().read("res/a.kad"), "old\n");

    fs.close(fs.create("/res/d.kad", true));
    EXPECT_TRUE(second.exists("res/d.kad"));
    EXPECT_FALSE(files.dir().exists("res/d.kad"));

    // Removing the newer copy uncovers the older one.
    EXPECT_TRUE(fs.remove("/res/a.kad"));
    EXPECT_EQ(readAll(fs, "/res/a.kad"), "old\n");

    std::vector<std::string> list;
    fs.listFiles(list, "/res/", "kad");
    // Both mounts are listed, the newer mount's files first, then the older mount's.
    EXPECT_EQ(list, (std::vector<std::string>{"/res/c.kad", "/res/d.kad", "/res/a.kad", "/res/b.kad"}));
}

TEST_F(KZFSTest, ReadOnlyMountIsNeverWritten)
{
    TempDir readOnly;
    readOnly.write("x.txt", "ro\n");
    // A read-only mount on top makes append fail for the file it holds, while create falls through
    // to the writable mount below.
    fs.mountLocal("/", readOnly.folder(), false);
    KZFSFile* file = fs.append("/x.txt");
    EXPECT_EQ(file, nullptr);
    fs.close(fs.create("/x.txt", true));
    EXPECT_TRUE(files.dir().exists("x.txt"));
    EXPECT_EQ(readOnly.read("x.txt"), "ro\n");
}

TEST_F(KZFSTest, RecursiveListingReachesAMountBelowTheFolder)
{
    TempDir pak;
    pak.write("sub/p.kad", "");
    files.dir().write("res/r.kad", "");
    fs.mountLocal("/pak/", pak.folder(), false);
    std::vector<std::string> list;
    // The /pak/ mount lies below "/", so its files join the recursive listing.
    fs.listFilesRecursive(list, "/", "kad");
    EXPECT_EQ(list, (std::vector<std::string>{"/pak/sub/p.kad", "/res/r.kad"}));
}

TEST_F(KZFSTest, VirtualPathOfHostPaths)
{
    std::string out;
    EXPECT_TRUE(fs.getVirtualPath(out, files.dir().folder() + "res/a.kad"));
    EXPECT_EQ(out, "/res/a.kad");
    // On failure, out still receives the path with its slashes turned forward.
    EXPECT_FALSE(fs.getVirtualPath(out, "C:\\elsewhere\\b.kad"));
    EXPECT_EQ(out, "C:/elsewhere/b.kad");
    // The one-argument overload returns the virtual path directly.
    EXPECT_EQ(fs.getVirtualPath(files.dir().folder() + "x"), "/x");
}

TEST_F(KZFSTest, PerFileOperationsForwardToTheOwnerAndRefuseBadRecords)
{
    files.dir().write("a.txt", "line\n");
    KZFSFile* file = fs.open("/a.txt", true);
    ASSERT_NE(file, nullptr);
    // The record belongs to the mounted KZFSLocal, not to KZFS itself.
    EXPECT_NE(file->fileSystem, &fs);
    fs.close(file);

    ReportCapture reports;
    char buffer[4];
    // Both a null record and a closed one must be refused by every call. Each is reported but
    // raises no alert, and the calls return 0, false, "", -1 or true for eof.
    for (KZFSFile* bad : {static_cast<KZFSFile*>(nullptr), file}) {
        EXPECT_EQ(fs.read(bad, buffer, 4), 0u);
        EXPECT_FALSE(fs.write(bad, buffer, 4));
        EXPECT_EQ(fs.readLine(bad, 10), "");
        EXPECT_FALSE(fs.writeString(bad, "x"));
        EXPECT_EQ(fs.tell(bad), -1);
        EXPECT_TRUE(fs.eof(bad));
        fs.seek(bad, 0);
        fs.seekFrom(bad, 0, KZFSAbstract::SEEK_FROM_END);
        fs.close(bad);
    }
    EXPECT_TRUE(reports.contains("No open file record"));
    EXPECT_EQ(platform.alerts().shown().size(), 0u);
}

TEST(KZFSNameTest, ExtensionBaseNameAndRemoveExtension)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* baseName;
        const char* withoutExtension;
    };
    // The extension is what follows the last dot of the last path segment. A dot in a folder name
    // or a trailing dot gives none, and removeExtension drops a trailing dot.
    const std::array<Case, 7> cases{{
        {"/res/x.tar.kad", "kad", "x.tar", "/res/x.tar"},
        {"/a.b/c", "", "c", "/a.b/c"},
        {"/res/const/constants.kzc", "kzc", "constants", "/res/const/constants"},
        {"plain", "", "plain", "plain"},
        {"name.", "", "name", "name"},
        {"/res/", "", "", "/res/"},
        {"", "", "", ""},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KZFS::getExtension(c.path), c.extension);
        EXPECT_EQ(KZFS::getBaseName(c.path), c.baseName);
        EXPECT_EQ(KZFS::removeExtension(c.path), c.withoutExtension);
    }
}

TEST_F(KZFSTest, PathsLongerThanOldBufferLimitsWork)
{
    std::string folder;
    for (int i = 0; i < 9; ++i)
        folder += std::string(120, static_cast<char>('a' + i)) + "/";
    files.dir().makeFolder(folder);
    std::string path = "/" + folder + "deep.kzc";
    ASSERT_GT(path.size(), 1024u);
    KZFSFile* file = fs.create(path, true);
    ASSERT_NE(file, nullptr);
    fs.writeString(file, "deep=1;\n");
    fs.close(file);
    EXPECT_TRUE(fs.exists(path));
    EXPECT_EQ(readAll(fs, path), "deep=1;\n");
    EXPECT_EQ(KZFS::getBaseName(path), "deep");
    std::vector<std::string> list;
    fs.listFiles(list, "/" + folder, "kzc");
    EXPECT_EQ(list, (std::vector<std::string>{path}));
}
