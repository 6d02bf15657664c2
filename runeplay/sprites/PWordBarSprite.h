#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZSprite.h"

class PTileSprite;
struct PWordBarSpriteData;

// Most rack slots shown; the layout asks for fewer.
constexpr int32_t WORDBAR_MAX_SLOTS = 32;

// The rack: one tile sprite per slot in a row, blockWidth apart. A tile put
// in with the drop flag falls the last 10 pixels into its slot; the slots
// waiting for a drop show together 1/3 s after the last drop began.
class PWordBarSprite : public KZSprite
{
  public:
    PWordBarSprite();
    ~PWordBarSprite() override;

    // Shows the tile (letter and cell type) in the slot. A magic tile has no
    // place in the rack: the assertion reports it and nothing changes.
    void setCell(int32_t slot, char letter, int32_t type, int32_t drop);
    // The slot is empty.
    void hideCell(int32_t slot);

    void update(float dt) override;

    int32_t getSlotCount() const;
    PTileSprite* getTile(int32_t slot) const;
    bool isDropRunning() const;

  private:
    std::unique_ptr<PWordBarSpriteData> pm;
};
