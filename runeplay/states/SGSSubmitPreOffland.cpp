/*
 * Scores each submitted word from its letters and the off-land items lying under its tiles, then
 * removes used items, gives usable items and moves on. Before any scoring, a tile on a Sbooky
 * switches the parent to the Sbooky undo. Score and multiplier are reset per word; the total state
 * applies the multiplier later. With no item under any tile the chain goes to the bonus state at
 * once; otherwise it waits for the first update after time has passed. Leaving updates the end
 * gate fade.
 */
#include "runeplay/states/SGSSubmitPreOffland.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/GiveItem.h"
#include "runeplay/states/SGSSbookyUndo.h"
#include "runeplay/states/SGSSubmitPreBonus.h"
#include "runeplay/world/SEntityTypeData.h"

namespace
{

constexpr int32_t KIND_MAGIC_TILE = 6;
constexpr int32_t KIND_CLEAR = 7;
constexpr int32_t KIND_HINT = 8;
constexpr int32_t KIND_FREEZE = 9;
constexpr int32_t KIND_HAMMER = 10;
constexpr float FREEZE_SECONDS = 10.0f;

// The label of each kind, printed with its counter; empty for kinds without one.
constexpr std::array<const char*, OL_ITEM_TYPE_COUNT> LABELS{"",
                                                             "*2 Word *%d",
                                                             "*2 Letter *%d",
                                                             "*3 Word *%d",
                                                             "*3 Letter *%d",
                                                             "Coin *%d",
                                                             "Magic Tile *%d",
                                                             "Clear *%d",
                                                             "Hint Hat *%d",
                                                             "Freeze Gauge *%d",
                                                             "Hammer *%d",
                                                             ""};

std::string Label(int32_t kind, int32_t count)
{
    char text[48];
    // The kind's counter is printed into its label, and the result is cut to 47 characters.
    std::snprintf(text, sizeof text, LABELS[static_cast<size_t>(kind)], count);
    return text;
}

// The usable item an item kind gives, or -1.
int32_t UsableItemOf(int32_t kind)
{
    // Freeze gives no usable item; it adds gauge time during scoring instead.
    switch (kind) {
    case KIND_MAGIC_TILE:
        return U_ITEM_MAGIC_TILE;
    case KIND_CLEAR:
        return U_ITEM_CLEAR;
    case KIND_HINT:
        return U_ITEM_HINT;
    case KIND_HAMMER:
        return U_ITEM_HAMMER;
    default:
        return -1;
    }
}

void Explode(const SGameState& game, const std::string& effect, const SWordCell& tile)
{
    PMapSprite* map = game.mapSprite;
    if (effect.empty() || !map || !g_const)
        return;
    auto emitter = std::make_unique<PEmitterSprite>(effect);
    // Converts the cell to map coordinates. For example, index 7, scroll column 3, block width 32,
    // map x 10 and scroll offset 4 give (7-3)*32+10-4 = 134; y is shifted 5 pixels up.
    emitter->setPosition((tile.indexX - map->getScrollColumn()) * g_const->blockWidth + g_const->mapPosX -
                             map->getScrollOffset(),
                         tile.indexY * g_const->blockHeight + g_const->mapPosY - 5);
    // The emitter follows the map as it scrolls and is clipped to the map's bounds.
    emitter->setFollowParentMove(1);
    emitter->setClipRect(map->getBounds());
    emitter->show();
    map->addChild(std::move(emitter), 5);
}

} // namespace

int32_t GetItemKindAt(const SMapState& map, int32_t x, int32_t y)
{
    if (!map.inMap(x, y))
        return OL_ITEM_NONE;
    const SMapCell& cell = map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
    // A handle of -1 marks a cell with no entity.
    const SMapEntity* entity = cell.handleForEntityId == -1 ? nullptr : map.getEntity(cell.handleForEntityId);
    // Only items float on the water under tiles; a rock there is no bonus.
    if (!entity || entity->entityType != ENTITY_OFFLAND_ITEM)
        return OL_ITEM_NONE;
    return entity->typeId;
}

std::string GetExplodeEffectName(int32_t worldType)
{
    static constexpr std::array<const char*, 6> EFFECTS{"earthExplode", "sExplode",     "iceExplode",
                                                        "cystExplode",  "cloudExplode", "fireExplode"};
    // World types out of range give an empty name, and Explode then adds nothing.
    if (worldType < 0 || worldType >= static_cast<int32_t>(EFFECTS.size()))
        return {};
    return EFFECTS[static_cast<size_t>(worldType)];
}

int32_t SGSSubmitPreOffland::getLetterValue(char letter)
{
    struct Group {
        std::string_view letters;
        int32_t value;
    };
    // Only uppercase letters match, so lowercase ones score 0. For example, 'Q' gives 9 and 'E'
    // gives 1.
    static constexpr std::array<Group, 4> GROUPS{{{"AEILNORSTU", 1}, {"BCDGMP", 3}, {"FHKVWY", 5}, {"JQXZ", 9}}};
    for (const Group& group : GROUPS)
        if (letter != '\0' && group.letters.find(letter) != std::string_view::npos)
            return group.value;
    return 0;
}

