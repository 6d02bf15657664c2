/*
 * Tests for KZFont, KZTextSprite and the font and image managers that load them. Each test writes
 * a small font "tiny" to a temporary resource folder and draws to a test screen whose pixels can
 * be read back. TearDown destroys both manager singletons, so no loaded resource carries over to
 * the next test. Broken font files check that loading goes on and clamps values instead of
 * failing.
 */
#include "kzlib/KZFont.h"

#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZResourceLoader.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

class KZFontTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Dirty tiles must exist before any sprite marks changes, and ASSERT in SetUp stops the
        // test if they cannot be made.
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        WriteFont(files.dir(), "tiny");
    }
    void TearDown() override
    {
        // The font manager goes first, since fonts give their images back to the anim manager as
        // they unload.
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
    }

    // Drains every pending dirty rectangle and reports whether there was any. Calling it also
    // clears earlier marks, as after show().
    static bool anyDirty()
    {
        KZRect r;
        KZDirtyTiles::beginCollect();
        bool any = false;
        while (KZDirtyTiles::nextRect(r))
            any = true;
        return any;
    }

    TestFS files;
    TestScreen screen;
    ReportCapture reports;
};

TEST_F(KZFontTest, WidthsAndHeightsOfLines)
{
    KZFont* font = KZFontMgr::getInstance()->getByName("tiny");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getLineHeight(), 8);

    struct Case {
        const char* text;
        int width;
        int lines;
    };
    // Height counts lines as line feeds plus one, so "" is one line and "abc\na\n" is three. Width
    // is the widest line, and the unknown x in "axb" takes no width and is reported.
    const std::array<Case, 6> cases = {
        {{"abc", 24, 1}, {"", 0, 1}, {"ab\nabc", 24, 2}, {"abc\na\n", 24, 3}, {"\n\n", 0, 3}, {"axb", 16, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(font->getTextWidth(c.text), c.width);
        EXPECT_EQ(font->getTextHeight(c.text), c.lines * 8);
    }
    EXPECT_TRUE(reports.contains("KZFont could not get letter info for [x] 120"));

    KZFont spaced("/res/fonts/tiny.kfn", 2);
    // With spacing 2, each of the three letters adds 2: 3 × 8 + 3 × 2 = 30.
    EXPECT_EQ(spaced.getTextWidth("abc"), 30);
    KZFontMgr::getInstance()->release("tiny");
}

TEST_F(KZFontTest, DrawsGlyphsAtThePenAndSkipsCharactersWithoutOne)
{
    KZFont* font = KZFontMgr::getInstance()->getByName("tiny");
    ASSERT_NE(font, nullptr);
    // Any byte may come from a player name; the unknown ones take no room.
    const std::string text = std::string("a\xE9") + "zb\nc";
    font->drawText(KZScreen::getBackBuffer(), 100, 50, text, nullptr, KZBLIT_ALPHA, 255);

    const uint32_t black = 0x000000FFu;
    // a covers 101..108, b 109..116 (the unknown bytes take no room), c the next line.
    EXPECT_EQ(TestScreen::drawn(100, 52), black);
    EXPECT_EQ(TestScreen::drawn(101, 52), SolidPixel(FONT_RED));
    EXPECT_EQ(TestScreen::drawn(107, 57), SolidPixel(FONT_RED));
    EXPECT_EQ(TestScreen::drawn(109, 52), SolidPixel(FONT_GREEN));
    EXPECT_EQ(TestScreen::drawn(116, 52), SolidPixel(FONT_GREEN));
    EXPECT_EQ(TestScreen::drawn(117, 52), black);
    EXPECT_EQ(TestScreen::drawn(101, 58), SolidPixel(FONT_BLUE));
    EXPECT_EQ(TestScreen::drawn(100, 58), black);

    // Clipped to a rectangle.
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    // The clip's right edge is exclusive: column 104 is drawn and 105 stays black.
    const KZRect clip{0, 0, 105, 480};
    font->drawText(KZScreen::getBackBuffer(), 100, 50, "a", &clip, KZBLIT_ALPHA, 255);
    EXPECT_EQ(TestScreen::drawn(104, 52), SolidPixel(FONT_RED));
    EXPECT_EQ(TestScreen::drawn(105, 52), black);
    KZFontMgr::getInstance()->release("tiny");
}

TEST_F(KZFontTest, TextSpriteSizesToItsTextAndMarksOnlyChanges)
{
    {
        KZTextSprite text("tiny");
        // The sprite holds one use of its font for its life, and after the block the font is
        // unloaded.
        EXPECT_EQ(KZFontMgr::getInstance()->getUseCount("tiny"), 1);
        EXPECT_EQ(text.getWidth(), 0);
        EXPECT_EQ(text.getHeight(), 0);
        text.setPosition(200, 200);
        text.show();
        // Clears the marks from show(), so later checks see only what setText adds.
        anyDirty();

        text.setText("ab\nabc");
        // Size follows the text: width is the wider line, 24, and height is two lines of 8.
        EXPECT_EQ(text.getWidth(), 24);
        EXPECT_EQ(text.getHeight(), 16);
        EXPECT_TRUE(anyDirty());
        // Setting the same text again marks nothing dirty.
        text.setText("ab\nabc");
        EXPECT_FALSE(anyDirty());
        text.setTextf("%s%d", "c", 42);
        EXPECT_EQ(text.getText(), "c42");
        EXPECT_EQ(text.getWidth(), 8);

        text.setText("b");
        const KZRect whole{0, 0, 640, 480};
        text.drawTree(KZScreen::getBackBuffer(), &whole);
        EXPECT_EQ(TestScreen::drawn(202, 203), SolidPixel(FONT_GREEN));
        // Alpha 0 draws nothing, so the cleared pixel stays black.
        text.setAlpha(0);
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        text.drawTree(KZScreen::getBackBuffer(), &whole);
        EXPECT_EQ(TestScreen::drawn(202, 203), 0x000000FFu);

        // A long formatted text is cut below 512 bytes, not overrun.
        text.setTextf("%0600d", 1);
        EXPECT_EQ(text.getText().size(), 511u);
    }
    EXPECT_FALSE(KZFontMgr::getInstance()->isLoaded("tiny"));
}

TEST_F(KZFontTest, ManagersUnloadWhatIsStillLoadedWhenDestroyed)
{
    KZFontMgr::getInstance()->getByName("tiny");
    // Loading the font also loaded its image, tinyimg.
    EXPECT_TRUE(KZAnimDataMgr::getInstance()->isLoaded("tinyimg"));
    KZFontMgr::destroyInstance();
    // The font gave its image back as it went.
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("tinyimg"));
    KZAnimDataMgr::destroyInstance();

    const std::string log = files.dir().read("error.log");
    const std::array<const char*, 4> lines = {"KZFontMgr init", "KZAnimDataMgr init", "KZFontMgr destroy",
                                              "KZAnimDataMgr destroyed"};
    // Each line is searched from where the previous one was found, so the log must hold the lines
    // in this order.
    size_t at = 0;
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        at = log.find(std::string("] ") + line + "\n", at);
        EXPECT_NE(at, std::string::npos);
    }
}

