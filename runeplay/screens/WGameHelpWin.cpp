/*
 * Runs the modal how-to-play dialog. The constructor builds a pad centred on the screen and paints
 * the heading into it. It adds the page picture, two mode titles, an overlay, a page number and
 * Next, Back and Close buttons, then hides the window. open resets to page 0 of a mode and goes
 * modal. showPage swaps the picture through WGameHelpWinData::takePage, which keeps one manager
 * use of the shown image, and switches the titles and the overlay. Keys and clicks both lead into
 * nextPage, firstPage and close, and the destructor detaches the picture before giving its use
 * back.
 */
#include "runeplay/screens/WGameHelpWin.h"

#include <string>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"

namespace
{

constexpr const char* HELP_BAR = "buttonBarSmall";
constexpr const char* HELP_FONT_STILL = "txtButtonSmallStill";
constexpr const char* HELP_FONT_OVER = "txtButtonSmallOver";
constexpr int32_t HELP_BUTTON_WIDTH = 70;
constexpr int32_t PICTURE_X = 23;
constexpr int32_t PICTURE_Y = 69;
constexpr int32_t HEADING_BASE_Y = 54;
constexpr float CLOSE_FADE_SECONDS = 0.2f;

// Builds a 70-wide bar button: the still font at rest and when pressed, and the over font while
// hovered; the keyboard handlers borrow this hover look.
std::unique_ptr<WButtonBarWin> MakeButton(const std::string& label)
{
    auto button = std::make_unique<WButtonBarWin>(HELP_BAR, HELP_FONT_STILL, HELP_BUTTON_WIDTH);
    button->setLabel(label, WButtonBarWin::BAR_LOOK_NORMAL);
    button->setStateLook(HELP_BAR, HELP_FONT_OVER, WButtonBarWin::BAR_LOOK_OVER, 0);
    button->setStateLook(HELP_BAR, HELP_FONT_STILL, WButtonBarWin::BAR_LOOK_PRESSED, 0);
    button->setSelectedLook(false);
    return button;
}

// Returns the raw pointer that the layer keeps after taking ownership, so callers can place the
// sprite afterwards.
KZAnimSprite* AddSprite(KZSprite* layer, const std::string& image, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->show();
    return layer->addChild(std::move(sprite), z);
}

// Any mode other than 1 falls back to the adventure pictures, and any page other than 0 picks the
// second picture.
const char* PageImage(int32_t page, int32_t mode)
{
    if (mode == 1)
        return page == 0 ? "How2PlaySurvival01" : "How2PlaySurvival02";
    return page == 0 ? "How2PlayAdventure01" : "How2PlayAdventure02";
}

} // namespace

// Private state of WGameHelpWin; every sprite and button pointer is owned by the window's layer or
// child list, not by this struct.
struct WGameHelpWinData {
    explicit WGameHelpWinData(WGameHelpWin* o) : owner(o) {}

    void takePage(const std::string& name);
    void releasePage();
    void placePageNumber();
    void close();

    WGameHelpWin* owner;
    PDefaultPadSprite* pad = nullptr;
    // The page picture's data while the window holds a use of it.
    KZAnimData* pageData = nullptr;
    // True only between takePage and releasePage; it guards against releasing pageImageName twice.
    bool pageHeld = false;
    KZAnimSprite* pagePicture = nullptr;
    KZAnimSprite* adventureTitle = nullptr;
    KZAnimSprite* survivalTitle = nullptr;
    KZAnimSprite* adventureOverlay = nullptr;
    KZTextSprite* pageNumber = nullptr;
    std::string pageImageName;
    // May reach HELP_PAGES after the last Next; open and firstPage put it back to 0.
    int32_t page = 0;
    // Stored by open and passed back into nextPage and firstPage by the key and click handlers.
    int32_t mode = 0;
    WButtonBarWin* nextButton = nullptr;
    WButtonBarWin* backButton = nullptr;
    WButtonBarWin* closeButton = nullptr;
};

// The new data is fetched and attached before the old use is given back. Taking the same name
// again therefore never leaves the picture pointing at data with no use held.
void WGameHelpWinData::takePage(const std::string& name)
{
    KZAnimData* data = KZAnimDataMgr::getInstance()->getByName(name);
    pagePicture->setAnimData(data);
    releasePage();
    pageData = data;
    pageImageName = name;
    pageHeld = true;
}

