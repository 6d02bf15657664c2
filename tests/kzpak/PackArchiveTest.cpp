/*
 * Tests PackMain, which packs the test folder into packed.kpk, from the archive's exact bytes to
 * reading it back. The fixture installs the error log in the same folder, so failures can be
 * checked both in error.log and through GetLastErrorText. PackRoundTripTest builds a mixed tree,
 * packs it and mounts the archive at /kpk/ through KZFSArchive, then compares each file and folder
 * with the host copy through the same KZFS calls. Other tests cover walk order, repeat runs,
 * failures that must keep the old archive, unreadable folders through a replaced FolderLister, and
 * folder links.
 */
#include "kzpak/PackArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kzlib/KZFS.h"
#include "kzlib/KZFSArchive.h"
#include "kzpak/PackLog.h"
#include "platform/FilesystemFolderLister.h"
#include "platform/PlatformServices.h"
#include "tests/support/ArchiveIndex.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace fs = std::filesystem;

namespace
{

// Two lowercase hex digits per byte, high nibble first, so that layouts can be written out as
// strings.
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Seeded, so each run writes the same contents; each byte is the low 8 bits of one draw.
std::string randomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random() & 0xFF);
    return out;
}

class PackArchiveTest : public ::testing::Test
{
  protected:
    // Error reports go to error.log in the test folder for the fixture's lifetime.
    PackArchiveTest() { InstallErrorLog(dir().folder()); }
    ~PackArchiveTest() override { ResetErrorLog(); }

    TempDir& dir() { return files.dir(); }
    KZFS& fs() { return files.fs(); }
    std::string archive() { return dir().read("packed.kpk"); }
    // An absent log reads as empty, so it can be streamed into failure messages.
    std::string errorLog() { return dir().exists("error.log") ? dir().read("error.log") : std::string(); }

    TestPlatform platform;
    TestFS files;
};

TEST_F(PackArchiveTest, TinyTreeHasAFixedLayout)
{
    // One empty file and one file in a subfolder give five index entries: root, /a, /b, /c/ and
    // /c/d.
    dir().write("a", "AB");
    dir().write("b", "");
    dir().write("c/d", "xyz");
    ASSERT_EQ(PackMain("kzpak"), 0);
    const std::string expected = "4b5a504b" // "KZPK"
                                 "01000000" // version
                                 "11000000" // index at 17
                                 "4142"     // a
                                 "78797a"   // c/d
                                 "05000000" // entries
                                 "01000000"
                                 "2f"
                                 "01000000"
                                 "00000000"
                                 "00000000" // "/"
                                 "02000000"
                                 "2f61"
                                 "00000000"
                                 "0c000000"
                                 "02000000" // "/a"
                                 "02000000"
                                 "2f62"
                                 "00000000"
                                 "0e000000"
                                 "00000000" // "/b"
                                 "03000000"
                                 "2f632f"
                                 "01000000"
                                 "00000000"
                                 "00000000" // "/c/"
                                 "04000000"
                                 "2f632f64"
                                 "00000000"
                                 "0e000000"
                                 "03000000"; // "/c/d"
    EXPECT_EQ(hex(archive()), expected);
    // A successful pack writes no error.log.
    EXPECT_FALSE(dir().exists("error.log"));
}

TEST_F(PackArchiveTest, AFolderWithOnlyTheToolGivesARootEntry)
{
    dir().write("kzpak", "program");
    ASSERT_EQ(PackMain("kzpak"), 0);
    // The tool's own file is left out, so only the root entry remains.
    EXPECT_EQ(hex(archive()), "4b5a504b010000000c00000001000000010000002f010000000000000000000000");
}

