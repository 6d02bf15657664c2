#pragma once
// Shared set-up of the control and pad tests: a fresh resource folder with
// small pictures and fonts under the names the controls ask for, an
// in-memory screen, the constants, and a window system fed through the
// engine's input queue as the frame loop feeds it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzguilib/KZWindow.h"
#include "kzguilib/KZWindowSystem.h"
#include "runeplay/core/SConstants.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

// Platform key codes of the keys the controls use.
constexpr uint32_t MACKEY_BACKSPACE = 0x33;
constexpr uint32_t MACKEY_ENTER = 0x24;
constexpr uint32_t MACKEY_ESCAPE = 0x35;
constexpr uint32_t MACKEY_HOME = 0x73;
constexpr uint32_t MACKEY_DELETE = 0x75;
constexpr uint32_t MACKEY_END = 0x77;
constexpr uint32_t MACKEY_LEFT = 0x7B;
constexpr uint32_t MACKEY_RIGHT = 0x7C;
constexpr uint32_t MACKEY_F1 = 0x7A;

// Colours that survive the 16-bit back buffer unchanged (0xRRGGBB).
constexpr uint32_t COLOUR_RED = 0xF80000;
constexpr uint32_t COLOUR_GREEN = 0x00FC00;
constexpr uint32_t COLOUR_BLUE = 0x0000F8;
constexpr uint32_t COLOUR_YELLOW = 0xF8FC00;
constexpr uint32_t COLOUR_MAGENTA = 0xF800F8;
constexpr uint32_t COLOUR_CYAN = 0x00FCF8;
constexpr uint32_t COLOUR_GREY = 0x808080;
constexpr uint32_t COLOUR_MAROON = 0x800000;
constexpr uint32_t COLOUR_NAVY = 0x000080;

// Colour of each of the nine pad pieces, in the order the pad draws them.
extern const std::vector<std::pair<std::string, uint32_t>> PAD_PIECE_COLOURS;
// Size of every pad piece of the fixture.
constexpr int32_t PIECE_SIZE = 64;
// Glyph width of the fixture fonts: every text is 6 pixels a character.
constexpr int32_t GLYPH_WIDTH = 6;
constexpr int32_t LINE_HEIGHT = 12;

// Opaque RGB as a pixel word of an image surface.
constexpr uint32_t Opaque(uint32_t rgb)
{
    return (rgb << 8) | 0xFF;
}

// A window that records what its handlers see; owners of the controls.
class OwnerWindow : public KZWindow
{
  public:
    OwnerWindow() : KZWindow(0, 0, 640, 480) {}

    void onClick(int32_t source) override;
    void onValueChanged(int32_t source) override;
    void onTextChanged(int32_t source) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;

    std::vector<int32_t> clicks;
    std::vector<int32_t> valueChanges;
    std::vector<int32_t> textChanges;
    // Runs in the owner's own handlers, after the children's.
    std::function<void()> whenKeyDown;
    std::function<void()> whenClicked;
};

class ControlTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    KZWindowSystem& ws() { return *KZWindowSystem::getInstance(); }
    // Attaches a control under the owner window, which is attached to the
    // window system; returns the control.
    template <class W> W* attach(std::unique_ptr<W> control)
    {
        W* raw = control.get();
        owner->addChild(std::move(control));
        ws().processMessages();
        return raw;
    }

    // Rewrites the constants file and reads it again into g_const.
    void setConstants(const std::string& text);

    // A solid animation of frames side by side, under res/anim/.
    void writeImage(const std::string& name, int32_t width, int32_t height, uint32_t rgb, int32_t frames = 1);

    // Platform messages through the engine's input queue, then one pass of
    // message processing.
    void moveTo(int32_t x, int32_t y);
    void press(int32_t x, int32_t y);
    void release(int32_t x, int32_t y);
    void click(int32_t x, int32_t y);
    void keyDown(uint32_t platformKey);
    void keyUp(uint32_t platformKey);
    void typeChar(uint32_t character);
    void pump();
    // One frame of the window tree's update.
    void frame(float dt);

    TestFS files;
    TestScreen screen;
    std::unique_ptr<SConstants> constants;
    OwnerWindow* owner = nullptr;
};
