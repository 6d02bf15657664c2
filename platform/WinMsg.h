#pragma once
// The Win32-style message the shell hands to the engine's input entry.

#include <cstdint>

constexpr uint32_t WM_NULL = 0x000;
constexpr uint32_t WM_KEYDOWN = 0x100;
constexpr uint32_t WM_KEYUP = 0x101;
constexpr uint32_t WM_CHAR = 0x102;
constexpr uint32_t WM_MOUSEMOVE = 0x200;
constexpr uint32_t WM_LBUTTONDOWN = 0x201;
constexpr uint32_t WM_LBUTTONUP = 0x202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x203;
constexpr uint32_t WM_RBUTTONDOWN = 0x204;
constexpr uint32_t WM_RBUTTONUP = 0x205;

// wParam bits of the mouse messages.
constexpr uint32_t MK_LBUTTON = 0x1;
constexpr uint32_t MK_RBUTTON = 0x2;
constexpr uint32_t MK_SHIFT = 0x4;
constexpr uint32_t MK_CONTROL = 0x8;

// lParam of a key-down message made by the key's automatic repeat.
constexpr int32_t KEYDOWN_REPEAT = 2;

struct WinMsg {
    uint32_t window = 0;
    uint32_t message = WM_NULL;
    uint32_t wParam = 0;
    int32_t lParam = 0;
};

// lParam of a mouse message: (y << 16) | (x & 0xFFFF), each a signed 16-bit value.
constexpr int32_t MakeMousePosition(int32_t x, int32_t y)
{
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFFu));
}
