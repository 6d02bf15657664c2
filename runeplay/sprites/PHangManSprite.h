#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZAnim.h"
#include "kzlib/KZSprite.h"

class KZAnimSprite;
struct PHangManSpriteData;

constexpr int32_t HANGMAN_ORB_COUNT = 5;

// The board of the keyword mini-game: the dialog's background, one tile per
// letter of the keyword, a cross over every letter tried in the A-Z grid, and
// five orbs for the wrong guesses still allowed. The picture is kept in a
// surface of its own, redrawn only when the keyword changes or a letter is
// shown or crossed out; orbs and bursts are children.
class PHangManSprite : public KZSprite, public KZAnim
{
  public:
    PHangManSprite();
    ~PHangManSprite() override;

    // A new keyword (letters A to Z): the whole picture afresh.
    void setWord(const std::string& word);
    // One character per letter of the keyword: the letter where it is
    // found, "@" where it is hidden.
    void showLetters(const std::string& mask);
    // Every letter of the hidden word (the keyword with "@" where a letter
    // was found) in the solution look.
    void showSolution(const std::string& hiddenWord);
    void markLetterUsed(char letter);
    // count whole orbs, the rest hidden.
    void resetOrbs(int32_t count);
    // The orbs from count up to the previous count break.
    void setOrbCount(int32_t count);
    void playCircleBurst();

    void draw(KZSurface* target, const KZRect* clip) override;

    KZAnimSprite* getOrb(int32_t index) const;
    int32_t getOrbCount() const;
    KZSurface* getSurface() const;

  private:
    std::unique_ptr<PHangManSpriteData> pm;
};
