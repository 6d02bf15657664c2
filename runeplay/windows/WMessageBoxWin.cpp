/*
 * Shows one balloon at a time on the play screen, built from a message picture, a feather, an
 * arrow and a close button, all set up in the constructor and kept in WMessageBoxWinData. Each
 * show method runs the same steps: resetBalloon clears the last icon and button, the picture takes
 * the text, placeBalloon may move it beside the hero, layoutBalloon sizes the window, doModal
 * runs, and startFade arms the fade. onUpdate then raises the alpha, counts down a timed balloon
 * and fades it out until it hides. A wait balloon closes only through its button or Enter. Tips
 * come from a property file and are marked read in the current profile before they show.
 */
#include "runeplay/windows/WMessageBoxWin.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/windows/WButtonWin.h"

namespace
{

constexpr const char* TIPS_PATH = "/res/const/tips.kzc";
constexpr const char* PET_DATA_PATH = "/res/const/petData.kzc";
constexpr const char* MESSAGE_FONT = "txtMessageBox";
constexpr const char* BUTTON_IMAGE = "guiBalloonBT";
constexpr const char* BUTTON_OVER_IMAGE = "guiBalloonBTOver";
constexpr const char* FEATHER_ANIM = "msgBoxFeather";
constexpr const char* ARROW_ANIM = "guiBeginningArrow";
constexpr const char* UNLOCKED_MARK = "guiMapUnLocked";
constexpr const char* UNLOCK_SOUND = "unlockSound";
constexpr const char* MISSING_TIP = ".....";

constexpr float DEFAULT_FADE_TIME = 1.0f;
constexpr float TIP_FADE_TIME = 0.3f;
// A timed text balloon stays 1.5 seconds per line it has, and an item list 0.9 seconds per kind of
// item found, before it starts to fade out.
constexpr float SECONDS_PER_LINE = 1.5f;
constexpr float SECONDS_PER_ITEM = 0.9f;
constexpr int32_t TEXT_INDENT = 5;
constexpr int32_t TIP_WRAP_WIDTH = 290;
constexpr int32_t PET_WRAP_WIDTH = 230;
// A tip's icon is 3 pixels taller than the first line it stands on: it
// rises into the balloon's top margin, clear of the text under it.
constexpr int32_t TIP_ICON_RAISE = 4;
constexpr int32_t TIP_AT_CELL = 40;
constexpr int32_t TIP_SURVIVAL_UNLOCKED = 42;
// Tells the main menu that the profile's flags changed.
constexpr int32_t PROFILE_CHANGED_EVENT = -2;

// Map geometry and the full alpha, read once per call; without g_const every field is 0 and the
// alpha is 255.
struct Layout {
    int32_t mapPosX = 0;
    int32_t mapPosY = 0;
    int32_t capWidth = 0;
    int32_t capHeight = 0;
    int32_t blockWidth = 0;
    int32_t blockHeight = 0;
    int32_t fullAlpha = 255;
};

Layout CurrentLayout()
{
    Layout layout;
    if (!g_const)
        return layout;
    layout.mapPosX = g_const->mapPosX;
    layout.mapPosY = g_const->mapPosY;
    layout.capWidth = g_const->capWidth;
    layout.capHeight = g_const->capHeight;
    layout.blockWidth = g_const->blockWidth;
    layout.blockHeight = g_const->blockHeight;
    layout.fullAlpha = g_const->fullAlpha;
    return layout;
}

float FadeTime(float seconds)
{
    // A fade of no time would divide by zero.
    return seconds > 0.0f ? seconds : DEFAULT_FADE_TIME;
}

// How a tip's topic icon is made.
struct TipIcon {
    // NONE means no icon, SPRITE adds an animated child on the first line, and DRAWN paints a
    // still image into the balloon picture at (x, y).
    enum Kind { NONE, SPRITE, DRAWN } kind = NONE;
    std::string name;
    int32_t frame = 0;
    // Pixels the sprite sits higher than its line.
    int32_t lift = 0;
    // Where a drawn icon goes in the balloon picture.
    int32_t x = 0;
    int32_t y = 0;
};

TipIcon Sprite(const char* name, int32_t frame = 0, int32_t lift = 0)
{
    TipIcon icon;
    icon.kind = TipIcon::SPRITE;
    icon.name = name;
    icon.frame = frame;
    icon.lift = lift;
    return icon;
}

TipIcon Drawn(const std::string& name, int32_t x, int32_t y)
{
    TipIcon icon;
    icon.kind = TipIcon::DRAWN;
    icon.name = name;
    icon.x = x;
    icon.y = y;
    return icon;
}

// Maps a tip number to its icon; numbers with no case get no icon. Frame -1 (tip 49) leaves the
// animation playing, as setTopicIcon treats it.
TipIcon TipIconOf(int32_t tip)
{
    switch (tip) {
    case 0:
        return Sprite("iconHammerHit");
    case 7:
        return Sprite("freezeItem");
    case 8:
    case 9:
    case 10:
        // One picture of each field: 2X letter, 3X letter, 2X word.
        return Sprite("mapTileWordX2", tip - 8);
    case 11:
        return Sprite("mapTileWordX3");
    case 12:
        return Sprite("offlandItemCoin");
    case 13:
        return Sprite("dangerDecor");
    case 14:
        return Sprite("checkPointMileStone", 0, 5);
    case 18:
        return Sprite("pet00FrogTalk");
    case 19:
        return Sprite("entityTreasure");
    case 22:
        return Sprite("hammerItem");
    case 23:
        return Sprite("clearItem");
    case 24:
        return Sprite("magictileItem");
    case 25:
        return Sprite("hintItem");
    case 26:
        return Drawn("iconHammerStill", 139, 27);
    case 27:
        return Drawn("iconClearStill", 125, 23);
    case 28:
        return Drawn("iconMagicTileStill", 137, 22);
    case 29:
        return Drawn("iconHintStill", 135, 29);
    case 30:
    case 31:
    case 32:
    case 33:
    case 34: {
        char name[32];
        // Tip 30 gives "buttonPot2MapStill" and tip 34 gives "buttonPot6MapStill"; 32 bytes hold
        // any of these names.
        std::snprintf(name, sizeof name, "buttonPot%dMapStill", tip - 28);
        return Drawn(name, 140, 17);
    }
    case 35:
        return Sprite("entityOrbChest");
    case 36:
        return Sprite("leftPadDicBook");
    case 38:
        return Sprite("freeIslandKey");
    case 39:
        return Sprite("iconSbooky");
    case 41:
        return Sprite("GimmickWarpTile");
    case 42:
        return Sprite("splashBtSurvival01");
    case 44:
        return Sprite("padRightClickTip");
    case 46:
        return Sprite("How2PlayLetterScore");
    case 48:
        return Sprite("defaultPadStarSmall", 1);
    case 49:
        return Sprite("How2PlayHammerAniGuru", -1);
    case 50:
        return Sprite("How2PlayDot");
    default:
        return TipIcon{};
    }
}

// These are the same tips drawn with a pot icon; showHowToPlay plays the unlock sound for them.
bool AnnouncesWorld(int32_t tip)
{
    return tip >= 30 && tip <= 34;
}

// Texts that come wrapped (tips, pet notes) keep their lines. A line wider
// than a tip's is wrapped here, keeping its leading blanks on every line it
// becomes, so that no balloon outgrows the map.
std::string WrapLongLines(const std::string& text)
{
    // A throwaway text sprite is made only to get the balloon font for measuring. Without a font
    // the text is returned unwrapped.
    KZTextSprite measure(MESSAGE_FONT);
    const KZFont* font = measure.getFont();
    if (!font)
        return text;
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A line that already fits in 290 pixels is copied unchanged. A wider one is split into
        // its leading blanks and its body, and only the body is wrapped.
        if (font->getTextWidth(line) > TIP_WRAP_WIDTH) {
            const size_t blanks = std::min(line.find_first_not_of(' '), line.size());
            const std::string indent = line.substr(0, blanks);
            std::string body = line.substr(blanks);
            // The width left after the indent is never allowed below 1, so a very wide indent
            // still gives the wrapper a positive width.
            TUtility::wrapText(body, std::max(TIP_WRAP_WIDTH - font->getTextWidth(indent), 1), font, 0, 0);
            line.clear();
            size_t from = 0;
            // Puts the indent in front of every piece the wrapper made. For example, "  abc…"
            // split into two pieces becomes "  piece1\n  piece2".
            for (size_t cut = body.find('\n'); cut != std::string::npos; cut = body.find('\n', from)) {
                line += indent + body.substr(from, cut - from) + "\n";
                from = cut + 1;
            }
            line += indent + body.substr(from);
        }
        out += line;
        // The last line gets no trailing newline, so the output has exactly as many line breaks as
        // the input plus those the wrapping added.
        if (end == std::string::npos)
            return out;
        out += '\n';
        start = end + 1;
    }
}

} // namespace