// Safe to call twice: a second call finds pageHeld false and only clears the pointer.
void WGameHelpWinData::releasePage()
{
    if (pageHeld)
        KZAnimDataMgr::getInstance()->release(pageImageName);
    pageHeld = false;
    pageData = nullptr;
}

// Right-aligns the number 2 px inside Next's right edge and 2 px above it. It must run again after
// each text change, because the text's width moves its left edge.
void WGameHelpWinData::placePageNumber()
{
    pageNumber->setPosition(nextButton->getX() + nextButton->getWidth() - pageNumber->getWidth() - 2,
                            nextButton->getY() - pageNumber->getHeight() - 2);
}

// The fade starts before hiding, so the closing frame is the one blended out.
void WGameHelpWinData::close()
{
    KZScreen::beginTransition(CLOSE_FADE_SECONDS);
    owner->hide();
}

// The window takes the pad's size, so every later position is relative to the pad's top-left
// corner.
WGameHelpWin::WGameHelpWin() : pm(std::make_unique<WGameHelpWinData>(this))
{
    KZSprite* layer = getBackLayer();
    auto pad = std::make_unique<PDefaultPadSprite>(8, 6);
    pad->show();
    pm->pad = layer->addChild(std::move(pad), 0);
    const int32_t w = pm->pad->getWidth();
    const int32_t h = pm->pad->getHeight();
    setWidth(w);
    setHeight(h);

    // The heading is drawn once into the pad's own picture.
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    // Centres the heading horizontally with its bottom edge at y 54. The use is given back
    // straight after, since the drawn pixels stay in the pad's surface.
    if (KZAnimData* heading = images->getByName("How2PlayHead")) {
        if (KZSurface* surface = pm->pad->getSurface())
            heading->drawFrame(surface, w / 2 - heading->getWidth() / 2, HEADING_BASE_Y - heading->getHeight(), 0,
                               nullptr, nullptr, KZBLIT_ALPHA, 255);
    }
    images->release("How2PlayHead");

    auto picture = std::make_unique<KZAnimSprite>();
    picture->setPosition(PICTURE_X, PICTURE_Y);
    picture->show();
    pm->pagePicture = layer->addChild(std::move(picture), 0);
    // Holds the adventure first page from the start, so the destructor always has a picture to
    // detach.
    pm->takePage(PageImage(0, 0));

    // Both titles share one spot, centred with their bottoms on the picture's top; showPage keeps
    // only one visible.
    pm->adventureTitle = AddSprite(layer, "How2PlayTxtAdv", 0);
    pm->adventureTitle->setPosition(w / 2 - pm->adventureTitle->getWidth() / 2,
                                    PICTURE_Y - pm->adventureTitle->getHeight());
    pm->survivalTitle = AddSprite(layer, "How2PlayTxtSur", 0);
    pm->survivalTitle->setPosition(w / 2 - pm->survivalTitle->getWidth() / 2,
                                   PICTURE_Y - pm->survivalTitle->getHeight());
    // Placed at z 2, above the page picture at z 0, and shown only on the adventure first page.
    pm->adventureOverlay = AddSprite(layer, "How2PlayAdventure01Add01", 2);
    pm->adventureOverlay->setPosition(30, 43);

    auto next = MakeButton("Next");
    pm->nextButton = next.get();
    addChild(std::move(next));
    // Next is placed from the pad's size; with a pad 350 wide, 350*6/7-4 = 296. Back is then laid
    // 10 px to the left of Next's left edge.
    pm->nextButton->setPosition(w * 6 / 7 - 4, h * 8 / 9);
    auto back = MakeButton("Back");
    pm->backButton = back.get();
    addChild(std::move(back));
    pm->backButton->setPosition(pm->nextButton->getX() - pm->backButton->getWidth() - 10, h * 8 / 9);
    auto close = MakeButton("Close");
    pm->closeButton = close.get();
    addChild(std::move(close));
    pm->closeButton->setPosition(25, h * 8 / 9);

    auto number = std::make_unique<KZTextSprite>("txtHowToPlayPage");
    // Placeholder text, so the first placement has a width; showPage writes the real "n/2" and
    // places it again.
    number->setText("0/0");
    number->show();
    pm->pageNumber = layer->addChild(std::move(number), 0);
    pm->placePageNumber();

    pm->page = 0;
    // The pad is smaller than the screen: it stands in the middle, over
    // whatever screen opened it.
    setPosition(KZScreen::getWidth() / 2 - w / 2, KZScreen::getHeight() / 2 - h / 2);
    // Built hidden; only open shows it.
    hide();
}

