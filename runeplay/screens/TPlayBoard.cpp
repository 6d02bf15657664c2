/*
 * Turns the running game into the inputs of TWordFinder. snapshot copies the map into a board of
 * cell kinds, letters, island ids and walkable cells, plus which islands can be reached. goals
 * picks the islands to aim for, and rack lists the word bar's letters, blanks and usable magic
 * tiles. finder builds one word finder over the dictionary and keeps it across calls, building it
 * again when g_state->dict is another object.
 */
#include "runeplay/screens/TPlayBoard.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "kzlib/KZDict.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/core/SWordTable.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SMapState.h"

namespace
{

// Only an offland item of type OL_ITEM_SBOOKY counts; a negative id is not looked up.
bool IsSbooky(const SMapState& map, int32_t entityId)
{
    const SMapEntity* entity = entityId >= 0 ? map.getEntity(entityId) : nullptr;
    return entity && entity->entityType == ENTITY_OFFLAND_ITEM && entity->typeId == OL_ITEM_SBOOKY;
}

} // namespace

TWordFinder::Board TPlayBoard::snapshot(SGameState& game)
{
    TWordFinder::Board board;
    SMapState& map = *game.mapState;
    // The width is cut to the columns mapCells holds, so x stays in range; a column shorter than
    // mapIndexHeight is blocked from its end on.
    const int32_t width = std::min<int32_t>(map.mapIndexWidth, static_cast<int32_t>(map.mapCells.size()));
    board.resize(width, map.mapIndexHeight);
    for (int32_t x = 0; x < board.width; ++x)
        for (int32_t y = 0; y < board.height; ++y) {
            const size_t i = board.at(x, y);
            if (static_cast<size_t>(y) >= map.mapCells[static_cast<size_t>(x)].size()) {
                board.kind[i] = TWordFinder::CELL_BLOCKED;
                continue;
            }
            const SMapCell& cell = map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // A submitted word cell wins over the ground under it, land comes next, and only then
            // the tests for blocked cells; a cell that passes none keeps the kind resize gave it.
            if (const SWordCell* submitted = game.wordTable->getSubmittedCell(x, y)) {
                board.kind[i] = TWordFinder::CELL_SUBMITTED;
                board.letter[i] = submitted->letter;
            } else if (cell.groundTypeId != -1) {
                board.kind[i] = TWordFinder::CELL_LAND;
                board.island[i] = cell.islandId;
                board.walkable[i] = map.canPutTileAndWalk(x, y) ? 1 : 0;
            } else if (!game.canPlace(x, y) || map.isOnOfflandDecor(x, y) || IsSbooky(map, cell.baseForEntityId) ||
                       IsSbooky(map, cell.handleForEntityId)) {
                board.kind[i] = TWordFinder::CELL_BLOCKED;
            }
        }
    for (const auto& island : map.islands) {
        if (!island || island->islandId < 0)
            continue;
        const size_t id = static_cast<size_t>(island->islandId);
        // reachable grows to one past the highest island id, with new places set to 0.
        if (board.reachable.size() <= id)
            board.reachable.resize(id + 1, 0);
        const SMapEntity* goal = map.getEntity(island->actionEntityId);
        // An island can be reached when it is unlocked or when its action entity is ENTITY_BEGIN.
        board.reachable[id] = island->locked == 0 || (goal && goal->entityType == ENTITY_BEGIN) ? 1 : 0;
    }
    return board;
}

std::vector<int32_t> TPlayBoard::goals(const SGameState& game)
{
    const SMapState& map = *game.mapState;
    std::vector<int32_t> points, tasks, exits, others;
    for (const auto& island : map.islands) {
        // Only locked islands are goals.
        if (!island || !island->locked)
            continue;
        const SMapEntity* goal = map.getEntity(island->actionEntityId);
        // In survival every locked island is a goal, sorted by whether it has a checkpoint, and
        // its action entity is not looked at.
        if (game.mode == GAME_MODE_SURVIVAL) {
            (island->checkPoint >= 0 ? points : others).push_back(island->islandId);
            continue;
        }
        // Outside survival, an island without an action entity is no goal.
        if (!goal)
            continue;
        switch (goal->entityType) {
        case ENTITY_END:
            exits.push_back(island->islandId);
            break;
        case ENTITY_PET:
        case ENTITY_TREASURE_CHEST:
        case ENTITY_ORB_CHEST:
            tasks.push_back(island->islandId);
            break;
        case ENTITY_FREE_ISLAND:
            others.push_back(island->islandId);
            break;
        default:
            break;
        }
    }
    // The first group that is not empty wins: a map with one locked chest island and one locked
    // end island gives only the chest island's id.
    if (!points.empty())
        return points;
    if (!tasks.empty())
        return tasks;
    if (!exits.empty())
        return exits;
    return others;
}

TWordFinder::Rack TPlayBoard::rack(const SGameState& game)
{
    TWordFinder::Rack rack;
    for (int32_t slot = 0; slot < game.wordBar->getSlotCount(); ++slot) {
        const char letter = game.wordBar->getLetterAt(slot);
        // A space counts as a blank; only A to Z count as letters, and any other character is
        // dropped.
        if (letter == ' ')
            ++rack.blanks;
        else if (letter >= 'A' && letter <= 'Z')
            rack.letters += letter;
    }
    rack.magicTiles = game.magicTileState->getUsableMagicTiles();
    return rack;
}

const TWordFinder* TPlayBoard::finder()
{
    // Both statics outlive the call. builtFor is compared by address only, so another dictionary
    // object rebuilds the finder, but a change inside the same one does not.
    static const KZDict* builtFor = nullptr;
    static std::unique_ptr<TWordFinder> finder;
    const KZDict* dict = g_state ? g_state->dict : nullptr;
    // Without global state or a dictionary there is no finder, and nothing is built.
    if (!dict)
        return nullptr;
    if (builtFor != dict || !finder) {
        std::vector<std::string_view> words;
        words.reserve(static_cast<size_t>(dict->getWordCount()));
        // Swear words are left out of the word list, and the finder's word check rejects them too,
        // so the two agree.
        for (int32_t i = 0; i < dict->getWordCount(); ++i) {
            const std::string_view word = dict->getWord(i);
            if (!dict->isSwearWord(std::string(word).c_str()))
                words.push_back(word);
        }
        finder = std::make_unique<TWordFinder>(words, [dict](const std::string& word) {
            return dict->isWord(word.c_str()) && !dict->isSwearWord(word.c_str());
        });
        builtFor = dict;
    }
    return finder.get();
}
