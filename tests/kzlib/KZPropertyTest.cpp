/*
 * Tests KZProperty's static text conversions. Each returns whether it converted and leaves its
 * output untouched on failure, as the -55 sentinel shows. Ints and floats skip leading blanks,
 * take an optional sign and read as far as the number goes. Bools accept only 0 or 1, and words
 * are the first run of non-blank characters. Floats print the way printf's %g does.
 */
#include "kzlib/KZProperty.h"

#include <gtest/gtest.h>

#include <array>

TEST(KZPropertyTest, TextToInt)
{
    struct Case {
        const char* text;
        bool converts;
        int32_t value;
    };
    // Digits end at the first non-digit, so "12abc" gives 12. Values beyond the int32 range fail
    // rather than wrap, and a sign must touch its digits.
    const std::array<Case, 10> cases{{
        {"12abc", true, 12},
        {"  -7", true, -7},
        {"+3", true, 3},
        {"\t42;", true, 42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"abc", false, 0},
        {"- 1", false, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t value = -55;
        EXPECT_EQ(KZProperty::textToInt(c.text, value), c.converts);
        EXPECT_EQ(value, c.converts ? c.value : -55);
    }
}

TEST(KZPropertyTest, TextToFloatAndBool)
{
    struct Case {
        const char* text;
        bool converts;
        float value;
    };
    // A dangling exponent is ignored, so "1e" reads as 1, while "inf" and a lone point fail.
    const std::array<Case, 8> cases{{
        {"0.5", true, 0.5f},
        {" -2.25e2x", true, -225.0f},
        {"+.5", true, 0.5f},
        {"3.", true, 3.0f},
        {"1e", true, 1.0f},
        {"inf", false, 0},
        {".", false, 0},
        {"", false, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float value = -55.0f;
        EXPECT_EQ(KZProperty::textToFloat(c.text, value), c.converts);
        EXPECT_FLOAT_EQ(value, c.converts ? c.value : -55.0f);
    }

    bool flag = false;
    EXPECT_TRUE(KZProperty::textToBool(" 1", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(KZProperty::textToBool("0", flag));
    EXPECT_FALSE(flag);
    flag = true;
    // Any text other than 0 or 1 fails and keeps the flag, here true.
    EXPECT_FALSE(KZProperty::textToBool("2", flag));
    EXPECT_FALSE(KZProperty::textToBool("true", flag));
    EXPECT_TRUE(flag);
}

TEST(KZPropertyTest, FloatTextLooksLikeSixSignificantDigits)
{
    // Values switch to exponent form once they need more than six digits, as 1234567 does, or fall
    // below 1e-4, as %g does.
    const std::array<std::pair<float, const char*>, 7> cases{{
        {0.5f, "0.5"},
        {100.0f, "100"},
        {1234567.0f, "1.23457e+06"},
        {0.00001f, "1e-05"},
        {0.0001f, "0.0001"},
        {-2.5f, "-2.5"},
        {123456.0f, "123456"},
    }};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(KZProperty::floatToText(value), text);
    }
}

TEST(KZPropertyTest, TextToWordTakesTheFirstWord)
{
    std::string word = "old";
    EXPECT_TRUE(KZProperty::textToWord("  Hello World", word));
    EXPECT_EQ(word, "Hello");
    // Only blanks means no word, and the previous word is kept.
    EXPECT_FALSE(KZProperty::textToWord(" \t ", word));
    EXPECT_EQ(word, "Hello");
}
