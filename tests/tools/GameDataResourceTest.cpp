// Loads the shipped pictures and fonts through the engine's resource
// managers and draws them as the start-up and the loading screen do, reading
// the pixels back. Reads data/, like the data check.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZBarSprite.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZLevelSprite.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZResourceLoader.h"
#include "kzlib/KZSingleton.h"
#include "kzlib/KZSound.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "kzlib/jt_sound.h"
#include "platform/backend/TestAudioDevice.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestScreen.h"
#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFile.h"

namespace fs = std::filesystem;

namespace
{

fs::path DataDir()
{
    return GenTest::SourceDir() / "data";
}

struct Colour {
    int r, g, b;
};

Colour Drawn(int x, int y)
{
    const uint32_t word = TestScreen::drawn(x, y);
    return {static_cast<int>(word >> 24), static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF)};
}

class GameDataResourceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(DataDir() / "res/common/fonts/arial.kfn"))
            << "data/ is not built: run the build (its data target) first";
        KZLog::reset();
        // Read-only over the test's own folder, which takes the log.
        files.fs().mountLocal("/", DataDir().string() + "/", false);
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        device = std::make_shared<TestAudioDevice>();
        AudioDevice::setFactory([d = device] { return d; });
        ASSERT_EQ(KZSoundSystem::init(nullptr, 2, 44100, 16), 1);
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0xFFFF, nullptr, 255);
    }
    void TearDown() override
    {
        KZSoundMgr::destroyInstance();
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        KZSoundSystem::shutdown();
        AudioDevice::setFactory(nullptr);
        if (files.dir().exists("error.log")) {
            std::istringstream log(files.dir().read("error.log"));
            std::string line;
            while (std::getline(log, line))
                EXPECT_NE(line.rfind("[error@", 0), 0u) << line;
        }
        KZLog::reset();
    }

    static std::vector<std::string> names(const std::string& extension)
    {
        std::vector<std::string> paths, out;
        KZSingleton<KZFS>::getInstance()->listFilesRecursive(paths, "/", extension);
        for (const std::string& path : paths)
            out.push_back(KZFS::getBaseName(path));
        return out;
    }

    // Loudest sample of the next frames of the mix.
    int mixPeak(size_t frames)
    {
        int peak = 0;
        for (int16_t s : device->render(frames))
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    TestPlatform platform;
    TestFS files;
    TestScreen screen;
    std::shared_ptr<TestAudioDevice> device;
};

} // namespace

TEST_F(GameDataResourceTest, EveryPictureLoadsThroughTheManager)
{
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    std::vector<std::string> list;
    KZSingleton<KZFS>::getInstance()->listFilesRecursive(list, "/", "kad");
    ASSERT_FALSE(list.empty());
    for (const std::string& path : list) {
        const std::string name = KZFS::getBaseName(path);
        SCOPED_TRACE(name);
        KZAnimData* anim = manager->getByName(name);
        ASSERT_NE(anim, nullptr);
        ASSERT_TRUE(anim->hasFrames());
        KZPropertySet kad(path, "");
        EXPECT_EQ(anim->getFrameCount(), kad.getIntDefault("frameCount", 1));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(GenFile::readBytes(DataDir() / (KZFS::removeExtension(path).substr(1) + ".png"), bytes));
        GenTest::Picture picture = GenTest::Decode(bytes);
        EXPECT_EQ(anim->getWidth() * anim->getFrameCount(), picture.width);
        EXPECT_EQ(anim->getHeight(), picture.height);
        // Each frame is its own part of the strip.
        for (int frame = 0; frame < anim->getFrameCount(); ++frame)
            for (int y = 0; y < anim->getHeight(); y += std::max(1, anim->getHeight() / 5))
                for (int x = 0; x < anim->getWidth(); x += std::max(1, anim->getWidth() / 5))
                    EXPECT_EQ(anim->getPixelValue(frame, x, y), picture.at(frame * anim->getWidth() + x, y)[3])
                        << frame << ": " << x << "," << y;
        manager->release(name);
    }
}

TEST_F(GameDataResourceTest, EveryFontLoadsAndWritesLegibly)
{
    for (const std::string& name : names("kfn")) {
        SCOPED_TRACE(name);
        KZFont* font = KZFontMgr::getInstance()->getByName(name);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->getImage(), nullptr);
        EXPECT_TRUE(font->getImage()->hasFrames());
        EXPECT_GE(font->getLineHeight(), 12);
        for (int c = ' '; c <= '~'; ++c)
            EXPECT_NE(font->getLetter(static_cast<char>(c)), nullptr) << c;

        // Dark text on the white screen, only inside the text's box.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0xFFFF, nullptr, 255);
        const std::string text = "fps: 59.8 Pello";
        const int width = font->getTextWidth(text);
        const int height = font->getTextHeight(text);
        EXPECT_GT(width, 8 * static_cast<int>(text.size()) / 2);
        font->drawText(KZScreen::getBackBuffer(), 100, 100, text, nullptr, KZBLIT_ALPHA, 255);
        int inked = 0, stray = 0;
        for (int y = 90; y < 100 + height + 10; ++y) {
            for (int x = 90; x < 100 + width + 10; ++x) {
                const Colour c = Drawn(x, y);
                const bool dark = c.r + c.g + c.b < 200;
                const bool inside = x >= 100 && x < 100 + width && y >= 100 && y < 100 + height;
                inked += dark && inside;
                stray += dark && !inside;
            }
        }
        EXPECT_GT(inked, 4 * static_cast<int>(text.size()));
        EXPECT_EQ(stray, 0);
        KZFontMgr::getInstance()->release(name);
    }
}

