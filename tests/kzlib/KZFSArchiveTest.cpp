/*
 * Tests the read-only archive file system against archive images built in memory. Each test builds
 * an ArchiveImage, writes its bytes into the test folder and mounts a KZFSArchive through the
 * fixture. It then drives the archive through the KZFS facade or calls it directly. Listings,
 * reads, seeks and line reads are checked against the known contents of the sample tree. Write
 * calls, closed or foreign handles and malformed images are checked for refusal and for the alert
 * or log line each one produces.
 */
#include "kzlib/KZFSArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "tests/support/ArchiveImage.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

// Three 9-character lines with no final newline, 27 bytes in all, so the last readLine returns
// text without a newline and the seek cases can count back from a known size.
const std::string A_KAD = "line one\nline two\nlast line";

// The tree of the listing example, written in walk order, not name order.
ArchiveImage sampleImage()
{
    // Entries get indexes in the order they are added: 0 "/", 1 "/save.txt", 2 "/res/", 3
    // "/res/a.kad", 4 "/res/b.ksn", 5 "/res/sub/", 6 "/res/sub/c.kad". The malformed cases below
    // change entries by these indexes.
    ArchiveImage image;
    image.addFolder("/");
    image.addFile("/save.txt", "save");
    image.addFolder("/res/");
    image.addFile("/res/a.kad", A_KAD);
    image.addFile("/res/b.ksn", "B\n");
    image.addFolder("/res/sub/");
    image.addFile("/res/sub/c.kad", "ccc");
    return image;
}

