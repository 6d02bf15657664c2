/*
 * Builds and runs the world-unlock notice. The constructor lays out a pad, star group, heading,
 * big star, six text lines and an ok button, hands them to the sprite tree and keeps handles in
 * pm. open fills the four item lines from the profile's pet-unlock counts and shows the window
 * modally. ok, or any key, fades out, stops the stars, asks a WReBriefingWin parent to return to
 * the map and hides. Meanwhile onUpdate sparkles the big star, starting at most one blink per
 * UNLOCK_BLINK_GAP seconds.
 */
#include "runeplay/screens/WUnlockWorldWin.h"

#include <array>
#include <string>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/progress/SPetUnlockInfo.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WReBriefingWin.h"
#include "runeplay/sprites/PStarGroupSprite.h"
#include "runeplay/windows/WButtonBarWin.h"

namespace
{

constexpr const char* LINE_FONT = "txtDefaultPad";
constexpr const char* OK_BAR = "buttonBarSmall";
constexpr const char* OK_FONT_STILL = "txtButtonSmallStill";
constexpr const char* OK_FONT_OVER = "txtButtonSmallOver";
constexpr int32_t OK_WIDTH = 70;
constexpr float FADE_SECONDS = 0.2f;
constexpr float BLINK_FADE_SECONDS = 0.2f;
constexpr int32_t BLINK_CHANCE = 10;
constexpr int32_t BLINK_DRAW = 1000;
constexpr int32_t STAR_X = 199;
constexpr int32_t STAR_Y = 91;
constexpr int32_t ITEM_X = 199;
constexpr std::array<int32_t, WUnlockWorldWin::UNLOCK_LINE_COUNT> LINE_Y = {282, 307, 335, 360, 386, 410};
// Top, left, right, lower left and lower right of the big star.
constexpr std::array<int32_t, WUnlockWorldWin::UNLOCK_BLINK_POINTS> POINT_X = {78, 17, 139, 37, 116};
constexpr std::array<int32_t, WUnlockWorldWin::UNLOCK_BLINK_POINTS> POINT_Y = {2, 44, 44, 117, 117};

// Shows a new animation sprite and moves it into parent at depth z; the returned pointer is the
// handle addChild gives back, with the parent now owning the sprite.
KZAnimSprite* AddSprite(KZSprite* parent, const std::string& image, int32_t x, int32_t y, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->setPosition(x, y);
    sprite->show();
    return parent->addChild(std::move(sprite), z);
}

} // namespace

// Handles into the sprite tree filled by the constructor, plus the blink state that onUpdate
// keeps.
struct WUnlockWorldWinData {
    // Centres horizontally on the pad: a pad at x 0 and 400 wide with a 180-wide line gives x 200
    // - 90 = 110. The text must be set first, since the line's width follows it.
    void centreLine(KZTextSprite* line) const { line->setX(pad->getX() + pad->getWidth() / 2 - line->getWidth() / 2); }

    KZAnimSprite* pad = nullptr;
    PStarGroupSprite* stars = nullptr;
    KZAnimSprite* head = nullptr;
    KZAnimSprite* bigStar = nullptr;
    WButtonBarWin* okButton = nullptr;
    std::array<KZTextSprite*, WUnlockWorldWin::UNLOCK_LINE_COUNT> lines{};
    bool blinkActive = false;
    float blinkTimer = 0.0f;
};

WUnlockWorldWin::WUnlockWorldWin() : pm(std::make_unique<WUnlockWorldWinData>())
{
    KZSprite* layer = getBackLayer();
    pm->pad = AddSprite(layer, "defaultResultPad", 0, 0, 0);
    setPosition(0, 0);
    setWidth(pm->pad->getWidth());
    setHeight(pm->pad->getHeight());

    auto stars = std::make_unique<PStarGroupSprite>();
    stars->show();
    pm->stars = layer->addChild(std::move(stars), 0);
    pm->head = AddSprite(layer, "guiScreenHeadClearResult", 0, 0, 3);
    // Centred on the screen, a fifteenth of its height down: on a 480-wide screen a 200-wide head
    // gets x 140.
    pm->head->setPosition(KZScreen::getWidth() / 2 - pm->head->getWidth() / 2, KZScreen::getHeight() / 15);
    pm->bigStar = AddSprite(pm->pad, "defaultPadStarBig", STAR_X, STAR_Y, 0);

    for (size_t i = 0; i < pm->lines.size(); ++i) {
        auto line = std::make_unique<KZTextSprite>(LINE_FONT);
        line->setPosition(ITEM_X, LINE_Y[i]);
        line->show();
        pm->lines[i] = pm->pad->addChild(std::move(line), 1);
    }
    pm->lines[0]->setText("completed all objectives in this world.");
    pm->lines[1]->setText("bonus starting items in survival mode.");
    pm->centreLine(pm->lines[0]);
    pm->centreLine(pm->lines[1]);

    auto ok = std::make_unique<WButtonBarWin>(OK_BAR, OK_FONT_STILL, OK_WIDTH);
    ok->setLabel("ok", WButtonBarWin::BAR_LOOK_NORMAL);
    ok->setStateLook(OK_BAR, OK_FONT_OVER, WButtonBarWin::BAR_LOOK_OVER, 0);
    ok->setStateLook(OK_BAR, OK_FONT_STILL, WButtonBarWin::BAR_LOOK_PRESSED, 0);
    ok->refreshLabels();
    ok->setSelectedLook(false);
    pm->okButton = ok.get();
    addChild(std::move(ok));
    // Multiplied before dividing, so a 300 x 240 pad puts the button at pad x + 240 and pad y +
    // 208 - 4 = 204.
    pm->okButton->setPosition(pm->pad->getX() + pm->pad->getWidth() * 12 / 15,
                              pm->pad->getY() + pm->pad->getHeight() * 13 / 15 - 4);
    hide();
}

