/*
 * Turns SDL events into window messages and shell actions. Window events become actions, and keys
 * become a key-down or key-up message, with a character message after each press. Mouse events
 * become positions, in picture coordinates when full screen. Key codes are looked up by scancode,
 * which is the key's position. Characters come from the event's text, the key symbol and the
 * modifiers. Messages are appended to the caller's vector, and the returned action covers
 * quitting, focus and redrawing. A window id of 0 accepts events from every window.
 */
#include "platform/backend/SDLEventTranslator.h"

#include <SDL.h>
#include <cctype>

#include "platform/backend/SDLGLWindow.h"

namespace
{

// Mouse buttons numbered as the original platform numbered them.
constexpr int MOUSE_PRIMARY = 1;

// Pairs a key position with the one-byte code sent in key messages. The table is scanned linearly,
// and some codes are shared by two scancodes.
struct KeyCode {
    SDL_Scancode scancode;
    uint8_t code;
};

// SDL scancode -> the original platform's virtual key code, by key position.
constexpr KeyCode KEY_CODES[] = {
    {SDL_SCANCODE_A, 0x00},
    {SDL_SCANCODE_S, 0x01},
    {SDL_SCANCODE_D, 0x02},
    {SDL_SCANCODE_F, 0x03},
    {SDL_SCANCODE_H, 0x04},
    {SDL_SCANCODE_G, 0x05},
    {SDL_SCANCODE_Z, 0x06},
    {SDL_SCANCODE_X, 0x07},
    {SDL_SCANCODE_C, 0x08},
    {SDL_SCANCODE_V, 0x09},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x0A},
    {SDL_SCANCODE_B, 0x0B},
    {SDL_SCANCODE_Q, 0x0C},
    {SDL_SCANCODE_W, 0x0D},
    {SDL_SCANCODE_E, 0x0E},
    {SDL_SCANCODE_R, 0x0F},
    {SDL_SCANCODE_Y, 0x10},
    {SDL_SCANCODE_T, 0x11},
    {SDL_SCANCODE_1, 0x12},
    {SDL_SCANCODE_2, 0x13},
    {SDL_SCANCODE_3, 0x14},
    {SDL_SCANCODE_4, 0x15},
    {SDL_SCANCODE_6, 0x16},
    {SDL_SCANCODE_5, 0x17},
    {SDL_SCANCODE_EQUALS, 0x18},
    {SDL_SCANCODE_9, 0x19},
    {SDL_SCANCODE_7, 0x1A},
    {SDL_SCANCODE_MINUS, 0x1B},
    {SDL_SCANCODE_8, 0x1C},
    {SDL_SCANCODE_0, 0x1D},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1E},
    {SDL_SCANCODE_O, 0x1F},
    {SDL_SCANCODE_U, 0x20},
    {SDL_SCANCODE_LEFTBRACKET, 0x21},
    {SDL_SCANCODE_I, 0x22},
    {SDL_SCANCODE_P, 0x23},
    {SDL_SCANCODE_RETURN, 0x24},
    {SDL_SCANCODE_L, 0x25},
    {SDL_SCANCODE_J, 0x26},
    {SDL_SCANCODE_APOSTROPHE, 0x27},
    {SDL_SCANCODE_K, 0x28},
    {SDL_SCANCODE_SEMICOLON, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2A},
    {SDL_SCANCODE_COMMA, 0x2B},
    {SDL_SCANCODE_SLASH, 0x2C},
    {SDL_SCANCODE_N, 0x2D},
    {SDL_SCANCODE_M, 0x2E},
    {SDL_SCANCODE_PERIOD, 0x2F},
    {SDL_SCANCODE_TAB, 0x30},
    {SDL_SCANCODE_SPACE, 0x31},
    {SDL_SCANCODE_GRAVE, 0x32},
    {SDL_SCANCODE_BACKSPACE, 0x33},
    {SDL_SCANCODE_ESCAPE, 0x35},
    {SDL_SCANCODE_F17, 0x40},
    {SDL_SCANCODE_KP_PERIOD, 0x41},
    {SDL_SCANCODE_KP_MULTIPLY, 0x43},
    {SDL_SCANCODE_KP_PLUS, 0x45},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x47},
    {SDL_SCANCODE_KP_DIVIDE, 0x4B},
    {SDL_SCANCODE_KP_ENTER, 0x4C},
    {SDL_SCANCODE_KP_MINUS, 0x4E},
    {SDL_SCANCODE_F18, 0x4F},
    {SDL_SCANCODE_F19, 0x50},
    {SDL_SCANCODE_KP_EQUALS, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_1, 0x53},
    {SDL_SCANCODE_KP_2, 0x54},
    {SDL_SCANCODE_KP_3, 0x55},
    {SDL_SCANCODE_KP_4, 0x56},
    {SDL_SCANCODE_KP_5, 0x57},
    {SDL_SCANCODE_KP_6, 0x58},
    {SDL_SCANCODE_KP_7, 0x59},
    {SDL_SCANCODE_F20, 0x5A},
    {SDL_SCANCODE_KP_8, 0x5B},
    {SDL_SCANCODE_KP_9, 0x5C},
    {SDL_SCANCODE_INTERNATIONAL3, 0x5D},
    {SDL_SCANCODE_INTERNATIONAL1, 0x5E},
    {SDL_SCANCODE_KP_COMMA, 0x5F},
    {SDL_SCANCODE_F5, 0x60},
    {SDL_SCANCODE_F6, 0x61},
    {SDL_SCANCODE_F7, 0x62},
    {SDL_SCANCODE_F3, 0x63},
    {SDL_SCANCODE_F8, 0x64},
    {SDL_SCANCODE_F9, 0x65},
    {SDL_SCANCODE_LANG2, 0x66},
    {SDL_SCANCODE_F11, 0x67},
    {SDL_SCANCODE_LANG1, 0x68},
    {SDL_SCANCODE_PRINTSCREEN, 0x69},
    {SDL_SCANCODE_F13, 0x69},
    {SDL_SCANCODE_F16, 0x6A},
    {SDL_SCANCODE_SCROLLLOCK, 0x6B},
    {SDL_SCANCODE_F14, 0x6B},
    {SDL_SCANCODE_F10, 0x6D},
    {SDL_SCANCODE_F12, 0x6F},
    {SDL_SCANCODE_PAUSE, 0x71},
    {SDL_SCANCODE_F15, 0x71},
    {SDL_SCANCODE_INSERT, 0x72},
    {SDL_SCANCODE_HELP, 0x72},
    {SDL_SCANCODE_HOME, 0x73},
    {SDL_SCANCODE_PAGEUP, 0x74},
    {SDL_SCANCODE_DELETE, 0x75},
    {SDL_SCANCODE_F4, 0x76},
    {SDL_SCANCODE_END, 0x77},
    {SDL_SCANCODE_F2, 0x78},
    {SDL_SCANCODE_PAGEDOWN, 0x79},
    {SDL_SCANCODE_F1, 0x7A},
    {SDL_SCANCODE_LEFT, 0x7B},
    {SDL_SCANCODE_RIGHT, 0x7C},
    {SDL_SCANCODE_DOWN, 0x7D},
    {SDL_SCANCODE_UP, 0x7E},
};

