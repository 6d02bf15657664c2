/*
 * Keeps a keyword-guessing puzzle in three strings. The shown word is a row of '@' masks in which
 * found letters appear. The hidden word is the keyword with found letters masked out. The missing
 * letters are the keyword's letters not yet found, one per occurrence. newKeyword resets all three
 * from a random dictionary keyword, and revealLetter moves one letter from hidden to shown. The
 * setters replace one string without checking it against the other two.
 */
#include "runeplay/core/SKeywordPuzzle.h"

#include "kzlib/KZDict.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SGlobalState.h"

namespace
{

constexpr char MASK = '@';

} // namespace

struct SKeywordPuzzle::Data {
    std::string shownWord;
    std::string hiddenWord;
    std::string missingLetters;
};

SKeywordPuzzle::SKeywordPuzzle() : pm(std::make_unique<Data>()) {}

SKeywordPuzzle::~SKeywordPuzzle() = default;

std::string SKeywordPuzzle::newKeyword()
{
    std::string keyword;
    // Without a dictionary the keyword is empty, so all three strings become empty.
    if (g_state && g_state->dict)
        keyword = KZDict::toUpper(g_state->dict->getRandomKeyword());
    else
        KZLog::report(__LINE__, __FILE__, "No dictionary to draw a keyword from");
    pm->hiddenWord = keyword;
    pm->missingLetters = keyword;
    pm->shownWord.assign(keyword.size(), MASK);
    return pm->hiddenWord;
}

bool SKeywordPuzzle::revealLetter(const std::string& letter)
{
    // Only a real letter: the mask itself would match the places found already.
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z')
        return false;
    const char l = letter[0];
    bool found = false;
    // Example: for "LEVEL", revealing "E" hits positions 1 and 3, giving the shown word "@E@E@",
    // the hidden word "L@V@L" and the missing letters "LVL".
    for (size_t p = pm->hiddenWord.find(l); p != std::string::npos; p = pm->hiddenWord.find(l, p + 1)) {
        // The setters can leave the shown word shorter than the hidden one, so positions past its
        // end only mask the hidden word.
        if (p < pm->shownWord.size())
            pm->shownWord[p] = l;
        pm->hiddenWord[p] = MASK;
        const size_t missing = pm->missingLetters.find(l);
        if (missing != std::string::npos)
            pm->missingLetters.erase(missing, 1);
        found = true;
    }
    // A letter already found returns false, because its places in the hidden word are masked by
    // now.
    return found;
}

std::string SKeywordPuzzle::getShownWord() const
{
    return pm->shownWord;
}

std::string SKeywordPuzzle::getHiddenWord() const
{
    return pm->hiddenWord;
}

std::string SKeywordPuzzle::getMissingLetters() const
{
    return pm->missingLetters;
}

void SKeywordPuzzle::setShownWord(const std::string& text)
{
    pm->shownWord = text;
}

void SKeywordPuzzle::setHiddenWord(const std::string& text)
{
    pm->hiddenWord = text;
}

void SKeywordPuzzle::setMissingLetters(const std::string& text)
{
    pm->missingLetters = text;
}
