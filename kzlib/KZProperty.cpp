/*
 * Converts between property text and bound variables. An unbound property holds its value as text.
 * A bound one points at a single int, float, string or bool variable of its type. valueText reads
 * whichever holds the value, and assignBound parses text into the bound variable. The parsers skip
 * leading whitespace, ignore anything after the number or word, and change the value only on
 * success. bindTo clears every pointer so only the typed bind's pointer is live, and unbind copies
 * the current value into text before dropping the pointers.
 */
#include "kzlib/KZProperty.h"

#include <charconv>
#include <cstring>

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t skipSpace(const std::string& text, size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string KZProperty::valueText() const
{
    if (!bound)
        return text;
    // Any type other than int, float or bool is read through stringValue.
    switch (type) {
    case PROPTYPE_INT:
        return intToText(*intValue);
    case PROPTYPE_FLOAT:
        return floatToText(*floatValue);
    case PROPTYPE_BOOL:
        return boolToText(*boolValue);
    default:
        return *stringValue;
    }
}

bool KZProperty::assignBound(const std::string& value)
{
    switch (type) {
    case PROPTYPE_INT:
        return textToInt(value, *intValue);
    case PROPTYPE_FLOAT:
        return textToFloat(value, *floatValue);
    case PROPTYPE_BOOL:
        return textToBool(value, *boolValue);
    default:
        return textToWord(value, *stringValue);
    }
}

void KZProperty::bindTo(int32_t bindType)
{
    bound = true;
    type = bindType;
    intValue = nullptr;
    floatValue = nullptr;
    stringValue = nullptr;
    boolValue = nullptr;
}

void KZProperty::bindInt(int32_t* variable)
{
    bindTo(PROPTYPE_INT);
    intValue = variable;
}

void KZProperty::bindFloat(float* variable)
{
    bindTo(PROPTYPE_FLOAT);
    floatValue = variable;
}

void KZProperty::bindString(std::string* variable)
{
    bindTo(PROPTYPE_STRING);
    stringValue = variable;
}

void KZProperty::bindBool(bool* variable)
{
    bindTo(PROPTYPE_BOOL);
    boolValue = variable;
}

void KZProperty::unbind()
{
    // The value must be read into text while the pointer is still set.
    text = valueText();
    bound = false;
    intValue = nullptr;
    floatValue = nullptr;
    stringValue = nullptr;
    boolValue = nullptr;
}

bool KZProperty::textToInt(const std::string& text, int32_t& value)
{
    size_t at = skipSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || !isDigit(text[at]))
        return false;
    int64_t magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        // The limit allows 2147483648 so that "-2147483648" gives INT32_MIN; the same magnitude
        // without a minus sign is rejected below.
        if (magnitude > int64_t(INT32_MAX) + 1)
            return false;
    }
    int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX)
        return false;
    value = static_cast<int32_t>(result);
    return true;
}

bool KZProperty::textToFloat(const std::string& text, float& value)
{
    size_t at = skipSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // Only the decimal form counts: digits, an optional fraction and exponent.
    size_t numberStart = at;
    size_t digits = 0;
    while (at < text.size() && isDigit(text[at]))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at, ++digits;
    }
    if (!digits)
        return false;
    // An exponent counts only with at least one digit: "2.5e3" gives 2500, while "1e+" parses as 1
    // and leaves "e+" unread.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            while (exponent < text.size() && isDigit(text[exponent]))
                ++exponent;
            at = exponent;
        }
    }
    float parsed = 0;
    auto [end, ec] = std::from_chars(text.data() + numberStart, text.data() + at, parsed);
    // from_chars fails on values outside float's range, such as "1e99", so those leave the value
    // unchanged.
    if (ec != std::errc() || end != text.data() + at)
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool KZProperty::textToBool(const std::string& text, bool& value)
{
    int32_t number = 0;
    // Only integer text of 0 or 1 is accepted: " +1" gives true, while "true" and "2" fail.
    if (!textToInt(text, number) || (number != 0 && number != 1))
        return false;
    value = number == 1;
    return true;
}

bool KZProperty::textToWord(const std::string& text, std::string& value)
{
    // Takes the first whitespace-separated word: "  red car" gives "red". Empty or all-space text
    // fails.
    size_t start = skipSpace(text, 0);
    if (start >= text.size())
        return false;
    size_t end = start;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    value = text.substr(start, end - start);
    return true;
}

std::string KZProperty::intToText(int32_t value)
{
    return std::to_string(value);
}

std::string KZProperty::floatToText(float value)
{
    char buffer[64];
    // The general format with precision 6 gives "0.1" for 0.1f and "1.23457e+06" for 1234567.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (ec != std::errc())
        return "0";
    return std::string(buffer, end);
}

std::string KZProperty::boolToText(bool value)
{
    return value ? "1" : "0";
}
