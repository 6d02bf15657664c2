#pragma once
// Set-up of the dictionary book, pet book, result and world-unlock screen
// tests: the screen fixture with the pictures and font of the book and the
// result screen, a small dictionary in g_state, a player, and a stand-in for
// the play window that holds the book and the result screen as its children.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindow.h"
#include "kzlib/KZDict.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"

class WBookHistoryWin;

// Sizes of the fixture pictures.
constexpr int32_t BOOK_W = 420;
constexpr int32_t BOOK_H = 300;
constexpr int32_t BOOK_EXIT_W = 40;
constexpr int32_t BOOK_EXIT_H = 20;
constexpr int32_t BOOK_ARROW_W = 16;
constexpr int32_t BOOK_ARROW_H = 12;
constexpr int32_t PET_PICTURE_W = 100;
constexpr int32_t PET_PICTURE_H = 80;
constexpr int32_t EMPTY_PICTURE_W = 50;
constexpr int32_t EMPTY_PICTURE_H = 40;

// The play window's place in the tree: the parent of the book and the result
// screen, closed by the result screen when it leaves.
class PlayWindowStandIn : public KZWindow
{
  public:
    PlayWindowStandIn() : KZWindow(0, 0, 640, 480) {}
};

class BookScreenTest : public ScreenTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Lines per definition page in the constants; read when a book is made.
    void setDefinitionLines(int32_t lines);
    // A stand-in play window under the owner.
    PlayWindowStandIn* makePlayWindow();
    // A dictionary book in the play window, reading its words from history.
    WBookHistoryWin* makeBook();
    // The current player has freed these pet types.
    void freePets(const std::vector<int32_t>& pets);
    // Lines of a text split at line feeds; a final line feed ends the last.
    static std::vector<std::string> linesOf(const std::string& text);

    std::vector<std::string> history;
    PlayWindowStandIn* playWindow = nullptr;
    std::unique_ptr<KZDict> dict;
};
