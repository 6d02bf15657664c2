#include "runeplay/sprites/PTargetCountSprite.h"

#include "kzlib/KZTextSprite.h"

namespace
{

// The count stands right of its icon, under its label on the pad (the left
// pad's art leaves that place free; the label sits above it).
constexpr int32_t COUNT_X = 58;
constexpr int32_t COUNT_Y = 280;

} // namespace

struct PTargetCountSpriteData {
    PTargetCountSprite* owner = nullptr;
    KZTextSprite* countText = nullptr; // a child
    int32_t count = 0;
    int32_t total = 0;
    int32_t showCollected = 0;
};

PTargetCountSprite::PTargetCountSprite(int32_t count, int32_t showCollected)
    : pm(std::make_unique<PTargetCountSpriteData>())
{
    pm->owner = this;
    pm->count = count;
    pm->total = count;
    pm->showCollected = showCollected;
    auto text = std::make_unique<KZTextSprite>("txtScore");
    text->setFollowParentMove(1);
    text->show();
    pm->countText = addChild(std::move(text), 0);
    setCount(count);
    setPosition(COUNT_X, COUNT_Y);
}

PTargetCountSprite::~PTargetCountSprite() = default;

void PTargetCountSprite::setCount(int32_t count)
{
    pm->count = count;
    // Counts as the player reads them: "3/13", not "03/13".
    if (pm->showCollected)
        pm->countText->setTextf("%d/%d", pm->total - pm->count, pm->total);
    else
        pm->countText->setTextf("%d/%d", pm->count, pm->total);
}

int32_t PTargetCountSprite::getCount() const
{
    return pm->count;
}

int32_t PTargetCountSprite::getTotal() const
{
    return pm->total;
}

std::string PTargetCountSprite::getText() const
{
    return pm->countText->getText();
}
