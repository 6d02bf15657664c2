/*
 * Tests KZStringCrypt, whose crypt call rewrites a string in place with a key stream from at most
 * twelve key characters. The same call both enciphers and deciphers, every call restarts the
 * stream, and the tests pin exact output bytes so that saved text keeps deciphering. crypted
 * copies the text so a test can compare before and after, and hex turns bytes into text for the
 * fixed-output checks.
 */
#include "kzlib/KZStringCrypt.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace
{

std::string crypted(std::string text, const std::string& key)
{
    KZStringCrypt cipher;
    cipher.crypt(text, key);
    return text;
}

// Each byte becomes two lowercase digits, high nibble first.
std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

TEST(KZStringCryptTest, SameCallEnciphersAndDeciphers)
{
    const std::array<std::pair<const char*, const char*>, 5> cases{{
        {"gold=12;\tcoins", "vorkel"},
        {"a=1;", ""},
        {"name=Pello;", "k"},
        {"\x01\xff\x80 mixed \x7f", "\xe9\xfc\x80long-key-beyond-twelve"},
        {"x", "abcdefghijkl"},
    }};
    // Each pair must keep its length, change the text even with an empty key, and return the
    // original on a second pass.
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text);
        std::string once = crypted(text, key);
        EXPECT_EQ(once.size(), std::string(text).size());
        EXPECT_NE(once, text);
        EXPECT_EQ(crypted(once, key), text);
    }
}

TEST(KZStringCryptTest, OutputIsFixedForGood)
{
    // Saved games written so far decipher only while this holds.
    EXPECT_EQ(hex(crypted("level=3;\tsaved", "vorkel")), "90a895429a87102afd5ea28db5e8");
    // Key bytes of 0x80 and above are widened with their sign.
    EXPECT_EQ(hex(crypted("level=3;\tsaved", "\xe9t\xfc"
                                             "de")),
              "64d5488fb0e6efd81979b25b5060");
}

TEST(KZStringCryptTest, OnlyTheFirstTwelveKeyCharactersCount)
{
    const std::string text = "score=1200;";
    EXPECT_EQ(crypted(text, "abcdefghijklXYZ"), crypted(text, "abcdefghijkl"));
    // A short key is repeated to twelve characters, so "abc" acts like "abcabcabcabc".
    EXPECT_EQ(crypted(text, "abc"), crypted(text, "abcabcabcabc"));
    // The twelfth character still matters.
    EXPECT_NE(crypted(text, "abcdefghijkm"), crypted(text, "abcdefghijkl"));
    EXPECT_EQ(crypted(text, ""), crypted(text, "RunePelloPad"));
}

TEST(KZStringCryptTest, EmptyTextStaysEmptyAndKeyIsKept)
{
    KZStringCrypt cipher;
    std::string empty;
    cipher.crypt(empty, "key");
    EXPECT_EQ(empty, "");
    // getKey reports the key of the last call even when there was nothing to cipher.
    EXPECT_EQ(cipher.getKey(), "key");
}

TEST(KZStringCryptTest, EveryCallRestartsTheKeyStream)
{
    KZStringCrypt reused;
    std::string first = "same text";
    std::string second = "same text";
    reused.crypt(first, "key");
    reused.crypt(second, "key");
    // A reused object gives the same output as a fresh one, so no stream position carries over
    // between calls.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, crypted("same text", "key"));
}

TEST(KZStringCryptTest, NoZeroByteFromATextWithoutOne)
{
    // The fixed seed 7 makes the 2000 rounds repeat exactly. Text bytes and key bytes run from 1
    // to 255, texts are 1 to 40 bytes long and keys 1 to 15 bytes, so both sides of the
    // twelve-character key limit are covered.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string text(1 + round % 40, 'x');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        std::string key(1 + round % 15, 'k');
        for (char& c : key)
            c = static_cast<char>(byte(random));
        std::string out = crypted(text, key);
        // ASSERT stops at the first bad round, so one fault does not flood the output.
        ASSERT_EQ(out.find('\0'), std::string::npos);
        ASSERT_EQ(crypted(out, key), text);
    }
}
