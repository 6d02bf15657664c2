#pragma once
#include <cstdint>
#include <string>

constexpr int32_t PROPTYPE_STRING = 0;
constexpr int32_t PROPTYPE_INT = 1;
constexpr int32_t PROPTYPE_FLOAT = 2;
constexpr int32_t PROPTYPE_BOOL = 3;

// One property of a set: its value as text, or a caller's variable bound to
// it. Bound variables belong to the caller.
struct KZProperty {
    std::string comment;
    bool bound = false;
    // The value while unbound; while bound, the text it had when bound.
    std::string text;
    int32_t type = PROPTYPE_STRING; // of the bound variable
    int32_t* intValue = nullptr;
    float* floatValue = nullptr;
    std::string* stringValue = nullptr;
    bool* boolValue = nullptr;

    // The value as saved: the text, or the bound variable formatted by its type.
    std::string valueText() const;
    // Converts value into the bound variable by its type; a string gets the
    // first word. False (variable unchanged) when the text does not convert.
    bool assignBound(const std::string& value);
    void bindInt(int32_t* variable);
    void bindFloat(float* variable);
    void bindString(std::string* variable);
    void bindBool(bool* variable);
    void unbind();

    // Conversions of the text format. The readers leave the target unchanged
    // and return false when the text does not convert.
    static bool textToInt(const std::string& text, int32_t& value);
    static bool textToFloat(const std::string& text, float& value);
    static bool textToBool(const std::string& text, bool& value);
    static bool textToWord(const std::string& text, std::string& value);
    static std::string intToText(int32_t value);
    static std::string floatToText(float value);
    static std::string boolToText(bool value);

  private:
    void bindTo(int32_t bindType);
};