// Private state of one balloon window. It holds raw pointers into sprites and children that the
// window owns.
struct WMessageBoxWinData {
    explicit WMessageBoxWinData(WMessageBoxWin* o) : owner(o) {}

    void resetBalloon();
    void placeBalloon(int32_t& x, int32_t& y) const;
    void layoutBalloon(int32_t x, int32_t y);
    void startFade(float fadeTime, int32_t balloonMode, float seconds);
    void showButton();
    void drawIntoPicture(const std::string& name, int32_t x, int32_t y);

    WMessageBoxWin* owner;
    // Sprites of the back layer and the button window belong to the window.
    KZAnimSprite* feather = nullptr;
    PMessageSprite* picture = nullptr;
    // MSGBOX_MODE_TIMED balloons fade out on their own once displayTimer runs out.
    // MSGBOX_MODE_WAIT balloons wait for the button or Enter.
    int32_t mode = MSGBOX_MODE_TIMED;
    // A child of the picture; the next reset kills it.
    KZAnimSprite* icon = nullptr;
    KZAnimSprite* arrow = nullptr;
    WButtonWin* button = nullptr;
    // Seconds left before a timed balloon starts to fade out. It is set in wait mode too, but
    // onUpdate reads it only for timed balloons.
    float displayTimer = 0.0f;
    // Alpha units per second, equal to the full alpha divided by the fade time.
    float fadeRate = 0.0f;
    // Non-zero while the fade-in is still running. onUpdate clears it once full alpha is reached.
    int32_t fadingIn = 0;
    // The balloon's alpha in thousandths: a frame's share of a fade is kept
    // whole, so a fade lasts its time at any frame rate.
    int32_t alphaMilli = 0;
    // The tips file, loaded once by the constructor and read by getTipText.
    KZPropertySet tips;
    // Gives the hero sprite whose size placeBalloon keeps clear of. It may be empty or return
    // null, and then the object has no size.
    std::function<const KZSprite*()> hero;
};

