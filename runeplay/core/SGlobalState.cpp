/*
 * Builds and tears down the game-wide hub. The start-up constructor creates each manager and table
 * into the private Owned record and copies its address into the matching public member. The
 * destructor clears those members and deletes the objects in its own order. The file also takes
 * the tile looks by name from the animation and font managers and gives them back. drawTileLetter
 * paints a tile frame with its letter centred on it, and it serves as the tile sprites' painter
 * for as long as a fully built hub lives.
 */
#include "runeplay/core/SGlobalState.h"

#include <string>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZSurface.h"
#include "runeplay/core/SItemMgr.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/SWordCell.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/progress/SStoryMgr.h"
#include "runeplay/sprites/PTileSprite.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SForceData.h"
#include "runeplay/world/SGameMapMgr.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SWorldTypeData.h"

SGlobalState* g_state = nullptr;
const std::string g_scoreFileKey;

namespace
{

// Where the letter sits on a tile: its middle 13 pixels in, 2 down.
constexpr int32_t LETTER_CENTRE_X = 13;
constexpr int32_t LETTER_TOP = 2;

} // namespace

// What the start-up constructor creates and the destructor deletes.
struct SGlobalState::Owned {
    std::unique_ptr<STileLook> tileLook;
    std::unique_ptr<KZDict> dict;
    std::unique_ptr<SGroundTypeData> groundTypeData;
    std::unique_ptr<SEntityTypeData> entityTypeData;
    std::unique_ptr<SWorldTypeData> worldTypeData;
    std::unique_ptr<SSoundState> soundState;
    std::unique_ptr<SProfileMgr> profileMgr;
    std::unique_ptr<SGameMapMgr> gameMapMgr;
    std::unique_ptr<SWindowsRoot> windowsRoot;
    std::unique_ptr<SHighScore> highScore;
    std::unique_ptr<SMapHighScore> mapHighScore;
    std::unique_ptr<SForceData> forceData;
    std::unique_ptr<SKeywordPuzzle> keywordPuzzle;
    std::unique_ptr<SStoryMgr> storyMgr;
    std::unique_ptr<SItemMgr> itemMgr;
};

// Each of the nine names taken here is given back once in release, so the two lists must change
// together.
void STileLook::take()
{
    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    KZFontMgr* fonts = KZFontMgr::getInstance();
    wordBarTileEmpty = anims->getByName("wordBarTileEmpty");
    greenTileEmpty = anims->getByName("greenTileEmpty");
    magicTileEmpty = anims->getByName("magicTileEmpty");
    magicTileStar = anims->getByName("magicTileStar");
    tileGreenMagicTile = anims->getByName("tileGreenMagicTile");
    txtRack = fonts->getByName("txtRack");
    txtGreen = fonts->getByName("txtGreen");
    txtMagicTile = fonts->getByName("txtMagicTile");
    txtMagicTile02 = fonts->getByName("txtMagicTile02");
}

void STileLook::release()
{
    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    KZFontMgr* fonts = KZFontMgr::getInstance();
    for (const char* name :
         {"wordBarTileEmpty", "magicTileEmpty", "magicTileStar", "greenTileEmpty", "tileGreenMagicTile"})
        anims->release(name);
    for (const char* name : {"txtRack", "txtGreen", "txtMagicTile", "txtMagicTile02"})
        fonts->release(name);
}

// m_owned stays null, so the destructor returns at once and never resets or deletes what a test
// put into the members.
SGlobalState::SGlobalState(Empty) {}

