/*
 * Shows the story one page at a time: a page picture with one wrapped line of text, read through
 * the story cursor in g_state. Paging goes through forward and backward, which move the cursor,
 * put the old picture on the back sprite and fade the new one in over it on the front sprite. The
 * opening and closing covers are placed at the window's corner with every button hidden, and a
 * screen transition runs whenever the book crosses a cover or closes. Keys and clicks both lead
 * into these same paging steps. Each HeldPicture keeps one use of its picture's data and gives it
 * back when it takes another picture or when the window is destroyed.
 */
#include "runeplay/screens/WStoryWin.h"

#include <string>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/progress/SStoryMgr.h"
#include "runeplay/windows/WButtonWin.h"

namespace
{

constexpr int32_t PICTURE_X = 234;
constexpr int32_t PICTURE_Y = 97;
constexpr int32_t TEXT_X = 226;
constexpr int32_t TEXT_Y = 330;
constexpr int32_t TEXT_WIDTH = 280;
constexpr int32_t TEXT_INDENT = 5;
constexpr int32_t BUTTON_Y = 439;
// The fade of a new page picture; the shorter SCREEN_FADE_SECONDS is for transitions at a cover
// and when the book closes.
constexpr float PAGE_FADE_SECONDS = 1.0f;
constexpr float SCREEN_FADE_SECONDS = 0.2f;

// A picture the window shows, with the use of its data the window holds.
struct HeldPicture {
    // Takes the new picture before letting go of the old one, so a page
    // that keeps its picture never unloads it.
    void show(KZAnimSprite* sprite, const std::string& newName)
    {
        KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
        KZAnimData* data = images->getByName(newName);
        sprite->setAnimData(data);
        release();
        name = newName;
        held = true;
    }
    // Gives back only a held use, so calling it twice or before any show releases nothing the
    // second time.
    void release()
    {
        if (held)
            KZAnimDataMgr::getInstance()->release(name);
        held = false;
    }

