/*
 * Tests the message balloon window against a test platform, with everything it loads built fresh
 * in a temp directory. That means solid-colour images, a font whose glyphs are either solid ink or
 * empty, tip and pet data files, and a profile named Pello. Each test opens a balloon through one
 * of its show calls, then drives frames, clicks and keys. It then checks where the balloon sits,
 * its fade alpha, the modal stack, which characters are inked in its rendered picture, and which
 * flags reached the saved profile. Text is read back by sampling one pixel per glyph cell along a
 * line, so words show up as runs of '#'. The fixture sets g_state to its own state and hands the
 * balloon to the window system, so each test's balloon lives only until TearDown.
 */
#include "runeplay/windows/WMessageBoxWin.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_sound.h"
#include "platform/backend/TestAudioDevice.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/windows/WButtonWin.h"
#include "tests/runeplay/windows/ControlTestSupport.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestPlatform.h"

namespace
{

// The play screen's layout: a map of 18 x 16 cells of 26 x 22 at (140, 88),
// so the map area ends at x 608 and y 440.
const char* const LAYOUT = "fullAlpha=255;\nfadeAlpha=160;\nwordBarCount=10;\nmapPosX=140;\nmapPosY=88;\n"
                           "capWidth=18;\ncapHeight=16;\nblockWidth=26;\nblockHeight=22;\n";
// Bounds the placement tests expect balloons to be clamped to; they must change together with
// LAYOUT's cell counts and sizes.
constexpr int32_t MAP_LEFT = 140;
constexpr int32_t MAP_TOP = 88;
constexpr int32_t MAP_RIGHT = 608;
constexpr int32_t MAP_BOTTOM = 440;
// The hero sprite's size, set in SetUp; anchored balloons centre on HERO_W and go below the hero
// by HERO_H.
constexpr int32_t HERO_W = 40;
constexpr int32_t HERO_H = 50;

// Frame pieces 8 pixels thick around 16 x 16 background tiles.
constexpr int32_t FRAME = 8;
constexpr int32_t TILE = 16;
constexpr uint32_t FILL = COLOUR_NAVY;
constexpr uint32_t INK = 0xFFFFFF;
// Distinct colours let the pixel checks tell which picture the balloon drew into its surface.
constexpr uint32_t POT_COLOUR = 0x123456;
constexpr uint32_t MARK_COLOUR = 0x654321;
constexpr uint32_t DRAWN_ICON_COLOUR = 0x0A0B0C;

// Tip texts keyed by tip number; tip 1 carries a caret for the line-break test, and tip 3 is
// absent, so its lookup falls back to the default text.
const char* const TIPS = "1=first^second;\n7=Lay a tile on it.;\n14=A new level!;\n26=The hammer.;\n"
                         "31=Ice.;\n40=Your cursor.;\n42=Survival!;\n48=Every pet.;\n49=Hammer trick.;\n";

// The balloon's font, 6 x 12 a character, inked except for the blank: ink
// shows which characters of a line are not blanks.
void WriteSpacedFont(const TempDir& dir, const std::string& name)
{
    // A 12 x 12 image whose columns left of GLYPH_WIDTH are ink and the rest zero, so a glyph cut
    // at posX 0 samples as solid ink.
    WriteAnim(dir, "res/fonts/" + name + "img", 12, 12, "",
              [](int32_t x, int32_t) { return x < GLYPH_WIDTH ? SolidPixel(INK) : 0u; });
    std::string kfn;
    int count = 0;
    // Printable ASCII 32 through 126 gives 95 entries; count is each entry's index, so the key
    // prefixes run 0., 1., ... and count ends as the idCount.
    for (int c = 32; c < 127; ++c, ++count) {
        const std::string n = std::to_string(count) + ".";
        // Every entry is 6 x 12 with an advance (abcB) of 6; only the blank's posX of 6 moves it
        // onto the uninked half of the image.
        kfn += n + "char=" + std::to_string(c) + ";\n" + n + "posX=" + (c == ' ' ? "6" : "0") + ";\n" + n +
               "posY=0;\n" + n + "sizeX=6;\n" + n + "sizeY=12;\n" + n + "abcA=0;\n" + n + "abcB=6;\n" + n + "abcC=0;\n";
    }
    dir.write("res/fonts/" + name + ".kfn",
              "idCount=" + std::to_string(count) + ";\n" + kfn + "imageResource=" + name + "img;\n");
}

// A bare window that records each user event it receives, in order, so a test can see what the
// balloon posted to the window system.
class UserEventWindow : public KZWindow
{
  public:
    void onUserEvent(int32_t value) override { events.push_back(value); }
    std::vector<int32_t> events;
};

class WMessageBoxWinTest : public ControlTest
{
  protected:
    // The base fixture comes first, and resource files and g_state are in place before the balloon
    // is attached; showing tips reads the profile through g_state->profileMgr.
    void SetUp() override
    {
        ControlTest::SetUp();
        setConstants(LAYOUT);
        // Frame pieces: vertical sides FRAME wide, horizontal ones FRAME high, corners FRAME
        // square in their own colour, around the TILE-sized fill.
        for (const char* side : {"msgBoxBorderVerL", "msgBoxBorderVerR"})
            writeImage(side, FRAME, TILE, COLOUR_GREY);
        for (const char* side : {"msgBoxBorderHorTop", "msgBoxBorderHorBottom"})
            writeImage(side, TILE, FRAME, COLOUR_GREY);
        for (const char* corner :
             {"msgBoxBorderTopL", "msgBoxBorderTopR", "msgBoxBorderBottomL", "msgBoxBorderBottomR"})
            writeImage(corner, FRAME, FRAME, COLOUR_MAROON);
        writeImage("msgBoxBG", TILE, TILE, FILL);
        writeImage("guiBalloonBT", 30, 20, COLOUR_GREEN);
        writeImage("guiBalloonBTOver", 30, 20, COLOUR_YELLOW);
        writeImage("msgBoxFeather", 12, 14, COLOUR_RED);
        writeImage("guiBeginningArrow", 24, 24, COLOUR_BLUE);
        writeImage("freezeItem", 20, 20, COLOUR_CYAN);
        writeImage("checkPointMileStone", 20, 30, COLOUR_CYAN);
        // A trailing count gives the image that many frames, which the icon test needs when it
        // checks that frames 1 and 2 are chosen.
        writeImage("defaultPadStarSmall", 16, 16, COLOUR_YELLOW, 2);
        writeImage("mapTileWordX2", 18, 18, COLOUR_YELLOW, 3);
        writeImage("mapTileWordX3", 18, 18, COLOUR_RED);
        writeImage("How2PlayHammerAniGuru", 30, 30, COLOUR_RED, 3);
        writeImage("splashBtSurvival01", 60, 20, COLOUR_GREEN);
        // The unlock test samples these three colours out of the balloon's surface.
        writeImage("iconHammerStill", 8, 8, DRAWN_ICON_COLOUR, 2);
        writeImage("buttonPot3MapStill", 8, 8, POT_COLOUR);
        writeImage("guiMapUnLocked", 6, 6, MARK_COLOUR);
        WriteSpacedFont(files.dir(), "txtMessageBox");
        files.dir().write("res/const/tips.kzc", TIPS);
        // Pet 3 is named Bloop, the name the pet-info balloon prints.
        files.dir().write("res/const/petData.kzc", "3.PetName=Bloop;\n");

        // Creating the profile makes it current, which profile() dereferences without a check.
        ASSERT_TRUE(profiles.createProfile("Pello"));
        state.profileMgr = &profiles;
        g_state = &state;
        hero.setSize(HERO_W, HERO_H);
        // attach takes ownership into the window system and returns a raw pointer that stays valid
        // until the base teardown.
        balloon = attach(std::make_unique<WMessageBoxWin>());
        balloon->setHeroSource([this] { return &hero; });
    }
    void TearDown() override
    {
        // The base teardown runs while g_state still points at this fixture's state; it is cleared
        // afterwards so no later test sees a pointer into a destroyed fixture.
        ControlTest::TearDown();
        g_state = nullptr;
    }

