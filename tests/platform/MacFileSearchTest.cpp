/*
 * Checks wildcard matching of names and the FindFirstFile, FindNextFile and FindClose search over
 * a folder. matches ignores case, and a star may match any run of characters, none included. The
 * rest of the pattern must then match the rest of the name. A search yields a handle only when at
 * least one entry matches. Each FindNextFile then fills the next entry until it returns zero, and
 * the handle is closed after. Entries come back sorted by name, folders are flagged with
 * FILE_ATTRIBUTE_DIRECTORY, and their count is not capped.
 */
#include "platform/MacFileSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/TempDir.h"

TEST(MacFileSearch, WildcardMatching)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // The whole name must be matched: abcabd fails a*c because, however much the star takes, the
    // name does not end in c.
    const std::array<Case, 18> cases{{
        {"abb", "*b", true},        // the star must give back a 'b'
        {"a.b.kad", "*.kad", true}, // only the last dot ends the name
        {"x.KAD", "*.kad", true},   // case is ignored
        {"x.kadx", "*.kad", false}, // a longer extension does not match
        {"kad", "*.kad", false},
        {"noext", "*.*", true}, // "*.*" also matches names without a dot
        {"with.dot", "*.*", true},
        {"", "*", true},
        {"folder", "*", true},
        {"abc", "abc", true},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"abcabc", "a*c", true},
        {"abcabd", "a*c", false},
        {"mississippi", "m*iss*ppi", true},
        {"data.xls", "*xls", true},
        {"a.b", "a*.*", true},
        {"\xC3\xA9t\xC3\xA9.png", "*.png", true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(MacFileSearch::matches(c.name, c.pattern), c.match);
    }
}

namespace
{

// Collects every entry reported for pattern in the order given. An empty result means
// FindFirstFile returned no handle, so FindClose is called only on a handle that was opened.
std::vector<FindFileData> search(const std::string& pattern)
{
    std::vector<FindFileData> found;
    FindFileData data;
    FindHandle handle = FindFirstFile(pattern, &data);
    if (!handle)
        return found;
    do {
        found.push_back(data);
        // Cleared before each FindNextFile so a field left from the previous entry cannot pass for
        // one this call filled.
        data = FindFileData();
    } while (FindNextFile(handle, &data));
    FindClose(handle);
    return found;
}

} // namespace

TEST(MacFileSearch, ListsMatchingItemsSortedWithFolderAttribute)
{
    TempDir dir;
    dir.write("b.kad", "");
    dir.write("a.kad", "");
    dir.write("c.txt", "");
    dir.write(".hidden.kad", "");
    dir.makeFolder("sub.kad");
    std::string longName(200, 'n');
    dir.write(longName + ".kad", "");

    // .hidden.kad sorts first because '.' comes before the letters, the folder sub.kad is listed
    // among the files, and c.txt is left out.
    std::vector<FindFileData> found = search(dir.folder() + "*.kad");
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].name, ".hidden.kad"); // callers skip hidden items themselves
    EXPECT_EQ(found[1].name, "a.kad");
    EXPECT_EQ(found[2].name, "b.kad");
    EXPECT_EQ(found[3].name, longName + ".kad"); // names are kept whole
    EXPECT_EQ(found[4].name, "sub.kad");
    EXPECT_EQ(found[4].attributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(found[1].attributes, 0u);
}

TEST(MacFileSearch, FindsNothingAndLeavesNothingOpen)
{
    TempDir dir;
    dir.write("file.txt", "");
    // These calls pass no data block, as each is expected to return a null handle without
    // reporting an entry.
    EXPECT_EQ(FindFirstFile(dir.folder() + "*.kad", nullptr), nullptr); // no match
    EXPECT_EQ(FindFirstFile(dir.folder() + "missing/*", nullptr), nullptr);
    EXPECT_EQ(FindFirstFile(dir.folder() + "file.txt/*", nullptr), nullptr); // a file, not a folder
    EXPECT_EQ(FindFirstFile("*.*", nullptr), nullptr);                       // no folder part
    TempDir empty;
    // An empty folder gives no handle even for *, so no entries for the folder itself or its
    // parent are reported.
    EXPECT_EQ(FindFirstFile(empty.folder() + "*", nullptr), nullptr);
    // A null handle is accepted by FindClose and makes FindNextFile return zero.
    FindClose(nullptr);
    EXPECT_EQ(FindNextFile(nullptr, nullptr), 0);
}

TEST(MacFileSearch, HasNoItemLimit)
{
    TempDir dir;
    // All 3000 names match *, so the count shows that none are dropped.
    for (int i = 0; i < 3000; ++i)
        dir.write("f" + std::to_string(i), "");
    EXPECT_EQ(search(dir.folder() + "*").size(), 3000u);
}
