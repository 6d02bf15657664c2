/*
 * Keeps the rack's tiles in a fixed array of slots and mirrors every change on a sprite and an
 * optional listener. Every slot write goes through setSlot, which updates the sprite before it
 * tells the listener. Refilling draws from the rack's own letter bag and tries up to ten draws for
 * a balanced rack. It leaves as many empty slots as rack tiles lie placed on the board. The sprite
 * may be handed to a window's sprite tree; a hidden child of the sprite tells the rack when the
 * tree deletes it, and the rack's Data unhooks that child when the rack goes first.
 */
#include "runeplay/core/SWordBar.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SLetterBag.h"
#include "runeplay/sprites/PWordBarSprite.h"

namespace
{

// Refill stops balancing after this many draws and keeps the last one, balanced or not.
constexpr int32_t REFILL_ATTEMPTS = 10;
// The balance limits apply to the drawn letters together with the tiles already in the rack.
constexpr int32_t MIN_VOWELS = 2;
constexpr int32_t MIN_CONSONANTS = 4;
constexpr int32_t MAX_SAME_LETTER = 2;

// A tile counts as blank by its type or by a ' ' letter.
bool isBlank(const SWordCell& cell)
{
    return cell.type == WORDCELL_BLANK || cell.letter == ' ';
}

// Declared early so that SpriteView can point at the link.
class SpriteLink;

// The rack's view of its sprite, which may belong to a window's sprite tree.
struct SpriteView {
    // Cleared by the link's destructor once the sprite is gone; setSlot then skips drawing.
    PWordBarSprite* sprite = nullptr;
    SpriteLink* link = nullptr;
};

// A hidden child of the rack's sprite: whoever deletes the sprite, the rack
// learns that it is gone and stops drawing on it.
class SpriteLink : public KZSprite
{
  public:
    explicit SpriteLink(SpriteView* view) : view(view) {}
    // Clears both fields of the rack's view so that nothing reaches the deleted sprite or link.
    ~SpriteLink() override
    {
        if (view) {
            view->sprite = nullptr;
            view->link = nullptr;
        }
    }
    // Set to null by Data's destructor when the rack ends before the sprite, so this destructor
    // then writes nothing.
    SpriteView* view;
};

} // namespace

struct SWordBar::Data {
    // The sprite may outlive the rack in a window's tree; detaching the link keeps its later
    // destructor from writing into this freed view.
    ~Data()
    {
        if (view.link)
            view.link->view = nullptr;
    }

    SWordBar* owner = nullptr;
    // Null means an empty slot; only the first slotCount entries are ever filled.
    std::array<std::unique_ptr<SWordCell>, MAX_SLOTS> slots;
    SLetterBag letterBag;
    SpriteView view;
    // Held here until the rack window's sprite tree takes it over.
    std::unique_ptr<PWordBarSprite> ownedSprite;
    int32_t slotCount = 0;
    SlotListener listener;
    BoardTileCount boardTileCount;
};

// The slot count comes from the constants, clamped: a wordBarCount of 20 gives 16 slots and a
// report, and missing constants give 0 slots.
SWordBar::SWordBar() : pm(std::make_unique<Data>())
{
    pm->owner = this;
    const int32_t wanted = g_const ? g_const->wordBarCount : 0;
    if (!g_const)
        KZLog::report(__LINE__, __FILE__, "Word bar made without game constants: it has no slots");
    pm->slotCount = std::clamp(wanted, 0, MAX_SLOTS);
    if (pm->slotCount != wanted)
        KZLog::report(__LINE__, __FILE__, "wordBarCount %d is outside 0 to %d: the rack has %d slots", wanted,
                      MAX_SLOTS, pm->slotCount);
    // The sprite starts out owned here. view.sprite keeps pointing at it after release, and the
    // link is kept so that Data's destructor can detach it.
    pm->ownedSprite = std::make_unique<PWordBarSprite>();
    pm->view.sprite = pm->ownedSprite.get();
    pm->view.link = pm->ownedSprite->addChild(std::make_unique<SpriteLink>(&pm->view), 0);
    // The rack starts empty.
    for (int32_t i = 0; i < pm->ownedSprite->getSlotCount(); ++i)
        pm->ownedSprite->hideCell(i);
}

