/*
 * Tests for KZFSLocal, which maps virtual paths under a mount point onto a host folder and reads,
 * writes, lists and deletes files there. Each test gets a fresh temporary folder holding
 * root/res/x.txt, with secret.txt beside root, and a KZFSLocal mounted at "/" over root with
 * writing allowed. The tests check that no virtual path reaches outside root. They check that file
 * records work only with the KZFSLocal that opened them and fail once closed. They also check that
 * misuse is reported through the platform's alerts or the report log while the call still runs.
 */
#include "kzlib/KZFSLocal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPlatform.h"

namespace
{

// The mounted folder is "root" inside the temporary folder, so that a file
// beside it ("secret.txt") lies outside the file system.
class KZFSLocalTest : public ::testing::Test
{
  protected:
    // The files are written before local is made, so the mount sees them from the start. x.txt has
    // two full lines and a last one without a line feed, which the line-reading test relies on.
    KZFSLocalTest()
    {
        dir.write("root/res/x.txt", "first\nsecond line\nlast");
        dir.write("secret.txt", "outside");
        local = std::make_unique<KZFSLocal>("/", root(), true);
    }

    // Has no trailing slash; getRootFolder is expected to add one, so tests compare against root()
    // + "/".
    std::string root() const { return (dir.path() / "root").string(); }

    // Gives the text of the latest alert, or an empty string when none was shown, so a find() on
    // it simply misses instead of reading from an empty list.
    std::string lastAlert()
    {
        const auto& shown = platform.alerts().shown();
        return shown.empty() ? std::string() : shown.back().text;
    }

    // Members are destroyed in reverse order of declaration, so local goes first while dir and
    // platform still exist. DestroyingClosesOpenFiles resets it earlier by hand.
    TestPlatform platform;
    TempDir dir;
    std::unique_ptr<KZFSLocal> local;
};

} // namespace

TEST_F(KZFSLocalTest, MapsVirtualPathsBelowTheRootFolder)
{
    // The root folder gains a trailing slash, and a virtual path below "/" maps to root plus the
    // rest even when no such file exists.
    EXPECT_EQ(local->getRootFolder(), root() + "/");
    EXPECT_EQ(local->getActualPath("/res/const/constants.kzc"), root() + "/res/const/constants.kzc");

    // A mount at /pak/ strips that prefix, so /pak/x.txt maps to root/res/x.txt. A path without
    // the mount prefix does not exist for it, even one naming a real host file.
    KZFSLocal sub("/pak/", root() + "/res/", false);
    EXPECT_EQ(sub.getRootFolder(), root() + "/res/");
    EXPECT_EQ(sub.getActualPath("/pak/x.txt"), root() + "/res/x.txt");
    EXPECT_TRUE(sub.exists("/pak/x.txt"));
    EXPECT_FALSE(sub.exists("/res/x.txt"));
    EXPECT_FALSE(sub.isWritable());
}

TEST_F(KZFSLocalTest, NoVirtualPathReachesOutsideTheRootFolder)
{
    ReportCapture reports;
    // Every path here climbs above root at some step. The fifth lands back inside root's host
    // folder and is still refused, so checking only the final location would not pass this test.
    const std::array<const char*, 6> escapes{"/../secret.txt",
                                             "/res/../../secret.txt",
                                             "/res/./../../secret.txt",
                                             "/..",
                                             "/res/../../root/res/x.txt",
                                             "/../../../../../../../../etc/passwd"};
    for (const char* path : escapes) {
        SCOPED_TRACE(path);
        // Each operation must refuse the path: an empty actual path, no record and no removal.
        EXPECT_EQ(local->getActualPath(path), "");
        EXPECT_FALSE(local->exists(path));
        EXPECT_EQ(local->open(path, true), nullptr);
        EXPECT_EQ(local->create(path, true), nullptr);
        EXPECT_FALSE(local->remove(path));
    }
    // The refusal is reported, and the file beside root must be untouched.
    EXPECT_TRUE(reports.contains("Path leaves its file system"));
    EXPECT_EQ(dir.read("secret.txt"), "outside");

    // A leading "//" is no host path: it stays below the root like any other.
    EXPECT_EQ(local->getActualPath("//secret.txt"), root() + "/secret.txt");
    // //secret.txt maps inside root, where no such file exists, so the file outside is not found.
    // Doubled slashes otherwise act as one.
    EXPECT_FALSE(local->exists("//secret.txt"));
    EXPECT_TRUE(local->exists("//res//x.txt"));
    // ".." that stays inside is resolved.
    EXPECT_TRUE(local->exists("/res/../res/./x.txt"));
}

