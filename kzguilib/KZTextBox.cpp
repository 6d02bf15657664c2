/*
 * Edits the window text as a one-line field with a cursor: onChar inserts or backspaces, onKeyDown
 * moves the cursor or deletes forward, and both end in normalize. The cursor is a plain integer
 * that setCursor may put anywhere, so edits read it through cursorInText and normalize clamps it
 * to the text. In digits mode, normalize parses the text and writes it back through setValue, so
 * the text and the value agree after each handled key.
 */
#include "kzguilib/KZTextBox.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "kzlib/KZInput.h"

namespace
{

constexpr int32_t CHAR_BACKSPACE = 8;
constexpr int32_t CHAR_RETURN = 13;

// Reads a leading decimal number as atoi does (blanks, a sign, digits), but
// saturates instead of overflowing on long digit strings.
int32_t ReadNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT32_MAX + 1 keeps the next multiplication from overflowing and still lets
        // "-2147483648" come out exact, while "99999999999" clamps to INT32_MAX. Empty or
        // non-numeric text gives 0.
        if (value > static_cast<int64_t>(INT32_MAX) + 1)
            value = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

KZTextBox::KZTextBox(int32_t mode, const std::string& text, int32_t maxLength, int32_t width)
    : m_mode(mode), m_maxLength(maxLength)
{
    setText(text);
    setWidth(width);
    m_cursor = 0;
    normalize();
}

int32_t KZTextBox::textLength() const
{
    return static_cast<int32_t>(std::min<size_t>(getText().size(), INT32_MAX));
}

size_t KZTextBox::cursorInText() const
{
    return static_cast<size_t>(std::clamp(m_cursor, 0, textLength()));
}

void KZTextBox::onChar(int32_t target, int32_t character)
{
    // Messages are broadcast, so this runs for other windows' keys too. normalize still runs in
    // that case, and in digits mode it posts value and text notifications each time.
    if (target == getId() && character != CHAR_RETURN) {
        std::string text = getText();
        size_t cursor = cursorInText();
        if (character == CHAR_BACKSPACE) {
            if (cursor > 0 && !text.empty()) {
                text.erase(cursor - 1, 1);
                setText(text);
                m_cursor = static_cast<int32_t>(cursor) - 1;
            }
        } else if (textLength() < m_maxLength) {
            // Characters are signed bytes: codes from 128 on are no digits.
            auto byte = static_cast<int8_t>(character);
            // This return also skips the closing normalize.
            if (m_mode == TEXTBOX_DIGITS && (byte < '0' || byte > '9'))
                return;
            text.insert(cursor, 1, static_cast<char>(byte));
            setText(text);
            m_cursor = static_cast<int32_t>(cursor) + 1;
        }
    }
    normalize();
}

void KZTextBox::onKeyDown(int32_t target, int32_t keyCode)
{
    if (target == getId()) {
        int32_t length = textLength();
        switch (keyCode) {
        case KZKEY_HOME:
            m_cursor = 0;
            break;
        case KZKEY_END:
            m_cursor = length;
            break;
        case KZKEY_LEFT:
            // Both arrows first bring a stored cursor that lies out of range back into the text:
            // cursor 9 in a four-letter text goes left to 3.
            m_cursor = std::max(0, std::min(m_cursor, length) - 1);
            break;
        case KZKEY_RIGHT:
            m_cursor = std::min(length, std::max(m_cursor, 0) + 1);
            break;
        case KZKEY_DELETE: {
            size_t cursor = cursorInText();
            if (cursor < static_cast<size_t>(length)) {
                std::string text = getText();
                text.erase(cursor, 1);
                setText(text);
            }
            break;
        }
        default:
            break;
        }
    }
    normalize();
}

void KZTextBox::setValue(int32_t value)
{
    KZWindow::setValue(value);
    if (m_mode == TEXTBOX_DIGITS) {
        // Sixteen bytes hold any int32_t in decimal, with its sign and the terminator.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d", value);
        setText(buffer);
        m_cursor = textLength();
    }
}

void KZTextBox::normalize()
{
    if (m_mode == TEXTBOX_DIGITS) {
        int32_t cursor = m_cursor;
        setValue(ReadNumber(getText()));
        m_cursor = cursor;
        // Value 0 leaves the text "0". The cursor goes after the zero, so a typed 5 makes "05",
        // which reads back as 5 with the cursor clamped to 1.
        if (getValue() == 0)
            m_cursor = 1;
    }
    m_cursor = std::clamp(m_cursor, 0, textLength());
}
