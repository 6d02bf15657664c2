/*
 * Hands out items. GiveItemX checks the kind and gives its screen column. GiveItem then plays a
 * sound and adds the count to the magic-tile stock or to the item's button. It also floats "+N" at
 * that column, starts sparks on the button and marks the kind unlocked in the profile.
 */
#include "runeplay/states/GiveItem.h"

#include <array>
#include <memory>

#include "kzlib/KZLog.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/world/SEmitterDataMgr.h"

namespace
{

constexpr std::array<int32_t, U_ITEM_COUNT> ITEM_X{227, 174, 119, 278};
constexpr int32_t ITEM_TEXT_Y = 38;
constexpr int32_t SPARK_SIZE = 35;
constexpr int32_t SPARK_Y = 3;
constexpr const char* SPARKS = "getItem";

} // namespace

int32_t GiveItemX(int32_t itemType)
{
    if (itemType < 0 || itemType >= U_ITEM_COUNT)
        return -1;
    // The kind indexes ITEM_X directly, so the table's order must follow the U_ITEM_* numbers.
    return ITEM_X[static_cast<size_t>(itemType)];
}

void GiveItem(int32_t itemType, int32_t count)
{
    const int32_t x = GiveItemX(itemType);
    if (x < 0 || count < 1) {
        KZLog::report(__LINE__, __FILE__, "No item of kind %d given (count %d)", itemType, count);
        return;
    }
    PlayGameSound("gameGetItem");

    // The sparks start at the item's button; the shared description stays as
    // its other users know it.
    SEmitterDataMgr* descriptions = SEmitterDataMgr::getInstance();
    const SEmitterData* shared = descriptions->getByName(SPARKS);
    // A missing description leaves sparks null. The item is still given, only without the burst.
    std::unique_ptr<SEmitterData> sparks = shared ? std::make_unique<SEmitterData>(*shared) : nullptr;
    if (sparks) {
        sparks->emitterWidth = SPARK_SIZE;
        sparks->emitterHeight = SPARK_SIZE;
        sparks->emitterPosY = SPARK_Y;
        sparks->emitterPosX = x;
    }
    descriptions->release(SPARKS);

    SPlayScreen* screen = CurrentPlayScreen();
    WButtonWin* button = screen ? screen->itemButton(itemType) : nullptr;
    // Magic tiles are counted by the game's magic-tile state, not by a button. Every other kind
    // adds to its button, and nothing is counted when that button is missing.
    if (itemType == U_ITEM_MAGIC_TILE) {
        if (SGameState* game = CurrentGame(); game && game->magicTileState)
            game->magicTileState->addCount(count);
    } else if (button) {
        button->addCount(count);
    }
    ShowPointsText(x, ITEM_TEXT_Y, "txtSubmited", count);
    // Sparks need both a button to hold them and a description to build them from.
    if (button && sparks) {
        auto emitter = std::make_unique<PEmitterSprite>(sparks.get());
        emitter->show();
        button->getFrontLayer()->addChild(std::move(emitter), 0);
    }
    if (SPlayerProfile* profile = CurrentProfile())
        profile->setAdvUnlockId(itemType, 1);
}
