#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "runeplay/core/SWordCell.h"

class PWordBarSprite;
class SLetterBag;

// The rack: a row of slots holding the letter tiles the player can place. It
// draws new letters from its own bag, keeps a refilled rack balanced between
// vowels and consonants, moves tiles aside when one is put into a taken slot,
// and mirrors every slot on its sprite. Only bag tiles (WORDCELL_WORDBAR,
// WORDCELL_BLANK) ever lie in it.
class SWordBar
{
  public:
    // The rack never has more slots than this, whatever wordBarCount says.
    static constexpr int32_t MAX_SLOTS = 16;

    // Told of every slot change, after the sprite: the tile now shown in the
    // slot (null: the slot is hidden) and whether it arrives with a particle
    // effect.
    using SlotListener = std::function<void(int32_t slot, const SWordCell* cell, bool effect)>;
    // The rack tiles that lie placed, not yet submitted, on the board: their
    // slots stay free for them. Unset while no game runs (none then).
    using BoardTileCount = std::function<int32_t()>;

    SWordBar();
    virtual ~SWordBar();
    SWordBar(const SWordBar&) = delete;
    SWordBar& operator=(const SWordBar&) = delete;

    // The rack's sprite: it mirrors every slot change. Null only after the
    // rack window took it over and the window is gone.
    PWordBarSprite* getWordBarSprite() const;
    // Hands the sprite to a sprite tree (the rack window's), which owns it
    // from then on; the rack keeps showing its slots on it. Null when it was
    // handed over already.
    std::unique_ptr<PWordBarSprite> releaseWordBarSprite();
    // Takes back the sprite it handed over, when the tree lets go of it
    // before the rack ends. Any other sprite is refused (and deleted).
    void returnWordBarSprite(std::unique_ptr<PWordBarSprite> sprite);
    void setSlotListener(SlotListener listener);
    void setBoardTileCount(BoardTileCount count);
    // wordBarCount, kept within 0 to MAX_SLOTS.
    int32_t getSlotCount() const;

    // Puts a tile into the slot, moving tiles aside when it is taken. A tile
    // the rack refuses (wrong type, bad slot, no free slot at all) is handed
    // back; null means the rack took it.
    [[nodiscard]] std::unique_ptr<SWordCell> putTile(std::unique_ptr<SWordCell> cell, int32_t slot);
    // Puts a tile into the first empty slot; a full rack hands it back.
    [[nodiscard]] std::unique_ptr<SWordCell> addTile(std::unique_ptr<SWordCell> cell);
    std::unique_ptr<SWordCell> takeTile(int32_t slot);
    SWordCell* getTileAt(int32_t slot) const;
    // The first tile with that letter, else the first blank, which takes the
    // letter; null when neither is there.
    std::unique_ptr<SWordCell> takeTileByLetter(char letter);
    bool hasLetter(char letter) const;
    bool hasTileAt(int32_t slot) const;
    // The letter of the slot's tile (' ' for a blank); '\0' for an empty slot.
    char getLetterAt(int32_t slot) const;
    void deleteTileAt(int32_t slot);
    void clear();
    // Fills the empty slots that no board tile will come back to; the first
    // rack of a game passes excludeXYZ so it holds no X, Y or Z.
    void refill(bool excludeXYZ);
    // The Clear item: a whole new rack.
    void clearAndRefill();
    // Six or seven swaps of two different filled slots.
    void shuffle();

    static bool isVowel(char letter);
    // 'A' to 'Z' other than the vowels; a blank is neither.
    static bool isConsonant(char letter);
    // 0 to 25 for 'A' to 'Z', the bag's blank index 26 for ' ', -1 otherwise.
    static int32_t letterIndex(char letter);

  private:
    struct Data;
    void setSlot(int32_t slot, std::unique_ptr<SWordCell> cell, bool effect);
    bool validSlot(int32_t slot) const;
    int32_t firstEmptySlot() const;
    std::unique_ptr<Data> pm;
};
