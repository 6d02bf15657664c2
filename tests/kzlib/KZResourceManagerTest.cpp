/*
 * Tests the KZResourceManager base through two small subclasses. One counts its loads and unloads
 * and builds TestResource objects that hold the resolved path. The other hands out pointers to
 * const. TestResource::alive counts live objects, so a test can show that each load was matched by
 * a destruction. Each subclass builds its index in its constructor, so tests write their files
 * first; ReportCapture collects reported messages, and TestFS supplies the file tree and
 * error.log.
 */
#include "kzlib/KZResourceManager.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZFS.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFS.h"

namespace
{

struct TestResource {
    // alive is reset in SetUp. A nonzero value after the last release means a resource was never
    // destroyed.
    explicit TestResource(std::string p) : path(std::move(p)) { ++alive; }
    ~TestResource() { --alive; }
    std::string path;
    static inline int alive = 0;
};

class TestResourceMgr : public KZResourceManager<TestResource*>
{
  public:
    explicit TestResourceMgr(const char* extension = "ktr") : m_extension(extension) { buildIndex(); }
    ~TestResourceMgr() override { unloadAllResources(); }

    int loads = 0;
    int unloads = 0;

  protected:
    std::unique_ptr<TestResource> loadResource(const std::string& name) override
    {
        ++loads;
        // Keeps the path that the index resolved for the name, so tests can see which file was
        // chosen.
        return std::make_unique<TestResource>(getPath(name));
    }
    void unloadResource(std::unique_ptr<TestResource> resource) override
    {
        // The manager must hand over the object it loaded, not an empty pointer. The object is
        // destroyed when the parameter goes out of scope.
        ASSERT_NE(resource, nullptr);
        ++unloads;
    }
    const char* getExtension() const override { return m_extension; }

  private:
    const char* m_extension;
};

// Shared records that nobody may change: users get a pointer to const.
class ReadOnlyResourceMgr : public KZResourceManager<const TestResource*>
{
  public:
    ReadOnlyResourceMgr() { buildIndex(); }
    ~ReadOnlyResourceMgr() override { unloadAllResources(); }

  protected:
    // Using const TestResource as the resource type checks that the base also works with
    // pointer-to-const resources.
    std::unique_ptr<const TestResource> loadResource(const std::string& name) override
    {
        return std::make_unique<const TestResource>(getPath(name));
    }
    void unloadResource(std::unique_ptr<const TestResource>) override {}
    const char* getExtension() const override { return "ktr"; }
};

class KZResourceManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override { TestResource::alive = 0; }
    TestFS files;
    ReportCapture reports;
};