    SPlayerProfile& profile() { return *profiles.getCurrentProfile(); }
    // The saved profile, read back by a manager of its own.
    std::unique_ptr<SProfileMgr> saved()
    {
        // Comparing its flags with profile()'s tells changes made only in memory apart from those
        // written to disk.
        auto reader = std::make_unique<SProfileMgr>();
        EXPECT_TRUE(reader->loadProfile("Pello"));
        return reader;
    }
    // alpha() reads the back layer, which the fades drive between 0 and 255.
    bool up() const { return balloon->isVisibleInTree(); }
    int32_t alpha() { return balloon->getBackLayer()->getAlpha(); }
    void run(float seconds, float dt = 0.01f)
    {
        // Stops half a step early so float drift in t never adds a frame: run(0.05f) at dt 0.01
        // gives exactly 5 frames even if t lands just below 0.05 after the fifth.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            frame(dt);
    }
    void clickButton()
    {
        const WButtonWin* button = balloon->getButton();
        // Five pixels in from the button's corner, inside any button of the sizes used here.
        click(button->getX() + 5, button->getY() + 5);
    }
    // Twelve pixels in, past the FRAME-wide border, onto the text area rather than the button.
    void clickBody() { click(balloon->getX() + 12, balloon->getY() + 12); }

    // The characters of a text line of the balloon that are not blanks, as
    // '#', blanks as ' ', up to the last inked one.
    std::string inkOfLine(int32_t line)
    {
        KZSurface* surface = balloon->getPicture()->getSurface();
        std::string out;
        // The middle row of text line line, counted down from the top border.
        const int32_t y = FRAME + line * LINE_HEIGHT + LINE_HEIGHT / 2;
        for (int32_t x = FRAME; x + GLYPH_WIDTH <= surface->width - FRAME; x += GLYPH_WIDTH)
            out += (SurfacePixel(*surface, x + 1, y) >> 8) == INK ? '#' : ' ';
        // An all-blank line reads as an empty string: find_last_not_of gives npos, and npos + 1
        // wraps to 0.
        return out.substr(0, out.find_last_not_of(' ') + 1);
    }
    uint32_t pictureRgb(int32_t x, int32_t y) { return SurfacePixel(*balloon->getPicture()->getSurface(), x, y) >> 8; }

