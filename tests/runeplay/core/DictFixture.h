/*
 * Builds four dictionary files and a keyword file in memory and writes them, with two empty
 * resource files, into the test's folder. Each file starts with a little-endian count and then
 * holds its records. The word records carry offsets into the sense data, and that data refers to
 * senses by their number in a shared offset table.
 */
#pragma once
// A small dictionary written into a test's folder: words with their noun,
// verb, adjective and adverb senses, and the keyword list. Header only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// One word and its four sense lists. A word whose four lists are all empty gets four zero count
// bytes and no sense records.
struct DictFixtureEntry {
    std::string word;
    std::array<std::vector<std::string>, 4> senses; // noun, verb, adjective, adverb
};

// Appends v as four bytes, lowest byte first, so 0x01020304 becomes 04 03 02 01.
inline void DictFixturePutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Entries in sorted order; keywords are at most 11 letters.
inline void WriteDictFixture(const TempDir& dir, const std::vector<DictFixtureEntry>& entries,
                             const std::vector<std::string>& keywords)
{
    // wi gets the word records, wd each word's sense counts and sense numbers, sd the sense texts,
    // and si the offset of each sense inside sd.
    std::string si, wi, wd, sd;
    std::vector<uint32_t> senseOffsets;
    DictFixturePutU32(wi, static_cast<uint32_t>(entries.size()));
    for (const DictFixtureEntry& e : entries) {
        // A word record is a length byte, the letters, then the offset in wd where that word's
        // data begins.
        wi.push_back(static_cast<char>(e.word.size()));
        wi += e.word;
        DictFixturePutU32(wi, static_cast<uint32_t>(wd.size()));
        // First come four count bytes from noun to adverb, then one four-byte sense number for
        // each text in the same order.
        for (const auto& list : e.senses)
            wd.push_back(static_cast<char>(list.size()));
        for (const auto& list : e.senses) {
            for (const std::string& text : list) {
                // The sense number is the text's index in senseOffsets, so numbering runs across
                // all words: two words with two senses each get 0 and 1, then 2 and 3.
                DictFixturePutU32(wd, static_cast<uint32_t>(senseOffsets.size()));
                senseOffsets.push_back(static_cast<uint32_t>(sd.size()));
                // A sense record is a 0x7f byte, then the length's low byte and high byte, then
                // the text; a 300-letter text gets 0x2c, 0x01.
                sd.push_back('\x7f');
                sd.push_back(static_cast<char>(text.size() & 0xFF));
                sd.push_back(static_cast<char>(text.size() >> 8));
                sd += text;
            }
        }
    }
    // This is written after the loop, so the count covers the senses of every word.
    DictFixturePutU32(si, static_cast<uint32_t>(senseOffsets.size()));
    for (uint32_t o : senseOffsets)
        DictFixturePutU32(si, o);

    std::string kw;
    DictFixturePutU32(kw, static_cast<uint32_t>(keywords.size()));
    for (const std::string& k : keywords) {
        // Each keyword is cut to 11 letters and padded with zeros to 12 bytes, so every record has
        // the same width and ends in a zero.
        std::string record = k.substr(0, 11);
        record.resize(12, '\0');
        kw += record;
    }
    dir.write("dic/si.kzi", si);
    dir.write("dic/wi.kzi", wi);
    dir.write("dic/wd.kzd", wd);
    dir.write("dic/sd.kzd", sd);
    dir.write("res/additionaldefs.txt", "");
    dir.write("res/swearlist.dat", "");
    dir.write("res/keywords.dat", kw);
}
