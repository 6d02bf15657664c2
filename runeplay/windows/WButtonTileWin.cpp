/*
 * Builds a map tile button from one tile sprite on the back layer, with a star and six letter
 * sprites (one per theme font) as its children and an optional marker sprite above. setTheme and
 * setInactive swap the tile image through the shared image manager, keeping one use of the current
 * image and releasing the last one. The destructor releases the image only if a switch has
 * happened. setTheme shows just the chosen theme's letter, and the mouse handlers lift or lower
 * the tile sprite.
 */
#include "runeplay/windows/WButtonTileWin.h"

#include <array>
#include <cstdio>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZTextSprite.h"

namespace
{

constexpr std::array<const char*, WButtonTileWin::TILE_THEME_COUNT> THEME_FONTS = {"txtEarth",   "txtSwamp", "txtOcean",
                                                                                   "txtCrystal", "txtSky",   "txtFire"};
constexpr const char* INACTIVE_TILE = "guiMapTileInactive";
constexpr const char* STAR_IMAGE = "guiMapIconStar";
// Pixels the tile rises under the mouse; onClick and onMouseLeave set it back to the window's y.
constexpr int32_t TILE_LIFT = 3;

bool IsTheme(int32_t theme)
{
    return theme >= 0 && theme < WButtonTileWin::TILE_THEME_COUNT;
}

std::string ThemeImage(int32_t theme)
{
    char name[32];
    // Theme 3 gives "emptyTile03"; only themes 0 to 5 reach here.
    std::snprintf(name, sizeof name, "emptyTile0%d", theme);
    return name;
}

} // namespace

struct WButtonTileWinData {
    // Shows another tile image, holding one use of it in place of the last.
    void switchImage(const std::string& name);
    void hideLetters();

    // Sprites of the back layer; the star and letters are the tile's children.
    KZAnimSprite* tile = nullptr;
    KZAnimSprite* marker = nullptr;
    // Null until the first switchImage; the destructor releases imageName only when this is set.
    KZAnimData* heldImage = nullptr;
    KZAnimSprite* star = nullptr;
    std::array<KZTextSprite*, WButtonTileWin::TILE_THEME_COUNT> letters{};
    int32_t frame = 0;
    int32_t theme = 0;
    std::string imageName;
    char letter = 'A';
    // Set by setInactive and cleared by setTheme; an inactive tile does not lift.
    int32_t inactive = 0;
};

void WButtonTileWinData::switchImage(const std::string& name)
{
    // Until the first switch the tile sprite holds its first image itself;
    // the new use is taken before the old one goes, so a switch to the same
    // image keeps it loaded.
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    KZAnimData* next = images->getByName(name);
    tile->setAnimData(next);
    tile->stop();
    // The stored frame is kept across image switches.
    tile->setFrame(frame);
    images->release(imageName);
    imageName = name;
    heldImage = next;
}

void WButtonTileWinData::hideLetters()
{
    for (KZTextSprite* l : letters)
        l->hide();
}

WButtonTileWin::WButtonTileWin(char letter, int32_t theme, int32_t frame) : pm(std::make_unique<WButtonTileWinData>())
{
    if (!IsTheme(theme)) {
        KZLog::report(__LINE__, __FILE__, "Tile theme %d taken as 0", theme);
        theme = 0;
    }
    pm->imageName = ThemeImage(theme);
    pm->frame = frame;
    auto tile = std::make_unique<KZAnimSprite>(pm->imageName);
    tile->stop();
    tile->setFrame(frame);
    tile->setPosition(getX(), getY());
    tile->show();
    pm->tile = getBackLayer()->addChild(std::move(tile), 0);
    setWidth(pm->tile->getWidth());
    setHeight(pm->tile->getHeight());

    auto star = std::make_unique<KZAnimSprite>(STAR_IMAGE);
    star->show();
    star->setPosition(pm->tile->getX() + 17, pm->tile->getY() - 2);
    pm->star = pm->tile->addChild(std::move(star), 0);
    for (int32_t t = 0; t < TILE_THEME_COUNT; ++t) {
        auto text = std::make_unique<KZTextSprite>(THEME_FONTS[t]);
        text->setTextf("%c", letter);
        // Each theme font gets its own copy of the letter, so a theme change only swaps which
        // sprite shows.
        pm->letters[t] = pm->tile->addChild(std::move(text), 0);
    }
    pm->theme = theme;
    pm->letter = letter;
}

