/*
 * Turns window messages into engine input events, queued in one function-local state. init fills a
 * 256-entry table from platform key codes to engine codes, and enable lets handleMessage start
 * queuing. Callers drain the queue with popEvent or flush, and reset clears the queue, the table
 * and the mouse and turns input off again. getKeyName turns an event back into readable text for
 * keys, mouse buttons and controllers.
 */
#include "kzlib/KZInput.h"

#include <array>
#include <cstdio>
#include <deque>
#include <utility>
#include <vector>

#include "platform/DoubleClickTime.h"

namespace
{

constexpr size_t KEYTABLE_SIZE = 256;

// Shared by every function below through state(). The mouse fields keep the last two positions, so
// each mouse event carries its previous point as well.
struct InputState {
    bool enabled = false;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t mousePrevX = 0;
    int32_t mousePrevY = 0;
    std::array<int32_t, KEYTABLE_SIZE> keyTable{};
    std::deque<KZInputEvent> queue;
    std::vector<KZInputDeviceInfo> controllers;
};

InputState& state()
{
    // A function-local static, built on first use.
    static InputState s;
    return s;
}

// Platform virtual key code -> engine key code.
constexpr std::pair<uint8_t, int32_t> KEY_MAP[] = {
    // Character keys, by their position on an ANSI keyboard.
    {0x00, 'A'},
    {0x01, 'S'},
    {0x02, 'D'},
    {0x03, 'F'},
    {0x04, 'H'},
    {0x05, 'G'},
    {0x06, 'Z'},
    {0x07, 'X'},
    {0x08, 'C'},
    {0x09, 'V'},
    {0x0B, 'B'},
    {0x0C, 'Q'},
    {0x0D, 'W'},
    {0x0E, 'E'},
    {0x0F, 'R'},
    {0x10, 'Y'},
    {0x11, 'T'},
    {0x12, '1'},
    {0x13, '2'},
    {0x14, '3'},
    {0x15, '4'},
    {0x16, '6'},
    {0x17, '5'},
    {0x18, '='},
    {0x19, '9'},
    {0x1A, '7'},
    {0x1B, '-'},
    {0x1C, '8'},
    {0x1D, '0'},
    {0x1E, ']'},
    {0x1F, 'O'},
    {0x20, 'U'},
    {0x21, '['},
    {0x22, 'I'},
    {0x23, 'P'},
    {0x25, 'L'},
    {0x26, 'J'},
    {0x27, '\''},
    {0x28, 'K'},
    {0x29, ';'},
    {0x2A, '\\'},
    {0x2B, ','},
    {0x2C, '/'},
    {0x2D, 'N'},
    {0x2E, 'M'},
    {0x2F, '.'},
    {0x32, '`'},
    // Other keys.
    {0x24, KZKEY_ENTER},
    {0x30, KZKEY_TAB},
    {0x31, KZKEY_SPACE},
    {0x33, KZKEY_BACKSPACE},
    {0x35, KZKEY_ESCAPE},
    {0x38, KZKEY_LSHIFT},
    {0x39, KZKEY_CAPSLOCK},
    {0x3B, KZKEY_LCTRL},
    {0x3C, KZKEY_RSHIFT},
    {0x3E, KZKEY_RCTRL},
    {0x41, KZKEY_NUMDECIMAL},
    {0x43, KZKEY_NUMMULTIPLY},
    {0x45, KZKEY_NUMPLUS},
    {0x4B, KZKEY_NUMDIVIDE},
    {0x4C, KZKEY_NUMENTER},
    {0x4E, KZKEY_NUMMINUS},
    {0x52, 160},
    {0x53, 161},
    {0x54, 162},
    {0x55, 163},
    {0x56, 164},
    {0x57, 165},
    {0x58, 166},
    {0x59, 167},
    {0x5B, 168},
    {0x5C, 169},
    {0x60, 133},
    {0x61, 134},
    {0x62, 135},
    {0x63, 131},
    {0x64, 136},
    {0x65, 137},
    {0x67, 139},
    {0x6D, 138},
    {0x6F, 140},
    {0x73, KZKEY_HOME},
    {0x74, KZKEY_PAGEUP},
    {0x75, KZKEY_DELETE},
    {0x76, 132},
    {0x77, KZKEY_END},
    {0x78, 130},
    {0x79, KZKEY_PAGEDOWN},
    {0x7A, 129},
    {0x7B, KZKEY_LEFT},
    {0x7C, KZKEY_RIGHT},
    {0x7D, KZKEY_DOWN},
    {0x7E, KZKEY_UP},
};

std::string keyCodeName(int32_t code)
{
    // Printable codes come back as their own character. The ranges take in ',' through '9' and 'A'
    // through ']', which includes '[' and '\' as well as the letters. Function keys and keypad
    // digits are numbered from their base code, so KZKEY_F1 + 4 gives "F5".
    if (code == ' ')
        return "Space";
    if (code == '\'' || (code >= ',' && code <= '9') || code == ';' || code == '=' || (code >= 'A' && code <= ']') ||
        code == '`')
        return std::string(1, static_cast<char>(code));
    if (code >= KZKEY_F1 && code <= KZKEY_F12)
        return "F" + std::to_string(code - KZKEY_F1 + 1);
    if (code >= KZKEY_NUM0 && code <= KZKEY_NUM9)
        return "NUM " + std::to_string(code - KZKEY_NUM0);
    switch (code) {
    case KZKEY_BACKSPACE:
        return "Backspace";
    case KZKEY_TAB:
        return "Tab";
    case KZKEY_ENTER:
        return "Enter";
    case KZKEY_CAPSLOCK:
        return "Capslock";
    case KZKEY_LSHIFT:
        return "Left Shift";
    case KZKEY_RSHIFT:
        return "Right Shift";
    case KZKEY_LCTRL:
        return "Left Ctrl";
    case KZKEY_LWINDOWS:
        return "Left Windows";
    case KZKEY_LALT:
        return "Left Alt";
    case KZKEY_RALT:
        return "Right Alt";
    case KZKEY_APPLICATION:
        return "Application Key";
    case KZKEY_RWINDOWS:
        return "Right Windows";
    case KZKEY_RCTRL:
        return "Right Ctrl";
    case KZKEY_ESCAPE:
        return "Escape";
    case KZKEY_PRINTSCREEN:
        return "Print Screen";
    case KZKEY_SCROLLLOCK:
        return "Scroll Lock";
    case KZKEY_PAUSE:
        return "Pause";
    case KZKEY_INSERT:
        return "Insert";
    case KZKEY_HOME:
        return "Home";
    case KZKEY_PAGEUP:
        return "Page Up";
    case KZKEY_DELETE:
        return "Delete";
    case KZKEY_END:
        return "End";
    case KZKEY_PAGEDOWN:
        return "Page Down";
    case KZKEY_UP:
        return "Up";
    case KZKEY_DOWN:
        return "Down";
    case KZKEY_LEFT:
        return "Left";
    case KZKEY_RIGHT:
        return "Right";
    case KZKEY_NUMLOCK:
        return "Numlock";
    case KZKEY_NUMDIVIDE:
        return "NUM /";
    case KZKEY_NUMMULTIPLY:
        return "NUM *";
    case KZKEY_NUMMINUS:
        return "NUM -";
    case KZKEY_NUMDECIMAL:
        return "NUM .";
    case KZKEY_NUMPLUS:
        return "NUM +";
    case KZKEY_NUMENTER:
        return "NUM Enter";
    default:
        return "Other Key";
    }
}

std::string mouseButtonName(int32_t code)
{
    switch (code) {
    // Codes 0 and 1 are the left and right buttons as handleMessage sets them. Other codes fall
    // back to their number.
    case 0:
        return "left mouse";
    case 1:
        return "right mouse";
    default:
        return "mouse button " + std::to_string(code);
    }
}

} // namespace

