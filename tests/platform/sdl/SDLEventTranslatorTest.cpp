/*
 * Feeds hand-built SDL events into an SDLEventTranslator and checks the Win32-style WinMsg entries
 * it appends and the ShellAction it returns. Each translator is set up for window WINDOW with
 * 640×480 content. The helpers stamp every event with that window id. ExpectMessages compares the
 * whole output vector with the expected message, wParam and lParam triples. Modifier state goes to
 * translate as its own argument, apart from the event, and key text goes in as an optional string.
 */
#include "platform/backend/SDLEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The id every helper puts on its events; each translator is built with the same id, so an event
// for WINDOW + 1 must be ignored.
constexpr uint32_t WINDOW = 7;

SDL_Event MouseButton(uint32_t type, uint8_t button, int32_t x, int32_t y)
{
    // Zero-initialised, so fields the helper leaves unset are zero rather than garbage.
    SDL_Event event{};
    event.type = type;
    event.button.windowID = WINDOW;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMove(int32_t x, int32_t y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WINDOW;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Key(uint32_t type, SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod = 0, uint8_t repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.windowID = WINDOW;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = mod;
    return event;
}

// Takes an optional window id so a test can address a window the translator does not own.
SDL_Event Window(uint8_t what, uint32_t windowId = WINDOW)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = what;
    return event;
}

// lParam is signed because positions are packed as (y << 16) | x, and a negative x fills the low
// word, e.g. -5 becomes 0xFFFB.
struct Expected {
    uint32_t message;
    uint32_t wParam;
    int32_t lParam;
};

// Prints what actually arrived, so a count mismatch shows the received messages and not just two
// sizes.
std::string Describe(const std::vector<WinMsg>& messages)
{
    std::string text;
    for (const WinMsg& m : messages)
        text +=
            "{" + std::to_string(m.message) + "," + std::to_string(m.wParam) + "," + std::to_string(m.lParam) + "} ";
    return text;
}

void ExpectMessages(const std::vector<WinMsg>& got, const std::vector<Expected>& expected)
{
    // ASSERT rather than EXPECT, so the loop below never indexes past a shorter vector.
    ASSERT_EQ(got.size(), expected.size()) << Describe(got);
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        // Every message in these tests is expected to carry window 0.
        EXPECT_EQ(got[i].window, 0u);
        EXPECT_EQ(got[i].message, expected[i].message);
        EXPECT_EQ(got[i].wParam, expected[i].wParam);
        EXPECT_EQ(got[i].lParam, expected[i].lParam);
    }
}

// wParam is built from button and modifier bits: 0x1 left, 0x2 right, 0x4 shift, 0x8 control. A
// control-click turns left into right, so its down event is 0x8|0x2 = 0xA and its release is just
// 0x8. A y above the content gives WM_NULL instead of a button or move message.
TEST(SDLEventTranslatorTest, MouseEventsBecomeButtonMessagesWithModifierFlagsAndSignedPositions)
{
    const struct {
        const char* name;
        SDL_Event event;
        // Passed to translate as the separate modifier state; the mouse events themselves carry no
        // modifiers.
        uint16_t mod;
        Expected expected;
    } cases[] = {
        {"left down",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         0,
         {WM_LBUTTONDOWN, 0x1, (20 << 16) | 10}},
        {"left up", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20), 0, {WM_LBUTTONUP, 0x0, (20 << 16) | 10}},
        {"right down",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2),
         0,
         {WM_RBUTTONDOWN, 0x2, (2 << 16) | 1}},
        {"right up", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2), 0, {WM_RBUTTONUP, 0x0, (2 << 16) | 1}},
        {"middle is a right press",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 4),
         0,
         {WM_RBUTTONDOWN, 0x2, (4 << 16) | 3}},
        {"side button is a left press",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 4),
         0,
         {WM_LBUTTONDOWN, 0x1, (4 << 16) | 3}},
        {"control-click",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6),
         KMOD_LCTRL,
         {WM_RBUTTONDOWN, 0xA, (6 << 16) | 5}},
        {"control-click released",
         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6),
         KMOD_RCTRL,
         {WM_RBUTTONUP, 0x8, (6 << 16) | 5}},
        {"shift-click",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6),
         KMOD_LSHIFT,
         {WM_LBUTTONDOWN, 0x5, (6 << 16) | 5}},
        {"move with shift and control",
         MouseMove(639, 479),
         KMOD_RSHIFT | KMOD_LCTRL,
         {WM_MOUSEMOVE, 0xC, (479 << 16) | 639}},
        {"drag left of the window", MouseMove(-5, 30), 0, {WM_MOUSEMOVE, 0x0, (30 << 16) | 0xFFFB}},
        {"above the content", MouseMove(100, -1), 0, {WM_NULL, 0, 0}},
        {"press above the content", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, -20), 0, {WM_NULL, 0, 0}},
    };
    // Built once and const, so each case must come out the same whatever the earlier cases were.
    const SDLEventTranslator translator(nullptr, WINDOW, 640, 480);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WinMsg> out;
        // Each mouse case yields exactly one message and no shell action, including the
        // out-of-content cases, which yield WM_NULL.
        EXPECT_EQ(translator.translate(c.event, c.mod, nullptr, out), ShellAction::None);
        ExpectMessages(out, {c.expected});
    }
}