class PackRoundTripTest : public PackArchiveTest
{
  protected:
    void SetUp() override
    {
        dir().write("empty.txt", "");
        dir().write("big.bin", randomBytes(20000, 7));
        dir().write("text.txt", "first\nsecond line\r\n\n" + std::string(300, 'x') + "\nlast");
        dir().makeFolder("emptydir");
        dir().write("a/b/c/deep.txt", "deep\n");
        dir().write("a/x.kad", "k");
        dir().write("0first/z.txt", "z");
        dir().write("sp ace.txt", "space");
        dir().write("\xc3\xbcn\xc3\xaf.txt", "unicode");
        // data.XLS and dataxls differ from the excluded data.xls only by case or dot, and both are
        // packed. The copies of excluded names in sub/ are packed too, because exclusion matches
        // root paths only.
        dir().write("data.XLS", "packed");
        dir().write("dataxls", "packed");
        dir().write("sub/kzpak", "not the tool");
        dir().write("sub/packed.kpk", "not the archive");
        dir().write("sub/error.log", "not the log");
        // Never packed:
        dir().write("data.xls", "sheet");
        dir().write(".hidden", "h");
        dir().write(".hiddendir/x", "h");
        // The old archive, the logs and the tool all sit in the root and are excluded.
        dir().write("packed.kpk", "OLD");
        dir().write("error.log", "");
        dir().write("fatalerror.log", "");
        dir().write("memory.log", "");
        dir().write("memleaks.log", "");
        dir().write("kzpak", "the tool");
    }

    static bool isPacked(const std::string& path)
    {
        // Exact root paths only; anything else, including the same names in sub/, counts as
        // packed.
        static const std::vector<std::string> skipped = {
            "/data.xls", "/packed.kpk", "/error.log", "/fatalerror.log", "/memory.log", "/memleaks.log", "/kzpak"};
        return std::find(skipped.begin(), skipped.end(), path) == skipped.end();
    }

    std::vector<std::string> packedFiles(const std::string& folder)
    {
        std::vector<std::string> out;
        fs().listFiles(out, folder, "*");
        out.erase(std::remove_if(out.begin(), out.end(), [](const std::string& p) { return !isPacked(p); }), out.end());
        return out;
    }

    // Reads with the given chunk size until read returns 0, then checks eof. Callers use 1000 for
    // the archive and 8192 for the host so that chunk boundaries differ.
    std::string readThrough(const std::string& path, uint32_t chunk)
    {
        KZFSFile* file = fs().open(path, false);
        EXPECT_NE(file, nullptr) << path;
        if (!file)
            return {};
        std::string out(chunk, '\0');
        std::string all;
        while (uint32_t got = fs().read(file, out.data(), chunk))
            all.append(out, 0, got);
        EXPECT_TRUE(fs().eof(file));
        fs().close(file);
        return all;
    }

    std::vector<std::string> linesThrough(const std::string& path)
    {
        KZFSFile* file = fs().open(path, true);
        std::vector<std::string> lines;
        // Stops at the first empty result, on both sides alike. The 300-character line in text.txt
        // is longer than the 64 limit.
        for (std::string line = fs().readLine(file, 64); !line.empty(); line = fs().readLine(file, 64))
            lines.push_back(line);
        fs().close(file);
        return lines;
    }

    // Size, and the bytes from the middle on, found by seeking.
    std::pair<int32_t, std::string> probe(const std::string& path)
    {
        KZFSFile* file = fs().open(path, false);
        // Seeks to the end to learn the size, then to the middle. The read returns fewer bytes
        // than the buffer holds, and the string is cut to what arrived. Example: big.bin gives
        // size 20000 and its last 10000 bytes.
        fs().seekFrom(file, 0, 2);
        int32_t size = fs().tell(file);
        fs().seek(file, size / 2);
        std::string rest(static_cast<size_t>(size), '\0');
        rest.resize(fs().read(file, rest.data(), static_cast<uint32_t>(rest.size())));
        fs().close(file);
        return {size, rest};
    }
};