TEST_F(GameDataResourceTest, LoadingGaugeJoinsAndFillsItsChannel)
{
    // As the loading screen builds it: a 270-pixel frame at (193, 280), the
    // fill 10 in and 9 down, here half full.
    KZBarSprite frame("guiStaminaGauge");
    frame.setSize(270, frame.getHeight());
    frame.setPosition(193, 280);
    frame.show();
    KZLevelSprite fill("guiStaminaGauge", 250, 1);
    fill.setPosition(203, 289);
    fill.setWidth(125);
    fill.show();
    EXPECT_EQ(frame.getHeight(), 26);
    EXPECT_EQ(fill.getHeight(), 8);
    frame.drawTree(KZScreen::getBackBuffer(), nullptr);
    fill.drawTree(KZScreen::getBackBuffer(), nullptr);

    // The frame's body is one colour all along, across the joins of its pieces.
    const Colour body = Drawn(300, 284);
    for (int x = 203; x < 453; ++x) {
        const Colour c = Drawn(x, 284);
        ASSERT_TRUE(c.r == body.r && c.g == body.g && c.b == body.b) << x;
    }
    for (int y = 289; y < 297; ++y) {
        // The fill starts at the channel's start and shows green (whole
        // repetitions of its 2-pixel strip: 124 of the 125 pixels) ...
        for (int x = 203; x < 327; x += 41) {
            const Colour c = Drawn(x, y);
            EXPECT_GT(c.g, c.r) << x << "," << y;
            EXPECT_GT(c.g, c.b) << x << "," << y;
        }
        // ... and the rest of the channel is dark up to the right cap.
        for (int x = 330; x < 453; x += 30) {
            const Colour c = Drawn(x, y);
            EXPECT_LT(c.r + c.g + c.b, 120) << x << "," << y;
        }
    }
    // The screen beside the frame stays as it was.
    const Colour outside = Drawn(190, 290);
    const Colour white = Drawn(5, 5);
    EXPECT_TRUE(outside.r == white.r && outside.g == white.g && outside.b == white.b);
}

TEST_F(GameDataResourceTest, EverySoundLoadsThroughTheManagerAndPlays)
{
    KZSoundMgr* manager = KZSoundMgr::getInstance();
    std::vector<std::string> list;
    KZSingleton<KZFS>::getInstance()->listFilesRecursive(list, "/", "ksn");
    ASSERT_FALSE(list.empty());
    for (const std::string& path : list) {
        const std::string name = KZFS::getBaseName(path);
        SCOPED_TRACE(name);
        KZSound* sound = manager->getByName(name);
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->hasBuffer());
        KZPropertySet ksn(path, "");
        EXPECT_EQ(sound->groupId(), ksn.getInt("groupId"));
        EXPECT_EQ(sound->isLooping(), ksn.getBool("looping"));
        ASSERT_TRUE(sound->play());
        EXPECT_GT(mixPeak(4410), 3000);
        sound->stop();
        EXPECT_EQ(mixPeak(441), 0);
        manager->release(name);
    }
    // The menu's click, played by name with nothing else holding it, still sounds.
    manager->playSound("uiClick");
    EXPECT_GT(mixPeak(2205), 3000);
    // Music follows its group's volume.
    KZSound* music = manager->getByName("musicTitleScreen");
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->play());
    const int full = mixPeak(44100);
    // The music group turned off silences the playing loop at once.
    manager->setGroupVolume(1, 0);
    EXPECT_GT(full, 3000);
    EXPECT_EQ(mixPeak(44100), 0);
    music->stop();
    manager->release("musicTitleScreen");
}

TEST_F(GameDataResourceTest, StartUpFoldersPreloadWhole)
{
    KZResourceLoader loader;
    for (const char* folder : {"/res/common/screens/", "/res/common/sfx/", "/res/common/voices/",
                               "/res/common/game/fx/", "/res/common/game/player/", "/res/common/game/keyword/"})
        loader.addFolder(folder);
    // In the start-up's order; emitter descriptions are not made here.
    loader.addManager(KZAnimDataMgr::getInstance());
    loader.addManager(KZSoundMgr::getInstance());
    loader.addManager(KZFontMgr::getInstance());
    EXPECT_GT(loader.getTotalCount(), 0);
    loader.beginLoading();
    for (int step = 0; step < 10000 && !loader.isDone(); ++step)
        loader.loadNext();
    ASSERT_TRUE(loader.isDone());
    EXPECT_EQ(loader.getLoadedCount(), loader.getTotalCount());
    EXPECT_GT(KZAnimDataMgr::getInstance()->getLoadedCount(), 0u);
    EXPECT_GT(KZSoundMgr::getInstance()->getLoadedCount(), 0u);
    // A preloaded effect sounds when played by name.
    KZSoundMgr::getInstance()->playSound("uiClick");
    EXPECT_GT(mixPeak(2205), 3000);
    loader.unloadAll();
    EXPECT_EQ(KZAnimDataMgr::getInstance()->getLoadedCount(), 0u);
}
