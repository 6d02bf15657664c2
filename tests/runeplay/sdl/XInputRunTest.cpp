// Plays the real program in a window on a virtual X display with real X
// input (XTest): the pointer and the keyboard of the display, as a player's.
// The test knows where the game is from the window's pixels, compared with
// the game's own full-screen backgrounds, and from the files it saves.

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/FilePreferencesStore.h"
#include "platform/backend/ImageImporter.h"
#include "platform/backend/PngEncode.h"
#include "tests/runeplay/sdl/XServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each step may take this long on a slow machine or a sanitizer build.
constexpr int STEP_SECONDS = 60;

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    // 0xAARRGGBB, top row first.
    std::vector<uint32_t> pixels;

    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture ReadPicture(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Picture out;
    if (auto importer = ImageImporter::find(bytes.data(), bytes.size())) {
        out.width = importer->width();
        out.height = importer->height();
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        if (!importer->draw(DrawingPort{out.pixels.data(), out.width, out.height, out.width * 4}))
            out = Picture{};
    }
    return out;
}

// The screen passes 16-bit colour: a component may lose up to 7.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 10)
            return false;
    return true;
}

struct Area {
    int32_t x, y, width, height;
};

// What the window shows, 0xRRGGBB.
struct Shot {
    Picture picture;

    // The share of the picture's opaque pixels (in the area, if given) that
    // the window shows where the picture stands at (left, top).
    double showing(const Picture& p, int32_t left, int32_t top, Area area = {0, 0, 1 << 16, 1 << 16}) const
    {
        int opaque = 0, same = 0;
        for (int32_t y = std::max(0, area.y); y < std::min(p.height, area.y + area.height); y += 3)
            for (int32_t x = std::max(0, area.x); x < std::min(p.width, area.x + area.width); x += 3) {
                const int32_t sx = left + x, sy = top + y;
                if ((p.at(x, y) >> 24) != 255 || sx < 0 || sy < 0 || sx >= picture.width || sy >= picture.height)
                    continue;
                ++opaque;
                same += Near(picture.at(sx, sy), p.at(x, y));
            }
        return opaque ? static_cast<double>(same) / opaque : 0.0;
    }

    // The share of the area's pixels that differ from the other shot.
    double differing(const Shot& other, Area area) const
    {
        int count = 0, differ = 0;
        for (int32_t y = area.y; y < area.y + area.height; ++y)
            for (int32_t x = area.x; x < area.x + area.width; ++x) {
                ++count;
                differ += !Near(picture.at(x, y), other.picture.at(x, y));
            }
        return count ? static_cast<double>(differ) / count : 0.0;
    }
};

class XInputRunTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data = temp.path() / "data";
        if (!CopyBuiltGameData(data))
            GTEST_SKIP() << "the game's pictures are not built (the data target)";
        if (!x.ok())
            GTEST_SKIP() << "no Xvfb to show a real window on";
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(x.display(), &event, &error, &major, &minor))
            GTEST_SKIP() << "the X server has no XTest extension";
        prefs = temp.path() / "prefs";
        output = temp.path() / "out.txt";
    }

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    Picture background(const char* folder, const char* name)
    {
        Picture p = ReadPicture(data / "res/common" / folder / (std::string(name) + ".png"));
        EXPECT_GT(p.width, 0) << name;
        return p;
    }

    // Starts the game in a window and waits for it.
    void start()
    {
        pid = SpawnChild({RUNEPLAY_EXE, "--data", data.string(), "--windowed"},
                         {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + x.name(),
                          "RUNEPLAY_PREFS_DIR=" + prefs.string()},
                         {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "DISPLAY=", "RUNEPLAY_"}, output);
        ASSERT_GT(pid, 0);
        window = x.findWindow(pid, "Pello and the Rune Stones");
        ASSERT_NE(window, 0u) << ReadText(output);
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(x.display(), window, &attributes));
        ASSERT_EQ(attributes.width, 640);
        ASSERT_EQ(attributes.height, 480);
        // Keys go to the window with the focus: the game's, as after a
        // click on it.
        const auto end = Clock::now() + std::chrono::seconds(STEP_SECONDS);
        while (!hasFocus() && Clock::now() < end) {
            x.activate(window);
            if (!x.hasWindowManager())
                XSetInputFocus(x.display(), window, RevertToParent, CurrentTime);
            usleep(100'000);
        }
        ASSERT_TRUE(hasFocus());
    }

    bool hasFocus()
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(x.display(), &focus, &revert);
        return focus == window;
    }

    // The exit code once the game has ended, waiting up to the step's time;
    // -1 after a crash or when it is still running.
    int exitCode(int seconds)
    {
        int status = 0;
        for (const auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end; usleep(20'000)) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (done < 0)
                return -1;
        }
        return -1;
    }

    Shot shoot()
    {
        Shot shot;
        XImage* image = XGetImage(x.display(), window, 0, 0, 640, 480, AllPlanes, ZPixmap);
        if (!image)
            return shot;
        shot.picture.width = 640;
        shot.picture.height = 480;
        shot.picture.pixels.resize(640 * 480);
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x)
                shot.picture.pixels[static_cast<size_t>(y) * 640 + x] = XGetPixel(image, x, y) & 0xFFFFFF;
        XDestroyImage(image);
        return shot;
    }

    // Polls the window until the test holds; false when the game ended or
    // the time ran out.
    bool poll(const std::function<bool(const Shot&)>& test, int seconds)
    {
        for (const auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end; usleep(100'000)) {
            if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) != 0) {
                pid = -1;
                return false;
            }
            if (test(shoot()))
                return true;
        }
        return false;
    }

    // As poll, naming what did not come among the failures.
    bool waitFor(const std::string& what, const std::function<bool(const Shot&)>& test)
    {
        if (poll(test, STEP_SECONDS))
            return true;
        if (pid <= 0)
            ADD_FAILURE() << "the game ended waiting for " << what << "\n" << ReadText(output);
        else
            ADD_FAILURE() << what << " did not come in " << STEP_SECONDS << " s; " << keepShot();
        return false;
    }

    // Writes what the window shows where it outlives the test; says where.
    std::string keepShot()
    {
        const Shot shot = shoot();
        std::vector<uint32_t> words;
        for (const uint32_t rgb : shot.picture.pixels)
            words.push_back((rgb << 8) | 0xFF);
        std::vector<uint8_t> png;
        if (words.empty() || !EncodePng(words.data(), 640, 480, png))
            return "the window could not be read";
        const fs::path kept = fs::temp_directory_path() / "runeplay-xinput.png";
        std::ofstream(kept, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return "the window showed " + kept.string();
    }

    // A pause between the parts of one gesture, so that each comes in a
    // frame of its own.
    static void pace() { usleep(80'000); }

    void moveTo(int32_t wx, int32_t wy)
    {
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(x.display(), window, DefaultRootWindow(x.display()), wx, wy, &rx, &ry, &child);
        XTestFakeMotionEvent(x.display(), -1, rx, ry, CurrentTime);
        XFlush(x.display());
        pace();
    }

    void button(bool down)
    {
        XTestFakeButtonEvent(x.display(), 1, down, CurrentTime);
        XFlush(x.display());
        pace();
    }

    void click(int32_t wx, int32_t wy)
    {
        moveTo(wx, wy);
        button(true);
        button(false);
    }

    void key(KeySym symbol, bool shifted = false)
    {
        Display* d = x.display();
        const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
        if (shifted)
            XTestFakeKeyEvent(d, shift, True, CurrentTime);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, symbol), True, CurrentTime);
        XFlush(d);
        pace();
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, symbol), False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(d, shift, False, CurrentTime);
        XFlush(d);
        pace();
    }

    void type(const std::string& text)
    {
        for (const char c : text) {
            const bool upper = c >= 'A' && c <= 'Z';
            key(XStringToKeysym(std::string(1, upper ? static_cast<char>(c - 'A' + 'a') : c).c_str()), upper);
        }
    }

    std::string savedProfiles() { return FilePreferencesStore(prefs).read("/save/profileMgr.kzs:").value_or(""); }

    XServer x;
    TempDir temp;
    fs::path data;
    fs::path prefs;
    fs::path output;
    pid_t pid = -1;
    Window window = 0;
};

