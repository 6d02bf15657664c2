/*
 * Tests KZResourceLoader, which preloads, through registered resource managers, the resources
 * found in registered folders and later gives back the uses it took. Two RecordingMgr instances,
 * one for "kad" and one for "ksn", append "extension:name" to one shared log on each load, so
 * tests can check both what was loaded and in what order. The fixture writes a small tree under
 * res/ before it creates the managers, because each manager builds its index in its constructor. A
 * loader is driven by beginLoading, then repeated loadNext calls until isDone. unloadAll releases
 * what the loader acquired and leaves other users' uses alone.
 */
#include "kzlib/KZResourceLoader.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZResourceManager.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_sound.h"
#include "platform/backend/TestAudioDevice.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFS.h"

namespace
{

// The loaded object; it carries only the name it was loaded under.
struct Item {
    explicit Item(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Records the order in which resources are loaded.
class RecordingMgr : public KZResourceManager<Item*>
{
  public:
    // The index is built at construction, so SetUp writes the files before it creates the
    // managers.
    RecordingMgr(const char* extension, std::vector<std::string>& log) : m_extension(extension), m_log(log)
    {
        buildIndex();
    }
    // Unloads anything a test left loaded before the manager goes away.
    ~RecordingMgr() override { unloadAllResources(); }

  protected:
    std::unique_ptr<Item> loadResource(const std::string& name) override
    {
        // The entry is logged before the Item is built, and tests compare the whole sequence of
        // entries to check load order.
        m_log.push_back(std::string(m_extension) + ":" + name);
        return std::make_unique<Item>(name);
    }
    // Nothing to record here. Ownership of the Item arrives in the parameter, so the Item is
    // destroyed when the parameter goes out of scope.
    void unloadResource(std::unique_ptr<Item> /*resource*/) override {}
    const char* getExtension() const override { return m_extension; }

  private:
    const char* m_extension;
    // Both managers write to the fixture's one vector, so kad and ksn entries interleave in true
    // load order. The vector is declared before anims and sounds in the fixture, so it outlives
    // them.
    std::vector<std::string>& m_log;
};

class KZResourceLoaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Each of screens and sfx holds files of both extensions. res/unused is reached only when
        // a test registers /res/ itself.
        files.dir().write("res/screens/logo.kad", "");
        files.dir().write("res/screens/menu.kad", "");
        files.dir().write("res/screens/click.ksn", "");
        files.dir().write("res/sfx/ding.ksn", "");
        files.dir().write("res/sfx/dong.ksn", "");
        files.dir().write("res/sfx/spark.kad", "");
        files.dir().write("res/unused/other.kad", "");
        // Both managers are created after the files exist, and both log into loaded.
        anims = std::make_unique<RecordingMgr>("kad", loaded);
        sounds = std::make_unique<RecordingMgr>("ksn", loaded);
    }

    // Runs loadNext until done; the number of steps it took.
    static int loadAll(KZResourceLoader& loader)
    {
        int steps = 0;
        loader.beginLoading();
        // The 1000-step cap ends the loop even if isDone never turns true, so a loader that never
        // finishes fails the counts instead of hanging.
        while (!loader.isDone() && steps < 1000) {
            loader.loadNext();
            ++steps;
        }
        return steps;
    }

    TestFS files;
    std::vector<std::string> loaded;
    std::unique_ptr<RecordingMgr> anims;
    std::unique_ptr<RecordingMgr> sounds;
};

TEST_F(KZResourceLoaderTest, TotalCountDoesNotDependOnRegistrationOrder)
{
    // Each string: 'f' registers the next folder, 'm' the next manager.
    const std::array<const char*, 4> orders = {"ffmm", "mmff", "fmfm", "mffm"};
    // Every order must give 6. kad finds logo and menu in screens and spark in sfx; ksn finds
    // click in screens and ding and dong in sfx. res/unused is not registered here.
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        KZResourceLoader loader;
        const std::array<const char*, 2> folders = {"/res/screens/", "/res/sfx/"};
        const std::array<KZResourceManagerBase*, 2> managers = {anims.get(), sounds.get()};
        size_t folder = 0, manager = 0;
        for (const char* step = order; *step; ++step) {
            if (*step == 'f')
                loader.addFolder(folders[folder++]);
            else
                loader.addManager(managers[manager++]);
        }
        EXPECT_EQ(loader.getTotalCount(), 6);
        EXPECT_EQ(loader.getLoadedCount(), 0);
    }
}

TEST_F(KZResourceLoaderTest, LoadsManagersThenFoldersInRegistrationOrderOnePerStep)
{
    KZResourceLoader loader;
    loader.addManager(anims.get());
    loader.addManager(sounds.get());
    loader.addFolder("/res/sfx/");
    loader.addFolder("/res/screens/");

    loader.beginLoading();
    EXPECT_FALSE(loader.isDone());
    // A single step loads exactly one resource, which lets loading be spread over frames.
    loader.loadNext();
    EXPECT_EQ(loader.getLoadedCount(), 1);
    int steps = 1;
    while (!loader.isDone() && steps < 100) {
        loader.loadNext();
        ++steps;
    }
    // One step per resource and one per manager to move past it.
    EXPECT_EQ(steps, 6 + 2);
    EXPECT_EQ(loader.getLoadedCount(), loader.getTotalCount());
    // The kad manager runs first, over sfx and then screens (spark, logo, menu). ksn follows over
    // the same folders (ding, dong, click).
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"kad:spark", "kad:logo", "kad:menu", "ksn:ding", "ksn:dong", "ksn:click"}));
    // Only the loader's single use is counted on logo.
    EXPECT_EQ(anims->getUseCount("logo"), 1);

    // Further calls are no-ops.
    loader.loadNext();
    loader.loadNext();
    EXPECT_EQ(loader.getLoadedCount(), 6);
    EXPECT_TRUE(loader.isDone());
}

