/*
 * Builds the left objective pad of the running game and switches it between modes. The constructor
 * creates the three pad images, the level label and text, the world name, the level letter, the
 * keyword text and the target counter as children. setMapInfo then picks which of them show for
 * the map. Mode 0 shows the exit or keyword pad with the world and level; mode 1 shows the
 * survival pad with the keyword. The world name image is held by its name in the animation
 * manager, so showWorld and the destructor release what was taken.
 */
#include "runeplay/sprites/PObjectiveSprite.h"

#include <cstdio>
#include <string>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/world/SMapState.h"

namespace
{

// These bound the world index and give the maps per world; they pick the world name and the level
// letter frame.
constexpr int32_t WORLD_COUNT = 6;
constexpr int32_t MAPS_PER_WORLD = 8;
constexpr const char* FIRST_WORLD_NAME = "nameOfWorld_World01";
// On the survival pad's keyword slot, as the keyword pad's word stands on
// its own.
constexpr int32_t SURVIVAL_KEYWORD_Y = 280;

// A child of the parent at z 0, following its moves.
KZAnimSprite* AddAnim(KZSprite& parent, const char* name, bool shown)
{
    auto sprite = std::make_unique<KZAnimSprite>(std::string(name));
    sprite->setFollowParentMove(1);
    if (shown)
        sprite->show();
    return parent.addChild(std::move(sprite), 0);
}

} // namespace

struct PObjectiveSpriteData {
    PObjectiveSprite* owner = nullptr;
    KZTextSprite* keywordText = nullptr;
    KZAnimSprite* levelLetter = nullptr;
    KZAnimSprite* exitPad = nullptr;
    KZAnimSprite* keywordPad = nullptr;
    KZAnimSprite* survivalPad = nullptr;
    KZAnimSprite* levelLabel = nullptr;
    KZAnimSprite* survivalModeLabel = nullptr;
    KZAnimSprite* worldName = nullptr;
    KZAnimData* worldNameData = nullptr;
    std::string worldNameId;
    int32_t objectiveType = -1;
    int32_t survivalLevel = 0;

    void showWorld(int32_t world);
};

void PObjectiveSpriteData::showWorld(int32_t world)
{
    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    // The new use first: the name may stay the same.
    char name[32];
    // World 0 asks for "nameOfWorld_World01" and world 5 for "nameOfWorld_World06"; the caller
    // keeps world within 0 to 5.
    std::snprintf(name, sizeof name, "nameOfWorld_World0%d", world + 1);
    KZAnimData* data = anims->getByName(name);
    anims->release(worldNameId);
    worldNameId = name;
    worldNameData = data;
    worldName->setAnimData(data);
    // Stopped so the name stays on its frame.
    worldName->stop();
}

PObjectiveSprite::PObjectiveSprite(SMapState* mapState) : pm(std::make_unique<PObjectiveSpriteData>())
{
    pm->owner = this;
    pm->exitPad = AddAnim(*this, "leftPadExit", false);
    pm->keywordPad = AddAnim(*this, "leftPadHangMan", true);
    pm->survivalPad = AddAnim(*this, "leftPadSurvival", false);
    // The sprite takes the exit pad image's size.
    setPosition(7, 144);
    setSize(pm->exitPad->getWidth(), pm->exitPad->getHeight());

    pm->levelLabel = AddAnim(*this, "leftPadTextLevel", true);
    pm->levelLabel->setPosition(14, 103);
    auto level = std::make_unique<KZTextSprite>("txtScore");
    level->setFollowParentMove(1);
    level->show();
    levelText = addChild(std::move(level), 0);
    levelText->setPosition(pm->levelLabel->getWidth() + 18, 105);

    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    // Starts on the first world's name; the id kept here is what showWorld and the destructor
    // release.
    pm->worldNameId = FIRST_WORLD_NAME;
    pm->worldNameData = anims->getByName(pm->worldNameId);
    auto world = std::make_unique<KZAnimSprite>();
    world->setAnimData(pm->worldNameData);
    world->setFollowParentMove(1);
    world->show();
    pm->worldName = addChild(std::move(world), 0);
    pm->worldName->setPosition(13, 103);
    pm->worldName->stop();
    pm->levelLetter = AddAnim(*this, "nameOfWorld_ABC", true);
    // The letter sits 3 pixels right of the world name; setMapInfo moves it again whenever the
    // name changes width.
    pm->levelLetter->setPosition(pm->worldName->getX() + pm->worldName->getWidth() + 3, 103);
    pm->levelLetter->stop();

    pm->objectiveType = -1;
    pm->survivalLevel = 0;

    auto keyword = std::make_unique<KZTextSprite>("txtHangManPad");
    keyword->setFollowParentMove(1);
    keyword->setY(225);
    keyword->show();
    pm->keywordText = addChild(std::move(keyword), 2);

    // Every objective but the keyword counts the map's pets.
    const bool keywordMap = mapState && mapState->mapObjectiveType == MAP_OBJ_KEYWORD;
    // A keyword map counts its orbs with counter mode 0, and any other map counts its pets with
    // mode 1. Without a map, the total is 0.
    const int32_t total = !mapState ? 0 : keywordMap ? mapState->getOrbTotal() : mapState->getPetCount();
    auto counter = std::make_unique<PTargetCountSprite>(total, keywordMap ? 0 : 1);
    counter->setFollowParentMove(1);
    counter->show();
    targetCount = addChild(std::move(counter), 1);

    // The label is a child of the survival pad, centred across it and 3 pixels below its top.
    pm->survivalModeLabel = AddAnim(*pm->survivalPad, "leftPadSurvivalMode", true);
    const KZAnimSprite& pad = *pm->survivalPad;
    pm->survivalModeLabel->setPosition(pad.getX() + pad.getWidth() / 2 - pm->survivalModeLabel->getWidth() / 2,
                                       pad.getY() + 3);
}

