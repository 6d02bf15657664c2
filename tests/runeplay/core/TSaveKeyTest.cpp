/*
 * Tests the save key: with RUNEPLAY_SAVE_KEY unset or empty, get() returns the same six lower-case
 * letters on every call, and a set value is returned as it stands.
 */
#include "runeplay/core/TSaveKey.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Sets or clears RUNEPLAY_SAVE_KEY for one test.
class SaveKeyEnvironment
{
  public:
    explicit SaveKeyEnvironment(const char* value)
    {
        if (value)
            setenv("RUNEPLAY_SAVE_KEY", value, 1);
        else
            unsetenv("RUNEPLAY_SAVE_KEY");
    }
    // Always unsets on exit, so the next test starts without the variable whatever it held before.
    ~SaveKeyEnvironment() { unsetenv("RUNEPLAY_SAVE_KEY"); }
};

} // namespace

TEST(TSaveKeyTest, DefaultIsSixLowerCaseLettersTheSameEveryTime)
{
    SaveKeyEnvironment none(nullptr);
    std::string key = TSaveKey::get();
    ASSERT_EQ(key.size(), 6u);
    for (char c : key)
        EXPECT_TRUE(c >= 'a' && c <= 'z') << key;
    EXPECT_EQ(TSaveKey::get(), key);
    // When the test ends, this second guard is destroyed first; each destructor unsets the
    // variable.
    SaveKeyEnvironment empty("");
    EXPECT_EQ(TSaveKey::get(), key);
}

TEST(TSaveKeyTest, ConfigurationReplacesIt)
{
    SaveKeyEnvironment configured("another-key");
    EXPECT_EQ(TSaveKey::get(), "another-key");
}