TEST_F(KZFSLocalTest, ExistsNeedsTheMountPointAndSeesFoldersToo)
{
    // Mounted at /pak/ over root itself, so res/ is a real folder below the mount point.
    KZFSLocal sub("/pak/", root(), true);
    struct Case {
        const char* path;
        bool exists;
    };
    // The mount point and folders count as existing. A path without the /pak/ prefix does not,
    // even though root/res/x.txt is there.
    const std::array<Case, 6> cases{{{"/pak/", true},
                                     {"/pak/res/", true},
                                     {"/pak/res/x.txt", true},
                                     {"/pak/res/x.txt:", true},
                                     {"/pak/res/y.txt", false},
                                     {"/res/x.txt", false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sub.exists(c.path), c.exists);
    }
}

TEST_F(KZFSLocalTest, ReadsLinesWithTheirLineFeedThenEmpty)
{
    KZFSFile* file = local->open("/res/x.txt", true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileSystem, local.get());
    // Lines keep their line feed. A limit of 4 returns 4 characters, and the rest of that line
    // comes on later calls.
    EXPECT_EQ(local->readLine(file, 1024), "first\n");
    EXPECT_EQ(local->readLine(file, 4), "seco");
    EXPECT_EQ(local->readLine(file, 4), "nd l");
    EXPECT_EQ(local->readLine(file, 1024), "ine\n");
    // End of file is not reached until the last line, which has no line feed, has been read. After
    // that readLine returns an empty string, which readers use as their stop sign.
    EXPECT_FALSE(local->eof(file));
    EXPECT_EQ(local->readLine(file, 1024), "last");
    EXPECT_TRUE(local->eof(file));
    EXPECT_EQ(local->readLine(file, 1024), "");
    local->close(file);
    // Correct use of a text record raises no alert.
    EXPECT_EQ(platform.alerts().shown().size(), 0u);
}

TEST_F(KZFSLocalTest, BinaryWriteSeekTellAndRead)
{
    // Binary mode keeps the zero byte and the line feed as they are, so the host file holds
    // exactly these 5 bytes.
    KZFSFile* out = local->create("/data.bin", false);
    ASSERT_NE(out, nullptr);
    const char bytes[] = {'a', 0, 'b', '\n', 'c'};
    EXPECT_TRUE(local->write(out, bytes, sizeof bytes));
    local->close(out);
    EXPECT_EQ(dir.read("root/data.bin"), std::string(bytes, sizeof bytes));

    KZFSFile* in = local->open("/data.bin", false);
    ASSERT_NE(in, nullptr);
    char buffer[8] = {};
    // From offset 2 only 3 of the 5 bytes remain, so a read of 8 returns 3 ("b\nc") and reaches
    // end of file.
    local->seek(in, 2);
    EXPECT_EQ(local->tell(in), 2);
    EXPECT_EQ(local->read(in, buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "b\nc");
    EXPECT_TRUE(local->eof(in));
    // Worked seek: 5 - 4 = 1 from the end, then 1 + 2 = 3 from the current position, and byte 3 is
    // the line feed.
    local->seekFrom(in, -4, KZFSAbstract::SEEK_FROM_END);
    EXPECT_EQ(local->tell(in), 1);
    local->seekFrom(in, 2, KZFSAbstract::SEEK_FROM_CURRENT);
    EXPECT_EQ(local->read(in, buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '\n');
    local->close(in);
    EXPECT_EQ(platform.alerts().shown().size(), 0u);
}

TEST_F(KZFSLocalTest, TextCreateAppendAndRemove)
{
    // create starts the file and append adds after its contents, so both strings end up in order.
    KZFSFile* out = local->create("/log.txt", true);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(local->writeString(out, "one\n"));
    local->close(out);
    KZFSFile* more = local->append("/log.txt");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(local->writeString(more, "two\n"));
    local->close(more);
    EXPECT_EQ(dir.read("root/log.txt"), "one\ntwo\n");

    EXPECT_TRUE(local->remove("/log.txt"));
    EXPECT_FALSE(dir.exists("root/log.txt"));
    // Reports are captured only from here, so the expected error comes from the second remove. It
    // names the host path, not the virtual one.
    ReportCapture reports;
    EXPECT_FALSE(local->remove("/log.txt"));
    EXPECT_TRUE(reports.contains("Error deleting file " + root() + "/log.txt"));
}

TEST_F(KZFSLocalTest, HostFailuresAreReportedAndGiveNoRecord)
{
    ReportCapture reports;
    // Host failures return no record and name the host path in the report.
    EXPECT_EQ(local->open("/missing.txt", true), nullptr);
    EXPECT_TRUE(reports.contains("File could not be opened: " + root() + "/missing.txt"));
    EXPECT_EQ(local->create("/no/such/folder.txt", true), nullptr);
    EXPECT_TRUE(reports.contains("File could not be created: " + root() + "/no/such/folder.txt"));
    EXPECT_EQ(local->append("/no/such/folder.txt"), nullptr);
    EXPECT_TRUE(reports.contains("File could not be appended: "));
}

TEST_F(KZFSLocalTest, ModeChecksAssertAndTheOperationGoesOn)
{
    struct Case {
        const char* message;
        std::function<void(KZFSLocal&)> misuse;
    };
    // Each case misuses a record once. Exactly one alert must appear, containing "Error: " and the
    // message, and the call still does its work, as the EXPECTs inside each lambda show.
    const std::array<Case, 5> cases{{
        {"Tring to read from write only file!",
         [](KZFSLocal& fs) {
             KZFSFile* f = fs.create("/w.bin", false);
             fs.write(f, "abc", 3);
             fs.seek(f, 0);
             char buffer[3];
             EXPECT_EQ(fs.read(f, buffer, 3), 3u); // passed over: the read goes on
             fs.close(f);
         }},
        {"Trying to write binary data from file opened in text mode!",
         [](KZFSLocal& fs) {
             KZFSFile* f = fs.append("/res/x.txt");
             EXPECT_TRUE(fs.write(f, "!", 1));
             fs.close(f);
         }},
        {"Trying to read binary data from file opened in text mode!",
         [](KZFSLocal& fs) {
             KZFSFile* f = fs.open("/res/x.txt", true);
             char buffer[5];
             EXPECT_EQ(fs.read(f, buffer, 5), 5u);
             fs.close(f);
         }},
        {"Trying to write text to file opened in binary mode!",
         [](KZFSLocal& fs) {
             KZFSFile* f = fs.create("/w.bin", false);
             EXPECT_TRUE(fs.writeString(f, "text"));
             fs.close(f);
         }},
        {"Trying to tell in text file!",
         [](KZFSLocal& fs) {
             KZFSFile* f = fs.open("/res/x.txt", true);
             // tell on a text record still answers, 0 at the start, after raising the alert.
             EXPECT_EQ(fs.tell(f), 0);
             fs.close(f);
         }},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Alerts are cleared before each case, so the count of one belongs to this case alone.
        platform.alerts().clear();
        c.misuse(*local);
        ASSERT_EQ(platform.alerts().shown().size(), 1u);
        EXPECT_NE(lastAlert().find(std::string("Error: ") + c.message), std::string::npos);
    }
}

TEST_F(KZFSLocalTest, ClosedForeignAndNullRecordsFailCleanly)
{
    // A second KZFSLocal over the same folder makes a record that local did not open.
    KZFSLocal other("/", root(), true);
    KZFSFile* foreign = other.open("/res/x.txt", true);
    ASSERT_NE(foreign, nullptr);
    char buffer[4];

    EXPECT_EQ(local->read(foreign, buffer, 4), 0u);
    // The foreign record is refused by an ownership check, whose failed condition is shown as an
    // alert.
    EXPECT_NE(lastAlert().find("Failed: ( lfile->fileSystem == this )"), std::string::npos);
    EXPECT_EQ(local->readLine(foreign, 10), "");
    local->close(foreign); // refused: the record stays usable by its owner
    EXPECT_EQ(other.readLine(foreign, 1024), "first\n");

    // Closing invalidates the record for later calls: reads give empty, writes false, eof true and
    // tell -1. A second close alerts that the record is not in the open set.
    KZFSFile* closed = local->open("/res/x.txt", true);
    local->close(closed);
    platform.alerts().clear();
    EXPECT_EQ(local->readLine(closed, 10), "");
    EXPECT_FALSE(local->writeString(closed, "x"));
    EXPECT_TRUE(local->eof(closed));
    EXPECT_EQ(local->tell(closed), -1);
    local->seek(closed, 0);
    local->close(closed);
    EXPECT_NE(lastAlert().find("File not found in opened file set!"), std::string::npos);

    // Null records give 0 bytes read and a failed write.
    EXPECT_EQ(local->read(nullptr, buffer, 4), 0u);
    EXPECT_FALSE(local->write(nullptr, buffer, 4));
    // The owner closes its own record last, since local's close refused it.
    other.close(foreign);
}

TEST_F(KZFSLocalTest, DestroyingClosesOpenFiles)
{
    ReportCapture reports;
    KZFSFile* file = local->create("/open.txt", true);
    local->writeString(file, "kept");
    // Destroying local closes the still-open record and reports it by virtual path. The written
    // text still reaches the host file.
    local.reset();
    EXPECT_FALSE(KZFSFile::isLive(file));
    EXPECT_TRUE(reports.contains("File was not closed: /open.txt"));
    EXPECT_EQ(dir.read("root/open.txt"), "kept");
}

TEST_F(KZFSLocalTest, VirtualPathOfAHostPath)
{
    // An upper-cased root still matches, so the prefix comparison ignores letter case. The part
    // after the root keeps its case in the result.
    std::string upper = root();
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::string out;
    EXPECT_TRUE(local->getVirtualPath(out, upper + "/res/A.kad"));
    EXPECT_EQ(out, "/res/A.kad");
    // Backslashes after the root are turned into forward slashes.
    EXPECT_TRUE(local->getVirtualPath(out, root() + "/res\\sub\\b.kad"));
    EXPECT_EQ(out, "/res/sub/b.kad");
    out = "unchanged";
    // A host path outside root returns false and leaves out as it was.
    EXPECT_FALSE(local->getVirtualPath(out, dir.folder() + "secret.txt"));
    EXPECT_EQ(out, "unchanged");
}

TEST_F(KZFSLocalTest, ContainsMountPoint)
{
    // Expected true for the mount point and each folder above it, false below it or beside it.
    KZFSLocal sub("/res/pak/", root(), false);
    struct Case {
        const char* path;
        bool contains;
    };
    const std::array<Case, 5> cases{
        {{"/", true}, {"/res/", true}, {"/res/pak/", true}, {"/res/pak/x", false}, {"/other/", false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sub.containsMountPoint(c.path), c.contains);
    }
}

TEST_F(KZFSLocalTest, ListsFilesAndFoldersButNeverHiddenOnes)
{
    dir.write("root/b.kad", "");
    dir.write("root/A.KAD", "");
    dir.write("root/a.b.kad", "");
    dir.write("root/.hidden.kad", "");
    dir.write("root/notes.txt", "");
    dir.makeFolder("root/folder.kad");
    dir.makeFolder("root/res/common");
    dir.makeFolder("root/res/.git");

    // The listing must match extensions regardless of case and on the last dot only. It must skip
    // dot-files, a folder named like a matching file, and other extensions.
    std::vector<std::string> files;
    local->listFiles(files, "/", "kad");
    // Results are in byte order, so upper-case A.KAD comes before the lower-case names.
    EXPECT_EQ(files, (std::vector<std::string>{"/A.KAD", "/a.b.kad", "/b.kad"}));

    std::vector<std::string> folders;
    local->listDirectories(folders, "/res/");
    // Folders come back with a trailing slash, and the hidden .git folder is left out.
    EXPECT_EQ(folders, (std::vector<std::string>{"/res/common/"}));

    std::vector<std::string> all;
    // A folder given without its trailing slash still works, and "*" matches every file but no
    // folders.
    local->listFiles(all, "/res", "*");
    EXPECT_EQ(all, (std::vector<std::string>{"/res/x.txt"}));

    std::vector<std::string> none;
    // Missing folders and paths leaving root add nothing, so the vector stays empty.
    local->listFiles(none, "/missing/", "kad");
    local->listFiles(none, "/../", "*");
    local->listDirectories(none, "/../");
    EXPECT_TRUE(none.empty());
}

TEST_F(KZFSLocalTest, RecursiveListingIsDepthFirstWithOwnFilesFirst)
{
    dir.write("root/res/a.kad", "");
    dir.write("root/res/sub/c.kad", "");
    dir.write("root/res/sub/deeper/d.kad", "");
    dir.write("root/res/z.kad", "");
    std::vector<std::string> files;
    local->listFilesRecursive(files, "/res/", "kad");
    // Each folder lists its own files in sorted order before descending into its subfolders, depth
    // first.
    EXPECT_EQ(files, (std::vector<std::string>{"/res/a.kad", "/res/z.kad", "/res/sub/c.kad", "/res/sub/deeper/d.kad"}));
}