SGlobalState::SGlobalState() : m_owned(std::make_unique<Owned>())
{
    Owned& o = *m_owned;
    o.tileLook = std::make_unique<STileLook>();
    tileLook = o.tileLook.get();

    // Loading looks in the preferences first, so that is where a saved
    // table is found; defaults never replace one.
    SHighScore::writeDefaultsIfMissing();
    SMapHighScore::writeDefaultsIfMissing();

    o.dict = std::make_unique<KZDict>();
    dict = o.dict.get();
    o.groundTypeData = std::make_unique<SGroundTypeData>();
    groundTypeData = o.groundTypeData.get();
    o.entityTypeData = std::make_unique<SEntityTypeData>();
    entityTypeData = o.entityTypeData.get();
    o.worldTypeData = std::make_unique<SWorldTypeData>();
    worldTypeData = o.worldTypeData.get();
    o.soundState = std::make_unique<SSoundState>();
    soundState = o.soundState.get();

    gameState = nullptr;
    bgState = nullptr;

    // The looks must be taken before the tile drawer is installed below, because that drawer reads
    // them on every paint.
    tileLook->take();

    o.profileMgr = std::make_unique<SProfileMgr>();
    profileMgr = o.profileMgr.get();
    o.gameMapMgr = std::make_unique<SGameMapMgr>();
    gameMapMgr = o.gameMapMgr.get();
    o.windowsRoot = std::make_unique<SWindowsRoot>();
    windowsRoot = o.windowsRoot.get();
    o.highScore = std::make_unique<SHighScore>();
    highScore = o.highScore.get();
    o.mapHighScore = std::make_unique<SMapHighScore>();
    mapHighScore = o.mapHighScore.get();
    o.forceData = std::make_unique<SForceData>();
    forceData = o.forceData.get();
    o.keywordPuzzle = std::make_unique<SKeywordPuzzle>();
    keywordPuzzle = o.keywordPuzzle.get();
    o.storyMgr = std::make_unique<SStoryMgr>();
    storyMgr = o.storyMgr.get();
    o.itemMgr = std::make_unique<SItemMgr>();
    itemMgr = o.itemMgr.get();

    // Rack, falling and held tiles are painted with the looks taken above.
    PTileSprite::setTileDrawer(
        [this](KZSurface* target, int32_t x, int32_t y, char letter, int32_t type, int32_t highlight) {
            // The lambda keeps this, which is why the destructor removes the drawer before it
            // deletes anything.
            drawTileLetter(target, x, y, letter, type, highlight != 0);
        });
}

SGlobalState::~SGlobalState()
{
    // An Empty-built hub owns nothing to delete.
    if (!m_owned)
        return;
    // Cleared first, so no tile sprite can paint through a hub whose looks or dictionary are
    // already gone.
    PTileSprite::setTileDrawer(nullptr);
    Owned& o = *m_owned;
    // The view is nulled before the reset, so the public member already reads null while the
    // object's own destructor runs.
    auto drop = [](auto& owned, auto*& view) {
        view = nullptr;
        owned.reset();
    };
    drop(o.groundTypeData, groundTypeData);
    drop(o.entityTypeData, entityTypeData);
    drop(o.worldTypeData, worldTypeData);
    drop(o.keywordPuzzle, keywordPuzzle);
    drop(o.soundState, soundState);
    drop(o.storyMgr, storyMgr);
    drop(o.itemMgr, itemMgr);
    drop(o.dict, dict);

    // The looks are given back to the managers before the record that holds them is deleted at the
    // end.
    if (tileLook)
        tileLook->release();

    drop(o.gameMapMgr, gameMapMgr);
    drop(o.highScore, highScore);
    drop(o.mapHighScore, mapHighScore);
    drop(o.forceData, forceData);
    drop(o.profileMgr, profileMgr);
    drop(o.windowsRoot, windowsRoot);
    drop(o.tileLook, tileLook);
}

void SGlobalState::drawTileLetter(KZSurface* target, int32_t x, int32_t y, const SWordCell* cell,
                                  bool highlighted) const
{
    // A null cell draws nothing.
    if (cell)
        drawTileLetter(target, x, y, cell->letter, cell->type, highlighted);
}

void SGlobalState::drawTileLetter(KZSurface* target, int32_t x, int32_t y, char letter, int32_t type,
                                  bool highlighted) const
{
    // Without looks (an Empty-built hub that was never given any) nothing is drawn.
    if (!tileLook)
        return;
    const STileLook& look = *tileLook;
    KZAnimData* tile = nullptr;
    const KZFont* font = nullptr;
    const KZFont* measure = nullptr;
    // Highlighting swaps in the green frame and font, but the width is always measured with the
    // rack font, so a letter does not shift when it turns green.
    if (type == WORDCELL_WORDBAR || type == WORDCELL_BLANK) {
        tile = highlighted ? look.greenTileEmpty : look.wordBarTileEmpty;
        font = highlighted ? look.txtGreen : look.txtRack;
        measure = look.txtRack;
    } else if (type == WORDCELL_MAGICTILE) {
        if (highlighted)
            tile = look.tileGreenMagicTile;
        else
            tile = letter == ' ' ? look.magicTileStar : look.magicTileEmpty;
        font = highlighted ? look.txtMagicTile02 : look.txtMagicTile;
        measure = look.txtMagicTile;
    } else {
        // Any other cell type draws neither a frame nor a letter.
        return;
    }
    if (tile)
        tile->drawFrame(target, x, y, 0, nullptr, nullptr, KZBLIT_ADDITIVE, 255);
    if (letter == ' ' || !font)
        return;
    const std::string text(1, letter);
    const int32_t width = measure ? measure->getTextWidth(text) : 0;
    // If the measuring font gives the letter a width of 10, the text starts at x + 13 - 5 = x + 8
    // and y + 2.
    font->drawText(target, x + LETTER_CENTRE_X - width / 2, y + LETTER_TOP, text, nullptr, KZBLIT_ADDITIVE, 255);
}
