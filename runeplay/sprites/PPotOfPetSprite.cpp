/*
 * Runs a pet's pot: a main animation that stays stopped until played, an optional overlay, and the
 * pet's call sound. While idle actions are on, update rolls once a second for a chance to swap the
 * main image to the action animation, and switches back when it ends. release hides the overlay,
 * restores the main animation if an action was showing, plays it, starts the repeating call and
 * ends idle actions; stopSoundLoop only ends the repeats. switchMain keeps the manager use of the
 * shown animation under shownName.
 */
#include "runeplay/sprites/PPotOfPetSprite.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSound.h"
#include "kzlib/KZSoundMgr.h"

namespace
{

constexpr float POT_CALL_INTERVAL = 3.0f;
constexpr float POT_ACTION_CHANCE_INTERVAL = 1.0f;
constexpr int32_t POT_ACTION_PERCENT = 40;

struct PetCall {
    int32_t pet;
    const char* sound;
};
// Only these pet indices have a call; any other gets an empty name and no sound.
constexpr PetCall PET_CALLS[] = {{0, "frog"}, {1, "cat"},  {2, "rat"},      {5, "horse"},  {6, "spider"},
                                 {15, "owl"}, {16, "bat"}, {17, "griffin"}, {20, "dragon"}};

void AnchorAt(KZAnimSprite& sprite, int32_t x, int32_t y, int32_t sign)
{
    const KZAnimData* data = sprite.getAnimData();
    const int32_t ax = data ? data->getAnchorX() : 0;
    const int32_t ay = data ? data->getAnchorY() : 0;
    // Sign -1 puts the anchor on (x, y), and sign 1 moves the corner past it: anchor (12, 30) at
    // (100, 200) gives (88, 170) or (112, 230).
    sprite.setPosition(x + sign * ax, y + sign * ay);
}

} // namespace

struct PPotOfPetSpriteData {
    KZAnimSprite* mainSprite = nullptr;
    KZAnimSprite* overlaySprite = nullptr;
    KZAnimData* curData = nullptr;
    std::string actionName;
    std::string mainName;
    float idleTimer = 0.0f;
    float soundTimer = 0.0f;
    int32_t idleActions = 1;
    int32_t actionPlaying = 0;
    int32_t soundLoop = 0;
    int32_t mode = 0;
    int32_t petIndex = -1;
    KZSound* sound = nullptr;
    std::string soundName;
    // The animation the main image shows, one use of which the pot holds
    // once it has switched the image.
    std::string shownName;
};

const char* PPotOfPetSprite::getCallName(int32_t petIndex)
{
    for (const PetCall& call : PET_CALLS) {
        if (call.pet == petIndex)
            return call.sound;
    }
    return "";
}

PPotOfPetSprite::PPotOfPetSprite(int32_t mode, int32_t x, int32_t y, const std::string& mainName,
                                 const std::string& overlayName, const std::string& actionName, int32_t petIndex,
                                 const KZRect& clip)
    : pm(std::make_unique<PPotOfPetSpriteData>())
{
    setPosition(x, y);
    pm->mode = mode;

    auto main = std::make_unique<KZAnimSprite>(mainName);
    main->setLoops(1);
    AnchorAt(*main, x, y, -1);
    main->stop();
    main->show();
    main->setClipRect(clip);
    pm->mainSprite = addChild(std::move(main), 0);
    setSize(pm->mainSprite->getWidth(), pm->mainSprite->getHeight());

    pm->actionName = actionName;
    pm->mainName = mainName;
    pm->shownName = mainName;

    pm->soundName = getCallName(petIndex);
    if (!pm->soundName.empty()) {
        pm->sound = KZSoundMgr::getInstance()->getByName(pm->soundName);
        if (pm->sound)
            pm->sound->stop();
    }
    pm->petIndex = petIndex;

    if (!overlayName.empty()) {
        auto overlay = std::make_unique<KZAnimSprite>(overlayName);
        overlay->setFollowParentMove(1);
        // Mode 0 leaves the overlay hidden and anchored like the main image; any other mode shows
        // it, offset by its anchor.
        if (mode == 0) {
            AnchorAt(*overlay, x, y, -1);
        } else {
            AnchorAt(*overlay, x, y, 1);
            overlay->show();
        }
        overlay->setClipRect(clip);
        pm->overlaySprite = addChild(std::move(overlay), 1);
    }
}