// Character codes of the keys that type no printable character.
struct KeyChar {
    // An SDL key symbol, which depends on the layout, unlike KeyCode's scancode.
    SDL_Keycode keycode;
    uint8_t character;
};
// Checked before the typed text, so these keys give their listed code even when SDL supplies text;
// several keys share one code.
constexpr KeyChar CONTROL_CHARACTERS[] = {
    {SDLK_RETURN, 0x0D},   {SDLK_KP_ENTER, 0x03},     {SDLK_TAB, 0x09},    {SDLK_BACKSPACE, 0x08}, {SDLK_ESCAPE, 0x1B},
    {SDLK_CLEAR, 0x1B},    {SDLK_NUMLOCKCLEAR, 0x1B}, {SDLK_DELETE, 0x7F}, {SDLK_LEFT, 0x1C},      {SDLK_RIGHT, 0x1D},
    {SDLK_UP, 0x1E},       {SDLK_DOWN, 0x1F},         {SDLK_HOME, 0x01},   {SDLK_END, 0x04},       {SDLK_PAGEUP, 0x0B},
    {SDLK_PAGEDOWN, 0x0C}, {SDLK_INSERT, 0x05},       {SDLK_HELP, 0x05},
};

// Used only after the text, when the text is missing or gives no code point from 0x20 to 0xFF.
constexpr KeyChar KEYPAD_CHARACTERS[] = {
    {SDLK_KP_0, '0'},      {SDLK_KP_1, '1'},        {SDLK_KP_2, '2'},    {SDLK_KP_3, '3'},     {SDLK_KP_4, '4'},
    {SDLK_KP_5, '5'},      {SDLK_KP_6, '6'},        {SDLK_KP_7, '7'},    {SDLK_KP_8, '8'},     {SDLK_KP_9, '9'},
    {SDLK_KP_PERIOD, '.'}, {SDLK_KP_MULTIPLY, '*'}, {SDLK_KP_PLUS, '+'}, {SDLK_KP_MINUS, '-'}, {SDLK_KP_DIVIDE, '/'},
    {SDLK_KP_EQUALS, '='}, {SDLK_KP_COMMA, ','},
};