SWordBar::~SWordBar() = default;

PWordBarSprite* SWordBar::getWordBarSprite() const
{
    return pm->view.sprite;
}

// After this ownedSprite is null but view.sprite still points at the sprite, so slot changes keep
// drawing on it until the tree deletes it.
std::unique_ptr<PWordBarSprite> SWordBar::releaseWordBarSprite()
{
    return std::move(pm->ownedSprite);
}

void SWordBar::returnWordBarSprite(std::unique_ptr<PWordBarSprite> sprite)
{
    if (!sprite)
        return;
    // Accepted only when nothing is held and the pointer is the very sprite still drawn on; a
    // refused sprite is deleted when the parameter goes out of scope.
    if (pm->ownedSprite || sprite.get() != pm->view.sprite) {
        KZLog::report(__LINE__, __FILE__, "The rack takes back only the sprite it handed over");
        return;
    }
    pm->ownedSprite = std::move(sprite);
}

void SWordBar::setSlotListener(SlotListener listener)
{
    pm->listener = std::move(listener);
}

void SWordBar::setBoardTileCount(BoardTileCount count)
{
    pm->boardTileCount = std::move(count);
}

int32_t SWordBar::getSlotCount() const
{
    return pm->slotCount;
}

bool SWordBar::validSlot(int32_t slot) const
{
    // Slots at or past slotCount are invalid even though the array has MAX_SLOTS entries.
    return slot >= 0 && slot < pm->slotCount;
}

int32_t SWordBar::firstEmptySlot() const
{
    // Returns -1 when every slot is filled or the rack has no slots.
    for (int32_t i = 0; i < pm->slotCount; ++i) {
        if (!pm->slots[static_cast<size_t>(i)])
            return i;
    }
    return -1;
}

// No range check: callers pass valid slots. The sprite is updated first, then the listener sees
// the tile now held, or null for a hidden slot.
void SWordBar::setSlot(int32_t slot, std::unique_ptr<SWordCell> cell, bool effect)
{
    auto& held = pm->slots[static_cast<size_t>(slot)];
    held = std::move(cell);
    if (PWordBarSprite* sprite = pm->view.sprite) {
        if (held)
            sprite->setCell(slot, held->letter, held->type, effect ? 1 : 0);
        else
            sprite->hideCell(slot);
    }
    if (pm->listener)
        pm->listener(slot, held.get(), effect);
}

std::unique_ptr<SWordCell> SWordBar::putTile(std::unique_ptr<SWordCell> cell, int32_t slot)
{
    if (!cell)
        return nullptr;
    SWordCell* tile = cell.get();
    if (!KZ_ASSERT(tile->type == WORDCELL_WORDBAR || tile->type == WORDCELL_BLANK,
                   "Putting wrong type of tile into wordbar!!!"))
        return cell;
    if (!validSlot(slot)) {
        KZLog::report(__LINE__, __FILE__, "Rack slot %d outside 0 to %d", slot, pm->slotCount - 1);
        return cell;
    }
    auto& slots = pm->slots;
    // A taken slot pushes tiles right towards the first empty slot after it, else left towards the
    // last empty slot before it. Example with six slots, slot 0 empty and 1 to 5 full, putting at
    // 3: no slot to the right is empty, the left scan stops at 0, slots 0, 1 and 2 take the tiles
    // of 1, 2 and 3, and slot 3 is free.
    if (slots[static_cast<size_t>(slot)]) {
        int32_t e = slot;
        while (e < pm->slotCount && slots[static_cast<size_t>(e)])
            ++e;
        if (e < pm->slotCount) {
            // The shift runs from the empty slot back towards the target, so each tile moves
            // before its place is overwritten; moved tiles come without effect.
            for (int32_t k = e; k > slot; --k)
                setSlot(k, std::move(slots[static_cast<size_t>(k - 1)]), false);
        } else {
            e = slot;
            while (e >= 0 && slots[static_cast<size_t>(e)])
                --e;
            if (e < 0) {
                KZ_ASSERT(false, "Extra tile cannot be placed back!!!");
                return cell;
            }
            for (int32_t k = e; k < slot; ++k)
                setSlot(k, std::move(slots[static_cast<size_t>(k + 1)]), false);
        }
    }
    // A blank may carry a letter from takeTileByLetter; back in the rack it shows blank again.
    if (cell->type == WORDCELL_BLANK)
        cell->letter = ' ';
    // A tile in the rack has no board position.
    cell->indexX = -1;
    cell->indexY = -1;
    setSlot(slot, std::move(cell), false);
    return nullptr;
}