// Takes the list by value and returns a sorted copy. It is used where a listing includes
// host-folder files, whose order the archive index does not set.
std::vector<std::string> sorted(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

class KZFSArchiveTest : public ::testing::Test
{
  protected:
    // Clears the log so that getLastErrorText and error.log hold only what this test produced.
    void SetUp() override { KZLog::reset(); }

    // Writes the image as "pack.kpk" in the host folder and checks that it parsed before handing
    // ownership to the file system. The returned raw pointer stays valid only while the file
    // system keeps the mount.
    KZFSArchive* mount(const std::string& mountPoint, const ArchiveImage& image)
    {
        files.dir().write("pack.kpk", image.bytes());
        auto archive = std::make_unique<KZFSArchive>(mountPoint, "/pack.kpk");
        KZFSArchive* raw = archive.get();
        EXPECT_TRUE(raw->isValid());
        fs().mount(std::move(archive));
        return raw;
    }

    KZFS& fs() { return files.fs(); }

    // The 5-byte buffer forces several reads per entry, so entry ends fall in the middle of a
    // buffer. For A_KAD that is five full reads, then 2 bytes, then a read of 0 that ends the
    // loop.
    std::string readAll(KZFSFile* file)
    {
        std::string out;
        char buffer[5];
        while (uint32_t got = fs().read(file, buffer, sizeof(buffer)))
            out.append(buffer, got);
        return out;
    }

    TestPlatform platform;
    TestFS files;
    ReportCapture reports;
};

// Archive listings come back in index order, unsorted, and the extension filter drops "b.ksn"
// while "*" keeps it. A non-recursive listing stops above "/res/sub/". Listing "/" yields only
// "/res/" as a folder, because the host folder has no subfolders.
TEST_F(KZFSArchiveTest, ListingsFollowTheIndexQuietly)
{
    mount("/", sampleImage());
    std::vector<std::string> out;
    fs().listFilesRecursive(out, "/res/", "kad");
    EXPECT_EQ(out, (std::vector<std::string>{"/res/a.kad", "/res/sub/c.kad"}));
    out.clear();
    fs().listFilesRecursive(out, "/res/", "*");
    EXPECT_EQ(out, (std::vector<std::string>{"/res/a.kad", "/res/b.ksn", "/res/sub/c.kad"}));

    out.clear();
    fs().listFiles(out, "/res/", "*");
    EXPECT_EQ(out, (std::vector<std::string>{"/res/a.kad", "/res/b.ksn"}));
    out.clear();
    fs().listFiles(out, "/res/", "ksn");
    EXPECT_EQ(out, (std::vector<std::string>{"/res/b.ksn"}));
    out.clear();
    fs().listDirectories(out, "/res/");
    EXPECT_EQ(out, (std::vector<std::string>{"/res/sub/"}));
    out.clear();
    fs().listDirectories(out, "/");
    EXPECT_EQ(out, (std::vector<std::string>{"/res/"}));
    // The host folder under "/" holds the archive file itself.
    out.clear();
    fs().listFiles(out, "/", "*");
    EXPECT_EQ(sorted(out), (std::vector<std::string>{"/pack.kpk", "/save.txt"}));
    // Ordinary listings must not raise any alert dialog.
    EXPECT_TRUE(platform.alerts().shown().empty());
}

// With the archive mounted at "/pack/", its index paths appear prefixed by the mount point, and
// getActualPath strips that prefix again.
TEST_F(KZFSArchiveTest, MountedBelowTheRoot)
{
    KZFSArchive* archive = mount("/pack/", sampleImage());
    EXPECT_EQ(archive->getActualPath("/pack/res/a.kad"), "/res/a.kad");
    EXPECT_TRUE(fs().exists("/pack/res/"));
    EXPECT_TRUE(fs().exists("/pack/res/sub/c.kad"));
    // The archive's own exists takes the mounted path, so the bare index path is not found.
    EXPECT_FALSE(archive->exists("/res/a.kad"));
    EXPECT_FALSE(fs().exists("/pack/res/nothing"));
    // containsMountPoint is true for a prefix of the mount point and false for a path below it.
    EXPECT_TRUE(archive->containsMountPoint("/pa"));
    EXPECT_FALSE(archive->containsMountPoint("/pack/res/"));

    std::vector<std::string> out;
    fs().listFilesRecursive(out, "/", "kad");
    EXPECT_EQ(out, (std::vector<std::string>{"/pack/res/a.kad", "/pack/res/sub/c.kad"}));
    out.clear();
    fs().listFiles(out, "/pack/", "*");
    EXPECT_EQ(out, (std::vector<std::string>{"/pack/save.txt"}));
    out.clear();
    // Asked directly for "/", which lies above its mount point, the archive lists nothing.
    archive->listFiles(out, "/", "*");
    EXPECT_TRUE(out.empty());

    KZFSFile* file = fs().open("/pack/save.txt", false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(file), "save");
    fs().close(file);
}

// A request for 100 bytes returns only the 27 bytes of the entry. The next read returns 0 and sets
// eof instead of running into the following entry's data.
TEST_F(KZFSArchiveTest, ReadsStopAtTheEntryEnd)
{
    mount("/", sampleImage());
    KZFSFile* file = fs().open("/res/a.kad", false);
    ASSERT_NE(file, nullptr);
    std::string buffer(100, '\0');
    EXPECT_EQ(fs().read(file, buffer.data(), 100), A_KAD.size());
    EXPECT_EQ(buffer.substr(0, A_KAD.size()), A_KAD);
    EXPECT_EQ(fs().read(file, buffer.data(), 100), 0u);
    EXPECT_TRUE(fs().eof(file));
    fs().close(file);
}

TEST_F(KZFSArchiveTest, SeeksClampToTheEntry)
{
    mount("/", sampleImage());
    KZFSFile* file = fs().open("/res/a.kad", false);
    ASSERT_NE(file, nullptr);
    const int32_t size = static_cast<int32_t>(A_KAD.size());

    struct Case {
        const char* what;
        std::function<void()> move;
        int32_t tell;
        const char* report;
    };
    // Whence 0, 1 and 2 count from the start, the current position and the end. The cases run in
    // order and each starts where the previous one left the position, for example "from start"
    // puts it at 5 and "forward" adds 3 to reach 8. Out-of-range targets clamp to 0 or 27 and
    // report. The first such report names both the entry and the archive file.
    const std::array<Case, 8> cases = {{
        {"end", [&] { fs().seekFrom(file, 0, 2); }, size, nullptr},
        {"back from end", [&] { fs().seekFrom(file, -4, 2); }, size - 4, nullptr},
        {"start", [&] { fs().seek(file, 0); }, 0, nullptr},
        {"from start", [&] { fs().seekFrom(file, 5, 0); }, 5, nullptr},
        {"forward", [&] { fs().seekFrom(file, 3, 1); }, 8, nullptr},
        {"past end", [&] { fs().seek(file, 1000); }, size, "trying to seek past end of file!: /res/a.kad in /pack.kpk"},
        {"past end from end", [&] { fs().seekFrom(file, 1, 2); }, size, "trying to seek past end of file!"},
        {"before start", [&] { fs().seekFrom(file, -1000, 1); }, 0, "trying to seek before start of file!"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        c.move();
        EXPECT_EQ(fs().tell(file), c.tell);
        if (c.report) {
            EXPECT_TRUE(reports.contains(c.report));
        } else {
            EXPECT_TRUE(reports.texts().empty());
        }
    }
    // From 27 - 4 = 23 the read yields the final "line" and only 4 bytes, even though 8 were asked
    // for.
    fs().seekFrom(file, -4, 2);
    char tail[8] = {};
    EXPECT_EQ(fs().read(file, tail, 8), 4u);
    EXPECT_STREQ(tail, "line");
    // A seek to -5 clamps to the start, so the next 4 bytes are the "line" of "line one", not text
    // near the end.
    fs().seek(file, -5);
    EXPECT_EQ(fs().read(file, tail, 4), 4u);
    EXPECT_EQ(std::string(tail, 4), "line");
    fs().close(file);
}

TEST_F(KZFSArchiveTest, ReadLineNeverReachesTheNextEntry)
{
    mount("/", sampleImage());
    KZFSFile* file = fs().open("/res/a.kad", true);
    ASSERT_NE(file, nullptr);
    // A length limit of 4 cuts "line two\n" after "line". The next call resumes at " two\n". After
    // the last, newline-free line, a further call returns an empty string and eof is set.
    EXPECT_EQ(fs().readLine(file, 1024), "line one\n");
    EXPECT_EQ(fs().readLine(file, 4), "line");
    EXPECT_EQ(fs().readLine(file, 1024), " two\n");
    EXPECT_EQ(fs().readLine(file, 1024), "last line");
    EXPECT_EQ(fs().readLine(file, 1024), "");
    EXPECT_TRUE(fs().eof(file));
    fs().close(file);
}

// Two opens of the same entry get separate records with their own positions. Closing one leaves
// the other readable from 0.
TEST_F(KZFSArchiveTest, OpenRecordsAreIndependent)
{
    mount("/", sampleImage());
    KZFSFile* first = fs().open("/res/a.kad", false);
    KZFSFile* second = fs().open("/res/a.kad", false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    char buffer[4];
    fs().read(first, buffer, 4);
    EXPECT_EQ(fs().tell(first), 4);
    EXPECT_EQ(fs().tell(second), 0);
    fs().close(first);
    EXPECT_EQ(readAll(second), A_KAD);
    fs().close(second);
}

// A missing entry and a folder entry fail with different reports. The folder exists, yet open
// refuses it because it has no contents.
TEST_F(KZFSArchiveTest, MissingEntriesAndFoldersDoNotOpen)
{
    mount("/", sampleImage());
    EXPECT_EQ(fs().open("/res/none.kad", false), nullptr);
    EXPECT_TRUE(reports.contains("File not found for opening: /res/none.kad"));
    EXPECT_TRUE(fs().exists("/res/"));
    EXPECT_EQ(fs().open("/res/", false), nullptr);
    EXPECT_TRUE(reports.contains("File not found: /res/ in /pack.kpk"));
}

// Each of the five write-style calls raises one alert, so isWritable itself raises none. An open
// read handle and the entry stay usable afterwards.
TEST_F(KZFSArchiveTest, WritesAreRefused)
{
    KZFSArchive* archive = mount("/", sampleImage());
    KZFSFile* file = fs().open("/save.txt", false);
    EXPECT_EQ(archive->create("/new.txt", false), nullptr);
    EXPECT_EQ(archive->append("/save.txt"), nullptr);
    EXPECT_FALSE(archive->remove("/save.txt"));
    EXPECT_FALSE(archive->write(file, "x", 1));
    EXPECT_FALSE(archive->writeString(file, "x"));
    EXPECT_FALSE(archive->isWritable());
    const auto& shown = platform.alerts().shown();
    ASSERT_EQ(shown.size(), 5u);
    for (const auto& alert : shown)
        EXPECT_NE(alert.text.find("KZFSArchive does not support write operations"), std::string::npos);
    EXPECT_EQ(readAll(file), "save");
    fs().close(file);
    EXPECT_TRUE(fs().exists("/save.txt"));
}

// A handle that was already closed, and one opened on a host file, are both refused by the archive
// with a read of 0. Only the first and third alerts are checked by text.
TEST_F(KZFSArchiveTest, ForeignAndClosedRecordsAreRefused)
{
    KZFSArchive* archive = mount("/", sampleImage());
    KZFSFile* file = fs().open("/save.txt", false);
    fs().close(file);
    char buffer[4];
    EXPECT_EQ(archive->read(file, buffer, 4), 0u);
    archive->close(file);
    files.dir().write("loose.txt", "loose");
    KZFSFile* loose = fs().open("/loose.txt", false);
    EXPECT_EQ(archive->read(loose, buffer, 4), 0u);
    fs().close(loose);
    const auto& shown = platform.alerts().shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].text.find("File not found in opened file set!"), std::string::npos);
    EXPECT_NE(shown[2].text.find("Wrong file system!"), std::string::npos);
}

// Destroying the file system singleton with a handle still open must report that file by its path.
TEST_F(KZFSArchiveTest, UnclosedFilesAreReportedAndClosedAtTheEnd)
{
    mount("/", sampleImage());
    ASSERT_NE(fs().open("/res/b.ksn", true), nullptr);
    KZSingleton<KZFS>::destroyInstance();
    EXPECT_TRUE(reports.contains("File was not closed: /res/b.ksn"));
}

// The archive holds an entry with the same path as its own host file. Opening that path serves the
// entry's contents rather than re-reading the archive file.
TEST_F(KZFSArchiveTest, AnEntryNamedLikeTheArchiveDoesNotLoop)
{
    ArchiveImage image = sampleImage();
    image.addFile("/pack.kpk", "inner");
    mount("/", image);
    KZFSFile* file = fs().open("/pack.kpk", false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(file), "inner");
    fs().close(file);
}

// When two index entries share a name, the one added later is the one served.
TEST_F(KZFSArchiveTest, TheLaterOfTwoEqualNamesWins)
{
    ArchiveImage image = sampleImage();
    image.addFile("/save.txt", "second");
    mount("/", image);
    KZFSFile* file = fs().open("/save.txt", false);
    EXPECT_EQ(readAll(file), "second");
    fs().close(file);
}

// A zero-length entry opens at eof and reads nothing. An index with only the root folder is still
// valid. That archive is built on the stack and never mounted.
TEST_F(KZFSArchiveTest, EmptyFilesAndARootOnlyIndexAreValid)
{
    ArchiveImage image;
    image.addFolder("/");
    image.addFile("/empty", "");
    image.addFile("/next", "n");
    mount("/", image);
    KZFSFile* file = fs().open("/empty", false);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(fs().eof(file));
    EXPECT_EQ(readAll(file), "");
    fs().close(file);

    ArchiveImage rootOnly;
    rootOnly.addFolder("/");
    files.dir().write("root.kpk", rootOnly.bytes());
    KZFSArchive archive("/", "/root.kpk");
    EXPECT_TRUE(archive.isValid());
    EXPECT_TRUE(archive.exists("/"));
}

// Every broken archive is refused as a whole: nothing mounted, one error line, no dialog.
TEST_F(KZFSArchiveTest, MalformedArchivesAreRejected)
{
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* logged;
    };
    // with applies one change to a fresh sample image, and cut keeps only the first bytes of the
    // sample image's encoding. Both return generators, so every case starts from unchanged bytes.
    auto with = [](std::function<void(ArchiveImage&)> change) {
        return [change] {
            ArchiveImage image = sampleImage();
            change(image);
            return image.bytes();
        };
    };
    auto cut = [](size_t keep) { return [keep] { return sampleImage().bytes().substr(0, keep); }; };
    const std::string good = sampleImage().bytes();
    // Each case expects part of the last logged error text, often including the entry number and a
    // reason. Entries are addressed by the sample indexes, so 6 is "/res/sub/c.kad", whose
    // 14-character name makes 15 one byte too long.
    const std::vector<Case> cases = {
        {"empty file", cut(0), "Invalid KZPK file!: /bad.kpk"},
        {"magic cut short", cut(3), "Invalid KZPK file!: /bad.kpk"},
        {"wrong magic", with([](ArchiveImage& i) { i.magic = "KZPX"; }), "Invalid KZPK file!: /bad.kpk"},
        {"magic in lower case", with([](ArchiveImage& i) { i.magic = "kzpk"; }), "Invalid KZPK file!"},
        {"version 2", with([](ArchiveImage& i) { i.version = 2; }), "Invalid KZPK file version: /bad.kpk v.2"},
        {"version 0", with([](ArchiveImage& i) { i.version = 0; }), "Invalid KZPK file version: /bad.kpk v.0"},
        {"version cut short", cut(6), "Invalid KZPK file version"},
        {"header cut short", cut(10), "header cut short"},
        {"index inside the header", with([](ArchiveImage& i) { i.indexOffset = 8; }), "index at 8"},
        {"index at the file end", with([&](ArchiveImage& i) { i.indexOffset = static_cast<uint32_t>(good.size()); }),
         "index at"},
        {"index far past the end", with([](ArchiveImage& i) { i.indexOffset = 0xFFFFFFFF; }), "index at"},
        {"huge entry count", with([](ArchiveImage& i) { i.count = 0xFFFFFFFF; }), "entries cannot fit"},
        {"one entry too many", with([](ArchiveImage& i) { i.count = static_cast<uint32_t>(i.entries.size() + 1); }),
         "Invalid KZPK file index"},
        {"index cut short", cut(good.size() - 1), "cut short"},
        {"name length wraps", with([](ArchiveImage& i) { i.entries[1].nameLength = 0xFFFFFFFF; }), "bad name length"},
        {"name length zero", with([](ArchiveImage& i) { i.entries[1].nameLength = 0; }), "bad name length"},
        {"name length one too long", with([](ArchiveImage& i) { i.entries[6].nameLength = 15; }),
         "Invalid KZPK file index"},
        {"folder flag 2", with([](ArchiveImage& i) { i.entries[1].flag = 2; }), "folder flag 2"},
        {"parent component", with([](ArchiveImage& i) { i.entries[3].name = "/res/../a.kad"; }), "bad name"},
        {"leading parent", with([](ArchiveImage& i) { i.entries[3].name = "/../a.kad"; }), "bad name"},
        {"dot component", with([](ArchiveImage& i) { i.entries[3].name = "/res/./a.kad"; }), "bad name"},
        {"empty component", with([](ArchiveImage& i) { i.entries[3].name = "/res//a.kad"; }), "bad name"},
        {"relative name", with([](ArchiveImage& i) { i.entries[3].name = "res/a.kad"; }), "bad name"},
        {"NUL in name", with([](ArchiveImage& i) { i.entries[3].name = std::string("/res/a\0kad", 10); }), "bad name"},
        {"folder without slash", with([](ArchiveImage& i) { i.entries[2].name = "/res"; }), "bad name"},
        {"file with slash", with([](ArchiveImage& i) { i.entries[1].name = "/save.txt/"; }), "bad name"},
        {"parent folder name", with([](ArchiveImage& i) { i.entries[2].name = "/../"; }), "bad name"},
        {"contents in the header", with([](ArchiveImage& i) { i.entries[1].offset = 4; }), "outside the data"},
        {"contents into the index", with([](ArchiveImage& i) { i.entries[6].size += 1; }), "outside the data"},
        {"range wraps at 4 GiB", with([](ArchiveImage& i) {
             // 0xFFFFFFF0 + 0x20 = 0x100000010, which wraps to 0x10 in 32 bits. A range check done
             // in 32-bit arithmetic would see an end inside the file, so the image must still be
             // rejected.
             i.entries[6].offset = 0xFFFFFFF0;
             i.entries[6].size = 0x20;
         }),
         "outside the data"},
        {"overlapping contents", with([](ArchiveImage& i) { i.entries[4].offset -= 1; }), "overlap"},
        {"same contents twice", with([](ArchiveImage& i) { i.entries[4].offset = i.entries[3].offset; }), "overlap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset per case so getLastErrorText cannot match an earlier case's message.
        KZLog::reset();
        files.dir().write("bad.kpk", c.bytes());
        KZFSArchive archive("/", "/bad.kpk");
        EXPECT_FALSE(archive.isValid());
        // A rejected archive serves nothing at all, not even the root folder, even though most of
        // its entries were well formed.
        EXPECT_FALSE(archive.exists("/"));
        EXPECT_FALSE(archive.exists("/res/a.kad"));
        EXPECT_EQ(archive.open("/res/a.kad", false), nullptr);
        std::vector<std::string> out;
        archive.listFilesRecursive(out, "/", "*");
        EXPECT_TRUE(out.empty());
        EXPECT_NE(KZLog::getLastErrorText().find(c.logged), std::string::npos) << KZLog::getLastErrorText();
    }
    // Rejection is logged only, with no dialog, and error.log lines carry the source file tag.
    EXPECT_TRUE(platform.alerts().shown().empty());
    EXPECT_NE(files.dir().read("error.log").find("[error@KZFSArchive.cpp:"), std::string::npos);
}

TEST_F(KZFSArchiveTest, TheDefaultArchiveMountsBesideTheLooseFiles)
{
    // mountArchive picks up "packed.kpk". Its "/save.txt" takes precedence over the loose file of
    // the same name, while loose-only files stay reachable.
    files.dir().write("packed.kpk", sampleImage().bytes());
    files.dir().write("save.txt", "loose");
    files.dir().write("loose.txt", "only loose");
    ASSERT_TRUE(fs().mountArchive());
    KZFSFile* file = fs().open("/save.txt", false);
    EXPECT_EQ(readAll(file), "save");
    fs().close(file);
    file = fs().open("/loose.txt", false);
    EXPECT_EQ(readAll(file), "only loose");
    fs().close(file);
    std::vector<std::string> out;
    fs().listFilesRecursive(out, "/res/", "kad");
    EXPECT_EQ(out, (std::vector<std::string>{"/res/a.kad", "/res/sub/c.kad"}));
    // Writes still reach the resource folder.
    KZFSFile* log = fs().create("/res/new.txt", true);
    EXPECT_EQ(log, nullptr);
    log = fs().create("/new.txt", true);
    ASSERT_NE(log, nullptr);
    fs().close(log);
    EXPECT_TRUE(files.dir().exists("new.txt"));
}

TEST_F(KZFSArchiveTest, ABrokenArchiveIsNotMounted)
{
    // A single bad entry name is enough for mountArchive to fail, leaving only host files: the
    // archive file and the error.log written by the rejection.
    ArchiveImage image = sampleImage();
    image.entries[3].name = "/res/../../etc/passwd";
    files.dir().write("packed.kpk", image.bytes());
    EXPECT_FALSE(fs().mountArchive());
    EXPECT_FALSE(fs().exists("/res/"));
    std::vector<std::string> out;
    fs().listFilesRecursive(out, "/", "*");
    EXPECT_EQ(sorted(out), (std::vector<std::string>{"/error.log", "/packed.kpk"}));
    EXPECT_NE(files.dir().read("error.log").find("Invalid KZPK file index: /packed.kpk (entry 3: bad name)"),
              std::string::npos);
}

TEST_F(KZFSArchiveTest, AMissingArchiveServesNothing)
{
    // A missing archive file yields an invalid archive and a log line naming the path.
    KZFSArchive archive("/", "/none.kpk");
    EXPECT_FALSE(archive.isValid());
    EXPECT_NE(KZLog::getLastErrorText().find("Could not open KZPK file: /none.kpk"), std::string::npos);
}

} // namespace