    TestPlatform platform;
    SProfileMgr profiles;
    SGlobalState state{SGlobalState::Empty{}};
    KZSprite hero;
    WMessageBoxWin* balloon = nullptr;
};

TEST_F(WMessageBoxWinTest, StartsHiddenSoNobodyWaitsOnAnEmptyBalloon)
{
    EXPECT_FALSE(up());
    // Nothing is on the modal stack until a show call, so other windows are not held by a balloon
    // with no text.
    EXPECT_EQ(ws().modalDepth(), 0u);
    frame(0.5f);
    EXPECT_FALSE(up());
}

TEST_F(WMessageBoxWinTest, TimedBalloonFadesInStaysPerLineAndFadesOut)
{
    // fadedIn lies a little past the fade so the partial and full checks straddle its end: with
    // 0.3 s, 0.27 s is still partial and 0.33 s is full; a fade of 0 behaves as 1 s.
    const struct {
        const char* name;
        float fade;
        // Seconds by which the fade-in is done.
        float fadedIn;
    } cases[] = {{"0.3 s fade", 0.3f, 0.33f}, {"a fade of 0 lasts a second", 0.0f, 1.02f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        balloon->showText(200, 200, "one\ntwo\nthree", c.fade, c.fade, MSGBOX_MODE_TIMED, 10, 3, 0);
        ASSERT_TRUE(up());
        EXPECT_EQ(ws().getTopModal(), balloon);
        EXPECT_EQ(alpha(), 0);
        // Three lines at 1.5 s each; the long-speech test checks the same rate.
        EXPECT_FLOAT_EQ(balloon->getDisplayTimer(), 4.5f);

        run(c.fadedIn - 0.06f);
        EXPECT_GT(alpha(), 0);
        EXPECT_LT(alpha(), 255) << "still fading in";
        run(0.06f);
        EXPECT_EQ(alpha(), 255);
        // Three lines stay 4.5 s from the show, the fade-in included.
        run(4.45f - c.fadedIn);
        EXPECT_TRUE(up());
        EXPECT_EQ(alpha(), 255);
        // At 4.55 s the 4.5 s stay has ended and the fade-out has begun but not finished.
        run(0.1f);
        EXPECT_LT(alpha(), 255) << "fading out";
        EXPECT_TRUE(up());
        // Another fade length plus a margin lets the fade-out finish and the balloon leave the
        // modal stack.
        run(c.fadedIn + 0.05f);
        EXPECT_FALSE(up());
        EXPECT_EQ(ws().modalDepth(), 0u);
    }
}

TEST_F(WMessageBoxWinTest, ThePlayerClosesTimedBalloonsAnywhereAndWaitingOnesByTheButtonOrEnter)
{
    enum Action { CLICK_BODY, CLICK_BUTTON, ENTER };
    const struct {
        const char* name;
        bool waiting;
        Action action;
        bool closed;
    } cases[] = {
        {"timed, release on the text", false, CLICK_BODY, true},
        {"timed, Enter", false, ENTER, true},
        {"waiting, release on the text", true, CLICK_BODY, false},
        {"waiting, the button", true, CLICK_BUTTON, true},
        {"waiting, Enter", true, ENTER, true},
    };
    // Each case marks a different story flag, so a save made in an earlier case cannot make a
    // later one pass.
    int32_t story = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.waiting)
            balloon->showPetInfo(300, 300, 3);
        else
            balloon->showText(300, 300, "Pello:\n Nice job!", 0.3f, 0.3f, MSGBOX_MODE_TIMED, 10, 3, 1);
        run(0.05f);
        // A flag changed in memory only: closing a waiting balloon saves it.
        profile().setStorySeen(story, 1);

        if (c.action == CLICK_BODY)
            clickBody();
        else if (c.action == CLICK_BUTTON)
            clickButton();
        else
            keyDown(MACKEY_ENTER);
        EXPECT_EQ(up(), !c.closed);
        // Only a waiting balloon closed by the player writes the profile; timed ones close without
        // saving.
        EXPECT_EQ(saved()->getCurrentProfile()->isStorySeen(story), c.waiting && c.closed ? 1 : 0);
        // A waiting balloon clicked on its text is still up; hiding it empties the modal stack
        // before the next case.
        if (up())
            balloon->hide();
        EXPECT_EQ(ws().modalDepth(), 0u);
        ++story;
    }
}

