#pragma once
#include <cstdint>
#include <vector>

#include "platform/WinMsg.h"

union SDL_Event;
class SDLGLWindow;

// What an SDL event asks of the shell besides its messages.
enum class ShellAction {
    None,
    Close,       // the close box, or the system asked the program to quit
    Redraw,      // the window's content must be drawn again
    Activated,   // the window got the keyboard focus
    Deactivated, // the window lost the keyboard focus
};

// Turns the SDL events of the game window into the Win32-style messages the
// engine's input entry takes, as the game's own platform handed them over:
// mouse positions in content pixels (signed 16 bits each), shift and control
// as mouse flags, a key down (or repeat) followed by its character, key codes
// of that platform's keyboard. An event the window takes without a
// translation gives one null message; events of other kinds give none.
class SDLEventTranslator
{
  public:
    // window (may be null) maps full-screen mouse positions onto the picture
    // of pictureWidth x pictureHeight; windowId 0 takes events of any window.
    SDLEventTranslator(SDLGLWindow* window, uint32_t windowId, int32_t pictureWidth, int32_t pictureHeight);

    // modifiers: SDL's modifier state when the event happened (mouse events
    // carry none of their own). text: the text input that came with a key
    // press, or null.
    ShellAction translate(const SDL_Event& event, uint16_t modifiers, const char* text, std::vector<WinMsg>& out) const;

    // The key code of the original platform for an SDL scancode; -1 for keys
    // that send no key messages there (the modifier keys) or that it lacks.
    static int32_t platformKeyCode(int32_t scancode);
    // The character byte of a key press: the platform's control characters
    // for Return, Tab, arrows and the like, else the Latin-1 byte of the text
    // typed (or, without text, of the key and shift state on a US keyboard);
    // 0 when there is none.
    static uint8_t keyCharacter(int32_t keycode, uint16_t modifiers, const char* text);

  private:
    void mapToPicture(int32_t& x, int32_t& y) const;

    SDLGLWindow* m_window;
    uint32_t m_windowId;
    int32_t m_pictureWidth;
    int32_t m_pictureHeight;
};