WGameHelpWin::~WGameHelpWin()
{
    // The picture outlives this body: it must not point at released data.
    pm->pagePicture->setAnimData(nullptr);
    // Gives back the last use of the page picture after the detach above.
    pm->releasePage();
}

void WGameHelpWin::open(int32_t mode)
{
    pm->page = 0;
    pm->mode = mode;
    showPage(0, mode);
    // Page state is set before going modal, so the first drawn frame already shows page 1.
    doModal();
}

// The overlay is hidden first and shown again only for adventure page 0, so no other page keeps
// it. Page 1 of either mode shows "2/2".
void WGameHelpWin::showPage(int32_t page, int32_t mode)
{
    pm->adventureOverlay->hide();
    pm->takePage(PageImage(page, mode));
    pm->pageNumber->setTextf("%d/%d", page + 1, HELP_PAGES);
    pm->placePageNumber();
    if (mode == 1) {
        pm->adventureTitle->hide();
        pm->survivalTitle->show();
    } else {
        pm->adventureTitle->show();
        pm->survivalTitle->hide();
        if (page == 0)
            pm->adventureOverlay->show();
    }
}

// On page 1 the increment gives 2, which equals HELP_PAGES. The window then closes through the
// same path as a click on Close.
void WGameHelpWin::nextPage(int32_t mode)
{
    ++pm->page;
    if (pm->page < HELP_PAGES)
        showPage(pm->page, mode);
    else
        onClick(pm->closeButton->getId());
}

// Back always returns to page 0, not to the page before.
void WGameHelpWin::firstPage(int32_t mode)
{
    pm->page = 0;
    showPage(0, mode);
}

int32_t WGameHelpWin::getPage() const
{
    return pm->page;
}

int32_t WGameHelpWin::getMode() const
{
    return pm->mode;
}

KZAnimSprite* WGameHelpWin::getPagePicture() const
{
    return pm->pagePicture;
}

KZAnimSprite* WGameHelpWin::getAdventureTitle() const
{
    return pm->adventureTitle;
}

KZAnimSprite* WGameHelpWin::getSurvivalTitle() const
{
    return pm->survivalTitle;
}

KZAnimSprite* WGameHelpWin::getAdventureOverlay() const
{
    return pm->adventureOverlay;
}

KZTextSprite* WGameHelpWin::getPageNumber() const
{
    return pm->pageNumber;
}

PDefaultPadSprite* WGameHelpWin::getPad() const
{
    return pm->pad;
}

WButtonBarWin* WGameHelpWin::getNextButton() const
{
    return pm->nextButton;
}

WButtonBarWin* WGameHelpWin::getBackButton() const
{
    return pm->backButton;
}

WButtonBarWin* WGameHelpWin::getCloseButton() const
{
    return pm->closeButton;
}

// Keys meant for other windows are ignored. Left, Enter and Right also give the matching button
// its hover look until onKeyUp.
void WGameHelpWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!containsId(target))
        return;
    switch (keyCode) {
    case KZKEY_ESCAPE:
        pm->close();
        break;
    case KZKEY_LEFT:
        firstPage(pm->mode);
        pm->backButton->onMouseEnter(pm->backButton->getId());
        break;
    case KZKEY_ENTER:
    case KZKEY_RIGHT:
        nextPage(pm->mode);
        pm->nextButton->onMouseEnter(pm->nextButton->getId());
        break;
    default:
        break;
    }
}

// Clears both hover looks on any key release, undoing the look that onKeyDown lent the buttons.
void WGameHelpWin::onKeyUp(int32_t, int32_t)
{
    pm->backButton->onMouseLeave(pm->backButton->getId());
    pm->nextButton->onMouseLeave(pm->nextButton->getId());
}

// Sources that match none of the three buttons do nothing.
void WGameHelpWin::onClick(int32_t source)
{
    if (source == pm->nextButton->getId())
        nextPage(pm->mode);
    else if (source == pm->backButton->getId())
        firstPage(pm->mode);
    else if (source == pm->closeButton->getId())
        pm->close();
}