std::unique_ptr<SWordCell> SWordBar::addTile(std::unique_ptr<SWordCell> cell)
{
    if (!cell)
        return nullptr;
    const int32_t emptyPos = firstEmptySlot();
    if (!KZ_ASSERT(emptyPos != -1, "Tried to put tile in wordbar when it was full!"))
        return cell;
    // Goes through putTile, so a tile of the wrong type is still refused and handed back.
    return putTile(std::move(cell), emptyPos);
}

std::unique_ptr<SWordCell> SWordBar::takeTile(int32_t slot)
{
    if (!validSlot(slot) || !pm->slots[static_cast<size_t>(slot)])
        return nullptr;
    // The tile is moved out before setSlot, which then hides the slot and tells the listener of
    // the removal.
    std::unique_ptr<SWordCell> cell = std::move(pm->slots[static_cast<size_t>(slot)]);
    setSlot(slot, nullptr, false);
    return cell;
}

SWordCell* SWordBar::getTileAt(int32_t slot) const
{
    return validSlot(slot) ? pm->slots[static_cast<size_t>(slot)].get() : nullptr;
}

std::unique_ptr<SWordCell> SWordBar::takeTileByLetter(char letter)
{
    // Exact letters are searched first, so a blank is used only when no tile has the letter; a ' '
    // request finds a blank in this loop by its letter.
    for (int32_t i = 0; i < pm->slotCount; ++i) {
        const SWordCell* cell = pm->slots[static_cast<size_t>(i)].get();
        if (cell && cell->letter == letter)
            return takeTile(i);
    }
    // A blank stands in for any real letter.
    if (letter < 'A' || letter > 'Z')
        return nullptr;
    for (int32_t i = 0; i < pm->slotCount; ++i) {
        const SWordCell* cell = pm->slots[static_cast<size_t>(i)].get();
        if (cell && cell->type == WORDCELL_BLANK) {
            std::unique_ptr<SWordCell> blank = takeTile(i);
            // The blank leaves carrying the letter it stands for.
            blank->letter = letter;
            return blank;
        }
    }
    return nullptr;
}

bool SWordBar::hasLetter(char letter) const
{
    // Matches letters only; a blank does not stand in here.
    for (int32_t i = 0; i < pm->slotCount; ++i) {
        const SWordCell* cell = pm->slots[static_cast<size_t>(i)].get();
        if (cell && cell->letter == letter)
            return true;
    }
    return false;
}

bool SWordBar::hasTileAt(int32_t slot) const
{
    return getTileAt(slot) != nullptr;
}

char SWordBar::getLetterAt(int32_t slot) const
{
    const SWordCell* cell = getTileAt(slot);
    return cell ? cell->letter : '\0';
}

void SWordBar::deleteTileAt(int32_t slot)
{
    // The taken tile is discarded and so destroyed.
    takeTile(slot);
}

void SWordBar::clear()
{
    // Each slot goes through setSlot, so the sprite and listener see every removal.
    for (int32_t i = 0; i < pm->slotCount; ++i)
        deleteTileAt(i);
}