TEST_F(PackRoundTripTest, EveryFileReadsBackThroughTheArchive)
{
    ASSERT_EQ(PackMain("kzpak"), 0) << errorLog();
    auto archiveFs = std::make_unique<KZFSArchive>("/kpk/", "/packed.kpk");
    ASSERT_TRUE(archiveFs->isValid());
    fs().mount(std::move(archiveFs));

    std::vector<std::string> folders = {"/"};
    size_t filesCompared = 0;
    // Breadth-first walk: folders found are appended to the list the loop is still reading. The
    // current folder is copied, not referenced, because the insert below can reallocate the
    // vector.
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string folder = folders[i];
        const std::string packedFolder = "/kpk" + folder;
        SCOPED_TRACE(folder);
        std::vector<std::string> hostFiles = packedFiles(folder);
        std::vector<std::string> archiveFiles;
        fs().listFiles(archiveFiles, packedFolder, "*");
        std::vector<std::string> expectedFiles;
        for (const std::string& f : hostFiles)
            expectedFiles.push_back("/kpk" + f);
        std::sort(expectedFiles.begin(), expectedFiles.end());
        std::sort(archiveFiles.begin(), archiveFiles.end());
        // Listing order is not relied on, so both lists are sorted.
        EXPECT_EQ(archiveFiles, expectedFiles);

        std::vector<std::string> hostFolders;
        std::vector<std::string> archiveFolders;
        fs().listDirectories(hostFolders, folder);
        fs().listDirectories(archiveFolders, packedFolder);
        std::vector<std::string> expectedFolders;
        for (const std::string& f : hostFolders)
            expectedFolders.push_back("/kpk" + f);
        EXPECT_EQ(sorted(archiveFolders), sorted(expectedFolders));
        folders.insert(folders.end(), hostFolders.begin(), hostFolders.end());

        for (const std::string& path : hostFiles) {
            SCOPED_TRACE(path);
            const std::string packed = "/kpk" + path;
            EXPECT_EQ(readThrough(packed, 1000), readThrough(path, 8192));
            EXPECT_EQ(linesThrough(packed), linesThrough(path));
            EXPECT_EQ(probe(packed), probe(path));
            ++filesCompared;
        }
    }
    // 13 files: 7 in the root, plus z.txt, x.kad, deep.txt and the 3 in sub.
    EXPECT_EQ(filesCompared, 13u);
    EXPECT_EQ(folders.size(), 7u); // "/", 0first, a, a/b, a/b/c, emptydir, sub

    std::vector<std::string> everything;
    // The recursive listing inside the archive finds the same 13 files.
    fs().listFilesRecursive(everything, "/kpk/", "*");
    EXPECT_EQ(everything.size(), 13u);
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(PackRoundTripTest, EntriesAreWrittenInWalkOrderAndRunsRepeat)
{
    ASSERT_EQ(PackMain("kzpak"), 0);
    const std::string first = archive();
    // Each folder's files come before its subfolders, depth-first, with names in byte order. That
    // puts /data.XLS before /dataxls ('.' before 'x') and 0first before a.
    EXPECT_EQ(ArchiveIndexNames(first), (std::vector<std::string>{"/",
                                                                  "/big.bin",
                                                                  "/data.XLS",
                                                                  "/dataxls",
                                                                  "/empty.txt",
                                                                  "/sp ace.txt",
                                                                  "/text.txt",
                                                                  "/\xc3\xbcn\xc3\xaf.txt",
                                                                  "/0first/",
                                                                  "/0first/z.txt",
                                                                  "/a/",
                                                                  "/a/x.kad",
                                                                  "/a/b/",
                                                                  "/a/b/c/",
                                                                  "/a/b/c/deep.txt",
                                                                  "/emptydir/",
                                                                  "/sub/",
                                                                  "/sub/error.log",
                                                                  "/sub/kzpak",
                                                                  "/sub/packed.kpk"}));
    // A second run over a folder that now holds the archive writes the same bytes.
    ASSERT_EQ(PackMain("kzpak"), 0);
    EXPECT_EQ(archive(), first);

    // The index offset is the header plus all contents; an empty file shares its offset with the next.
    std::vector<ArchiveIndexEntry> index = ReadArchiveIndex(first);
    uint64_t total = 0;
    for (const ArchiveIndexEntry& e : index)
        total += e.size;
    uint32_t indexOffset = 0;
    for (int i = 3; i >= 0; --i)
        indexOffset = indexOffset << 8 | static_cast<unsigned char>(first[8 + static_cast<size_t>(i)]);
    // The offset is read little-endian from bytes 8 to 11 and must equal 12 header bytes plus
    // every file's size.
    EXPECT_EQ(indexOffset, 12 + total);
    // Index 4 in the walk order above is /empty.txt.
    EXPECT_EQ(index[4].name, "/empty.txt");
    EXPECT_EQ(index[4].size, 0u);
    EXPECT_EQ(index[4].offset, index[5].offset);
}