// A repeated key down carries lParam 2 on both its KEYDOWN and CHAR, while the first press carries
// 0. Release gives a single KEYUP with no character.
TEST(SDLEventTranslatorTest, HeldKeyGivesDownCharacterPairsThenRepeatsThenOneUp)
{
    const SDLEventTranslator translator(nullptr, WINDOW, 640, 480);
    // One vector collects all four calls, so the check covers the order of messages across calls.
    std::vector<WinMsg> out;
    translator.translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), 0, "a", out);
    translator.translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, 1), 0, "a", out);
    translator.translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, 1), 0, "a", out);
    translator.translate(Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a), 0, nullptr, out);
    ExpectMessages(out, {
                            {WM_KEYDOWN, 0x00, 0},
                            {WM_CHAR, 'a', 0},
                            {WM_KEYDOWN, 0x00, 2},
                            {WM_CHAR, 'a', 2},
                            {WM_KEYDOWN, 0x00, 2},
                            {WM_CHAR, 'a', 2},
                            {WM_KEYUP, 0x00, 0},
                        });
}

// code is the KEYDOWN wParam and character the CHAR wParam. With null text the character comes
// from keycode and modifiers, e.g. shift+1 gives '!'. Keys without text get control codes, and
// every function key gives 0x10. Text that has no one-byte form falls back to the keycode, so the
// euro case gives 'e'.
TEST(SDLEventTranslatorTest, KeysCarryTheOriginalPlatformsKeyCodesAndCharacters)
{
    const struct {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        uint16_t mod;
        const char* text;
        uint32_t code;
        uint32_t character;
    } cases[] = {
        {SDL_SCANCODE_S, SDLK_s, KMOD_LSHIFT, "S", 0x01, 'S'},
        {SDL_SCANCODE_Q, SDLK_q, 0, nullptr, 0x0C, 'q'},
        {SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, nullptr, 0x12, '!'},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, nullptr, 0x24, 0x0D},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, nullptr, 0x4C, 0x03},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, nullptr, 0x33, 0x08},
        {SDL_SCANCODE_TAB, SDLK_TAB, 0, "\t", 0x30, 0x09},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, " ", 0x31, ' '},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, nullptr, 0x35, 0x1B},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, nullptr, 0x75, 0x7F},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, nullptr, 0x7B, 0x1C},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, nullptr, 0x7C, 0x1D},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, nullptr, 0x7D, 0x1F},
        {SDL_SCANCODE_UP, SDLK_UP, 0, nullptr, 0x7E, 0x1E},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, nullptr, 0x74, 0x0B},
        {SDL_SCANCODE_F1, SDLK_F1, 0, nullptr, 0x7A, 0x10},
        {SDL_SCANCODE_F5, SDLK_F5, 0, nullptr, 0x60, 0x10},
        {SDL_SCANCODE_F12, SDLK_F12, 0, nullptr, 0x6F, 0x10},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, 0, nullptr, 0x57, '5'},
        {SDL_SCANCODE_SEMICOLON, 0xF6, 0, "\xC3\xB6", 0x29, 0xF6}, // a German layout's o umlaut
        {SDL_SCANCODE_E, SDLK_e, 0, "\xE2\x82\xAC", 0x0E, 'e'},    // a euro sign has no byte
    };
    const SDLEventTranslator translator(nullptr, WINDOW, 640, 480);
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        std::vector<WinMsg> out;
        // The modifiers go both into the event's keysym and into the separate argument.
        translator.translate(Key(SDL_KEYDOWN, c.scancode, c.keycode, c.mod), c.mod, c.text, out);
        ExpectMessages(out, {{WM_KEYDOWN, c.code, 0}, {WM_CHAR, c.character, 0}});
    }
}