// Shifted characters of a US keyboard's symbol keys.
char shiftedSymbol(char c)
{
    // Parallel strings: the character at index i of plain shifts to index i of shifted, so '3'
    // gives '#'. Characters not in plain, letters included, come back unchanged.
    static constexpr char plain[] = "1234567890-=[]\\;',./`";
    static constexpr char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    for (size_t i = 0; plain[i] != '\0'; ++i)
        if (plain[i] == c)
            return shifted[i];
    return c;
}

// First code point of a UTF-8 text; -1 for an empty or broken text.
int32_t firstCodePoint(const char* text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (s[0] == 0)
        return -1;
    if (s[0] < 0x80)
        return s[0];
    // The lead byte's high bits give the sequence length; a stray continuation byte or another
    // lead byte gives 0 and so -1.
    int length = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0)
        return -1;
    // The lead byte keeps 0x7F >> length of its bits. Example: "é" as C3 A9 has length 2 and mask
    // 0x1F, giving 3, then (3 << 6) | 0x29 = 0xE9.
    int32_t value = s[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // A terminating zero inside a sequence also fails this test, so a cut-off text returns -1
        // without reading past its end.
        if ((s[i] & 0xC0) != 0x80)
            return -1;
        value = (value << 6) | (s[i] & 0x3F);
    }
    return value;
}

// Carries only Control and Shift; translate adds the button bits.
uint32_t mouseFlags(uint16_t modifiers)
{
    uint32_t flags = 0;
    if (modifiers & KMOD_CTRL)
        flags |= MK_CONTROL;
    if (modifiers & KMOD_SHIFT)
        flags |= MK_SHIFT;
    return flags;
}

// Left, right and middle become 1, 2 and 3; other SDL buttons keep SDL's number.
int platformButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return sdlButton;
    }
}

// Buttons 2 and 3 count as right presses, and so does the primary button while Control is held;
// any other button counts as left.
bool isRightPress(int button, uint16_t modifiers)
{
    return button == 2 || button == 3 || (button == MOUSE_PRIMARY && (modifiers & KMOD_CTRL));
}

} // namespace

// The window may be null, which turns off the full-screen mapping.
SDLEventTranslator::SDLEventTranslator(SDLGLWindow* window, uint32_t windowId, int32_t pictureWidth,
                                       int32_t pictureHeight)
    : m_window(window), m_windowId(windowId), m_pictureWidth(pictureWidth), m_pictureHeight(pictureHeight)
{
}

// Gives -1 for a scancode not in the table; translate then appends the untouched message.
int32_t SDLEventTranslator::platformKeyCode(int32_t scancode)
{
    for (const KeyCode& key : KEY_CODES)
        if (key.scancode == scancode)
            return key.code;
    return -1;
}

// The order matters: the control table, then function keys, then the text, then the keypad table,
// then the key symbol with the modifiers. Example: Shift+a with no text reaches the symbol 'a' and
// gives 'A', while Ctrl+c gives 'c' & 0x1F = 3.
uint8_t SDLEventTranslator::keyCharacter(int32_t keycode, uint16_t modifiers, const char* text)
{
    for (const KeyChar& key : CONTROL_CHARACTERS)
        if (key.keycode == keycode)
            return key.character;
    // Two ranges are checked because SDL's F13 to F24 symbols do not follow on from F1 to F12. All
    // of them give the same code.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return 0x10;
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24)
        return 0x10;
    if (text) {
        const int32_t c = firstCodePoint(text);
        // Only code points from 0x20 to 0xFF are taken; a wider one, such as 0x20AC, falls through
        // to the keypad table and the key symbol.
        if (c >= 0x20 && c <= 0xFF)
            return static_cast<uint8_t>(c);
    }
    for (const KeyChar& key : KEYPAD_CHARACTERS)
        if (key.keycode == keycode)
            return key.character;
    // A symbol outside 0x20 to 0xFF, or 0x7F, gives 0.
    if (keycode < 0x20 || keycode > 0xFF || keycode == 0x7F)
        return 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    // The < 0x80 test keeps the value in the range that isalpha accepts. Control takes precedence
    // over Shift and Caps Lock.
    if (keycode < 0x80 && std::isalpha(keycode)) {
        if (modifiers & KMOD_CTRL)
            return static_cast<uint8_t>(keycode & 0x1F);
        // Shift and Caps Lock cancel each other: either one alone gives upper case, and both
        // together give lower case.
        const bool upper = shift != ((modifiers & KMOD_CAPS) != 0);
        return static_cast<uint8_t>(upper ? std::toupper(keycode) : std::tolower(keycode));
    }
    if (keycode < 0x80)
        return static_cast<uint8_t>(shift ? shiftedSymbol(static_cast<char>(keycode)) : keycode);
    // Latin-1 letters of other layouts.
    if (shift && keycode >= 0xE0 && keycode != 0xF7 && keycode != 0xFF)
        return static_cast<uint8_t>(keycode - 0x20);
    return static_cast<uint8_t>(keycode);
}

