/*
 * Paints the keyword board into a surface held in its data and blits that surface in draw; the
 * orbs and burst animations are children. setWord rebuilds the surface: the background plus one
 * empty tile per letter, centred on a fixed column. showLetters, showSolution and markLetterUsed
 * paint over the surface and mark only the changed rectangle dirty. The orbs start out as whole
 * orbs, built by name. setOrbCount swaps an orb between the whole and broken images and records
 * the name and data of each, so the destructor can give back the uses it took.
 */
#include "runeplay/sprites/PHangManSprite.h"

#include <array>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/sprites/PEmitterSprite.h"

namespace
{

constexpr int32_t TILE_ROW_Y = 47;
constexpr int32_t TILE_ROW_CENTRE_X = 357;
// Orb places, relative to the board's top-left corner.
constexpr std::array<std::array<int32_t, 2>, HANGMAN_ORB_COUNT> ORB_PLACES{
    {{343, 81}, {279, 129}, {406, 129}, {303, 199}, {382, 199}}};
const char* const WHOLE_ORB = "keywordUISmallOrb";
const char* const BROKEN_ORB = "keywordUIBrokenOrb";

int32_t Width(const KZAnimData* data)
{
    return data ? data->getWidth() : 0;
}

int32_t Height(const KZAnimData* data)
{
    return data ? data->getHeight() : 0;
}

// Frame of a letter A to Z; -1 for any other character, which has no tile.
int32_t LetterFrame(char letter)
{
    // Lower-case letters also give -1, so they get no tile.
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

} // namespace

struct PHangManSpriteData {
    PHangManSprite* owner = nullptr;
    KZSurface surface;
    KZAnimData* background = nullptr;
    KZAnimData* letterTile = nullptr;
    KZAnimData* emptyTile = nullptr;
    KZAnimData* solutionTile = nullptr;
    KZAnimData* cross = nullptr;
    // Stays null for an orb until setOrbCount first gives it new data; only from then on does the
    // destructor release that orb's image name.
    std::array<KZAnimData*, HANGMAN_ORB_COUNT> orbData{};
    std::array<std::string, HANGMAN_ORB_COUNT> orbImage;
    std::array<KZAnimSprite*, HANGMAN_ORB_COUNT> orbs{}; // children
    // X of the first tile inside the surface, set by setWord.
    int32_t tilesLeft = 0;
    int32_t orbCount = 0;