PObjectiveSprite::~PObjectiveSprite()
{
    // The world name image shows data it did not take itself.
    KZAnimDataMgr::getInstance()->release(pm->worldNameId);
}

void PObjectiveSprite::setMapInfo(SMapState* mapState, int32_t mode)
{
    if (!mapState)
        return;
    pm->objectiveType = mapState->mapObjectiveType;
    // Mode 0 is the normal map pad. Keyword maps show the keyword pad and word, and other maps the
    // exit pad; both show the counter, world name and level letter.
    if (mode == 0) {
        pm->keywordText->setY(225);
        if (pm->objectiveType == MAP_OBJ_KEYWORD) {
            pm->exitPad->hide();
            pm->keywordPad->show();
            pm->keywordText->show();
            refreshKeyword();
        } else {
            pm->exitPad->show();
            pm->keywordPad->hide();
            pm->survivalPad->hide();
            pm->keywordText->hide();
        }
        pm->survivalPad->hide();
        targetCount->show();
        pm->levelLabel->hide();

        // The world chosen on the map-choice screen; the map's own world
        // when there is no choice.
        int32_t world = mapState->hooks.currentChoice ? mapState->hooks.currentChoice() : -1;
        // Falls back from the choice to the map's world, then to 0, so showWorld always gets a
        // world from 0 to 5.
        if (world < 0 || world >= WORLD_COUNT)
            world = mapState->mapWorldType;
        if (world < 0 || world >= WORLD_COUNT)
            world = 0;
        pm->showWorld(world);
        pm->worldName->show();
        pm->levelLetter->show();
        pm->levelLetter->setX(pm->worldName->getX() + pm->worldName->getWidth() + 3);
        SPlayerProfile* profile = g_state && g_state->profileMgr ? g_state->profileMgr->getCurrentProfile() : nullptr;
        const int32_t map = profile ? profile->getCurrentMap(0) : 0;
        // The letter frame is the map's place in its world: map 11 gives frame 3, and a negative
        // map gives 0.
        pm->levelLetter->setFrame(map >= 0 ? map % MAPS_PER_WORLD : 0);
        pm->levelLetter->stop();
        pm->survivalModeLabel->hide();
    } else if (mode == 1) {
        pm->keywordText->setY(SURVIVAL_KEYWORD_Y);
        pm->survivalPad->show();
        pm->keywordText->show();
        refreshKeyword();
        pm->exitPad->hide();
        pm->keywordPad->hide();
        targetCount->hide();
        pm->survivalModeLabel->show();
        pm->worldName->hide();
        pm->levelLetter->hide();
    }
}

void PObjectiveSprite::refreshKeyword()
{
    const std::string word = g_state && g_state->keywordPuzzle ? g_state->keywordPuzzle->getShownWord() : "";
    const KZFont* font = pm->keywordText->getFont();
    const int32_t width = font ? font->getTextWidth(word) : 0;
    // Centred on the pad (both pads are as wide).
    pm->keywordText->setX(getX() + pm->keywordPad->getWidth() / 2 - width / 2);
    pm->keywordText->setText(word);
}

void PObjectiveSprite::setLevel(int32_t level)
{
    // Only stored here and returned by getLevel.
    pm->survivalLevel = level;
}

int32_t PObjectiveSprite::getLevel() const
{
    return pm->survivalLevel;
}

int32_t PObjectiveSprite::getObjectiveType() const
{
    return pm->objectiveType;
}