TEST_F(WMessageBoxWinTest, BalloonsFollowOneAnotherEachFromAFreshStart)
{
    // A tip with its icon and button, then two lines of dialogue, each shown
    // once the one before has closed, as the game's states wait for them.
    ASSERT_TRUE(balloon->showHowToPlay(0, 0, 7));
    ASSERT_NE(balloon->getIcon(), nullptr);
    EXPECT_EQ(ws().modalDepth(), 1u);
    keyDown(MACKEY_ENTER);
    ASSERT_FALSE(up());

    const char* const lines[] = {"Pello:\n Look, a chest!", "Frog:\n Ribbit.\n Thank you!"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        balloon->showText(300, 300, line, 0.3f, 0.3f, MSGBOX_MODE_TIMED, 10, 3, 1);
        EXPECT_EQ(ws().modalDepth(), 1u) << "one entry per balloon";
        EXPECT_EQ(balloon->getIcon(), nullptr);
        EXPECT_FALSE(balloon->getButton()->isShown());
        EXPECT_FALSE(balloon->getArrow()->isShown());
        EXPECT_TRUE(balloon->getFeather()->isVisible());
        // The window takes the picture's size, rebuilt for each text.
        EXPECT_EQ(balloon->getWidth(), balloon->getPicture()->getWidth());
        EXPECT_EQ(balloon->getHeight(), balloon->getPicture()->getHeight());
        int32_t frames = 0;
        // At most 1000 frames of 0.02 s, 20 s in all, so a balloon that never closes fails instead
        // of hanging.
        while (up() && frames < 1000) {
            frame(0.02f);
            ++frames;
        }
        EXPECT_FALSE(up());
        EXPECT_EQ(ws().modalDepth(), 0u);
    }
    // The killed icon is gone from the picture with the next update.
    EXPECT_EQ(balloon->getPicture()->getChildCount(), 0u);
}