    void emitBrokenOrb(KZAnimSprite* orb);
    // Draws a letter-tile frame at letter position i and has it redrawn.
    void drawTile(KZAnimData* image, int32_t frame, size_t i);
};

void PHangManSpriteData::emitBrokenOrb(KZAnimSprite* orb)
{
    // Built by name, so the emitter takes its own use of the brokeOrb description; as a child of
    // the orb it goes when the orb goes.
    PEmitterSprite* burst = orb->addChild(std::make_unique<PEmitterSprite>("brokeOrb"), 0);
    burst->show();
    burst->setPosition(orb->getX(), orb->getY());
}

void PHangManSpriteData::drawTile(KZAnimData* image, int32_t frame, size_t i)
{
    if (!image)
        return;
    // Tiles are spaced by the empty tile's width, so every letter lands on the empty tile setWord
    // drew at that position.
    const int32_t pitch = Width(emptyTile);
    const int32_t x = tilesLeft + static_cast<int32_t>(i) * pitch;
    image->drawFrame(&surface, x, TILE_ROW_Y, frame, nullptr, nullptr, KZBLIT_ALPHA, 255);
    // The surface is in board coordinates, so the dirty rectangle is moved by the board's position
    // on screen.
    KZDirtyTiles::markRect(owner->getX() + x, owner->getY() + TILE_ROW_Y, owner->getX() + x + pitch,
                           owner->getY() + TILE_ROW_Y + Height(emptyTile));
}

PHangManSprite::PHangManSprite() : pm(std::make_unique<PHangManSpriteData>())
{
    pm->owner = this;
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    pm->background = manager->getByName("keywordUIBG");
    pm->letterTile = manager->getByName("keywordUITileChar");
    pm->cross = manager->getByName("keywordUIX");
    pm->emptyTile = manager->getByName("keywordUITileEmpty");
    pm->solutionTile = manager->getByName("keywordUITileSolChar");
    // Every orb starts with the whole-orb image, matching the sprites built below.
    pm->orbImage.fill(WHOLE_ORB);

    // Sized from the background, or 0 by 0 when it is missing; setWord then creates no surface.
    setSize(Width(pm->background), Height(pm->background));
    for (int32_t i = 0; i < HANGMAN_ORB_COUNT; ++i) {
        auto orb = std::make_unique<KZAnimSprite>(WHOLE_ORB);
        orb->setPosition(getX() + ORB_PLACES[i][0], getY() + ORB_PLACES[i][1]);
        pm->orbs[i] = addChild(std::move(orb), 2);
    }
    pm->tilesLeft = 0;
    pm->orbCount = 0;
}

PHangManSprite::~PHangManSprite()
{
    KZSurface::destroy(&pm->surface);
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    manager->release("keywordUIBG");
    manager->release("keywordUITileChar");
    manager->release("keywordUIX");
    manager->release("keywordUITileEmpty");
    manager->release("keywordUITileSolChar");
    // An orb still showing its first data gives that use back itself; only the data chosen in
    // setOrbCount is released here.
    for (int32_t i = 0; i < HANGMAN_ORB_COUNT; ++i)
        if (pm->orbData[i])
            manager->release(pm->orbImage[i]);
}

KZAnimSprite* PHangManSprite::getOrb(int32_t index) const
{
    return index >= 0 && index < HANGMAN_ORB_COUNT ? pm->orbs[index] : nullptr;
}

int32_t PHangManSprite::getOrbCount() const
{
    return pm->orbCount;
}

KZSurface* PHangManSprite::getSurface() const
{
    return &pm->surface;
}

void PHangManSprite::setWord(const std::string& word)
{
    // The old surface goes first; a zero-sized board creates no new one.
    KZSurface::destroy(&pm->surface);
    if (getWidth() > 0 && getHeight() > 0)
        KZSurface::create(&pm->surface, getWidth(), getHeight());
    if (pm->background)
        pm->background->drawFrame(&pm->surface, 0, 0, 0, nullptr, nullptr, KZBLIT_ADDITIVE, 255);
    const int32_t pitch = Width(pm->emptyTile);
    // Example: a pitch of 40 and a 7-letter word put the first tile at 357 - 140 = 217.
    pm->tilesLeft = TILE_ROW_CENTRE_X - (pitch * static_cast<int32_t>(word.size())) / 2;
    if (pm->emptyTile)
        for (size_t i = 0; i < word.size(); ++i)
            pm->emptyTile->drawFrame(&pm->surface, pm->tilesLeft + static_cast<int32_t>(i) * pitch, TILE_ROW_Y, 0,
                                     nullptr, nullptr, KZBLIT_ALPHA, 255);
    invalidateIfVisible();
}

void PHangManSprite::showLetters(const std::string& mask)
{
    for (size_t i = 0; i < mask.size(); ++i) {
        const int32_t frame = LetterFrame(mask[i]);
        // "@" and characters outside A-Z are skipped, so their empty tile stays.
        if (mask[i] != '@' && frame >= 0)
            pm->drawTile(pm->letterTile, frame, i);
    }
}

void PHangManSprite::showSolution(const std::string& hiddenWord)
{
    for (size_t i = 0; i < hiddenWord.size(); ++i) {
        const int32_t frame = LetterFrame(hiddenWord[i]);
        if (hiddenWord[i] != '@' && frame >= 0)
            pm->drawTile(pm->solutionTile, frame, i);
    }
}

void PHangManSprite::markLetterUsed(char letter)
{
    const int32_t i = LetterFrame(letter);
    const SConstants* c = g_const;
    // The grid's column count comes from the constants file.
    if (i < 0 || !pm->cross || !c || c->magicPadNumColumChar <= 0)
        return;
    // Letters fill the grid row by row. Example: 9 columns and letter K (frame 10) give column 1,
    // row 1.
    const int32_t x = c->hangManSelectX + (i % c->magicPadNumColumChar) * c->hangManSelectWidth;
    const int32_t y = c->hangManSelectY + (i / c->magicPadNumColumChar) * c->hangManSelectHeight;
    pm->cross->drawFrame(&pm->surface, x, y, 0, nullptr, nullptr, KZBLIT_ALPHA, 255);
    // Only the cross's rectangle is marked for redraw.
    KZDirtyTiles::markRect(getX() + x, getY() + y, getX() + x + Width(pm->cross), getY() + y + Height(pm->cross));
}

void PHangManSprite::resetOrbs(int32_t count)
{
    // orbCount is set first, so setOrbCount walks the first count orbs and shows all of them
    // whole; the rest stay hidden.
    pm->orbCount = count;
    for (KZAnimSprite* orb : pm->orbs)
        orb->hide();
    setOrbCount(count);
}

void PHangManSprite::setOrbCount(int32_t count)
{
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    // Only orbs below the previous count are walked; those at count or above get the broken image
    // and a burst. Example: going from 5 to 3 redraws orbs 0 to 2 whole and breaks orbs 3 and 4.
    for (int32_t i = 0; i < HANGMAN_ORB_COUNT && i < pm->orbCount; ++i) {
        KZAnimSprite* orb = pm->orbs[i];
        // The centre is kept because the whole and broken images may differ in size.
        const int32_t centreX = orb->getX() + orb->getWidth() / 2;
        const int32_t centreY = orb->getY() + orb->getHeight() / 2;

        // The new image first: the old name may be the same resource's last use.
        const std::string image = i < count ? WHOLE_ORB : BROKEN_ORB;
        KZAnimData* data = manager->getByName(image);
        // Before the first change the use is the one the orb took by name,
        // which it no longer gives back once it shows other data.
        manager->release(pm->orbImage[i]);
        pm->orbImage[i] = image;
        pm->orbData[i] = data;
        orb->setAnimData(data);
        orb->setPosition(centreX - orb->getWidth() / 2, centreY - orb->getHeight() / 2);
        if (i >= count)
            pm->emitBrokenOrb(orb);
        orb->show();
    }
    // The new count bounds the next call's walk, so a broken orb is not broken again.
    pm->orbCount = count;
}

void PHangManSprite::playCircleBurst()
{
    const struct {
        const char* name;
        int32_t x;
        int32_t y;
        int32_t z;
    } bursts[] = {{"hangmanCircleBurst02", 323, 69, 2}, {"hangmanCircleBurst01", 274, 79, 1}};
    for (const auto& b : bursts) {
        auto burst = std::make_unique<KZAnimSprite>(b.name);
        burst->setPosition(getX() + b.x, getY() + b.y);
        burst->fadeOutAndKill(0.0f, 0);
        burst->setLoops(1);
        // Set to follow the board when it moves, like the orbs drawn above it.
        burst->setFollowParentMove(1);
        burst->show();
        addChild(std::move(burst), b.z);
    }
}

void PHangManSprite::draw(KZSurface* target, const KZRect* clip)
{
    // The painted picture goes out in one blit at the board's position, with the board's alpha.
    KZSurface::blit(target, &pm->surface, getX(), getY(), nullptr, clip, KZBLIT_ALPHA, KZSprite::getAlpha());
}