namespace KZInput
{

int init()
{
    InputState& s = state();
    // The table is cleared first, so a platform code without a KEY_MAP entry translates to 0.
    // Input stays off until enable is called.
    s.keyTable.fill(0);
    for (const auto& [platformCode, engineCode] : KEY_MAP)
        s.keyTable[platformCode] = engineCode;
    s.mouseX = s.mouseY = s.mousePrevX = s.mousePrevY = 0;
    return 1;
}

void enable()
{
    state().enabled = true;
}

int handleMessage(void* /*window*/, uint32_t message, uint32_t wParam, int32_t lParam)
{
    InputState& s = state();
    // While input is off, messages are dropped without being queued. Every path returns 1, whether
    // or not the message was handled.
    if (!s.enabled)
        return 1;

    KZInputEvent event;
    switch (message) {
    case WM_CHAR:
        event.device = INPUTDEV_KEYBOARD;
        event.action = INPUTACTION_CHAR;
        event.code = static_cast<int32_t>(wParam);
        break;
    case WM_KEYDOWN:
        event.device = INPUTDEV_KEYBOARD;
        // The bit value 2 in lParam selects REPEAT; without it, the press is a plain down.
        event.action = (lParam & 2) ? INPUTACTION_REPEAT : INPUTACTION_DOWN;
        event.code = translateKey(wParam);
        break;
    case WM_KEYUP:
        event.device = INPUTDEV_KEYBOARD;
        event.action = INPUTACTION_UP;
        event.code = translateKey(wParam);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        s.mousePrevX = s.mouseX;
        s.mousePrevY = s.mouseY;
        // x is the low 16 bits read as signed, and y is the high 16 bits from an arithmetic shift
        // of the signed lParam. So lParam 0x0032FFF6 gives x -10 and y 50.
        s.mouseX = static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFF);
        s.mouseY = lParam >> 16;
        event.device = INPUTDEV_MOUSE;
        event.x = s.mouseX;
        event.y = s.mouseY;
        event.prevX = s.mousePrevX;
        event.prevY = s.mousePrevY;
        if (message == WM_MOUSEMOVE) {
            event.action = INPUTACTION_MOVE;
        } else {
            event.action = (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) ? INPUTACTION_DOWN : INPUTACTION_UP;
            // Right-button messages give code 1 and left-button ones code 0. A move leaves code
            // untouched.
            event.code = (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? 1 : 0;
        }
        break;
    // Message 0 is queued as a mouse value event whose x is the high half of wParam, read as
    // signed: wParam 0xFF880000 gives -120.
    case 0:
        event.device = INPUTDEV_MOUSE;
        event.action = INPUTACTION_VALUE;
        event.x = static_cast<int32_t>(wParam) >> 16;
        break;
    default:
        // Any other message queues nothing.
        return 1;
    }
    s.queue.push_back(event);
    return 1;
}

int popEvent(KZInputEvent& out)
{
    InputState& s = state();
    if (s.queue.empty())
        return 0;
    // Oldest event first. Returns 0 without touching out when the queue is empty.
    out = s.queue.front();
    s.queue.pop_front();
    return 1;
}

void flush()
{
    KZInputEvent event;
    // Discards every queued event by popping until the queue is empty.
    while (popEvent(event)) {
    }
}

int32_t translateKey(uint32_t platformCode)
{
    // Codes at or above the table size translate to 0, like unmapped ones, so the table is indexed
    // only within range.
    if (platformCode >= KEYTABLE_SIZE)
        return 0;
    return state().keyTable[platformCode];
}

void getKeyName(std::string& out, const KZInputEvent& event)
{
    switch (event.device) {
    case INPUTDEV_MOUSE:
        if (event.action == INPUTACTION_MOVE)
            out = "mouse move";
        else if (event.action == INPUTACTION_DOWN)
            out = mouseButtonName(event.code);
        else if (event.action == INPUTACTION_UP)
            out = mouseButtonName(event.code) + " up";
        else
            out = "unknown event";
        return;
    case INPUTDEV_KEYBOARD:
        if (event.action == INPUTACTION_CHAR)
            out = std::string("Character ") + static_cast<char>(event.code);
        else if (event.action == INPUTACTION_DOWN)
            out = keyCodeName(event.code);
        else if (event.action == INPUTACTION_UP)
            out = keyCodeName(event.code) + " Up";
        else if (event.action == INPUTACTION_REPEAT)
            out = keyCodeName(event.code) + " Repeated";
        else
            out = "unknown event";
        return;
    case INPUTDEV_CONTROLLER: {
        const KZInputDeviceInfo* device = findDevice(event.deviceIndex);
        // A controller not found in the list is named by its index, as in "controller 3 button 5
        // up".
        std::string name = device ? device->name : "controller " + std::to_string(event.deviceIndex);
        if (event.action == INPUTACTION_DOWN)
            out = name + " button " + std::to_string(event.code);
        else if (event.action == INPUTACTION_UP)
            out = name + " button " + std::to_string(event.code) + " up";
        else if (event.action == INPUTACTION_AXIS)
            out = name + " axis change";
        else
            out = "unknown event";
        return;
    }
    default:
        out = "unknown event";
    }
}

const KZInputDeviceInfo* findDevice(int32_t deviceIndex)
{
    // Linear search. The returned pointer points into the controllers vector and stays valid only
    // while that vector is not changed.
    for (const KZInputDeviceInfo& device : state().controllers)
        if (device.deviceIndex == deviceIndex)
            return &device;
    return nullptr;
}

uint32_t getDoubleClickTime()
{
    // Read from the platform on each call, not cached.
    return GetDblTime();
}

size_t queuedCount()
{
    return state().queue.size();
}

void reset()
{
    InputState& s = state();
    // Unlike init, reset also empties the queue and turns input off. It leaves the key table empty
    // until init runs again, so translateKey returns 0 for every code meanwhile.
    s.queue.clear();
    s.enabled = false;
    s.keyTable.fill(0);
    s.mouseX = s.mouseY = s.mousePrevX = s.mousePrevY = 0;
}

} // namespace KZInput