TEST_F(WMessageBoxWinTest, AnchoredBalloonSitsBesideTheHeroInsideTheMap)
{
    // Twenty lines, too tall to fit above or below the hero inside the map, for the bottom clamp
    // case.
    const std::string tall = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20";
    const struct {
        const char* name;
        const std::string text;
        int32_t heroX, heroY;
        // Expected corner from the balloon's size.
        int32_t (*x)(int32_t w);
        int32_t (*y)(int32_t h);
    } cases[] = {
        {"room above: centred over the hero", "Hello!", 300, 300, [](int32_t w) { return 300 + HERO_W / 2 - w / 2; },
         [](int32_t h) { return 300 - h; }},
        {"near the top: below the hero", "Hello!", 300, 100, [](int32_t w) { return 300 + HERO_W / 2 - w / 2; },
         [](int32_t) { return 100 + HERO_H + 10; }},
        {"at the left edge", "Hello!", MAP_LEFT, 300, [](int32_t) { return MAP_LEFT; },
         [](int32_t h) { return 300 - h; }},
        {"at the right edge", "Hello!", 590, 300, [](int32_t w) { return MAP_RIGHT - w; },
         [](int32_t h) { return 300 - h; }},
        {"too tall for either side: kept above the bottom", tall, 300, 250,
         [](int32_t w) { return 300 + HERO_W / 2 - w / 2; }, [](int32_t h) { return MAP_BOTTOM - h; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A final argument of 1 anchors the balloon to the hero at heroX, heroY; the unanchored
        // show below passes 0.
        balloon->showText(c.heroX, c.heroY, c.text, 0.3f, 0.3f, MSGBOX_MODE_TIMED, 10, 3, 1);
        const PMessageSprite* picture = balloon->getPicture();
        // Worked cases: a hero at (300, 300) puts a balloon of width w at x 320 - w / 2, and one
        // of height h at y 300 - h. A hero at y 100 sends it below, to 100 + 50 + 10 = 160. At x
        // 590 the centred box would pass 608, so the balloon ends at MAP_RIGHT.
        EXPECT_EQ(balloon->getX(), c.x(picture->getWidth()));
        EXPECT_EQ(balloon->getY(), c.y(picture->getHeight()));
        EXPECT_EQ(picture->getX(), balloon->getX());
        EXPECT_EQ(picture->getY(), balloon->getY());
        EXPECT_GE(balloon->getY(), MAP_TOP);
        const KZAnimSprite* feather = balloon->getFeather();
        // The feather sits 7 left of the picture's corner point, with its bottom 8 pixels below
        // that point.
        EXPECT_EQ(feather->getX(), balloon->getX() + picture->getCornerX() - 7);
        EXPECT_EQ(feather->getY(), balloon->getY() + picture->getCornerY() - feather->getHeight() + 8);
        balloon->hide();
    }
    // Unanchored: the corner where it was asked.
    balloon->showText(150, 95, "Hello!", 0.3f, 0.3f, MSGBOX_MODE_TIMED, 10, 3, 0);
    EXPECT_EQ(balloon->getX(), 150);
    EXPECT_EQ(balloon->getY(), 95);
}

TEST_F(WMessageBoxWinTest, FoundItemsStayPointNineSecondsAKind)
{
    // Three kinds of item, one from each array, whatever their counts.
    SFoundItems items;
    items.effect[1] = 2;
    items.usable[3] = 1;
    items.offLand[10] = 5;
    balloon->showItemFound(300, 300, items, 0.3f, 0.3f);
    EXPECT_TRUE(up());
    EXPECT_EQ(balloon->getMode(), MSGBOX_MODE_TIMED);
    // Three kinds give 2.7 s. The 0.3 s fades do not add to it: the balloon is still at full alpha
    // at 2.65 s and gone by 3.15 s.
    EXPECT_FLOAT_EQ(balloon->getDisplayTimer(), 2.7f);
    EXPECT_EQ(balloon->getY(), 300 - balloon->getHeight()) << "beside the hero";
    run(2.65f);
    EXPECT_EQ(alpha(), 255);
    run(0.5f);
    EXPECT_FALSE(up());
}

// Each item line reads on from "You found" as the player says it: the
// count without a leading zero, the name in the count's number.
TEST_F(WMessageBoxWinTest, FoundItemsReadAsCountsOfTheirNames)
{
    SFoundItems items;
    items.effect[0] = 2;
    items.effect[2] = 1;
    items.usable[2] = 12;
    balloon->showItemFound(300, 300, items, 0.3f, 0.3f);
    // Without icons the lines start at the text area's edge, double-spaced
    // under the header and 5 pixels down.
    auto itemLine = [this](int32_t i) {
        KZSurface* surface = balloon->getPicture()->getSurface();
        std::string out;
        // Item 0 sits at FRAME + 2 * LINE_HEIGHT + 5, two line heights under the header; each
        // further item is two line heights lower.
        const int32_t y = FRAME + 2 * LINE_HEIGHT * (i + 1) + 5 + LINE_HEIGHT / 2;
        for (int32_t x = FRAME; x + GLYPH_WIDTH <= surface->width - FRAME; x += GLYPH_WIDTH)
            out += (SurfacePixel(*surface, x + 1, y) >> 8) == INK ? '#' : ' ';
        return out.substr(0, out.find_last_not_of(' ') + 1);
    };
    // The leading blank comes before the count; 12 keeps two digits, and 2 and 1 have no zero in
    // front.
    EXPECT_EQ(itemLine(0), " # ####### ######") << "2 Stamina Pluses";
    EXPECT_EQ(itemLine(1), " # ##### ###") << "1 Magic Orb";
    EXPECT_EQ(itemLine(2), " ## ##### #######") << "12 Magic Hammers";
}

TEST_F(WMessageBoxWinTest, PetInfoWaitsForItsButtonInTheBottomRightCorner)
{
    balloon->showPetInfo(300, 300, 3);
    EXPECT_EQ(balloon->getMode(), MSGBOX_MODE_WAIT);
    // Above the hero, counted from 30 pixels higher.
    EXPECT_EQ(balloon->getY(), 270 - balloon->getHeight());
    WButtonWin* button = balloon->getButton();
    ASSERT_TRUE(button->isVisibleInTree());
    // The button is inset 25 from the balloon's right edge and 11 from its bottom edge.
    EXPECT_EQ(button->getX(), balloon->getX() + balloon->getWidth() - button->getWidth() - 25);
    EXPECT_EQ(button->getY(), balloon->getY() + balloon->getHeight() - button->getHeight() - 11);
    EXPECT_EQ(button->getBackLayer()->getAlpha(), 0) << "the button fades in with the balloon";
    // "     Bloop information is now available" wraps at 230 pixels.
    EXPECT_EQ(inkOfLine(0), "     ##### ########### ## ###");
    // The 29 characters of the first line take 174 pixels at 6 each; adding the blank and
    // "available" would make 234, past the 230 wrap.
    EXPECT_EQ(inkOfLine(1), "######### ## ### #### ### ## ###");

    // Ten seconds, far past any timed stay, also lets the button finish fading in.
    run(10.0f);
    EXPECT_TRUE(up()) << "no time limit";
    EXPECT_EQ(button->getBackLayer()->getAlpha(), 255);
}

TEST_F(WMessageBoxWinTest, ATipShowsOnceAndNeverAgainForTheProfile)
{
    ASSERT_TRUE(balloon->showHowToPlay(0, 0, 7));
    EXPECT_TRUE(up());
    EXPECT_EQ(balloon->getMode(), MSGBOX_MODE_WAIT);
    // Read from the moment it shows, saved before the player closes it.
    EXPECT_EQ(profile().isItemTipRead(7), 1);
    // The flag is already on disk, so quitting with the balloon open still counts the tip as read.
    EXPECT_EQ(saved()->getCurrentProfile()->isItemTipRead(7), 1);
    clickButton();
    EXPECT_FALSE(up());

    // Again, by either road: nothing shows and nothing is left to wait for.
    const int32_t x = balloon->getX();
    EXPECT_FALSE(balloon->showHowToPlay(0, 0, 7));
    EXPECT_FALSE(up());
    EXPECT_EQ(ws().modalDepth(), 0u);
    EXPECT_FALSE(balloon->showTipAtCell(3, 4, 7));
    EXPECT_FALSE(up());
    EXPECT_FALSE(balloon->getArrow()->isShown());
    EXPECT_EQ(balloon->getX(), x);

    // The same player on another day.
    SProfileMgr later;
    // Pointing state at a manager freshly loaded from disk shows that the refusal comes from the
    // saved flag, not from memory.
    ASSERT_TRUE(later.loadProfile("Pello"));
    state.profileMgr = &later;
    EXPECT_FALSE(balloon->showHowToPlay(0, 0, 7));
    EXPECT_FALSE(up());
    // Restored so the rest of the test and TearDown work on the manager SetUp made.
    state.profileMgr = &profiles;
}

TEST_F(WMessageBoxWinTest, TipsSwitchedOffStillAnnounceWhatIsUnlocked)
{
    // The switch belongs to the game's choice of tips; an unlock tip it
    // raises anyway shows and is recorded, and the switch stays off.
    profile().setReadItemTip(0);
    // The switch is saved first, so the later read-back shows that the balloon left it at 0.
    ASSERT_TRUE(profiles.saveUnlocks());
    ASSERT_TRUE(balloon->showHowToPlay(0, 0, 26));
    EXPECT_TRUE(up());
    keyDown(MACKEY_ENTER);
    const std::unique_ptr<SProfileMgr> reader = saved();
    EXPECT_EQ(reader->getCurrentProfile()->isItemTipRead(26), 1);
    EXPECT_EQ(reader->getCurrentProfile()->getReadItemTip(), 0);
}

TEST_F(WMessageBoxWinTest, TipTextHasAnEmptyIconLineAndBreaksAtCarets)
{
    ASSERT_TRUE(balloon->showHowToPlay(0, 0, 1));
    // The first text row is left blank for an icon even though tip 1 has none.
    EXPECT_EQ(inkOfLine(0), "");
    // The caret starts a new line, and tip lines are indented five blanks: "first" and "second"
    // read as runs of 5 and 6.
    EXPECT_EQ(inkOfLine(1), "     #####");
    EXPECT_EQ(inkOfLine(2), "     ######");
    EXPECT_EQ(balloon->getIcon(), nullptr) << "tip 1 has no icon";
    // 25 columns of TILE is 400 pixels, the minimum width for a tip balloon.
    EXPECT_GE(balloon->getWidth(), 25 * TILE) << "at least 25 columns";
    keyDown(MACKEY_ENTER);

    EXPECT_EQ(balloon->getTipText(1), "first^second");
    // A tip absent from the file reads as five dots, which this font inks like any other glyph.
    EXPECT_EQ(balloon->getTipText(3), ".....");
    ASSERT_TRUE(balloon->showHowToPlay(0, 0, 3));
    EXPECT_EQ(inkOfLine(1), "     #####") << "a tip missing from the file";
}

// A speech line longer than a tip's wrap width (290 pixels: 48 characters
// of the test font) wraps into a balloon that stays inside the map; its
// lines keep the speaker's indent, and short lines stay as they are.
TEST_F(WMessageBoxWinTest, LongSpeechWrapsIntoABalloonInsideTheMap)
{
    // 16 copies of "words " plus "end." make 100 characters after the indent, more than two
    // 48-character lines can hold.
    std::string speech;
    for (int32_t word = 0; word < 16; ++word)
        speech += "words ";
    speech += "end.";
    balloon->showText(300, 300, "Pello:\n " + speech, 0.3f, 0.3f, MSGBOX_MODE_TIMED, 10, 3, 1);
    ASSERT_TRUE(up());
    EXPECT_GE(balloon->getX(), MAP_LEFT);
    EXPECT_LE(balloon->getX() + balloon->getWidth(), MAP_RIGHT);
    EXPECT_LE(balloon->getWidth(), MAP_RIGHT - MAP_LEFT);
    EXPECT_EQ(inkOfLine(0), "######");
    for (int32_t line = 1; line <= 2; ++line) {
        SCOPED_TRACE(line);
        const std::string ink = inkOfLine(line);
        EXPECT_EQ(ink.substr(0, 2), " #") << "the indent stays";
        EXPECT_LE(ink.size(), 48u);
    }
    EXPECT_NE(inkOfLine(2), "") << "16 words and more need three lines";
    EXPECT_FLOAT_EQ(balloon->getDisplayTimer(), 4 * 1.5f) << "each line counts";
    clickBody();

    balloon->showText(300, 300, "Pello:\n Nice job!", 0.3f, 0.3f, MSGBOX_MODE_TIMED, 10, 3, 1);
    // A short line is not rewrapped: " Nice job!" keeps its indent and its two words.
    EXPECT_EQ(inkOfLine(1), " #### ####");
    // Two lines: the speaker's name and the speech.
    EXPECT_FLOAT_EQ(balloon->getDisplayTimer(), 2 * 1.5f);
}

TEST_F(WMessageBoxWinTest, TopicIconsSitCentredOnTheFirstLine)
{
    // lift is extra height above the first line; in these cases only the checkpoint icon has it.
    const struct {
        int32_t tip;
        const char* anim;
        int32_t frame;
        bool playing;
        int32_t lift;
    } cases[] = {
        {7, "freezeItem", 0, false, 0},
        // Each field tip shows its own field: 2X letter, 3X letter, 2X word.
        {8, "mapTileWordX2", 0, false, 0},
        {9, "mapTileWordX2", 1, false, 0},
        {10, "mapTileWordX2", 2, false, 0},
        {11, "mapTileWordX3", 0, false, 0},
        {14, "checkPointMileStone", 0, false, 5},
        {48, "defaultPadStarSmall", 1, false, 0},
        {49, "How2PlayHammerAniGuru", 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        ASSERT_TRUE(balloon->showHowToPlay(0, 0, c.tip));
        const KZAnimSprite* icon = balloon->getIcon();
        ASSERT_NE(icon, nullptr);
        // Looking the data up takes a reference, released right after so the check leaves the
        // manager's count as it was.
        KZAnimData* expected = KZAnimDataMgr::getInstance()->getByName(c.anim);
        EXPECT_EQ(icon->getAnimData(), expected);
        KZAnimDataMgr::getInstance()->release(c.anim);
        EXPECT_EQ(icon->getFrame(), c.frame);
        EXPECT_EQ(icon->isPlaying(), c.playing);
        const PMessageSprite* picture = balloon->getPicture();
        // Centred on the picture: picture x plus half its width minus half the icon's.
        EXPECT_EQ(icon->getX(), picture->getX() + picture->getWidth() / 2 - icon->getWidth() / 2);
        // Raised 4 into the balloon's top margin, clear of the text.
        EXPECT_EQ(icon->getY(), picture->getLineY(0) - c.lift - 4);
        keyDown(MACKEY_ENTER);
    }
}

TEST_F(WMessageBoxWinTest, UnlockTipsDrawTheirPictureWithTheMarkAndAnnounceThemselves)
{
    // Sound through a test device, read back from the mix.
    auto device = std::make_shared<TestAudioDevice>();
    AudioDevice::setFactory([device] { return device; });
    KZSoundSystem::init(nullptr, 2, 44100, 16);
    files.dir().write("res/sfx/unlockSound.ksn", "");
    files.dir().write("res/sfx/unlockSound.ogg", EncodeOgg(MakeTone(44100, 1, 4410, 441, 10000), 1, 44100));
    // Dropping the manager makes getInstance build a new one after the sound system is set up and
    // the sound files exist.
    KZSoundMgr::destroyInstance();
    // Renders 8820 frames, 0.2 s at 44100 Hz, matching the 0.2 s manager update, and reports
    // whether the mix had sound in it.
    auto heard = [&device] {
        StereoSignal out;
        out.samples = device->render(8820);
        KZSoundSystem::update();
        KZSoundMgr::getInstance()->update(0.2f);
        return out.endSound() > out.firstSound();
    };
    auto listener = std::make_unique<UserEventWindow>();
    UserEventWindow* menu = listener.get();
    ws().addChild(std::move(listener));

    const struct {
        int32_t tip;
        uint32_t picture;
        int32_t x, y;
        bool sound;
        bool event;
    } cases[] = {
        {26, DRAWN_ICON_COLOUR, 139, 27, false, false},
        {31, POT_COLOUR, 140, 17, true, false},
        {42, 0, 0, 0, true, true},
    };
    // Tips 26 and 31 draw a picture into the balloon at the given corner, with the unlock mark at
    // (153, 32). Tip 42 uses an icon sprite instead and posts user event -2 to the windows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        menu->events.clear();
        ASSERT_TRUE(balloon->showHowToPlay(0, 0, c.tip));
        // Delivers posted events so the listener has them before the check.
        ws().processMessages();
        if (c.picture) {
            // One pixel in from the drawn picture's corner.
            EXPECT_EQ(pictureRgb(c.x + 1, c.y + 1), c.picture);
            EXPECT_EQ(pictureRgb(153, 32), MARK_COLOUR);
            EXPECT_EQ(balloon->getIcon(), nullptr);
        } else {
            EXPECT_NE(balloon->getIcon(), nullptr);
            EXPECT_NE(pictureRgb(153, 32), MARK_COLOUR);
        }
        EXPECT_EQ(heard(), c.sound);
        EXPECT_EQ(menu->events, c.event ? std::vector<int32_t>{-2} : std::vector<int32_t>{});
        keyDown(MACKEY_ENTER);
    }
    // The pictures were only borrowed.
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("guiMapUnLocked"));
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("buttonPot3MapStill"));

    // Torn down in reverse order of setup, and the factory is reset so later tests do not get this
    // device.
    KZSoundMgr::destroyInstance();
    KZSoundSystem::shutdown();
    AudioDevice::setFactory(nullptr);
}

