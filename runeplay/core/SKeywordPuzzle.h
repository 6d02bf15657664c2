#pragma once
#include <memory>
#include <string>

// The keyword (hangman) puzzle: a keyword from the dictionary's keyword list
// and how much of it the player has uncovered. "@" masks a letter.
class SKeywordPuzzle
{
  public:
    SKeywordPuzzle();
    ~SKeywordPuzzle();
    SKeywordPuzzle(const SKeywordPuzzle&) = delete;
    SKeywordPuzzle& operator=(const SKeywordPuzzle&) = delete;

    // Starts a puzzle on a random keyword of the global state's dictionary and
    // returns the keyword (upper case); empty when there is none to draw.
    std::string newKeyword();
    // Uncovers every hidden place of the letter (a one-letter text, 'A' to
    // 'Z'); true when there was one.
    bool revealLetter(const std::string& letter);

    // The keyword with "@" for every letter not found yet.
    std::string getShownWord() const;
    // The keyword with "@" for every letter already found.
    std::string getHiddenWord() const;
    // The letters not found yet, one per hidden place; empty once solved.
    std::string getMissingLetters() const;
    void setShownWord(const std::string& text);
    void setHiddenWord(const std::string& text);
    void setMissingLetters(const std::string& text);

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
