#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kzlib/KZDictDefinition.h"

struct KZDictData;

// The dictionary: which letter sequences are words, their definitions by word
// type, hint words built from a set of letters, keyword-puzzle words and the
// swear list. Loaded whole in the constructor from "/dic/si.kzi",
// "/dic/wi.kzi", "/res/additionaldefs.txt" and "/res/swearlist.dat";
// definition texts ("/dic/wd.kzd", "/dic/sd.kzd") and keywords
// ("/res/keywords.dat") are read from their files at each call. Words compare
// byte-wise and case-sensitively; callers pass lower-case words.
class KZDict
{
  public:
    KZDict();
    virtual ~KZDict();
    KZDict(const KZDict&) = delete;
    KZDict& operator=(const KZDict&) = delete;

    bool isWord(const char* word) const;
    // The word's offset in the word data, or -1 when it is not in the index.
    int32_t findIndex(const std::string& word) const;
    // The word's position when the binary search meets it, otherwise where
    // the search stopped: its insertion point or the position before it. May
    // equal the number of words.
    int32_t findNearest(const std::string& word) const;
    void lookupDefinitions(KZDictDefinition& definition, const char* word) const;
    // A word that starts with the first letter and goes on with some of the
    // others, each used once, at most maxLength letters; defined and not a
    // swear word. The first one found with firstOnly, else the longest; empty
    // when there is none.
    std::string findWords(const char* letters, int32_t maxLength, bool firstOnly) const;
    // A random keyword that is not a swear word; empty when the keyword list
    // offers none.
    std::string getRandomKeyword() const;
    bool isSwearWord(const char* word) const;

    // Number of words in the index and the word at a position.
    int32_t getWordCount() const;
    std::string_view getWord(int32_t position) const;

    // "Noun" ... "Interjection" or "(n.)" ... "(inter.)"; "Unknown" otherwise.
    static const char* getWordTypeName(int32_t type, bool shortForm);
    // The type number of a name of the additional definitions ("noun",
    // "verb", "adj", "adv", "pro", "prep", "conj", "inter"), or -1.
    static int32_t getWordType(const std::string& name);
    static std::string toLower(const std::string& text);
    static std::string toUpper(const std::string& text);
    // 'A' to 'Z' become lower case; other bytes stay.
    static void lowerInPlace(char* text);
    // Splits text at separator and appends the non-empty parts to parts;
    // returns the number of separators found. None, or one at position 0,
    // gives 0 and no parts. A search resumes one character past the end of
    // the separator found; with maxSeparators >= 0 it stops after that many,
    // and the rest of the text is the last part.
    static int32_t split(const std::string& text, const std::string& separator, std::vector<std::string>& parts,
                         int32_t maxSeparators = -1);

  private:
    void loadSenseIndex();
    void loadWordIndex();
    void loadAdditionalDefinitions();
    void readDefinitions(KZDictDefinition& definition, uint32_t dataOffset) const;
    int32_t search(std::string_view word) const;

    std::unique_ptr<KZDictData> pm;
};