WButtonTileWin::~WButtonTileWin()
{
    if (pm->heldImage) {
        // The sprite lets go of the image before its use is released.
        pm->tile->setAnimData(nullptr);
        KZAnimDataMgr::getInstance()->release(pm->imageName);
    }
}

void WButtonTileWin::setTheme(int32_t theme)
{
    if (!IsTheme(theme)) {
        KZLog::report(__LINE__, __FILE__, "Tile theme %d refused", theme);
        return;
    }
    pm->switchImage(ThemeImage(theme));
    pm->hideLetters();
    pm->theme = theme;
    pm->letters[theme]->show();
    pm->inactive = 0;
}

void WButtonTileWin::setInactive()
{
    pm->switchImage(INACTIVE_TILE);
    // All letters are hidden, so an inactive tile shows none until setTheme or showLetter.
    pm->hideLetters();
    pm->inactive = 1;
}

bool WButtonTileWin::isInactive() const
{
    return pm->inactive != 0;
}

void WButtonTileWin::placeLetter()
{
    // The current theme's letter sets the width, and all six letters are placed at the same point;
    // text 10 wide puts them at getX() + 8.
    const KZFont* font = pm->letters[pm->theme]->getFont();
    const int32_t w = font ? font->getTextWidth(pm->letters[pm->theme]->getText()) : 0;
    for (KZTextSprite* l : pm->letters)
        l->setPosition(getX() + 13 - w / 2, getY() + 1);
}

void WButtonTileWin::showLetter(int32_t flag)
{
    // Only flag 1 shows the letter; every other value hides it.
    if (flag == 1)
        pm->letters[pm->theme]->show();
    else
        pm->letters[pm->theme]->hide();
}

bool WButtonTileWin::isLetterShown() const
{
    return pm->letters[pm->theme]->isShown();
}

void WButtonTileWin::createMarker(const std::string& image, int32_t dx, int32_t dy)
{
    // A new marker replaces the old one.
    if (pm->marker)
        getBackLayer()->removeChild(pm->marker);
    auto marker = std::make_unique<KZAnimSprite>(image);
    marker->setPosition(getX() + dx, getY() + dy);
    // No show is called here; updateMarker shows the marker while the tile is selected.
    pm->marker = getBackLayer()->addChild(std::move(marker), 2);
}

void WButtonTileWin::updateMarker()
{
    if (!pm->marker)
        return;
    if (isSelected())
        pm->marker->show();
    else
        pm->marker->hide();
}

void WButtonTileWin::showStar()
{
    pm->star->show();
}

void WButtonTileWin::hideStar()
{
    pm->star->hide();
}

int32_t WButtonTileWin::getTheme() const
{
    return pm->theme;
}

const std::string& WButtonTileWin::getImageName() const
{
    return pm->imageName;
}

KZAnimSprite* WButtonTileWin::getTileSprite() const
{
    return pm->tile;
}

KZAnimSprite* WButtonTileWin::getStar() const
{
    return pm->star;
}

KZAnimSprite* WButtonTileWin::getMarker() const
{
    return pm->marker;
}

KZTextSprite* WButtonTileWin::getLetterSprite(int32_t theme) const
{
    return IsTheme(theme) ? pm->letters[theme] : nullptr;
}

void WButtonTileWin::onClick(int32_t source)
{
    if (source != getId())
        return;
    setSelected(true);
    // Selecting drops the tile back from its lifted position.
    pm->tile->setY(getY());
}

void WButtonTileWin::onMouseEnter(int32_t source)
{
    if (source != getId())
        return;
    // A tile with a visible marker, or an inactive tile, stays flat.
    if ((!pm->marker || !pm->marker->isVisible()) && !pm->inactive)
        pm->tile->setY(getY() - TILE_LIFT);
}

void WButtonTileWin::onMouseLeave(int32_t source)
{
    if (source == getId())
        pm->tile->setY(getY());
}