TEST_F(PackArchiveTest, FailuresExitNonZeroAndKeepTheOldArchive)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* logged;
    };
    // Each case has a label, a setup that breaks the pack, and text the log must contain.
    const std::vector<Case> cases = {
        {"archive cannot be replaced",
         [&] {
             // packed.kpk becomes a folder with a file in it, so it cannot be replaced.
             fs::remove(dir().path() / "packed.kpk");
             dir().write("packed.kpk/inside", "");
         },
         "Could not write the archive "},
        {"file is a broken link", [&] { fs::create_symlink(dir().path() / "nowhere", dir().path() / "broken"); },
         "File could not be read: /broken (No such file or directory)"},
        {"file is a link onto itself", [&] { fs::create_symlink("loop", dir().path() / "loop"); },
         "File could not be read: /loop (Too many levels of symbolic links)"},
        {"file cannot be read", [&] { fs::create_symlink("/proc/self/mem", dir().path() / "mem"); },
         "File could not be read: /mem"},
        {"file too large",
         [&] {
             dir().write("big/huge.bin", "");
             // A single file of exactly KZPK_MAXARCHIVESIZE is refused.
             fs::resize_file(dir().path() / "big/huge.bin", KZPK_MAXARCHIVESIZE);
         },
         "File too large for the archive: /big/huge.bin"},
        {"tree too large",
         [&] {
             dir().write("big/half1.bin", "");
             dir().write("big/half2.bin", "");
             fs::resize_file(dir().path() / "big/half1.bin", KZPK_MAXARCHIVESIZE / 2);
             // Each half is allowed alone, but together with the header the two exceed the limit,
             // which is reported at the second file.
             fs::resize_file(dir().path() / "big/half2.bin", KZPK_MAXARCHIVESIZE / 2);
         },
         "Archive too large at: /big/half2.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh folder and a fresh error log, with one file to pack and an
        // old archive.
        fs::remove_all(dir().path());
        fs::create_directories(dir().path());
        ResetErrorLog();
        InstallErrorLog(dir().folder());
        dir().write("keep.txt", "keep");
        dir().write("packed.kpk", "OLD");
        c.prepare();
        EXPECT_EQ(PackMain("kzpak"), 1);
        EXPECT_NE(errorLog().find(c.logged), std::string::npos) << errorLog();
        // The log must start with an [error@ tag.
        EXPECT_EQ(errorLog().rfind("[error@", 0), 0u);
        EXPECT_NE(std::string(GetLastErrorText()).find(c.logged), std::string::npos) << GetLastErrorText();
        // In the first case packed.kpk is the folder that prepare made, not a file.
        if (fs::is_regular_file(dir().path() / "packed.kpk"))
            EXPECT_EQ(archive(), "OLD");
        else
            EXPECT_TRUE(fs::is_directory(dir().path() / "packed.kpk"));
        // Nothing half-written is left beside it.
        EXPECT_FALSE(dir().exists("packed.kpk.tmp"));
    }
}