TEST_F(KZResourceManagerTest, UseCountsBalanceAcrossGetAndRelease)
{
    files.dir().write("res/a.ktr", "x=1;\n");
    TestResourceMgr mgr;

    TestResource* first = mgr.getByName("a");
    // get is the base's untyped entry point. It returns the same object and adds a use just as
    // getByName does.
    TestResource* second = static_cast<TestResource*>(mgr.get("a"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->path, "/res/a.ktr");
    EXPECT_EQ(mgr.loads, 1);
    // The file is read once for two uses.
    EXPECT_EQ(mgr.getUseCount("a"), 2);

    // The first release only lowers the count. The second release reaches zero and unloads.
    mgr.release("a");
    EXPECT_TRUE(mgr.isLoaded("a"));
    EXPECT_EQ(mgr.unloads, 0);
    mgr.release("a");
    EXPECT_FALSE(mgr.isLoaded("a"));
    EXPECT_EQ(mgr.unloads, 1);
    EXPECT_EQ(TestResource::alive, 0);

    reports.clear();
    // Releasing a name that is not loaded reports it and changes nothing.
    mgr.release("a");
    EXPECT_TRUE(reports.contains("Trying to release a non-existant resource: a"));
    EXPECT_EQ(mgr.unloads, 1);
    EXPECT_EQ(mgr.getLoadedCount(), 0u);

    // Released to zero, it is read again on the next use.
    mgr.getByName("a");
    EXPECT_EQ(mgr.loads, 2);
    EXPECT_EQ(mgr.getUseCount("a"), 1);
}

TEST_F(KZResourceManagerTest, IndexNamesFilesByFileNameAnywhereBelowTheRoot)
{
    // A file nested two folders deep and a name containing two dots check how names are derived
    // from file names.
    files.dir().write("res/deep/er/walk.ktr", "");
    files.dir().write("res/hero.tar.ktr", "");
    files.dir().write("res/other.kad", "");
    TestResourceMgr mgr;

    EXPECT_EQ(mgr.getPath("walk"), "/res/deep/er/walk.ktr");
    // Only the last dot starts the extension.
    EXPECT_EQ(mgr.getPath("hero.tar"), "/res/hero.tar.ktr");
    // A file with another extension is not indexed.
    EXPECT_FALSE(mgr.isIndexed("other"));
    // The index path is the root joined with the extension and ".kri".
    EXPECT_EQ(mgr.getIndexPath(), "/ktr.kri");
    // The index path is a name only: nothing is written there.
    EXPECT_FALSE(files.dir().exists("ktr.kri"));
}

TEST_F(KZResourceManagerTest, ReadOnlyResourcesAreSharedAndCountedAlike)
{
    files.dir().write("res/hero.ktr", "");
    ReadOnlyResourceMgr mgr;
    // The base interface and the subclass reach the same const object and share one use count.
    const TestResource* first = mgr.getByName("hero");
    KZResourceManagerBase& base = mgr;
    EXPECT_EQ(base.get("hero"), first);
    EXPECT_EQ(first->path, "/res/hero.ktr");
    EXPECT_EQ(mgr.getUseCount("hero"), 2);
    base.release("hero");
    mgr.release("hero");
    EXPECT_FALSE(mgr.isLoaded("hero"));
    EXPECT_EQ(TestResource::alive, 0);
}

TEST_F(KZResourceManagerTest, MissingDefinitionStillGivesACountedObject)
{
    // No file exists at all for "nothing".
    TestResourceMgr mgr;
    TestResource* resource = mgr.getByName("nothing");
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(reports.contains("Resource not found: [nothing]"));
    // The log names what is missing, once.
    const std::string log = files.dir().read("error.log");
    EXPECT_NE(log.find("] No ktr file for the resource \"nothing\"\n"), std::string::npos) << log;
    // The object made for a missing definition is counted and released like a loaded resource.
    EXPECT_EQ(mgr.getUseCount("nothing"), 1);
    mgr.release("nothing");
    EXPECT_FALSE(mgr.isLoaded("nothing"));
}

TEST(KZResourceManagerIndexTest, DuplicateNamesAreReportedAndTheWinnerDoesNotDependOnListingOrder)
{
    // The same file name in two host folders mounted at "/" in both orders:
    // the newest mount lists first, yet the same file wins.
    for (bool zetaFirst : {false, true}) {
        SCOPED_TRACE(zetaFirst);
        TestFS local;
        TempDir zeta;
        TempDir alpha;
        zeta.write("zeta/dup.ktr", "");
        alpha.write("alpha/dup.ktr", "");
        // The second pass swaps the mount order, and /zeta/dup.ktr wins both times.
        local.fs().mountLocal("/", zetaFirst ? alpha.folder() : zeta.folder(), false);
        local.fs().mountLocal("/", zetaFirst ? zeta.folder() : alpha.folder(), false);
        ReportCapture duplicates;
        TestResourceMgr mgr;
        EXPECT_EQ(mgr.getPath("dup"), "/zeta/dup.ktr");
        // The duplicate is reported exactly once, with the two paths in the same order.
        size_t count = 0;
        for (const std::string& text : duplicates.texts())
            if (text.find("Duplicate resource found: [/alpha/dup.ktr] and [/zeta/dup.ktr]") != std::string::npos)
                ++count;
        EXPECT_EQ(count, 1u);
    }
}

TEST_F(KZResourceManagerTest, DestructionUnloadsWhatIsStillLoaded)
{
    // Files at the root of the tree are indexed too.
    files.dir().write("a.ktr", "");
    files.dir().write("b.ktr", "");
    {
        TestResourceMgr mgr;
        mgr.getByName("a");
        mgr.getByName("b");
        mgr.getByName("b");
        // b was taken twice but loaded once, so two objects are alive. The manager's destructor
        // must destroy both, even though b still holds two uses.
        EXPECT_EQ(TestResource::alive, 2);
    }
    EXPECT_EQ(TestResource::alive, 0);
}

TEST_F(KZResourceManagerTest, ListResourcesAppendsNamesOfOneFolder)
{
    files.dir().write("res/screens/logo.ktr", "");
    files.dir().write("res/screens/sub/menu.ktr", "");
    files.dir().write("res/sfx/click.ktr", "");
    TestResourceMgr mgr;
    std::vector<std::string> names{"kept"};
    mgr.listResources(names, "/res/screens/");
    // Names are appended after the existing entries. menu, from a subfolder, is included; click,
    // from res/sfx, is not.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "logo", "menu"}));
}

} // namespace