// Caps lock uppercases and shift undoes it. Control+c gives 0x03 ('c' is 0x63, low five bits 3).
// Shift on 0xE9 subtracts 0x20 to give 0xC9.
TEST(SDLEventTranslatorTest, CharacterFollowsShiftCapsLockAndControlWithoutText)
{
    EXPECT_EQ(SDLEventTranslator::keyCharacter(SDLK_g, KMOD_CAPS, nullptr), 'G');
    EXPECT_EQ(SDLEventTranslator::keyCharacter(SDLK_g, KMOD_CAPS | KMOD_LSHIFT, nullptr), 'g');
    EXPECT_EQ(SDLEventTranslator::keyCharacter(SDLK_c, KMOD_LCTRL, nullptr), 0x03);
    EXPECT_EQ(SDLEventTranslator::keyCharacter(SDLK_SLASH, KMOD_RSHIFT, nullptr), '?');
    EXPECT_EQ(SDLEventTranslator::keyCharacter(0xE9, KMOD_LSHIFT, nullptr), 0xC9);
}

// A modifier pressed alone still yields one WM_NULL for its down and one for its up, never a key
// message.
TEST(SDLEventTranslatorTest, ModifierKeysAloneGiveANullMessage)
{
    const SDLEventTranslator translator(nullptr, WINDOW, 640, 480);
    for (SDL_Scancode key :
         {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_LGUI, SDL_SCANCODE_CAPSLOCK}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        std::vector<WinMsg> out;
        translator.translate(Key(SDL_KEYDOWN, key, SDL_GetKeyFromScancode(key)), 0, nullptr, out);
        translator.translate(Key(SDL_KEYUP, key, SDL_GetKeyFromScancode(key)), 0, nullptr, out);
        ExpectMessages(out, {{WM_NULL, 0, 0}, {WM_NULL, 0, 0}});
    }
}

// Close, expose and move yield a WM_NULL besides their action. Focus changes yield only an action,
// and enter, wheel and other windows yield nothing. SDL_QUIT carries no window id and still asks
// to close.
TEST(SDLEventTranslatorTest, WindowEventsAskForTheShellsStepsAndFocusNeverReachesInput)
{
    const struct {
        const char* name;
        SDL_Event event;
        ShellAction action;
        size_t nullMessages;
    } cases[] = {
        {"close box", Window(SDL_WINDOWEVENT_CLOSE), ShellAction::Close, 1},
        {"exposed", Window(SDL_WINDOWEVENT_EXPOSED), ShellAction::Redraw, 1},
        {"moved", Window(SDL_WINDOWEVENT_MOVED), ShellAction::None, 1},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), ShellAction::Activated, 0},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), ShellAction::Deactivated, 0},
        {"mouse entered", Window(SDL_WINDOWEVENT_ENTER), ShellAction::None, 0},
        {"another window", Window(SDL_WINDOWEVENT_CLOSE, WINDOW + 1), ShellAction::None, 0},
        {"quit request",
         [] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             return e;
         }(),
         ShellAction::Close, 0},
        {"wheel",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEWHEEL;
             e.wheel.windowID = WINDOW;
             return e;
         }(),
         ShellAction::None, 0},
    };
    const SDLEventTranslator translator(nullptr, WINDOW, 640, 480);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WinMsg> out;
        EXPECT_EQ(translator.translate(c.event, 0, nullptr, out), c.action);
        // nullMessages copies of WM_NULL; zero means the output must stay empty.
        ExpectMessages(out, std::vector<Expected>(c.nullMessages, Expected{WM_NULL, 0, 0}));
    }
}

} // namespace