void WMessageBoxWinData::resetBalloon()
{
    // Clears whatever the last balloon added to the picture. The icon is killed and its pointer
    // dropped so that setTopicIcon never kills it a second time.
    picture->killChildren();
    if (icon)
        icon->kill();
    icon = nullptr;
    button->hide();
    arrow->hide();
}

void WMessageBoxWinData::placeBalloon(int32_t& x, int32_t& y) const
{
    int32_t heroWidth = 0;
    int32_t heroHeight = 0;
    // Without a hero the sizes stay 0, so the balloon sits right above or below the point (x, y).
    if (const KZSprite* sprite = hero ? hero() : nullptr) {
        heroWidth = sprite->getWidth();
        heroHeight = sprite->getHeight();
    }
    const Layout layout = CurrentLayout();
    const int32_t width = picture->getWidth();
    const int32_t height = picture->getHeight();
    const int32_t right = layout.mapPosX + layout.capWidth * layout.blockWidth;
    const int32_t bottom = layout.mapPosY + layout.capHeight * layout.blockHeight;

    // Above the object when there is room, else below it; never past the map.
    if (y - layout.mapPosY < height)
        y = y + heroHeight + 10;
    else
        y = y - height;
    if (y + height > bottom)
        y = bottom - height;

    // The balloon is centred on the hero and then clamped to the map's left and right edges; the
    // left edge wins if both apply.
    const int32_t centred = x + heroWidth / 2 - width / 2;
    if (centred - layout.mapPosX < 0)
        x = layout.mapPosX;
    else if (centred + width > right)
        x = right - width;
    else
        x = centred;
}