TEST_F(KZResourceLoaderTest, EdgeRegistrations)
{
    {
        SCOPED_TRACE("no folders");
        KZResourceLoader loader;
        loader.addManager(anims.get());
        loader.addManager(sounds.get());
        EXPECT_EQ(loader.getTotalCount(), 0);
        // With no folders, each manager still costs one step to move past it: 2 steps, and nothing
        // is loaded.
        EXPECT_EQ(loadAll(loader), 2);
        EXPECT_EQ(loader.getLoadedCount(), 0);
    }
    {
        SCOPED_TRACE("no managers");
        KZResourceLoader loader;
        loader.addFolder("/res/sfx/");
        // With no managers, beginLoading finishes at once and still writes its timing line to
        // error.log.
        loader.beginLoading();
        EXPECT_TRUE(loader.isDone());
        EXPECT_NE(files.dir().read("error.log").find("Loading took "), std::string::npos);
    }
    {
        SCOPED_TRACE("loadNext before beginLoading");
        KZResourceLoader loader;
        loader.addManager(anims.get());
        loader.addFolder("/res/sfx/");
        // A call before beginLoading is ignored and loads nothing.
        loader.loadNext();
        EXPECT_EQ(loader.getLoadedCount(), 0);
        // loadAll begins loading properly. It takes one step for spark, the only kad in sfx, and
        // one step to move past the manager.
        EXPECT_EQ(loadAll(loader), 2);
        EXPECT_EQ(loader.getLoadedCount(), 1);
        loader.unloadAll();
    }
    // Across all three cases, spark is the only resource ever loaded.
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(KZResourceLoaderTest, UnloadAllGivesBackOnlyTheLoadersUses)
{
    KZResourceLoader loader;
    // /res/ also covers res/unused, and /res/screens/ overlaps it.
    loader.addFolder("/res/");
    loader.addFolder("/res/screens/");
    loader.addManager(anims.get());
    // Inside both registered folders, so fetched twice.
    EXPECT_EQ(loader.getTotalCount(), 4 + 2);

    // /res/ gives logo, menu, spark and other, and /res/screens/ adds logo and menu again. The
    // game's use of menu is taken before loading, so after loading logo has 2 uses and menu has 3.
    Item* heldByGame = anims->getByName("menu");
    ASSERT_NE(heldByGame, nullptr);
    loadAll(loader);
    EXPECT_EQ(anims->getUseCount("logo"), 2);
    EXPECT_EQ(anims->getUseCount("menu"), 3);

    // All of the loader's uses are given back. The game's use of menu keeps menu loaded.
    loader.unloadAll();
    EXPECT_FALSE(anims->isLoaded("logo"));
    EXPECT_FALSE(anims->isLoaded("spark"));
    EXPECT_EQ(anims->getUseCount("menu"), 1);

    // A second call has nothing left to give back.
    ReportCapture reports;
    loader.unloadAll();
    EXPECT_TRUE(reports.texts().empty());
    EXPECT_EQ(anims->getUseCount("menu"), 1);
}

TEST_F(KZResourceLoaderTest, UnloadAllAfterAnInterruptedLoadKeepsTheGamesUses)
{
    KZResourceLoader loader;
    loader.addFolder("/res/screens/");
    loader.addManager(anims.get());
    anims->getByName("menu");
    loader.beginLoading();
    loader.loadNext(); // logo only
    // Only the use taken on logo is given back. menu was never reached, so it keeps just the
    // game's use.
    loader.unloadAll();
    EXPECT_FALSE(anims->isLoaded("logo"));
    EXPECT_EQ(anims->getUseCount("menu"), 1);
}

TEST_F(KZResourceLoaderTest, SoundManagerPreloadsAndReleasesLikeTheOthers)
{
    auto device = std::make_shared<TestAudioDevice>();
    // The factory is set before init so that the sound system opens the test device.
    AudioDevice::setFactory([device] { return device; });
    KZSoundSystem::init(nullptr, 2, 44100, 16);
    files.dir().write("res/sfx/hum.ksn", "looping=1;\n");
    files.dir().write("res/sfx/hum.wav", EncodeWav(MakeLevel(2, 441, 1000), 2, 44100));
    // Drops any earlier manager, so the new one indexes hum.ksn, written just above.
    KZSingleton<KZSoundMgr>::destroyInstance();
    KZSoundMgr* soundMgr = KZSoundMgr::getInstance();
    {
        KZResourceLoader loader;
        loader.addManager(anims.get());
        loader.addManager(soundMgr);
        loader.addFolder("/res/sfx/");
        // anims finds spark; the sound manager finds ding, dong and hum.
        EXPECT_EQ(loader.getTotalCount(), 1 + 3);
        loadAll(loader);
        EXPECT_EQ(loader.getLoadedCount(), 4);
        EXPECT_EQ(soundMgr->getUseCount("hum"), 1);
        // hum's definition sets looping, so loading it counts one looping sound until it is
        // released.
        EXPECT_EQ(soundMgr->loopingSoundCount(), 1u);
        loader.unloadAll();
        EXPECT_FALSE(soundMgr->isLoaded("ding"));
        EXPECT_EQ(soundMgr->loopingSoundCount(), 0u);
    }
    // Teardown runs in the reverse order of setup: the manager, then the sound system, then the
    // device factory.
    KZSingleton<KZSoundMgr>::destroyInstance();
    KZSoundSystem::shutdown();
    AudioDevice::setFactory(nullptr);
}

} // namespace
