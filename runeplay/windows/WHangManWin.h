#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class PFadeBlackSprite;
class PHangManSprite;
class WButtonWin;
struct WHangManWinData;

// The keyword mini-game: a modal dialog over the play screen in which the
// player guesses the letters of the keyword puzzle of g_state. Orbs stand for
// the wrong guesses still allowed; a hint costs two orbs and adds one
// dictionary definition of the keyword to a paged text. The window hides
// itself when the attempt is won or lost; callers wait for that and read the
// outcome from the puzzle (no missing letters: solved).
class WHangManWin : public KZWindow
{
  public:
    // Steps of the opening and closing sequences.
    static constexpr int32_t PHASE_WON = 0;
    static constexpr int32_t PHASE_WON_WAIT = 1;
    static constexpr int32_t PHASE_LOST = 2;
    static constexpr int32_t PHASE_LOST_WAIT = 3;
    static constexpr int32_t PHASE_CLOSING = 4;
    static constexpr int32_t PHASE_OPENING = 5;
    static constexpr int32_t PHASE_IDLE = 6;

    // Built hidden, centred on the screen.
    WHangManWin();
    ~WHangManWin() override;

    // A new keyword (upper case): empty tiles, no letter tried, no
    // definition shown yet.
    void setKeyword(const std::string& keyword);
    // An attempt with that many orbs; lastAttempt shows the last-attempt
    // mark and, when the attempt is lost, the solution.
    void open(int32_t orbs, int32_t lastAttempt);

    int32_t getOrbs() const;
    int32_t getHintsUsed() const;
    int32_t getDefinitionCount() const;
    int32_t getPage() const;
    int32_t getLastPage() const;
    int32_t getPhase() const;
    bool isBusy() const;
    bool isLetterUsed(char letter) const;
    std::string getKeyword() const;
    std::string getDefinitions() const;
    PHangManSprite* getBoard() const;
    PFadeBlackSprite* getFade() const;
    WButtonWin* getHintButton() const;
    WButtonWin* getPageBackButton() const;
    WButtonWin* getPageNextButton() const;
    KZTextSprite* getDefinitionText() const;
    KZTextSprite* getPageText() const;
    KZAnimSprite* getFinalMark() const;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

  private:
    std::unique_ptr<WHangManWinData> pm;
};
