#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the running game and its board ask of the screens built on top of
// them: the play window with its item buttons and map window, and the
// map-choice screen. The play window (WGameWin) fills these when it creates
// the game; an unset hook answers as if that screen were not there.
struct SGameHooks {
    // SMapChoice::currentChoice (WAdventureMapWin) — index of the map chosen
    // on the map-choice screen. Unset: 0.
    std::function<int32_t()> currentChoice;
    // WButtonWin::getCount — the count of the play window's button of
    // a usable item (U_ITEM_*). Unset: 0.
    std::function<int32_t(int32_t usableItem)> itemCount;
    // WButtonWin::setCount, WButtonWin::getCount — shows the magic
    // tiles on their button and gives back what the button holds. Unset: the
    // count is not shown.
    std::function<int32_t(int32_t count)> showMagicTileCount;
    // WGameWin::setLongestWord — shows the longest word of the game.
    std::function<void(const std::string& word)> setLongestWord;
    // WMapWin::scrollToCursor (with 0), WMapWin::setCursorX (with 0),
    // WMapWin::getCursorX — the map window's cursor. Unset: no cursor.
    std::function<void()> scrollToCursor;
    std::function<void(int32_t column)> setCursorX;
    std::function<int32_t()> getCursorX;
};