TEST_F(XInputRunTest, APlayerReachesTheFirstMapAndBackWithTheMouseAndKeys)
{
    const Picture menuBG = background("screens/menu", "splashBG");
    const Picture adventure = background("screens/menu", "splashBtAdventure01");
    const Picture storyBG = background("gui/story", "storyBG");
    const Picture storyCover = background("gui/story", "storyCover");
    const Picture mapBG = background("screens/map", "adventureMapBG");
    const Picture play = background("screens/map", "guiMapBtPlay01");
    const Picture playOver = background("screens/map", "guiMapBtPlay02");
    const Picture gameBG = background("gui/play", "gameUIBG");
    ASSERT_FALSE(HasFailure());
    start();
    ASSERT_FALSE(HasFailure());

    // Where the game stands: its full-screen backgrounds mostly showing,
    // buttons wholly showing. The map choice's play button stands at
    // (17/20 of the width - 29, a fifth of the height + 5).
    const auto onMainMenu = [&](const Shot& s) { return s.showing(menuBG, 0, 0) > 0.5; };
    // The story opens on its cover, its pages over the book.
    const auto onStory = [&](const Shot& s) {
        return s.showing(storyCover, 0, 0) > 0.5 || s.showing(storyBG, 0, 0) > 0.5;
    };
    const auto onMapChoice = [&](const Shot& s) {
        return s.showing(mapBG, 0, 0) > 0.6 && (s.showing(play, 515, 101) > 0.9 || s.showing(playOver, 515, 101) > 0.9);
    };
    // The how-to-play pad in the middle over the map choice: its corners
    // show, the play button only in part.
    const auto onHelp = [&](const Shot& s) {
        for (const Area corner : {Area{0, 0, 40, 40}, Area{600, 0, 40, 40}, Area{0, 440, 40, 40}})
            if (s.showing(mapBG, 0, 0, corner) < 0.8)
                return false;
        return s.showing(play, 515, 101) < 0.7;
    };
    // The play screen's frame right and left of the map (which covers the
    // rest of its background).
    constexpr Area rightFrame{612, 0, 28, 480};
    constexpr Area leftFrame{0, 0, 136, 480};
    const auto onPlayScreen = [&](const Shot& s) {
        return s.showing(gameBG, 0, 0, rightFrame) > 0.8 && s.showing(gameBG, 0, 0, leftFrame) > 0.4;
    };
    const auto dimmed = [&](const Shot& s) {
        return s.showing(gameBG, 0, 0, rightFrame) < 0.2 && s.showing(gameBG, 0, 0, leftFrame) < 0.2;
    };

    // A first run: the menu asks the new player's name.
    // The menu takes keys once it has come in: the first letter again
    // until the field's hint ("Enter Name", right of the caret) is gone.
    ASSERT_TRUE(waitFor("the main menu", onMainMenu));
    constexpr Area nameField{256, 232, 60, 14};
    bool typing = false;
    for (const auto end = Clock::now() + std::chrono::seconds(STEP_SECONDS);
         !typing && pid > 0 && Clock::now() < end;) {
        // The hint as it stands once the menu's fade is over.
        Shot before = shoot();
        for (Shot next = before; Clock::now() < end; before = next) {
            usleep(150'000);
            next = shoot();
            if (next.differing(before, nameField) == 0.0)
                break;
        }
        type("P");
        typing = poll([&](const Shot& s) { return s.differing(before, nameField) > 0.1; }, 2);
    }
    ASSERT_TRUE(typing) << "the name's field took no key; " << keepShot();
    type("ello");
    key(XK_Return);
    for (const auto end = Clock::now() + std::chrono::seconds(STEP_SECONDS);
         savedProfiles().find("SelectName=Pello;") == std::string::npos && Clock::now() < end;)
        usleep(100'000);
    ASSERT_NE(savedProfiles().find("SelectName=Pello;"), std::string::npos) << savedProfiles() << keepShot();

    // Adventure with the mouse; the first story opens by itself, the
    // how-to-play pages after it.
    ASSERT_TRUE(waitFor("the main menu without the name dialog", [&](const Shot& s) {
        return onMainMenu(s) && s.showing(menuBG, 0, 0, Area{190, 150, 260, 140}) > 0.5;
    }));
    click(499 + adventure.width / 2, 104 + adventure.height / 2);
    ASSERT_TRUE(waitFor("the story", onStory));
    key(XK_Escape);
    ASSERT_TRUE(waitFor("the how-to-play pages", onHelp));
    key(XK_Escape);
    ASSERT_TRUE(waitFor("the map choice", onMapChoice));

    click(515 + play.width / 2, 101 + play.height / 2);
    ASSERT_TRUE(waitFor("the play screen", onPlayScreen));

    // The first rack tile onto the water right of the start island. Talk
    // and tips may stand in the way first: Enter passes each.
    constexpr Area rackSlot{246, 50, 20, 24};
    constexpr Area waterCell{376, 262, 20, 20};
    bool laid = false;
    for (const auto end = Clock::now() + std::chrono::seconds(2 * STEP_SECONDS);
         !laid && pid > 0 && Clock::now() < end;) {
        const Shot before = shoot();
        moveTo(256, 62);
        button(true);
        moveTo(300, 150);
        moveTo(386, 272);
        button(false);
        // The tile left the rack and lies on the cell, also once the
        // pointer has gone (a tile still held would go with it).
        moveTo(500, 400);
        laid = poll(
            [&](const Shot& s) {
                return onPlayScreen(s) && s.differing(before, rackSlot) > 0.3 && s.differing(before, waterCell) > 0.3;
            },
            5);
        if (!laid)
            key(XK_Return);
    }
    ASSERT_TRUE(laid) << "no tile could be laid; " << keepShot();

    // The in-game menu dims the play screen; its second button (36 px below
    // the first) leaves the map, after a question whose cream top covers
    // that button.
    // A tip that comes up after the tile takes the key first: Enter closes
    // it, and Escape is pressed again.
    bool menuUp = false;
    for (const auto end = Clock::now() + std::chrono::seconds(2 * STEP_SECONDS);
         !menuUp && pid > 0 && Clock::now() < end;) {
        key(XK_Escape);
        menuUp = poll(dimmed, 5);
        if (!menuUp)
            key(XK_Return);
    }
    ASSERT_TRUE(menuUp) << "the in-game menu did not come; " << keepShot();
    const Shot menu = shoot();
    click(320, 185);
    ASSERT_TRUE(waitFor("the question whether to leave", [&](const Shot& s) {
        return s.differing(menu, Area{240, 186, 40, 10}) > 0.5;
    }));
    click(256, 272);
    ASSERT_TRUE(waitFor("the map choice after the map", onMapChoice));

    // Closing the window ends the game.
    x.askToClose(window);
    EXPECT_EQ(exitCode(STEP_SECONDS), 0) << ReadText(output);
    const std::string log = ReadText(data / "error.log");
    EXPECT_EQ(log.find("[error@"), std::string::npos) << log;
    EXPECT_NE(log.find("Begin of GameClose()"), std::string::npos) << log;
    const std::string profiles = savedProfiles();
    EXPECT_NE(profiles.find("0Name=Pello;"), std::string::npos) << profiles;
    EXPECT_NE(profiles.find("SelectName=Pello;"), std::string::npos) << profiles;
    EXPECT_TRUE(FilePreferencesStore(prefs).read("/save/pello.kzsf:").has_value());
}

} // namespace