TEST_F(PackArchiveTest, AnOldTemporaryArchiveIsNeitherPackedNorLeft)
{
    dir().write("a.txt", "a");
    // A temporary file from an earlier run is not packed and is removed.
    dir().write("packed.kpk.tmp", "left by a run that was killed");
    ASSERT_EQ(PackMain("kzpak"), 0);
    EXPECT_EQ(ArchiveIndexNames(archive()), (std::vector<std::string>{"/", "/a.txt"}));
    EXPECT_FALSE(dir().exists("packed.kpk.tmp"));
}

// Lists like the host, except one folder that cannot be read.
class RefusingLister : public FolderLister
{
  public:
    // refused must match the form passed to list, here the host path with a trailing slash.
    explicit RefusingLister(std::string refused) : m_refused(std::move(refused)) {}
    bool list(const std::string& folder, std::vector<FolderItem>& out) override
    {
        // Returns false for the refused folder without calling the real lister; every other folder
        // gets the host listing.
        return folder != m_refused && m_real.list(folder, out);
    }

  private:
    std::string m_refused;
    FilesystemFolderLister m_real;
};

TEST_F(PackArchiveTest, AFolderThatCannotBeListedFailsThePack)
{
    dir().write("a.txt", "a");
    dir().makeFolder("locked");
    // Replaces the platform's folder lister; setFolders(nullptr) clears it again before the
    // checks.
    PlatformServices::setFolders(std::make_unique<RefusingLister>(dir().folder() + "locked/"));
    EXPECT_EQ(PackMain("kzpak"), 1);
    PlatformServices::setFolders(nullptr);
    EXPECT_NE(errorLog().find("Folder could not be read: /locked/"), std::string::npos);
    // No archive is written when the walk fails.
    EXPECT_FALSE(dir().exists("packed.kpk"));
}

TEST_F(PackArchiveTest, EveryFirstFolderOfAListingIsPacked)
{
    // Three sibling folders with one file each; all three must appear with their files.
    for (const char* name : {"a", "b", "c"})
        dir().write(std::string(name) + "/f", name);
    ASSERT_EQ(PackMain("kzpak"), 0);
    EXPECT_EQ(ArchiveIndexNames(archive()),
              (std::vector<std::string>{"/", "/a/", "/a/f", "/b/", "/b/f", "/c/", "/c/f"}));
}

TEST_F(PackArchiveTest, FolderLinksArePackedButLoopsAreSkipped)
{
    dir().write("a/f", "f");
    dir().write("shared/g", "g");
    // up leads to the root and self to a itself, so both loop back into their own path. linked
    // leads to a sibling folder and is packed like one.
    fs::create_directory_symlink("..", dir().path() / "a/up");
    fs::create_directory_symlink(".", dir().path() / "a/self");
    fs::create_directory_symlink("../shared", dir().path() / "a/linked");
    fs::create_symlink("shared/g", dir().path() / "g-link");
    ASSERT_EQ(PackMain("kzpak"), 0) << errorLog();
    const std::string packed = archive();
    // The file link g-link is packed as a file, and shared/g appears twice, under /a/linked/ and
    // /shared/.
    EXPECT_EQ(ArchiveIndexNames(packed), (std::vector<std::string>{"/", "/g-link", "/a/", "/a/f", "/a/linked/",
                                                                   "/a/linked/g", "/shared/", "/shared/g"}));
    for (const char* link : {"/a/up/", "/a/self/"}) {
        // Each loop is logged as skipped, yet the pack still succeeds.
        EXPECT_NE(errorLog().find(std::string("Folder link leads back into its own path, skipped: ") + link),
                  std::string::npos)
            << errorLog();
    }
    // The links must not make the output change between runs.
    ASSERT_EQ(PackMain("kzpak"), 0);
    EXPECT_EQ(archive(), packed);
}

} // namespace