WUnlockWorldWin::~WUnlockWorldWin() = default;

void WUnlockWorldWin::open(int32_t world)
{
    KZScreen::beginTransition(FADE_SECONDS);
    SProfileMgr* profiles = g_state ? g_state->profileMgr : nullptr;
    // Without a global state or profile manager the lines show a default-constructed
    // SPetUnlockInfo.
    const SPetUnlockInfo bonus = profiles ? profiles->getPetUnlockInfo(world) : SPetUnlockInfo{};
    // The counts are kept by item kind; the lines name them in their own order.
    pm->lines[2]->setTextf("hammer       x  %d", bonus.itemBonus[PET_BONUS_HAMMER]);
    pm->lines[3]->setTextf("clear        x  %d", bonus.itemBonus[PET_BONUS_CLEAR]);
    pm->lines[4]->setTextf("magic Tile   x  %d", bonus.itemBonus[PET_BONUS_MAGIC_TILE]);
    pm->lines[5]->setTextf("hint hat     x  %d", bonus.itemBonus[PET_BONUS_HINT]);
    for (size_t i = 2; i < pm->lines.size(); ++i)
        pm->centreLine(pm->lines[i]);
    KZSoundMgr::getInstance()->playSound("unlockSound");
    doModal();
}

KZAnimSprite* WUnlockWorldWin::getPad() const
{
    return pm->pad;
}

KZAnimSprite* WUnlockWorldWin::getBigStar() const
{
    return pm->bigStar;
}

KZTextSprite* WUnlockWorldWin::getLine(int32_t index) const
{
    // Indexes outside 0 to UNLOCK_LINE_COUNT - 1 give null.
    if (index < 0 || index >= UNLOCK_LINE_COUNT)
        return nullptr;
    return pm->lines[static_cast<size_t>(index)];
}

PStarGroupSprite* WUnlockWorldWin::getStars() const
{
    return pm->stars;
}

WButtonBarWin* WUnlockWorldWin::getOkButton() const
{
    return pm->okButton;
}

bool WUnlockWorldWin::isBlinkActive() const
{
    return pm->blinkActive;
}

void WUnlockWorldWin::onKeyDown(int32_t target, int32_t)
{
    // Any key aimed at this window counts as a click on ok.
    if (containsId(target))
        onClick(pm->okButton->getId());
}

void WUnlockWorldWin::onClick(int32_t source)
{
    // Only a click on the ok button, from inside this window, closes it.
    if (!containsId(source) || source != pm->okButton->getId())
        return;
    KZScreen::beginTransition(FADE_SECONDS);
    pm->stars->stopAll();
    // Only a result screen parent is asked to go back; under any other parent the window just
    // hides.
    if (auto* result = dynamic_cast<WReBriefingWin*>(getParent()))
        result->returnToMap();
    hide();
}

void WUnlockWorldWin::onUpdate(float dt)
{
    const int32_t draw = KZRandom::next(BLINK_DRAW);
    // While a blink runs this test fails, so control falls to the timer branch below and no second
    // blink starts.
    if (draw < BLINK_CHANCE && !pm->blinkActive) {
        auto blink = std::make_unique<KZAnimSprite>("defaultPadStarBigBlink");
        blink->show();
        KZAnimSprite* added = pm->bigStar->addChild(std::move(blink), 0);
        pm->blinkTimer = 0.0f;
        pm->blinkActive = true;
        const int32_t point = KZRandom::next(UNLOCK_BLINK_POINTS);
        added->setPosition(STAR_X + POINT_X[static_cast<size_t>(point)], STAR_Y + POINT_Y[static_cast<size_t>(point)]);
        // One play, then the sprite fades out and removes itself.
        added->setLoops(1);
        added->fadeOutAndKill(BLINK_FADE_SECONDS, 0);
    } else if (pm->blinkActive) {
        pm->blinkTimer += dt;
        // At 60 frames a second dt is about 0.0167, so about 30 frames pass before another blink
        // may start.
        if (pm->blinkTimer >= UNLOCK_BLINK_GAP)
            pm->blinkActive = false;
    }
}
