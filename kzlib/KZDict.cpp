/*
 * Loads the sense index, word index, additional definitions and swear list once at construction
 * into KZDictData, then answers word queries from memory and reads definition texts from the data
 * files on each call. Words are found by binary search over packed 8-byte prefixes (wordKeys),
 * with a byte-wise text compare only on ties; this relies on loadWordIndex keeping the index
 * strictly ascending. A definition lookup goes from word to data offset in the word data, then to
 * sense numbers, to sense index offsets, and to texts in the sense data. findWords builds
 * candidates by backtracking over letter orders, pruning with findNearest and accepting through
 * lookupDefinitions.
 */
#include "kzlib/KZDict.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "kzlib/KZDic.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZRandom.h"

namespace
{

const char* const DICT_SENSE_INDEX = "/dic/si.kzi";
const char* const DICT_WORD_INDEX = "/dic/wi.kzi";
const char* const DICT_WORD_DATA = "/dic/wd.kzd";
const char* const DICT_SENSE_DATA = "/dic/sd.kzd";
const char* const DICT_KEYWORDS = "/res/keywords.dat";
const char* const DICT_SWEAR_LIST = "/res/swearlist.dat";
const char* const DICT_ADDITIONAL = "/res/additionaldefs.txt";

// Index records with longer words are skipped.
constexpr size_t DICT_MAX_WORD = 63;
// Sense texts longer than this are skipped.
constexpr uint32_t DICT_MAX_TEXT = 399;
constexpr uint32_t DICT_MAX_LINE = 1024;
// Bytes per keyword record after the 4-byte count.
constexpr uint32_t DICT_KEYWORD_SIZE = 12;
// Draws before the keyword list counts as offering nothing usable.
constexpr int DICT_KEYWORD_TRIES = 100;
const char* const DICT_SEPARATOR = "; ";

struct WordTypeName {
    const char* fileName;
    const char* longName;
    const char* shortName;
};

// Indexed by type number in DICTTYPE order; fileName is the name used in the additional
// definitions file, and the other two are for display.
constexpr std::array<WordTypeName, DICTTYPE_COUNT> WORD_TYPES = {{
    {"noun", "Noun", "(n.)"},
    {"verb", "Verb", "(v.)"},
    {"adj", "Adjective", "(adj.)"},
    {"adv", "Adverb", "(adv.)"},
    {"pro", "Pronoun", "(pro.)"},
    {"prep", "Preposition", "(prep.)"},
    {"conj", "Conjunction", "(conj.)"},
    {"inter", "Interjection", "(inter.)"},
}};

// Little-endian: the bytes 01 02 00 00 give 1 | 2 << 8 = 513.
uint32_t GetU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// format takes exactly one %s, filled with path; snprintf cuts longer messages to 511 characters.
void LogError(const char* format, const char* path, int line)
{
    char message[512];
    std::snprintf(message, sizeof(message), format, path);
    KZLog::error(message, line, __FILE__);
}

// Size of an open file; 0 when the file system cannot tell.
uint32_t FileSize(KZFS* fs, KZFSFile* file)
{
    // Seeks to the end to learn the size, then back to the start so the caller reads from byte 0;
    // a negative tell gives 0.
    fs->seekFrom(file, 0, KZFSAbstract::SEEK_FROM_END);
    int32_t size = fs->tell(file);
    fs->seek(file, 0);
    return size > 0 ? static_cast<uint32_t>(size) : 0;
}

// The whole binary file; false (with an error line) when it cannot be opened.
bool ReadWholeFile(const char* path, std::string& bytes)
{
    KZFS* fs = KZFS::getInstance();
    KZFSFile* file = fs->open(path, false);
    if (!file) {
        LogError("Could not open dictionary file %s", path, __LINE__);
        return false;
    }
    bytes.resize(FileSize(fs, file));
    uint32_t got = bytes.empty() ? 0 : fs->read(file, bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The buffer is cut back to what was read, so a short read leaves fewer bytes, not zero
    // padding.
    bytes.resize(got);
    fs->close(file);
    return true;
}

// The first eight bytes of a word, zero-padded, as a big-endian number:
// comparing two keys orders words as comparing their first eight bytes does.
uint64_t WordKey(std::string_view word)
{
    // For "cat" the bytes 'c','a','t' fill the top three bytes and five zero bytes follow, so
    // "cat" keys below "cats". "cataloguer" and "catalogues" share the key of "catalogu" and must
    // be told apart by text.
    uint64_t key = 0;
    size_t n = std::min<size_t>(word.size(), 8);
    for (size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < n ? static_cast<unsigned char>(word[i]) : 0u);
    return key;
}

void StripLineEnd(std::string& line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

} // namespace

// One entry of the word index: the word lies in KZDictData::wordText.
struct KZDictWord {
    // textOffset and length locate the word in wordText; dataOffset is where its record starts in
    // the word data.
    uint32_t textOffset;
    uint32_t dataOffset;
    uint8_t length;
};

struct KZDictData {
    std::unique_ptr<KZDic> swearList;
    KZPropertySet additionalDefinitions;
    // Offset in the sense data of each sense number, taken from the sense index.
    std::vector<uint32_t> senseOffsets;
    std::vector<KZDictWord> words;
    // The words of the index back to back, without terminators.
    std::string wordText;
    // WordKey of each word, apart from the rest so that a search mostly
    // touches this one compact array.
    std::vector<uint64_t> wordKeys;

    std::string_view wordAt(int32_t i) const
    {
        const KZDictWord& w = words[static_cast<size_t>(i)];
        return std::string_view(wordText.data() + w.textOffset, w.length);
    }

    // The byte-wise comparison of word with the index word at i.
    int compareAt(std::string_view word, uint64_t key, int32_t i) const
    {
        // Different keys already decide the order; equal keys mean the first eight bytes match, so
        // only then are the texts compared.
        uint64_t other = wordKeys[static_cast<size_t>(i)];
        if (key != other)
            return key < other ? -1 : 1;
        return word.compare(wordAt(i));
    }
};

KZDict::KZDict() : pm(std::make_unique<KZDictData>())
{
    // Each loader logs and leaves its part empty on failure, so construction always completes; a
    // missing word index leaves no words.
    loadSenseIndex();
    loadWordIndex();
    loadAdditionalDefinitions();
    pm->swearList = KZDic::load(DICT_SWEAR_LIST);
}

KZDict::~KZDict() = default;

void KZDict::loadSenseIndex()
{
    std::string bytes;
    if (!ReadWholeFile(DICT_SENSE_INDEX, bytes))
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Layout: a 4-byte count, then count 4-byte offsets.
    uint32_t count = bytes.size() >= 4 ? GetU32(p) : 0;
    uint32_t present = bytes.size() >= 4 ? static_cast<uint32_t>((bytes.size() - 4) / 4) : 0;
    if (bytes.size() < 4 || count > present) {
        LogError("Dictionary file %s is shorter than its count", DICT_SENSE_INDEX, __LINE__);
        // A count beyond the bytes present is cut to the offsets that are there: count 10 in a
        // 28-byte file keeps 6.
        count = std::min(count, present);
    }
    pm->senseOffsets.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        pm->senseOffsets[i] = GetU32(p + 4 + 4 * static_cast<size_t>(i));
}

void KZDict::loadWordIndex()
{
    std::string bytes;
    if (!ReadWholeFile(DICT_WORD_INDEX, bytes))
        return;
    // A word's record must lie whole inside the word data.
    uint32_t dataSize = 0;
    {
        KZFS* fs = KZFS::getInstance();
        KZFSFile* file = fs->open(DICT_WORD_DATA, false);
        if (!file) {
            LogError("Could not open dictionary file %s", DICT_WORD_DATA, __LINE__);
            return;
        }
        // Only the size of the word data is needed, to reject offsets whose 4 count bytes, read by
        // readDefinitions, would lie past its end.
        dataSize = FileSize(fs, file);
        fs->close(file);
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    uint32_t count = size >= 4 ? GetU32(p) : 0;
    // A record takes at least 5 bytes, which bounds what a count can promise.
    size_t possible = size >= 4 ? (size - 4) / 5 : 0;
    // Reserving no more than the file can hold keeps a huge count from over-allocating.
    pm->words.reserve(std::min<size_t>(count, possible));
    pm->wordKeys.reserve(std::min<size_t>(count, possible));
    pm->wordText.reserve(size);
    // Each record is one length byte, that many word bytes, then a 4-byte little-endian data
    // offset.
    size_t pos = 4;
    // Starts at 1 when the file is too short for its count, so the error line is still written.
    int bad = size < 4 ? 1 : 0;
    std::string_view previous;
    for (uint32_t i = 0; i < count; ++i) {
        // A record that would run past the end stops the parse, since no later record can be
        // located; bad fields inside a record are skipped below with continue.
        if (pos >= size || pos + 1 + p[pos] + 4 > size) {
            ++bad;
            break;
        }
        size_t length = p[pos];
        std::string_view word(bytes.data() + pos + 1, length);
        uint32_t dataOffset = GetU32(p + pos + 1 + length);
        pos += 1 + length + 4;
        // The searches need strictly ascending words.
        bool inOrder = pm->words.empty() || previous < word;
        if (length == 0 || length > DICT_MAX_WORD || dataSize < 4 || dataOffset > dataSize - 4 || !inOrder) {
            ++bad;
            continue;
        }
        KZDictWord entry;
        entry.textOffset = static_cast<uint32_t>(pm->wordText.size());
        entry.dataOffset = dataOffset;
        entry.length = static_cast<uint8_t>(length);
        pm->wordText.append(word);
        pm->words.push_back(entry);
        pm->wordKeys.push_back(WordKey(word));
        previous = word;
    }
    if (bad)
        LogError("Dictionary file %s holds bad word records", DICT_WORD_INDEX, __LINE__);
    pm->words.shrink_to_fit();
    pm->wordText.shrink_to_fit();
    pm->wordKeys.shrink_to_fit();
}

void KZDict::loadAdditionalDefinitions()
{
    KZFS* fs = KZFS::getInstance();
    KZFSFile* file = fs->open(DICT_ADDITIONAL, true);
    if (!file) {
        LogError("Could not open dictionary file %s", DICT_ADDITIONAL, __LINE__);
        return;
    }
    while (!fs->eof(file)) {
        std::string line = fs->readLine(file, DICT_MAX_LINE);
        if (line.empty())
            break;
        StripLineEnd(line);
        // Only the first two separators count, so a definition may hold "; ".
        std::vector<std::string> parts;
        // "cat; noun; a pet" splits into "cat", "noun" and "a pet", and is stored as cat → "noun;
        // a pet", which lookupDefinitions splits again.
        if (split(line, DICT_SEPARATOR, parts, 2) != 2 || parts.size() != 3)
            continue;
        pm->additionalDefinitions.setValue(parts[0], parts[1] + DICT_SEPARATOR + parts[2]);
        // A line with an unknown type is still stored and only reported; lookupDefinitions then
        // drops it.
        if (getWordType(parts[1]) < 0)
            KZLog::report(__LINE__, __FILE__, "invalid word type: word <%s> type <%s>", parts[0].c_str(),
                          parts[1].c_str());
    }
    fs->close(file);
}

int32_t KZDict::search(std::string_view word) const
{
    // Same answer as halving the whole range with an early exit on a match,
    // since the index is strictly ascending; but without branches to
    // mispredict on the keys, and the texts touched only where keys tie.
    const size_t count = pm->wordKeys.size();
    if (count == 0)
        return -1;
    const uint64_t key = WordKey(word);
    const uint64_t* first = pm->wordKeys.data();
    size_t length = count;
    // Each step either keeps first or moves it up by half, so the loop ends on the last key below
    // key, or on the start. With keys a,b,c,d and key c: half 2 keeps a (c is not below c), and
    // half 1 moves to b.
    while (length > 1) {
        size_t half = length / 2;
        first = first[half] < key ? first + half : first;
        length -= half;
    }
    // Adding 1 when *first is below key gives the first key not below it: position 2 in the
    // example.
    size_t i = static_cast<size_t>(first - pm->wordKeys.data()) + (*first < key ? 1 : 0);
    // Only positions with an equal key can hold the word; their texts ascend, so meeting a larger
    // word means the word is absent.
    for (; i < count && pm->wordKeys[i] == key; ++i) {
        int c = word.compare(pm->wordAt(static_cast<int32_t>(i)));
        if (c == 0)
            return static_cast<int32_t>(i);
        if (c < 0)
            break;
    }
    return -1;
}

bool KZDict::isWord(const char* word) const
{
    return word && search(word) >= 0;
}

int32_t KZDict::findIndex(const std::string& word) const
{
    int32_t position = search(word);
    // Maps the index position to the word's record offset in the word data.
    return position < 0 ? -1 : static_cast<int32_t>(pm->words[static_cast<size_t>(position)].dataOffset);
}

int32_t KZDict::findNearest(const std::string& word) const
{
    // With no words there is nothing to compare; 0 is both the insertion point and the count.
    if (pm->words.empty())
        return 0;
    const uint64_t key = WordKey(word);
    int32_t low = 0;
    int32_t high = getWordCount() - 1;
    // Compares at least once and stops when low meets or passes high, without comparing the final
    // low. With one word that does not match, the result is 0 or 1.
    do {
        int32_t middle = (low + high) / 2;
        int c = pm->compareAt(word, key, middle);
        if (c == 0)
            return middle;
        if (c > 0)
            low = middle + 1;
        else
            high = middle - 1;
    } while (low < high);
    return low;
}

int32_t KZDict::getWordCount() const
{
    return static_cast<int32_t>(pm->words.size());
}

std::string_view KZDict::getWord(int32_t position) const
{
    // Out of range, including findNearest's possible result equal to the count, gives an empty
    // view.
    if (position < 0 || position >= getWordCount())
        return {};
    return pm->wordAt(position);
}

// The record at dataOffset holds four count bytes for the noun, verb, adjective and adverb lists,
// then that many 4-byte sense numbers in type order. Each sense number indexes senseOffsets; at
// that offset the sense data holds 3 header bytes, the last two giving the little-endian text
// length, followed by the text.
void KZDict::readDefinitions(KZDictDefinition& definition, uint32_t dataOffset) const
{
    KZFS* fs = KZFS::getInstance();
    std::array<std::vector<uint32_t>, 4> senses;
    KZFSFile* file = fs->open(DICT_WORD_DATA, false);
    if (!file) {
        LogError("Could not open dictionary file %s", DICT_WORD_DATA, __LINE__);
        return;
    }
    uint32_t size = FileSize(fs, file);
    unsigned char counts[4];
    // size - 4 is taken only after size >= 4 is known, so the unsigned subtraction cannot wrap.
    bool ok = size >= 4 && dataOffset <= size - 4;
    if (ok) {
        fs->seek(file, static_cast<int32_t>(dataOffset));
        ok = fs->read(file, counts, 4) == 4;
    }
    uint32_t total = ok ? uint32_t{counts[0]} + counts[1] + counts[2] + counts[3] : 0;
    // A record that runs past the end of the file is skipped whole.
    ok = ok && total * 4 <= size - 4 - dataOffset;
    std::vector<unsigned char> numbers(ok ? total * 4 : 0);
    if (ok && total)
        ok = fs->read(file, numbers.data(), total * 4) == total * 4;
    fs->close(file);
    // With no sense numbers the sense data is not opened.
    if (!ok || total == 0)
        return;

    file = fs->open(DICT_SENSE_DATA, false);
    if (!file) {
        LogError("Could not open dictionary file %s", DICT_SENSE_DATA, __LINE__);
        return;
    }
    size = FileSize(fs, file);
    size_t n = 0;
    for (int type = 0; type < 4; ++type) {
        for (unsigned k = 0; k < counts[type]; ++k, ++n) {
            uint32_t sense = GetU32(numbers.data() + 4 * n);
            // A bad sense is skipped on its own; n still advances, so later numbers stay matched
            // to their types.
            if (sense >= pm->senseOffsets.size())
                continue;
            uint32_t offset = pm->senseOffsets[sense];
            unsigned char head[3];
            if (size < 3 || offset > size - 3)
                continue;
            fs->seek(file, static_cast<int32_t>(offset));
            if (fs->read(file, head, 3) != 3)
                continue;
            uint32_t length = head[1] | (uint32_t{head[2]} << 8);
            if (length > DICT_MAX_TEXT || length > size - 3 - offset)
                continue;
            std::string text(length, '\0');
            if (length && fs->read(file, text.data(), length) != length)
                continue;
            // Appended after any texts already in that type's list.
            definition.definitions[static_cast<size_t>(type)].push_back(std::move(text));
        }
    }
    fs->close(file);
}

void KZDict::lookupDefinitions(KZDictDefinition& definition, const char* word) const
{
    // Clearing first means a word that is not found leaves only the word set, and a null word
    // leaves everything empty.
    definition.clear();
    if (!word)
        return;
    definition.word = word;
    int32_t position = search(definition.word);
    if (position < 0)
        return;
    // Index definitions come first; at most one additional definition is appended after them.
    readDefinitions(definition, pm->words[static_cast<size_t>(position)].dataOffset);

    if (!pm->additionalDefinitions.hasProperty(definition.word))
        return;
    std::vector<std::string> parts;
    // The stored value "type; text" splits at its first separator into type and text.
    if (split(pm->additionalDefinitions.getString(definition.word), DICT_SEPARATOR, parts, 1) != 1 || parts.size() != 2)
        return;
    int32_t type = getWordType(parts[0]);
    if (type >= 0)
        definition.definitions[static_cast<size_t>(type)].push_back(parts[1]);
}

std::string KZDict::findWords(const char* letters, int32_t maxLength, bool firstOnly) const
{
    if (!letters)
        return {};
    const int32_t n = static_cast<int32_t>(std::strlen(letters));
    maxLength = std::min(maxLength, n);
    // The word always has at least two letters, since position 0 is letters[0] and the search
    // starts at position 1.
    if (n < 2 || maxLength < 1)
        return {};

    // placed[p] is the index of the letter at position p, and used marks the letters now in the
    // word.
    std::string word(1, letters[0]);
    std::vector<int32_t> placed(static_cast<size_t>(n), -1);
    std::vector<char> used(static_cast<size_t>(n), 0);
    // tried[p][i]: letter i was placed at position p since p was last entered.
    std::vector<std::vector<char>> tried(static_cast<size_t>(std::max(maxLength, 2)));
    // recorded[len] keeps the last accepted word of that length.
    std::vector<std::string> recorded(static_cast<size_t>(n) + 1);
    int32_t p = 1;
    bool done = false;
    KZDictDefinition definition;

    // With "tea" and maxLength 3 the search tries "te", then "tea"; position 2 then runs out, so
    // position 1 moves on to "ta", then "tae".
    while (!done) {
        std::vector<char>& triedHere = tried[static_cast<size_t>(p)];
        if (triedHere.empty())
            triedHere.assign(static_cast<size_t>(n), 0);
        // Takes the lowest letter index neither in the word nor yet tried here, so each position
        // tries letters in order.
        int32_t i = 1;
        while (i < n && (used[static_cast<size_t>(i)] || triedHere[static_cast<size_t>(i)]))
            ++i;
        if (i >= n) {
            // Nothing left at p: back to the position before it.
            if (placed[static_cast<size_t>(p)] >= 0)
                used[static_cast<size_t>(placed[static_cast<size_t>(p)])] = 0;
            placed[static_cast<size_t>(p)] = -1;
            word.resize(static_cast<size_t>(p));
            --p;
            // Leaving position 1 means every second letter has been tried, so the search is over.
            if (p == 0)
                break;
            // Positions after p start afresh, because their tried marks only held for the prefix
            // that has just changed.
            for (size_t q = static_cast<size_t>(p) + 1; q < tried.size(); ++q)
                tried[q].clear();
            continue;
        }
        // Frees the letter this position held before placing the next one.
        if (placed[static_cast<size_t>(p)] >= 0)
            used[static_cast<size_t>(placed[static_cast<size_t>(p)])] = 0;
        word.resize(static_cast<size_t>(p));
        word += letters[i];
        placed[static_cast<size_t>(p)] = i;
        used[static_cast<size_t>(i)] = 1;
        triedHere[static_cast<size_t>(i)] = 1;

        // The nearest index word shows both whether word exists and, by starting with it, whether
        // longer words might.
        int32_t q = findNearest(word);
        std::string_view near = getWord(q);
        if (near == word) {
            lookupDefinitions(definition, word.c_str());
            if (definition.count() > 0 && !isSwearWord(word.c_str())) {
                recorded[word.size()] = word;
                if (firstOnly)
                    done = true;
            }
        }
        // Goes one position deeper only while the word can still grow within maxLength: the next
        // word would have p + 2 letters.
        if (!done && near.starts_with(word) && p + 1 <= maxLength - 1)
            ++p;
    }

    // Longest first; with firstOnly the loop ends at the first accepted word, so only that one is
    // set.
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        if (!it->empty())
            return *it;
    }
    return {};
}

std::string KZDict::getRandomKeyword() const
{
    KZFS* fs = KZFS::getInstance();
    KZFSFile* file = fs->open(DICT_KEYWORDS, false);
    if (!file) {
        LogError("Could not open dictionary file %s", DICT_KEYWORDS, __LINE__);
        return {};
    }
    uint32_t size = FileSize(fs, file);
    unsigned char head[4];
    // Layout: a 4-byte count, then 12-byte records each holding a zero-terminated keyword.
    uint32_t count = (size >= 4 && fs->read(file, head, 4) == 4) ? GetU32(head) : 0;
    uint32_t present = size >= 4 ? (size - 4) / DICT_KEYWORD_SIZE : 0;
    // The count is cut to the records present.
    count = std::min(count, present);
    std::string keyword;
    // Stops at the first usable keyword or after DICT_KEYWORD_TRIES draws, so a list of only swear
    // words gives an empty result.
    for (int attempt = 0; count > 0 && attempt < DICT_KEYWORD_TRIES && keyword.empty(); ++attempt) {
        auto r = static_cast<uint32_t>(KZRandom::next(static_cast<int32_t>(count)));
        char record[DICT_KEYWORD_SIZE];
        // Record r starts at byte 4 + 12r: r 2 starts at byte 28.
        fs->seek(file, static_cast<int32_t>(4 + DICT_KEYWORD_SIZE * r));
        if (fs->read(file, record, DICT_KEYWORD_SIZE) != DICT_KEYWORD_SIZE)
            continue;
        // A record without its zero byte, or an empty one, is no keyword.
        const char* end = static_cast<const char*>(std::memchr(record, 0, DICT_KEYWORD_SIZE));
        if (!end || end == record)
            continue;
        std::string candidate(record, static_cast<size_t>(end - record));
        if (!isSwearWord(candidate.c_str()))
            keyword = std::move(candidate);
    }
    fs->close(file);
    if (keyword.empty())
        LogError("No usable keyword in %s", DICT_KEYWORDS, __LINE__);
    return keyword;
}

bool KZDict::isSwearWord(const char* word) const
{
    // Without a loaded swear list, no word counts as a swear word.
    return word && pm->swearList && pm->swearList->lookup(word);
}

const char* KZDict::getWordTypeName(int32_t type, bool shortForm)
{
    if (type < 0 || type >= DICTTYPE_COUNT)
        return "Unknown";
    const WordTypeName& name = WORD_TYPES[static_cast<size_t>(type)];
    return shortForm ? name.shortName : name.longName;
}

int32_t KZDict::getWordType(const std::string& name)
{
    for (size_t i = 0; i < WORD_TYPES.size(); ++i) {
        if (name == WORD_TYPES[i].fileName)
            return static_cast<int32_t>(i);
    }
    return -1;
}

std::string KZDict::toLower(const std::string& text)
{
    std::string result(text);
    // The cast to unsigned char keeps bytes above 127 valid arguments to std::tolower.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string KZDict::toUpper(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

void KZDict::lowerInPlace(char* text)
{
    if (!text)
        return;
    for (; *text; ++text) {
        // Only ASCII capitals change; 32 is the distance from 'A' to 'a'.
        if (*text >= 'A' && *text <= 'Z')
            *text = static_cast<char>(*text + 32);
    }
}

int32_t KZDict::split(const std::string& text, const std::string& separator, std::vector<std::string>& parts,
                      int32_t maxSeparators)
{
    if (separator.empty() || maxSeparators == 0)
        return 0;
    size_t first = text.find(separator);
    if (first == std::string::npos || first == 0)
        return 0;
    std::vector<size_t> positions{first};
    // A negative maxSeparators collects every separator.
    while (maxSeparators < 0 || static_cast<int32_t>(positions.size()) < maxSeparators) {
        size_t next = text.find(separator, positions.back() + separator.size() + 1);
        if (next == std::string::npos)
            break;
        positions.push_back(next);
    }
    size_t start = 0;
    for (size_t position : positions) {
        // Adjacent separators leave an empty part, which is dropped but still counted in the
        // result.
        if (position > start)
            parts.push_back(text.substr(start, position - start));
        start = position + separator.size();
    }
    // Everything after the last separator found is the final part, even if it holds more
    // separators.
    if (start < text.size())
        parts.push_back(text.substr(start));
    return static_cast<int32_t>(positions.size());
}