    std::string name;
    bool held = false;
};

// The pressed look reuses the still image; only hovering changes the look.
std::unique_ptr<WButtonWin> MakeButton(const std::string& still, const std::string& over)
{
    // The caller takes ownership; addButton hands it to the window and keeps only the raw pointer.
    auto button = std::make_unique<WButtonWin>(still, 0, "");
    button->setStateImage(over, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    button->setStateImage(still, WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    button->fitToImage();
    return button;
}

// Every step that reads the story checks this for null, so the window does nothing when there is
// no global state.
SStoryMgr* Story()
{
    return g_state ? g_state->storyMgr : nullptr;
}

} // namespace

// Holds the window's sprites, buttons and picture uses, and the paging steps that keyboard and
// click handlers share.
struct WStoryWinData {
    explicit WStoryWinData(WStoryWin* o) : owner(o) {}

    WButtonWin* addButton(const std::string& still, const std::string& over, int32_t x);
    std::string pageText() const;
    void showPage();
    void fadeToPage();
    void layoutForPage();
    void forward(bool byKey);
    void backward(bool byKey);
    void closeBook();
    bool onOpeningCover() const { return Story() && Story()->isAtFirstPage(); }
    bool onClosingCover() const { return Story() && Story()->isAtLastPage(); }

    WStoryWin* owner;
    // Back-layer sprites; the text hangs on the front picture.
    KZAnimSprite* background = nullptr;
    KZAnimSprite* frontPicture = nullptr;
    KZAnimSprite* backPicture = nullptr;
    KZTextSprite* text = nullptr;
    // Child windows.
    WButtonWin* nextButton = nullptr;
    WButtonWin* backButton = nullptr;
    WButtonWin* closeButton = nullptr;
    WButtonWin* endButton = nullptr;
    WButtonWin* beginButton = nullptr;
    HeldPicture front;
    HeldPicture back;
};

WButtonWin* WStoryWinData::addButton(const std::string& still, const std::string& over, int32_t x)
{
    auto button = MakeButton(still, over);
    WButtonWin* raw = button.get();
    owner->addChild(std::move(button));
    raw->setPosition(x, BUTTON_Y);
    return raw;
}

// Needs the text sprite for its font, so the constructor calls it only after the text sprite
// exists.
std::string WStoryWinData::pageText() const
{
    std::string line;
    if (SStoryMgr* story = Story())
        story->getText(line);
    // A page without lines shows no text, not an indent.
    if (line.empty())
        return line;
    TUtility::wrapText(line, TEXT_WIDTH, text->getFont(), TEXT_INDENT, 1);
    return line;
}

void WStoryWinData::showPage()
{
    SStoryMgr* story = Story();
    if (!story)
        return;
    // Both sprites get the same picture, each through its own HeldPicture use, so no fade runs and
    // no older picture shows behind it.
    const std::string name = story->getPicName();
    const std::string line = pageText();
    back.show(backPicture, name);
    front.show(frontPicture, name);
    text->setText(line);
    // Resets the front picture to fully opaque in case a fade-in was still running.
    frontPicture->setAlpha(255);
    layoutForPage();
}

void WStoryWinData::fadeToPage()
{
    SStoryMgr* story = Story();
    if (!story)
        return;
    // The old picture stays behind while the new one fades in.
    if (front.held)
        back.show(backPicture, front.name);
    front.show(frontPicture, story->getPicName());
    text->setText(pageText());
    frontPicture->fadeIn(PAGE_FADE_SECONDS);
    layoutForPage();
    KZSoundMgr::getInstance()->playSound("uiTurnPage");
}

void WStoryWinData::layoutForPage()
{
    // Covers sit at the window's corner (0, 0) and have no buttons; every other page sits at the
    // picture spot and shows all five.
    const bool cover = onOpeningCover() || onClosingCover();
    if (cover)
        frontPicture->setPosition(0, 0);
    else
        frontPicture->setPosition(PICTURE_X, PICTURE_Y);
    for (WButtonWin* button : {beginButton, endButton, closeButton, backButton, nextButton})
        button->setVisible(!cover);
}

void WStoryWinData::forward(bool byKey)
{
    SStoryMgr* story = Story();
    if (!story)
        return;
    // On the opening cover the cursor moves and showPage runs before fadeToPage, so the transition
    // begins from a fully drawn first page.
    if (onOpeningCover()) {
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
        story->advanceLine(1);
        showPage();
    } else if (story->advanceLine(1)) {
        closeBook();
    }
    // From a key, the button takes its hover look to show the press; onKeyUp takes it away again.
    if (byKey)
        nextButton->onMouseEnter(nextButton->getId());
    fadeToPage();
}

void WStoryWinData::backward(bool byKey)
{
    SStoryMgr* story = Story();
    // Nothing lies before the opening cover, so a step back there does nothing.
    if (!story || onOpeningCover())
        return;
    // Leaving the closing cover uses a screen transition, just as entering the first page from the
    // opening cover does.
    if (onClosingCover()) {
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
        story->advanceLine(-1);
        showPage();
    } else {
        story->advanceLine(-1);
    }
    if (byKey)
        backButton->onMouseEnter(backButton->getId());
    fadeToPage();
}

void WStoryWinData::closeBook()
{
    KZScreen::beginTransition(SCREEN_FADE_SECONDS);
    owner->hide();
}

// The background's size becomes the window's size; the front picture is added on level 1 so it
// draws above the back picture on level 0.
WStoryWin::WStoryWin() : pm(std::make_unique<WStoryWinData>(this))
{
    KZSprite* layer = getBackLayer();
    auto background = std::make_unique<KZAnimSprite>("storyBG");
    background->show();
    pm->background = layer->addChild(std::move(background), 0);
    setWidth(pm->background->getWidth());
    setHeight(pm->background->getHeight());

    auto backPicture = std::make_unique<KZAnimSprite>();
    backPicture->setPosition(PICTURE_X, PICTURE_Y);
    backPicture->show();
    pm->backPicture = layer->addChild(std::move(backPicture), 0);
    auto frontPicture = std::make_unique<KZAnimSprite>();
    frontPicture->setPosition(PICTURE_X, PICTURE_Y);
    frontPicture->show();
    pm->frontPicture = layer->addChild(std::move(frontPicture), 1);
    auto text = std::make_unique<KZTextSprite>("txtMessageBox");
    text->setPosition(TEXT_X, TEXT_Y);
    text->show();
    // The text is a child of the front picture, not of the back layer.
    pm->text = pm->frontPicture->addChild(std::move(text), 0);

    if (SStoryMgr* story = Story()) {
        const std::string name = story->getPicName();
        pm->back.show(pm->backPicture, name);
        pm->front.show(pm->frontPicture, name);
    }
    // Without a story, the text still goes through pageText and shows nothing.
    pm->text->setText(pm->pageText());

    pm->beginButton = pm->addButton("StoryBTBegin01", "StoryBTBegin02", 147);
    pm->endButton = pm->addButton("StoryBTEnd01", "StoryBTEnd02", 200);
    pm->closeButton = pm->addButton("StoryBTClose01", "StoryBTClose02", 351);
    pm->backButton = pm->addButton("storyBTBack01", "storyBTBack02", 507);
    pm->nextButton = pm->addButton("storyBTNext01", "storyBTNext02", 555);
    // Every button is created before hide, and the window stays hidden until openPage.
    hide();
}

WStoryWin::~WStoryWin()
{
    // The sprites outlive this body: they must not point at released data.
    pm->frontPicture->setAnimData(nullptr);
    pm->backPicture->setAnimData(nullptr);
    pm->front.release();
    pm->back.release();
}

void WStoryWin::openPage(int32_t firstStory, int32_t lastStory)
{
    // Resets the cursor to the first story's start before the page is drawn; without a story the
    // window opens on the page it already shows.
    if (SStoryMgr* story = Story())
        story->start(firstStory, lastStory, 1);
    pm->showPage();
    show();
    // Not modal: the window only comes to the front.
    bringToFront();
}

KZAnimSprite* WStoryWin::getFrontPicture() const
{
    return pm->frontPicture;
}

KZAnimSprite* WStoryWin::getBackPicture() const
{
    return pm->backPicture;
}

KZTextSprite* WStoryWin::getTextSprite() const
{
    return pm->text;
}

WButtonWin* WStoryWin::getNextButton() const
{
    return pm->nextButton;
}

WButtonWin* WStoryWin::getBackButton() const
{
    return pm->backButton;
}

WButtonWin* WStoryWin::getCloseButton() const
{
    return pm->closeButton;
}

WButtonWin* WStoryWin::getEndButton() const
{
    return pm->endButton;
}

WButtonWin* WStoryWin::getBeginButton() const
{
    return pm->beginButton;
}

void WStoryWin::onKeyDown(int32_t target, int32_t keyCode)
{
    // Only keys aimed at this window or one of its children are handled.
    if (!containsId(target))
        return;
    switch (keyCode) {
    case KZKEY_ESCAPE:
        pm->closeBook();
        break;
    case KZKEY_ENTER:
    case KZKEY_RIGHT:
        pm->forward(true);
        break;
    case KZKEY_LEFT:
        pm->backward(true);
        break;
    default:
        break;
    }
}

// Takes the key-press hover look off both paging buttons on any key release, whichever key it was.
void WStoryWin::onKeyUp(int32_t, int32_t)
{
    pm->nextButton->onMouseLeave(pm->nextButton->getId());
    pm->backButton->onMouseLeave(pm->backButton->getId());
}

void WStoryWin::onClick(int32_t source)
{
    if (!containsId(source))
        return;
    SStoryMgr* story = Story();
    if (!story)
        return;
    if (source == pm->backButton->getId()) {
        pm->backward(false);
    } else if (source == pm->nextButton->getId()) {
        pm->forward(false);
    } else if (source == pm->closeButton->getId()) {
        pm->closeBook();
    } else if (source == pm->endButton->getId()) {
        // Jumping to the end or the start redraws the page straight away, without a fade, but
        // still plays the page sound.
        story->jumpToLastPage();
        pm->showPage();
        KZSoundMgr::getInstance()->playSound("uiTurnPage");
    } else if (source == pm->beginButton->getId()) {
        story->restart();
        pm->showPage();
        KZSoundMgr::getInstance()->playSound("uiTurnPage");
    } else if (pm->onOpeningCover()) {
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
        story->turnPage(1);
        pm->showPage();
        pm->fadeToPage();
    } else if (pm->onClosingCover()) {
        pm->closeBook();
    }
}
