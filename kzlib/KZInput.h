#pragma once
// The engine's input entry: the shell hands in Win32-style messages, which are
// queued as input events and taken out once per frame by the frame loop.

#include <cstdint>
#include <string>

#include "platform/WinMsg.h"

enum KZInputDevice : int32_t {
    INPUTDEV_KEYBOARD = 0,
    INPUTDEV_MOUSE = 1,
    INPUTDEV_CONTROLLER = 2,
};

// Actions by device: keyboard 0 down, 1 up, 3 repeat, 4 character; mouse 0
// button down, 1 button up, 2 move, 5 value event; controller 0 button down,
// 1 button up, 2 axis change.
enum KZInputAction : int32_t {
    INPUTACTION_DOWN = 0,
    INPUTACTION_UP = 1,
    INPUTACTION_MOVE = 2,
    INPUTACTION_AXIS = 2,
    INPUTACTION_REPEAT = 3,
    INPUTACTION_CHAR = 4,
    INPUTACTION_VALUE = 5,
};

// Engine key codes. Character keys (apostrophe, comma to 9, semicolon, equals,
// A to Z, brackets, backslash, grave accent) use the code of their character.
enum KZKeyCode : int32_t {
    KZKEY_NONE = 0,
    KZKEY_SPACE = 32,
    KZKEY_BACKSPACE = 113,
    KZKEY_TAB = 114,
    KZKEY_ENTER = 115,
    KZKEY_CAPSLOCK = 116,
    KZKEY_LSHIFT = 117,
    KZKEY_RSHIFT = 118,
    KZKEY_LCTRL = 119,
    KZKEY_LWINDOWS = 120,
    KZKEY_LALT = 121,
    KZKEY_RALT = 122,
    KZKEY_APPLICATION = 123,
    KZKEY_RWINDOWS = 124,
    KZKEY_RCTRL = 125,
    KZKEY_ESCAPE = 128,
    KZKEY_F1 = 129,
    KZKEY_F12 = 140,
    KZKEY_PRINTSCREEN = 144,
    KZKEY_SCROLLLOCK = 145,
    KZKEY_PAUSE = 146,
    KZKEY_INSERT = 147,
    KZKEY_HOME = 148,
    KZKEY_PAGEUP = 149,
    KZKEY_DELETE = 150,
    KZKEY_END = 151,
    KZKEY_PAGEDOWN = 152,
    KZKEY_UP = 153,
    KZKEY_DOWN = 154,
    KZKEY_LEFT = 155,
    KZKEY_RIGHT = 156,
    KZKEY_NUM0 = 160,
    KZKEY_NUM9 = 169,
    KZKEY_NUMLOCK = 170,
    KZKEY_NUMDIVIDE = 171,
    KZKEY_NUMMULTIPLY = 172,
    KZKEY_NUMMINUS = 173,
    KZKEY_NUMDECIMAL = 174,
    KZKEY_NUMPLUS = 175,
    KZKEY_NUMENTER = 176,
};

struct KZInputEvent {
    int32_t device = 0;
    int32_t action = 0;
    int32_t deviceIndex = 0;
    // Keyboard: key code, or the character byte for action 4. Mouse: button
    // (0 left, 1 right). Controller: button number.
    int32_t code = 0;
    // Mouse: position after the event; for action 5 the value is in x.
    int32_t x = 0;
    int32_t y = 0;
    int32_t prevX = 0;
    int32_t prevY = 0;
};

struct KZInputDeviceInfo {
    int32_t deviceIndex = 0;
    std::string name;
};

namespace KZInput
{

// Fills the key table and clears the mouse position; returns 1.
int init();
// Messages are queued only once input is enabled.
void enable();
// Queues at most one event for the message; always returns 1.
int handleMessage(void* window, uint32_t message, uint32_t wParam, int32_t lParam);
// Takes the oldest event out; 0 (out unchanged) when the queue is empty.
int popEvent(KZInputEvent& out);
void flush();
// Engine key code of a platform key code; 0 for unmapped codes.
int32_t translateKey(uint32_t platformCode);
// Writes the event's display name ("A", "Delete Up", "right mouse up").
void getKeyName(std::string& out, const KZInputEvent& event);
// Controller record of that index, or null.
const KZInputDeviceInfo* findDevice(int32_t deviceIndex);
// In ticks of 1/60 second.
uint32_t getDoubleClickTime();

// Test helpers: number of queued events; back to the state before init and
// enable, with an empty queue.
size_t queuedCount();
void reset();

} // namespace KZInput
