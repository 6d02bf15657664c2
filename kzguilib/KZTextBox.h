#pragma once
#include <cstdint>
#include <string>

#include "kzguilib/KZWindow.h"

// The editing logic of a one-line text field; a subclass draws it. The text
// is the window text, so every edit posts a text-changed notification.
class KZTextBox : public KZWindow
{
  public:
    // Mode 1 takes digits only and keeps the text a normalised number.
    static constexpr int32_t TEXTBOX_DIGITS = 1;

    KZTextBox(int32_t mode, const std::string& text, int32_t maxLength, int32_t width);

    int32_t getCursor() const { return m_cursor; }
    void setCursor(int32_t cursor) { m_cursor = cursor; }
    int32_t getMode() const { return m_mode; }
    int32_t getMaxLength() const { return m_maxLength; }

    void onChar(int32_t target, int32_t character) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void setValue(int32_t value) override;

    void normalize();

  private:
    int32_t textLength() const;
    // The cursor as a position inside the text, whatever was stored.
    size_t cursorInText() const;

    int32_t m_mode;
    int32_t m_maxLength;
    int32_t m_cursor = 0;
};
