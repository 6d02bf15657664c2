/*
 * Lays a hint word on entry and goes straight back to normal play. FindHint picks a word and a
 * direction from the stored cell, and the word's letters are moved from the rack onto the table;
 * with no word, the hat's button count is raised by one. onExit resets the hint icon's frame.
 */
#include "runeplay/states/SGSUseHintHat.h"

#include <cctype>
#include <string>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/HintSearch.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/windows/WButtonWin.h"

struct SGSUseHintHat::Data {
    int32_t x = 0;
    int32_t y = 0;
    int32_t flag = 0;
    std::string word;
};

SGSUseHintHat::SGSUseHintHat(int32_t x, int32_t y, int32_t flag) : pm(std::make_unique<Data>())
{
    pm->x = x;
    pm->y = y;
    pm->flag = flag;
}

SGSUseHintHat::~SGSUseHintHat() = default;

const std::string& SGSUseHintHat::getWord() const
{
    return pm->word;
}

void SGSUseHintHat::onEnter()
{
    SGameState* game = CurrentGame();
    if (game && pm->flag)
        game->hideHintIcon();
    std::string word;
    int32_t direction = HINT_RIGHT;
    if (game && FindHint(pm->x, pm->y, 0, word, direction)) {
        pm->word = word;
        PlayGameSound("gameUseHintHat");
        // Starting at 1 leaves the stored cell itself as the word's first letter, and the rest go
        // at offsets 1 and up; "cat" from (4,7) going right puts A at (5,7) and T at (6,7).
        for (size_t i = 1; i < word.size(); ++i) {
            // Rack tiles are looked up by the upper-case letter.
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
            std::unique_ptr<SWordCell> tile = game->wordBar->takeTileByLetter(letter);
            if (!tile) {
                KZLog::report(__LINE__, __FILE__, "The rack lost the hint's letter '%c'", letter);
                // Letters already placed stay on the table.
                break;
            }
            const int32_t offset = static_cast<int32_t>(i);
            const int32_t cx = direction == HINT_RIGHT ? pm->x + offset : pm->x;
            const int32_t cy = direction == HINT_RIGHT ? pm->y : pm->y + offset;
            if (std::unique_ptr<SWordCell> refused = game->wordTable->placeTile(std::move(tile), cx, cy)) {
                // A tile the table refuses goes back to the rack, and laying stops.
                refused = game->wordBar->addTile(std::move(refused));
                break;
            }
        }
    } else if (SPlayScreen* screen = CurrentPlayScreen()) {
        // No word: the hat goes back.
        if (WButtonWin* hats = screen->itemButton(U_ITEM_HINT))
            hats->setCount(hats->getCount() + 1);
    }
    if (parent)
        parent->changeState(std::make_unique<SGSNormal>(-1));
}

void SGSUseHintHat::onExit()
{
    if (SGameState* game = CurrentGame(); game && game->getHintIcon())
        game->getHintIcon()->setFrame(0);
}