// Only full screen changes the point, through the window's own mapping with the picture size given
// here.
void SDLEventTranslator::mapToPicture(int32_t& x, int32_t& y) const
{
    // Windowed, the content is the picture at 1:1, and positions outside it
    // (a drag to the left of the window) keep their sign.
    if (m_window && m_window->isFullScreen())
        m_window->mapToPicture(x, y, m_pictureWidth, m_pictureHeight);
}

ShellAction SDLEventTranslator::translate(const SDL_Event& event, uint16_t modifiers, const char* text,
                                          std::vector<WinMsg>& out) const
{
    // With m_windowId 0 every window counts as ours.
    auto ours = [this](uint32_t windowId) { return m_windowId == 0 || windowId == m_windowId; };
    WinMsg msg;

    switch (event.type) {
    // A quit is answered whatever window it concerns.
    case SDL_QUIT:
        return ShellAction::Close;

    case SDL_WINDOWEVENT: {
        if (!ours(event.window.windowID))
            return ShellAction::None;
        ShellAction action = ShellAction::None;
        // Focus changes return their action without a message. Close, expose, move and size
        // changes append the initial message, with an action only for close and expose; all other
        // window events are dropped.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return ShellAction::Activated;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return ShellAction::Deactivated;
        case SDL_WINDOWEVENT_CLOSE:
            action = ShellAction::Close;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            action = ShellAction::Redraw;
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            break;
        default:
            return ShellAction::None;
        }
        out.push_back(msg);
        return action;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (!ours(event.key.windowID))
            return ShellAction::None;
        const int32_t code = platformKeyCode(event.key.keysym.scancode);
        // An unknown key still appends the untouched message and returns no action.
        if (code < 0) {
            out.push_back(msg);
            return ShellAction::None;
        }
        msg.wParam = static_cast<uint32_t>(code);
        if (event.type == SDL_KEYUP) {
            msg.message = WM_KEYUP;
            out.push_back(msg);
            return ShellAction::None;
        }
        msg.message = WM_KEYDOWN;
        // KEYDOWN_REPEAT is set in lParam only for SDL's auto-repeated presses.
        msg.lParam = event.key.repeat ? KEYDOWN_REPEAT : 0;
        out.push_back(msg);
        msg.message = WM_CHAR;
        // The character message always follows a press, even when keyCharacter gives 0, and it
        // keeps the press's lParam.
        msg.wParam = keyCharacter(event.key.keysym.sym, event.key.keysym.mod, text);
        out.push_back(msg);
        return ShellAction::None;
    }

    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool motion = event.type == SDL_MOUSEMOTION;
        if (!ours(motion ? event.motion.windowID : event.button.windowID))
            return ShellAction::None;
        int32_t x = motion ? event.motion.x : event.button.x;
        int32_t y = motion ? event.motion.y : event.button.y;
        // The mapping runs before the y test, so in full screen the test sees picture coordinates.
        mapToPicture(x, y);
        // Above the content the original window had its title band.
        if (y >= 0) {
            msg.wParam = mouseFlags(modifiers);
            msg.lParam = MakeMousePosition(x, y);
            if (motion) {
                msg.message = WM_MOUSEMOVE;
            } else {
                // The right-press test uses the modifiers passed in by the caller, not the event's
                // own.
                const bool right = isRightPress(platformButton(event.button.button), modifiers);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    msg.message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
                    msg.wParam |= right ? MK_RBUTTON : MK_LBUTTON;
                } else {
                    // A release sets no button bit; wParam holds only the modifier flags.
                    msg.message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
                }
            }
        }
        out.push_back(msg);
        return ShellAction::None;
    }

    // Any other event type is ignored, with no message.
    default:
        return ShellAction::None;
    }
}