void WMessageBoxWinData::layoutBalloon(int32_t x, int32_t y)
{
    // The window and its picture share the same corner, and the window takes the picture's size so
    // that its hit area matches the balloon.
    owner->setPosition(x, y);
    picture->setPosition(x, y);
    owner->setWidth(picture->getWidth());
    owner->setHeight(picture->getHeight());
    owner->show();
    // The feather is placed from the picture's corner point, with its bottom 8 pixels below that
    // point.
    feather->setPosition(owner->getX() + picture->getCornerX() - 7,
                         owner->getY() + picture->getCornerY() - feather->getHeight() + 8);
    feather->show();
}

void WMessageBoxWinData::startFade(float fadeTime, int32_t balloonMode, float seconds)
{
    // For a full alpha of 255 and a 0.3-second fade, the rate is 850 units per second. A fade time
    // of 0 or less falls back to 1 second.
    fadeRate = static_cast<float>(CurrentLayout().fullAlpha) / FadeTime(fadeTime);
    mode = balloonMode;
    displayTimer = seconds;
    fadingIn = 1;
    alphaMilli = 0;
    // The balloon starts fully clear, so it does not flash at full alpha before the first
    // onUpdate.
    owner->getBackLayer()->setAlpha(0);
    owner->setWidth(picture->getWidth());
    owner->setHeight(picture->getHeight());
}

void WMessageBoxWinData::showButton()
{
    // Placed in the balloon's bottom-right corner, 25 pixels from the right and 11 from the
    // bottom.
    button->setPosition(owner->getX() + picture->getWidth() - button->getWidth() - 25,
                        owner->getY() + picture->getHeight() - button->getHeight() - 11);
    // It fades with the balloon from the start.
    button->getBackLayer()->setAlpha(owner->getBackLayer()->getAlpha());
    button->show();
}

void WMessageBoxWinData::drawIntoPicture(const std::string& name, int32_t x, int32_t y)
{
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    // release is called whether or not the lookup found data. The picture is invalidated so that
    // the painted image shows up on screen.
    if (KZAnimData* data = images->getByName(name))
        data->drawFrame(picture->getSurface(), x, y, 0, nullptr, nullptr, KZBLIT_ALPHA, 255);
    images->release(name);
    picture->invalidateIfVisible();
}

