/*
 * Writes the dictionary's binary files from the kept words and their senses. Each word gets a
 * record of sense counts per part of speech followed by sense numbers, and identical records are
 * stored once in the word data. The sense index and sense data then hold each numbered sense's
 * part of speech and gloss, and the keyword and swear-list files follow. Every 32-bit integer is
 * little-endian.
 */
#include "tools/dict/DictFiles.h"

#include <fstream>
#include <iostream>
#include <map>

#include "tools/dict/DictSwear.h"

namespace Dict
{
namespace
{

// Lowest byte first, so 0x01020304 appends 04 03 02 01.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code ec;
    // The error is ignored here; a missing directory surfaces as the write failure below.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // Scoped so the stream is closed and flushed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::cerr << "makedict: cannot write " << temp << "\n";
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "makedict: cannot write " << path << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

} // namespace

// Senses are numbered in order of first use; identical word records are
// stored once.
bool WriteDictionary(const std::filesystem::path& out, const WordNet& pos, const KeptWords& kept,
                     const std::vector<std::string>& keywords, const WordSet& swear, FileCounts& counts)
{
    std::map<std::pair<size_t, uint32_t>, uint32_t> senseNumbers;
    std::vector<std::pair<size_t, uint32_t>> senses;
    std::map<std::string, uint32_t> recordOffsets;
    std::string wordData;
    std::string wordIndex;
    PutU32(wordIndex, static_cast<uint32_t>(kept.words.size()));
    for (size_t w = 0; w < kept.words.size(); ++w) {
        const std::string& word = kept.words[w];
        // One count byte for each of four parts of speech, then one 32-bit sense number per
        // synset.
        std::string record(4, '\0');
        for (size_t p = 0; p < pos.size(); ++p) {
            const std::vector<uint32_t>& synsets = kept.senses[w][p];
            record[p] = static_cast<char>(synsets.size());
            for (uint32_t offset : synsets) {
                // Numbers follow first use: the first word's two noun synsets become 0 and 1, and
                // later words reuse them.
                auto [it, added] = senseNumbers.emplace(std::make_pair(p, offset), senses.size());
                if (added)
                    senses.emplace_back(p, offset);
                PutU32(record, it->second);
            }
        }
        if (record.size() > 4)
            ++counts.withSenses;
        // Words with equal records share one offset, so every word without senses points at the
        // same four zero bytes.
        auto [it, added] = recordOffsets.emplace(record, static_cast<uint32_t>(wordData.size()));
        if (added)
            wordData += record;
        // A word entry is a length byte, the letters, then its record's offset.
        wordIndex.push_back(static_cast<char>(word.size()));
        wordIndex += word;
        PutU32(wordIndex, it->second);
    }
    counts.senses = senses.size();

    std::string senseIndex;
    std::string senseData;
    PutU32(senseIndex, static_cast<uint32_t>(senses.size()));
    for (const auto& [p, offset] : senses) {
        std::string text = GlossAt(pos[p], offset);
        PutU32(senseIndex, static_cast<uint32_t>(senseData.size()));
        senseData.push_back(static_cast<char>(p));
        // The gloss length is stored as 16 bits, low byte first.
        senseData.push_back(static_cast<char>(text.size() & 0xFF));
        senseData.push_back(static_cast<char>(text.size() >> 8));
        senseData += text;
    }

    std::string keywordData;
    PutU32(keywordData, static_cast<uint32_t>(keywords.size()));
    for (const std::string& k : keywords) {
        keywordData += k;
        // Keywords take fixed 12-byte slots padded with zero bytes.
        keywordData.append(12 - k.size(), '\0');
    }

    // The chain stops at the first failed write, leaving later files unwritten.
    return WriteFile(out / "dic" / "si.kzi", senseIndex) && WriteFile(out / "dic" / "wi.kzi", wordIndex) &&
           WriteFile(out / "dic" / "wd.kzd", wordData) && WriteFile(out / "dic" / "sd.kzd", senseData) &&
           WriteFile(out / "res" / "keywords.dat", keywordData) &&
           WriteFile(out / "res" / "swearlist.dat", SwearListText(swear));
}

} // namespace Dict
