/*
 * Builds a hidden credits screen once: a background, a star sprite group, a hero image, a centred
 * heading and four blocks, each a heading plus names read from the credits data. Blocks are laid
 * out top to bottom, and each is pushed below the previous block's names when those run long. open
 * fades in and runs the window modally; any click or key inside it fades out, stops the stars and
 * hides the window.
 */
#include "runeplay/screens/WCreditsWin.h"

#include <algorithm>
#include <array>
#include <string>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/sprites/PStarGroupSprite.h"

namespace
{

constexpr const char* CREDITS_PATH = "/res/const/credits.kzc";
// Left edge of every block's heading and names.
constexpr int32_t BLOCK_X = 45;
// Least room between a block's last name and the next heading.
constexpr int32_t BLOCK_GAP = 16;
constexpr float FADE_SECONDS = 0.2f;

// One credits block: the heading shown, the data key of its names and the planned top of its
// heading.
struct Block {
    const char* heading;
    const char* key;
    int32_t y;
};

constexpr Block BLOCKS[WCreditsWin::CREDITS_BLOCKS] = {
    {"Programming", "programming", 113},
    {"Graphics", "graphics", 203},
    {"Music", "music", 273},
    {"Voice Acting", "voiceActing", 343},
};

// "^" in the data is a line break.
std::string Lines(std::string text)
{
    // Every ^ becomes a newline and other characters stay, so "A^B" shows as two lines.
    for (char& c : text) {
        if (c == '^')
            c = '\n';
    }
    return text;
}

} // namespace

struct WCreditsWinData {
    KZAnimSprite* background = nullptr;
    KZAnimSprite* heading = nullptr;
    PStarGroupSprite* stars = nullptr;
    KZAnimSprite* hero = nullptr;
    std::array<KZTextSprite*, WCreditsWin::CREDITS_BLOCKS> names{};
    std::array<KZTextSprite*, WCreditsWin::CREDITS_BLOCKS> headings{};
};

WCreditsWin::WCreditsWin() : pm(std::make_unique<WCreditsWinData>())
{
    KZSprite* layer = getBackLayer();
    auto background = std::make_unique<KZAnimSprite>("defaultResultPad");
    background->show();
    pm->background = layer->addChild(std::move(background), 0);
    setWidth(pm->background->getWidth());
    setHeight(pm->background->getHeight());

    auto stars = std::make_unique<PStarGroupSprite>();
    stars->show();
    pm->stars = layer->addChild(std::move(stars), 0);

    auto hero = std::make_unique<KZAnimSprite>("guiPellanClearResult");
    hero->setPosition(440, 264);
    hero->show();
    pm->hero = layer->addChild(std::move(hero), 1);

    auto heading = std::make_unique<KZAnimSprite>("guiScreenHeadCredits");
    heading->show();
    pm->heading = layer->addChild(std::move(heading), 0);
    // Centred across the screen, at a fifteenth of the screen height from the top.
    pm->heading->setPosition(KZScreen::getWidth() / 2 - pm->heading->getWidth() / 2, KZScreen::getHeight() / 15);

    const KZPropertySet credits(CREDITS_PATH, "");
    int32_t blockBottom = 0;
    for (int32_t i = 0; i < CREDITS_BLOCKS; ++i) {
        const Block& block = BLOCKS[i];
        auto title = std::make_unique<KZTextSprite>("txtHighScoresHiLight");
        title->setText(block.heading);
        // A block with more lines than planned moves the next ones down.
        title->setPosition(BLOCK_X, i == 0 ? block.y : std::max(block.y, blockBottom + BLOCK_GAP));
        title->show();
        KZTextSprite* shownTitle = layer->addChild(std::move(title), 0);
        auto names = std::make_unique<KZTextSprite>("txtHighScores");
        // A missing key gives an empty names block.
        names->setText(Lines(credits.getStringDefault(block.key, "")));
        // Names start five pixels under the bottom of their heading.
        names->setPosition(BLOCK_X, shownTitle->getY() + shownTitle->getHeight() + 5);
        names->show();
        pm->names[static_cast<size_t>(i)] = layer->addChild(std::move(names), 0);
        // Bottom of these names, which places the next heading.
        blockBottom = pm->names[static_cast<size_t>(i)]->getY() + pm->names[static_cast<size_t>(i)]->getHeight();
        pm->headings[static_cast<size_t>(i)] = shownTitle;
    }
    hide();
}

WCreditsWin::~WCreditsWin() = default;

void WCreditsWin::open()
{
    // Fades for 0.2 seconds, then runs the window modally.
    KZScreen::beginTransition(FADE_SECONDS);
    doModal();
}

KZTextSprite* WCreditsWin::getHeading(int32_t block) const
{
    // Null for a block index outside 0 to CREDITS_BLOCKS - 1.
    return block >= 0 && block < CREDITS_BLOCKS ? pm->headings[static_cast<size_t>(block)] : nullptr;
}

KZTextSprite* WCreditsWin::getNames(int32_t block) const
{
    return block >= 0 && block < CREDITS_BLOCKS ? pm->names[static_cast<size_t>(block)] : nullptr;
}

PStarGroupSprite* WCreditsWin::getStars() const
{
    return pm->stars;
}

// A click on any part of the window closes it: a 0.2-second fade, every star animation stopped,
// then the window hidden; clicks elsewhere are ignored.
void WCreditsWin::onClick(int32_t source)
{
    if (!containsId(source))
        return;
    KZScreen::beginTransition(FADE_SECONDS);
    pm->stars->stopAll();
    hide();
}

void WCreditsWin::onKeyDown(int32_t target, int32_t)
{
    // Any key pressed inside closes the window by clicking it with its own id.
    if (containsId(target))
        onClick(getId());
}