WMessageBoxWin::WMessageBoxWin() : pm(std::make_unique<WMessageBoxWinData>(this))
{
    // The button has one image for its normal and pressed looks and a second image for the
    // mouse-over look.
    auto button = std::make_unique<WButtonWin>(BUTTON_IMAGE, 0, "");
    button->setStateImage(BUTTON_OVER_IMAGE, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    button->setStateImage(BUTTON_IMAGE, WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    button->fitToImage();
    button->setIconFollowParent(true);
    pm->button = button.get();
    addChild(std::move(button));
    pm->button->hide();

    auto picture = std::make_unique<PMessageSprite>();
    picture->show();
    // The picture sits on back-layer level 0, and the feather and arrow on level 1 above it.
    pm->picture = getBackLayer()->addChild(std::move(picture), 0);

    auto feather = std::make_unique<KZAnimSprite>(FEATHER_ANIM);
    feather->setFollowParentMove(1);
    pm->feather = getBackLayer()->addChild(std::move(feather), 1);

    auto arrow = std::make_unique<KZAnimSprite>(ARROW_ANIM);
    pm->arrow = getBackLayer()->addChild(std::move(arrow), 1);

    pm->tips.load(TIPS_PATH, "");

    // Hidden until the first balloon: a caller waiting for the balloon to
    // close must not wait on one that was never shown.
    hide();
}

WMessageBoxWin::~WMessageBoxWin() = default;

void WMessageBoxWin::setHeroSource(std::function<const KZSprite*()> hero)
{
    pm->hero = std::move(hero);
}

// The first fade-time argument is ignored. The timed duration is lines × 1.5 seconds, so a 4-line
// text stays 6 seconds before fading.
void WMessageBoxWin::showText(int32_t x, int32_t y, const std::string& text, float, float fadeTimeB, int32_t mode,
                              int32_t minColumns, int32_t minRows, int32_t anchored)
{
    pm->resetBalloon();
    const int32_t lines = pm->picture->setMessage(x, y, WrapLongLines(text), minColumns, minRows);
    // Unanchored balloons keep (x, y) as their corner, even when that puts them partly off the
    // map.
    if (anchored)
        pm->placeBalloon(x, y);
    pm->picture->show();
    pm->layoutBalloon(x, y);
    // doModal runs before startFade. The alpha set to 0 in startFade takes effect from the next
    // onUpdate.
    doModal();
    pm->startFade(fadeTimeB, mode, static_cast<float>(lines) * SECONDS_PER_LINE);
}

void WMessageBoxWin::showItemFound(int32_t x, int32_t y, const SFoundItems& items, float, float fadeTimeB)
{
    pm->resetBalloon();
    // Each line reads on from the header: "You found" / "4 Magic Orbs".
    pm->picture->setItemInfo(x, y, items, "  You found ", " ", "", 5, 3);
    pm->placeBalloon(x, y);
    pm->picture->show();
    pm->layoutBalloon(x, y);
    doModal();

    // Counts the non-zero entries in all three groups. For example, 2 effect kinds and 1 off-land
    // kind give 3 × 0.9 = 2.7 seconds.
    int32_t kinds = 0;
    auto countKinds = [&kinds](const auto& counts) {
        kinds += static_cast<int32_t>(std::count_if(counts.begin(), counts.end(), [](int32_t n) { return n != 0; }));
    };
    countKinds(items.effect);
    countKinds(items.usable);
    countKinds(items.offLand);
    pm->startFade(fadeTimeB, MSGBOX_MODE_TIMED, static_cast<float>(kinds) * SECONDS_PER_ITEM);
}

void WMessageBoxWin::showPetInfo(int32_t x, int32_t y, int32_t pet)
{
    std::string text;
    {
        KZTextSprite measure(MESSAGE_FONT);
        KZPropertySet pets(PET_DATA_PATH, "");
        char key[32];
        // The pet's name is read under the key "<pet>.PetName", for example "3.PetName".
        std::snprintf(key, sizeof key, "%d.PetName", pet);
        text = pets.getString(key) + " information is now available in the Pets tab of the Dictionary.\n";
        TUtility::wrapText(text, PET_WRAP_WIDTH, measure.getFont(), TEXT_INDENT, 1);
    }
    // The balloon is raised 30 pixels and shown as an anchored wait balloon. It closes through the
    // button that showButton then adds.
    showText(x, y - 30, text, TIP_FADE_TIME, TIP_FADE_TIME, MSGBOX_MODE_WAIT, 10, 3, 1);
    pm->showButton();
}

bool WMessageBoxWin::showHowToPlay(int32_t x, int32_t y, int32_t tip)
{
    // Tip numbers outside 0 to 50 are logged and show nothing.
    if (tip < 0 || tip >= MSGBOX_TIP_COUNT) {
        KZLog::report(__LINE__, __FILE__, "No game tip %d", tip);
        return false;
    }
    SProfileMgr* profiles = g_state ? g_state->profileMgr : nullptr;
    // Without a profile manager or a current profile, the tip shows every time and nothing is
    // saved.
    if (SPlayerProfile* profile = profiles ? profiles->getCurrentProfile() : nullptr) {
        if (profile->isItemTipRead(tip))
            return false;
        // Read from the moment it shows, even if the game ends while it is up.
        profile->setItemTipRead(tip, 1);
        profiles->saveUnlocks();
    }

    // The first line stays empty for the icon.
    std::string text = "\n" + getTipText(tip) + "\n";
    // '^' in the tips file stands for a line break.
    std::replace(text.begin(), text.end(), '^', '\n');
    {
        KZTextSprite measure(MESSAGE_FONT);
        TUtility::wrapText(text, TIP_WRAP_WIDTH, measure.getFont(), TEXT_INDENT, 1);
    }
    const bool atCell = tip == TIP_AT_CELL;
    // Tip 40 is placed by showTipAtCell. It uses 10 minimum columns and is not anchored, so its
    // corner stays at (x, y) for the arrow maths. Other tips use 25 columns and sit beside the
    // hero.
    showText(x, y, text, TIP_FADE_TIME, TIP_FADE_TIME, MSGBOX_MODE_WAIT, atCell ? 10 : 25, 3, atCell ? 0 : 1);

    const TipIcon icon = TipIconOf(tip);
    if (icon.kind == TipIcon::SPRITE) {
        setTopicIcon(icon.name, 0, MESSAGE_ALIGN_CENTRE, icon.frame);
        pm->icon->setY(pm->icon->getY() - icon.lift - TIP_ICON_RAISE);
    } else if (icon.kind == TipIcon::DRAWN) {
        pm->drawIntoPicture(icon.name, icon.x, icon.y);
        drawUnlockedMark();
    }
    if (AnnouncesWorld(tip))
        KZSoundMgr::getInstance()->playSound(UNLOCK_SOUND);
    if (tip == TIP_SURVIVAL_UNLOCKED) {
        // Tip 42 also tells the main menu, through a user message, that the profile changed, and
        // plays the unlock sound.
        if (KZWindowSystem* ws = KZWindowSystem::getLiveInstance())
            ws->postUserMessage(this, PROFILE_CHANGED_EVENT);
        KZSoundMgr::getInstance()->playSound(UNLOCK_SOUND);
    }

    pm->showButton();
    return true;
}

bool WMessageBoxWin::showTipAtCell(int32_t cellX, int32_t cellY, int32_t tip)
{
    const Layout layout = CurrentLayout();
    const int32_t px = layout.mapPosX + cellX * layout.blockWidth;
    const int32_t py = layout.mapPosY + cellY * layout.blockHeight;
    // A tip already read leaves the window as it is: no arrow, no move.
    if (!showHowToPlay(px, py, tip))
        return false;
    // The arrow is placed from the balloon's unmoved corner, which lies on the cell, before the
    // balloon is shifted.
    pm->arrow->setPosition(getX() - 30, getY() + getHeight() - 32);
    pm->arrow->show();
    // Moves the balloon up and to the right of the cell's centre, so that its bottom-left corner
    // lies near the arrow.
    setPosition(getX() + layout.blockWidth / 2 + 28, getY() - getHeight() + layout.blockHeight / 2 - 29);
    // Beside a cell near the map's right edge the balloon would leave the
    // screen with its button: it comes back over the map, the arrow stays
    // on the cell.
    const int32_t over = getX() + getWidth() - (layout.mapPosX + layout.capWidth * layout.blockWidth);
    if (over > 0) {
        setPosition(getX() - over, getY());
        pm->arrow->setX(pm->arrow->getX() + over);
    }
    return true;
}

std::string WMessageBoxWin::getTipText(int32_t tip) const
{
    char key[16];
    // The tips file uses the decimal tip number as its key, for example "27".
    std::snprintf(key, sizeof key, "%d", tip);
    return pm->tips.hasProperty(key) ? pm->tips.getString(key) : MISSING_TIP;
}

void WMessageBoxWin::setTopicIcon(const std::string& name, int32_t line, int32_t alignment, int32_t frame)
{
    if (pm->icon)
        pm->icon->kill();
    auto sprite = std::make_unique<KZAnimSprite>(name);
    // Frame -1 leaves the animation playing. Any other value stops it on that frame.
    if (frame != -1) {
        sprite->stop();
        sprite->setFrame(frame);
    }
    sprite->show();
    KZAnimSprite* icon = pm->picture->addChild(std::move(sprite), 0);
    // The icon copies the balloon's current alpha so that it does not stand out while the balloon
    // is fading.
    icon->setAlpha(getBackLayer()->getAlpha());
    // The icon is centred horizontally on the picture's aligned x for that alignment, and its top
    // is on the given text line.
    icon->setPosition(pm->picture->getAlignedX(alignment) - icon->getWidth() / 2, pm->picture->getLineY(line));
    pm->icon = icon;
}

void WMessageBoxWin::drawUnlockedMark()
{
    // Painted at a fixed spot in the balloon. It stays until the picture is redrawn.
    pm->drawIntoPicture(UNLOCKED_MARK, 152, 31);
}

int32_t WMessageBoxWin::getMode() const
{
    return pm->mode;
}

float WMessageBoxWin::getDisplayTimer() const
{
    return pm->displayTimer;
}

PMessageSprite* WMessageBoxWin::getPicture() const
{
    return pm->picture;
}

WButtonWin* WMessageBoxWin::getButton() const
{
    return pm->button;
}

KZAnimSprite* WMessageBoxWin::getFeather() const
{
    return pm->feather;
}

KZAnimSprite* WMessageBoxWin::getArrow() const
{
    return pm->arrow;
}

KZAnimSprite* WMessageBoxWin::getIcon() const
{
    return pm->icon;
}

void WMessageBoxWin::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    // The button's click arrives after the release has closed the balloon.
    if (!isShown())
        return;
    // A wait balloon ignores clicks anywhere but its button. Closing it saves the profile's
    // unlocks.
    if (pm->mode == MSGBOX_MODE_WAIT) {
        if (target != pm->button->getId())
            return;
        if (g_state && g_state->profileMgr)
            g_state->profileMgr->saveUnlocks();
        hide();
    } else if (containsId(target)) {
        hide();
    }
}

void WMessageBoxWin::onClick(int32_t source)
{
    // The button's click goes through the same path as a release on the button, so wait balloons
    // close from either.
    if (source == pm->button->getId())
        onLeftMouseUp(pm->button->getId(), getX(), getY());
}

void WMessageBoxWin::onKeyDown(int32_t, int32_t keyCode)
{
    if (keyCode != KZKEY_ENTER)
        return;
    // Enter acts like a press on the button and then hides the balloon, so it closes a balloon of
    // either mode.
    onLeftMouseUp(pm->button->getId(), getX(), getY());
    hide();
}

void WMessageBoxWin::onUpdate(float dt)
{
    KZSprite* layer = getBackLayer();
    // The alpha is kept in thousandths. With 850 units per second and 1/60-second frames, each
    // step is 14166, so 255000 is reached on the 19th frame.
    const int32_t fullMilli = CurrentLayout().fullAlpha * 1000;
    const int32_t step = static_cast<int32_t>(pm->fadeRate * dt * 1000.0f);
    if (pm->fadingIn) {
        pm->alphaMilli = std::min(pm->alphaMilli + step, fullMilli);
        layer->setAlpha(pm->alphaMilli / 1000);
        if (pm->alphaMilli == fullMilli)
            pm->fadingIn = 0;
    }
    // Once the timer runs out, the balloon fades down by the same step per frame and hides itself
    // at 0.
    if (pm->mode == MSGBOX_MODE_TIMED) {
        if (pm->displayTimer > 0.0f) {
            pm->displayTimer -= dt;
        } else {
            pm->alphaMilli = std::max(pm->alphaMilli - step, 0);
            layer->setAlpha(pm->alphaMilli / 1000);
            if (pm->alphaMilli == 0 && isShown())
                hide();
        }
    }
    // The button copies the balloon's alpha every frame while it is visible.
    if (pm->button->isVisibleInTree())
        pm->button->getBackLayer()->setAlpha(layer->getAlpha());
}
