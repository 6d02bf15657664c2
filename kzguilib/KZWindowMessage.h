#pragma once
#include <cstdint>

#include "kzlib/KZInput.h"

// Message types. 0 to 4 count as input and are routed only through enabled,
// visible windows inside the top modal window; 5 to 13 reach every window.
enum KZWindowMessageType : int32_t {
    WNDMSG_INPUT = 0,
    WNDMSG_CLICK = 1,
    WNDMSG_RIGHTCLICK = 2,
    WNDMSG_MOUSEENTER = 3,
    WNDMSG_MOUSELEAVE = 4,
    WNDMSG_SHOWN = 5,
    WNDMSG_ENABLED = 6,
    WNDMSG_DISABLED = 7,
    WNDMSG_USER = 8,
    WNDMSG_SELECTED = 9,
    WNDMSG_DESELECTED = 10,
    WNDMSG_VALUECHANGED = 11,
    WNDMSG_TEXTCHANGED = 12,
    WNDMSG_RESIZED = 13,
};

constexpr bool IsInputMessageType(int32_t type)
{
    return type >= WNDMSG_INPUT && type <= WNDMSG_MOUSELEAVE;
}

// One queued message: twelve 32-bit words, zero for whatever a type leaves
// unused.
struct KZWindowMessage {
    int32_t type = 0;
    // Type 0 only: the input event as the input queue delivered it.
    KZInputEvent input;
    int32_t reserved = 0;
    // Type 8 only.
    int32_t value = 0;
    // Target of an input message; source window of a notification or user
    // message.
    int32_t windowId = 0;
};

static_assert(sizeof(KZWindowMessage) == 12 * sizeof(int32_t));