void SGSSubmitPreOffland::onEnter()
{
    SGameState* game = CurrentGame();
    if (!game || !game->mapState || !parent)
        return;
    SMapState& map = *game->mapState;
    std::vector<SFoundWord*>& words = parent->getWords();

    // The Sbooky check runs before any score is touched, so an undo leaves every word as it was.
    for (const SFoundWord* word : words)
        for (const SWordCell* tile : word->tiles)
            if (GetItemKindAt(map, tile->indexX, tile->indexY) == OL_ITEM_SBOOKY) {
                parent->changeState(std::make_unique<SGSSbookyUndo>());
                return;
            }

    bool found = false;
    std::array<int32_t, OL_ITEM_TYPE_COUNT> totals{};
    const std::string effect = GetExplodeEffectName(map.mapWorldType);
    for (SFoundWord* word : words) {
        word->score = 0;
        word->multiplier = 1;
        // Per-word counts of each kind, used only to write that word's label lines.
        std::array<int32_t, OL_ITEM_TYPE_COUNT> counters{};
        for (const SWordCell* tile : word->tiles) {
            int32_t value = getLetterValue(tile->letter);
            const int32_t kind = GetItemKindAt(map, tile->indexX, tile->indexY);
            if (kind != OL_ITEM_NONE)
                found = true;
            // Kinds outside this range still count as found but change no score.
            if (kind >= OL_ITEM_2X_WORD && kind <= KIND_HAMMER) {
                auto& counter = counters[static_cast<size_t>(kind)];
                switch (kind) {
                case OL_ITEM_2X_WORD:
                    word->multiplier *= 2;
                    ++counter;
                    break;
                case OL_ITEM_2X_LETTER:
                    value *= 2;
                    ++counter;
                    break;
                case OL_ITEM_3X_WORD:
                    word->multiplier *= 3;
                    ++counter;
                    break;
                case OL_ITEM_3X_LETTER:
                    value *= 3;
                    ++counter;
                    break;
                case OL_ITEM_GOLDEN_COIN:
                    word->score += 10;
                    ++counter;
                    break;
                case KIND_FREEZE:
                    if (game->gaugeSprite)
                        game->gaugeSprite->addFreezeTime(FREEZE_SECONDS);
                    ++counter;
                    break;
                // For example, a hammer under a Q adds 9 to this word's hammer label and 9 hammers
                // to what is given after all words.
                default:
                    // Usable items: as many as the letter is worth.
                    counter += value;
                    totals[static_cast<size_t>(kind)] += value;
                    break;
                }
            }
            // The letter value goes to the word after any letter multiplier; for example, CAT with
            // a 2x letter under A scores 3+2+1 = 6.
            word->score += value;
            // Every tile of the word explodes, whether or not an item lies under it.
            Explode(*game, effect, *tile);
        }
        for (int32_t kind = 0; kind < OL_ITEM_TYPE_COUNT; ++kind)
            if (counters[static_cast<size_t>(kind)] != 0)
                word->labels += Label(kind, counters[static_cast<size_t>(kind)]) + "\n";
        // Word multipliers stay for the words still to score; every other
        // item counts for the first word that reaches it.
        for (const SWordCell* tile : word->tiles) {
            const int32_t kind = GetItemKindAt(map, tile->indexX, tile->indexY);
            if (kind != OL_ITEM_NONE && kind != OL_ITEM_2X_WORD && kind != OL_ITEM_3X_WORD)
                map.removeEntityAt(tile->indexX, tile->indexY);
        }
    }
    // Once all words are scored, the word multipliers that were kept for crossing words are
    // removed too.
    for (const SFoundWord* word : words)
        for (const SWordCell* tile : word->tiles)
            if (GetItemKindAt(map, tile->indexX, tile->indexY) != OL_ITEM_NONE)
                map.removeEntityAt(tile->indexX, tile->indexY);
    for (int32_t kind = 0; kind < OL_ITEM_TYPE_COUNT; ++kind) {
        const int32_t usable = UsableItemOf(kind);
        // Kinds with no usable item or a zero total give nothing.
        if (usable != -1 && totals[static_cast<size_t>(kind)] > 0)
            GiveItem(usable, totals[static_cast<size_t>(kind)]);
    }
    if (!found)
        parent->changeState(std::make_unique<SGSSubmitPreBonus>());
    // The word bar window is shown here; the total state hides it on exit.
    ShowWordBarWindow(true);
}

void SGSSubmitPreOffland::onUpdate(float)
{
    // Moves on at the first update after time has passed in this state.
    if (getTime() > 0.0f && parent)
        parent->changeState(std::make_unique<SGSSubmitPreBonus>());
}

void SGSSubmitPreOffland::onExit()
{
    if (SGameState* game = CurrentGame(); game && game->mapState)
        game->mapState->updateEndGateFade();
}