TEST_F(KZFontTest, LoaderPreloadsAndReleasesThroughTheRealManagers)
{
    WriteFont(files.dir(), "other");
    WriteStrip(files.dir(), "res/screens/logo", "");
    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    KZFontMgr* fonts = KZFontMgr::getInstance();
    KZResourceLoader loader;
    loader.addFolder("/res/screens/");
    loader.addFolder("/res/fonts/");
    loader.addManager(anims);
    loader.addManager(fonts);
    EXPECT_EQ(loader.getTotalCount(), 3 + 2);
    loader.beginLoading();
    while (!loader.isDone())
        loader.loadNext();
    EXPECT_EQ(loader.getLoadedCount(), 5);
    EXPECT_EQ(anims->getUseCount("tinyimg"), 2);
    EXPECT_EQ(anims->getLoadedCount(), 3u);

    KZTextSprite held("other");
    // unloadAll gives back only what the loader took. The sprite still holds font other, and
    // otherimg keeps one use.
    loader.unloadAll();
    EXPECT_FALSE(fonts->isLoaded("tiny"));
    EXPECT_FALSE(anims->isLoaded("tinyimg"));
    EXPECT_FALSE(anims->isLoaded("logo"));
    EXPECT_EQ(fonts->getUseCount("other"), 1);
    EXPECT_EQ(anims->getUseCount("otherimg"), 1);
}

TEST_F(KZFontTest, BrokenFontDefinitionsLoadWhatTheyCan)
{
    files.dir().write("res/fonts/huge.kfn", "idCount=2000000000;\nimageResource=tinyimg;\n");
    files.dir().write("res/fonts/none.kfn", "idCount=-5;\n");
    // A huge count and a negative one both load into a font that measures nothing, has line height
    // 0 and draws nothing.
    KZFont huge("/res/fonts/huge.kfn", 0);
    EXPECT_EQ(huge.getTextWidth("abc"), 0);
    KZFont none("/res/fonts/none.kfn", 0);
    EXPECT_EQ(none.getLineHeight(), 0);
    none.drawText(KZScreen::getBackBuffer(), 0, 0, "abc", nullptr, KZBLIT_ALPHA, 255);
}

TEST_F(KZFontTest, GlyphMeasuresAreKeptSoThatTextSumsCannotOverflow)
{
    files.dir().write("res/fonts/vast.kfn", "idCount=1;\nimageResource=tinyimg;\n0.char=97;\n0.posX=2147483647;\n"
                                            "0.posY=-2147483648;\n0.sizeX=5;\n0.sizeY=8;\n0.abcA=2147483647;\n"
                                            "0.abcB=2147483647;\n0.abcC=-3;\n");
    KZFont vast("/res/fonts/vast.kfn", 0);
    const KZFontLetter* a = vast.getLetter('a');
    ASSERT_NE(a, nullptr);
    // Positions and ABC widths are clamped to ±4096. So right is 4096 + 5, and each a advances
    // 4096 + 4096 - 3 = 8189, keeping sums far from int overflow.
    EXPECT_EQ(a->source.left, 4096);
    EXPECT_EQ(a->source.right, 4101);
    EXPECT_EQ(a->source.top, -4096);
    EXPECT_EQ(vast.getTextWidth("aa"), 2 * (4096 + 4096 - 3));
    vast.drawText(KZScreen::getBackBuffer(), 0, 0, "aaa", nullptr, KZBLIT_ALPHA, 255);
}

TEST_F(KZFontTest, AFontWithAnEmptyImageNameHoldsNoPictureAfterItGoes)
{
    files.dir().write("res/fonts/blank.kfn", "idCount=1;\nimageResource=;\n0.char=97;\n0.sizeX=8;\n0.sizeY=8;\n");
    {
        KZFont blank("/res/fonts/blank.kfn", 0);
        // An empty image name loads no image, on first load and on reload, and leaves nothing in
        // the anim manager afterwards.
        EXPECT_EQ(blank.getImage(), nullptr);
        blank.load("/res/fonts/blank.kfn");
        EXPECT_EQ(blank.getImage(), nullptr);
    }
    EXPECT_EQ(KZAnimDataMgr::getInstance()->getLoadedCount(), 0u);
}

} // namespace