PPotOfPetSprite::~PPotOfPetSprite()
{
    if (pm->curData)
        KZAnimDataMgr::getInstance()->release(pm->shownName);
    if (pm->sound)
        KZSoundMgr::getInstance()->release(pm->soundName);
}

void PPotOfPetSprite::switchMain(const std::string& name)
{
    // Until the first switch the image holds its own use of the main
    // animation; setAnimData drops that hold, so the pot gives it back here.
    const std::string old = pm->shownName;
    // The new use is taken before the old one is given back, so switching to the name already
    // shown never drops its last use.
    pm->curData = KZAnimDataMgr::getInstance()->getByName(name);
    pm->mainSprite->setAnimData(pm->curData);
    pm->shownName = name;
    KZAnimDataMgr::getInstance()->release(old);
}

void PPotOfPetSprite::release()
{
    if (pm->overlaySprite)
        pm->overlaySprite->hide();
    if (pm->actionPlaying) {
        // The action shows the pet still sealed in: left to run out, it
        // would stay on the map as the freed pot's last picture.
        switchMain(pm->mainName);
        pm->mainSprite->setLoops(1);
        pm->mainSprite->stop();
        pm->actionPlaying = 0;
    }
    pm->soundLoop = 1;
    pm->mainSprite->play();
    pm->idleActions = 0;
}

void PPotOfPetSprite::stopSoundLoop()
{
    pm->soundLoop = 0;
}

bool PPotOfPetSprite::isAnimating() const
{
    return !pm->mainSprite->isFinished();
}

KZAnimSprite* PPotOfPetSprite::getMainSprite() const
{
    return pm->mainSprite;
}

KZAnimSprite* PPotOfPetSprite::getOverlaySprite() const
{
    return pm->overlaySprite;
}

bool PPotOfPetSprite::isActionPlaying() const
{
    return pm->actionPlaying != 0;
}

void PPotOfPetSprite::update(float dt)
{
    if (pm->soundLoop) {
        // The timer runs down only while positive and restarts at 3 s on each play, so the first
        // call sounds at once and later calls start at least 3 s apart, never over one still
        // playing.
        if (pm->soundTimer > 0.0f)
            pm->soundTimer -= dt;
        if (pm->soundTimer <= 0.0f && pm->sound && !pm->sound->isPlaying()) {
            pm->soundTimer = POT_CALL_INTERVAL;
            pm->sound->play();
        }
    }
    if (pm->actionName.empty() || !pm->idleActions)
        return;
    // An action ends when it finishes or if its loop count makes it repeat forever; either way the
    // pot is put back, stopped, on the main animation.
    if (pm->actionPlaying && (pm->mainSprite->isFinished() || pm->mainSprite->isLoopingForever())) {
        switchMain(pm->mainName);
        pm->mainSprite->setLoops(1);
        pm->mainSprite->stop();
        pm->actionPlaying = 0;
    }
    if (!pm->actionPlaying) {
        pm->idleTimer += dt;
        if (pm->idleTimer > POT_ACTION_CHANCE_INTERVAL) {
            const int32_t r = KZRandom::next(100);
            // Subtracting the interval keeps the remainder, so the rolls stay at one a second,
            // with at most one roll per update.
            pm->idleTimer -= POT_ACTION_CHANCE_INTERVAL;
            if (r < POT_ACTION_PERCENT) {
                switchMain(pm->actionName);
                // Only rolls under 40 get here, so the loop count is 0 to 9: a roll of 23 sets 3
                // loops.
                pm->mainSprite->setLoops(r % 10);
                pm->mainSprite->play();
                pm->actionPlaying = 1;
            }
        }
    }
}