void SWordBar::refill(bool excludeXYZ)
{
    // Example: seven slots, three of them empty and one rack tile lying on the board give two
    // letters to draw, and one empty slot stays free for that tile's return.
    int32_t empty = 0;
    for (int32_t i = 0; i < pm->slotCount; ++i) {
        if (!pm->slots[static_cast<size_t>(i)])
            ++empty;
    }
    // A negative board count is read as zero.
    const int32_t onBoard = pm->boardTileCount ? std::max(0, pm->boardTileCount()) : 0;
    const int32_t toDraw = std::max(0, empty - onBoard);
    if (toDraw == 0)
        return;

    std::vector<char> drawn;
    // When all ten attempts fail, the letters of the last one are placed anyway.
    for (int32_t attempt = 0; attempt < REFILL_ATTEMPTS; ++attempt) {
        drawn.clear();
        // Letters of a rejected attempt stay drawn: the bag only refills when empty.
        for (int32_t n = 0; n < toDraw; ++n) {
            char letter = pm->letterBag.drawLetter();
            // Skipped X, Y and Z tiles count as drawn too, so they stay out of the bag until it
            // refills.
            while (excludeXYZ && (letter == 'X' || letter == 'Y' || letter == 'Z'))
                letter = pm->letterBag.drawLetter();
            drawn.push_back(letter);
        }
        int32_t vowels = 0;
        int32_t consonants = 0;
        // Counts of each real letter; blanks return before they reach it, so index 26 never comes
        // up.
        std::array<int32_t, 26> seen{};
        auto count = [&](char letter, bool blank) {
            // A blank can be either, so it counts once as each.
            if (blank) {
                ++vowels;
                ++consonants;
                return;
            }
            if (isVowel(letter))
                ++vowels;
            else if (isConsonant(letter))
                ++consonants;
            const int32_t index = letterIndex(letter);
            if (index >= 0 && index < 26)
                ++seen[static_cast<size_t>(index)];
        };
        for (char letter : drawn)
            count(letter, letter == ' ');
        for (int32_t i = 0; i < pm->slotCount; ++i) {
            if (const SWordCell* cell = pm->slots[static_cast<size_t>(i)].get())
                count(cell->letter, isBlank(*cell));
        }
        // Example: a draw holding three E's gives most 3, more than MAX_SAME_LETTER, so another
        // attempt is made.
        const int32_t most = *std::max_element(seen.begin(), seen.end());
        if (vowels >= MIN_VOWELS && consonants >= MIN_CONSONANTS && most <= MAX_SAME_LETTER)
            break;
    }

    size_t next = 0;
    // Fills empty slots from left to right until the drawn letters run out; the empty slots
    // further right stay free for board tiles.
    for (int32_t i = 0; i < pm->slotCount && next < drawn.size(); ++i) {
        if (pm->slots[static_cast<size_t>(i)])
            continue;
        auto cell = std::make_unique<SWordCell>();
        cell->letter = drawn[next++];
        cell->type = cell->letter == ' ' ? WORDCELL_BLANK : WORDCELL_WORDBAR;
        // Picks tile look 0 or 1.
        cell->variant = KZRandom::next(2);
        // New tiles arrive with a particle effect.
        setSlot(i, std::move(cell), true);
    }
}

void SWordBar::clearAndRefill()
{
    // Clearing first empties every slot, but refill still keeps slots free for rack tiles lying on
    // the board.
    clear();
    refill(false);
}

void SWordBar::shuffle()
{
    int32_t filled = 0;
    for (int32_t i = 0; i < pm->slotCount; ++i) {
        if (pm->slots[static_cast<size_t>(i)])
            ++filled;
    }
    // With fewer than two filled slots, the search for a second, different filled slot would never
    // end.
    if (filled < 2)
        return;
    auto& slots = pm->slots;
    // Six or seven swaps; the same pair may be swapped more than once.
    const int32_t swaps = 6 + KZRandom::next(2);
    for (int32_t n = 0; n < swaps; ++n) {
        int32_t a = 0;
        do {
            a = KZRandom::next(pm->slotCount);
        } while (!slots[static_cast<size_t>(a)]);
        int32_t b = 0;
        do {
            b = KZRandom::next(pm->slotCount);
        } while (b == a || !slots[static_cast<size_t>(b)]);
        // The first tile is held aside while slot a takes b's tile, so neither is lost.
        std::unique_ptr<SWordCell> first = std::move(slots[static_cast<size_t>(a)]);
        setSlot(a, std::move(slots[static_cast<size_t>(b)]), false);
        setSlot(b, std::move(first), false);
    }
}

// Upper case only; 'Y' counts as a consonant.
bool SWordBar::isVowel(char letter)
{
    return letter == 'A' || letter == 'E' || letter == 'I' || letter == 'O' || letter == 'U';
}

bool SWordBar::isConsonant(char letter)
{
    return letter >= 'A' && letter <= 'Z' && !isVowel(letter);
}

int32_t SWordBar::letterIndex(char letter)
{
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    // ' ' maps to the bag's blank index so that the two numberings agree.
    return letter == ' ' ? SLetterBag::BLANK_INDEX : -1;
}