TEST_F(WMessageBoxWinTest, TipAtACellPointsAtItFromAboveRight)
{
    const int32_t cellX = 4, cellY = 9;
    // Cell (4, 9) has its corner at (244, 286) and, with 26 x 22 cells, its centre at (257, 297).
    const int32_t px = MAP_LEFT + cellX * 26, py = MAP_TOP + cellY * 22;
    ASSERT_TRUE(balloon->showTipAtCell(cellX, cellY, 40));
    // The balloon's left edge is 28 right of the cell's centre, at x 285, and its bottom is 29
    // above it, at y 268.
    EXPECT_EQ(balloon->getX(), px + 13 + 28);
    EXPECT_EQ(balloon->getY() + balloon->getHeight(), py + 11 - 29);
    const KZAnimSprite* arrow = balloon->getArrow();
    EXPECT_TRUE(arrow->isVisible());
    // The arrow is placed 2 left of the centre and 61 above it, at (255, 236).
    EXPECT_EQ(arrow->getX(), px + 13 - 2);
    EXPECT_EQ(arrow->getY(), py + 11 - 61);
    // The narrow balloon and its parts moved with it.
    EXPECT_LT(balloon->getWidth(), 25 * TILE);
    EXPECT_EQ(balloon->getPicture()->getX(), balloon->getX());
    const WButtonWin* button = balloon->getButton();
    EXPECT_EQ(button->getX(), balloon->getX() + balloon->getWidth() - button->getWidth() - 25);
    EXPECT_EQ(button->getIcon()->getX(), button->getX());
    // Independent of the hero.
    hero.setSize(200, 200);
    balloon->hide();
    // Clearing the read flag lets the same tip show again.
    profile().setItemTipRead(40, 0);
    ASSERT_TRUE(balloon->showTipAtCell(cellX, cellY, 40));
    // The same x with a 200-pixel hero, so the hero's size plays no part.
    EXPECT_EQ(balloon->getX(), px + 13 + 28);
}

TEST_F(WMessageBoxWinTest, TipAtACellNearTheRightEdgeStaysOverTheMap)
{
    const int32_t cellX = 15, cellY = 9;
    const int32_t px = MAP_LEFT + cellX * 26, py = MAP_TOP + cellY * 22;
    // Cell 15's centre is at x 543; a balloon starting 28 right of it at 571 would pass the map's
    // right edge at 608, so it is shifted left to end there.
    ASSERT_TRUE(balloon->showTipAtCell(cellX, cellY, 40));
    const int32_t mapRight = MAP_LEFT + 18 * 26;
    EXPECT_EQ(balloon->getX() + balloon->getWidth(), mapRight);
    EXPECT_EQ(balloon->getY() + balloon->getHeight(), py + 11 - 29);
    const WButtonWin* button = balloon->getButton();
    EXPECT_EQ(button->getX(), balloon->getX() + balloon->getWidth() - button->getWidth() - 25);
    // Still pointing at the cell.
    EXPECT_EQ(balloon->getArrow()->getX(), px + 13 - 2);
    EXPECT_EQ(balloon->getArrow()->getY(), py + 11 - 61);
}

} // namespace
