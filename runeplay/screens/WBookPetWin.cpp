/*
 * Shows the pet pages of the dictionary book: a list of pet lines built once from the pet data and
 * paged fifteen at a time, and for the selected pet a centred picture and a paged description.
 * WBookPetWinData holds every sprite, button and page counter. Its updateDisplay is the one path
 * that turns the current selection and list page into the picture, detail text and page numbers.
 * Most keys become presses of the same buttons and lines through onLeftMouseDown, so keyboard and
 * mouse share one set of bounds checks. open reads the names again for the current profile and
 * selects a line before showing the window.
 */
#include "runeplay/screens/WBookPetWin.h"

#include <algorithm>
#include <array>
#include <utility>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WWordButton.h"

namespace
{

// Font of every pet line, both page numbers and the description text.
constexpr const char* BOOK_FONT = "txtDictionary";
constexpr const char* BOOK_MARKER = "wordHistoryBookArrow";
// Name and description placeholder for a pet the current profile has not found.
constexpr const char* UNKNOWN_PET = "????";
// Key code taken as a second close key beside Escape.
constexpr int32_t KEY_F5 = 133;
// Lines start at (46, 46) from the window's corner, one every 15 pixels down; a line height of 14
// leaves one pixel between lines.
constexpr int32_t LINE_X = 46;
constexpr int32_t LINE_Y = 46;
constexpr int32_t LINE_WIDTH = 160;
constexpr int32_t LINE_HEIGHT = 14;
constexpr int32_t LINE_PITCH = 15;
// Centre point of the picture from the window's corner; showPicture subtracts half the image size
// so that pictures of any size centre here.
constexpr int32_t PICTURE_CENTRE_X = 308;
constexpr int32_t PICTURE_CENTRE_Y = 119;
// Wrap width and paragraph indent passed to TUtility::wrapText in buildDetailText.
constexpr int32_t DETAIL_WIDTH = 160;
constexpr int32_t DETAIL_INDENT = 5;

// Adds a shown image sprite to parent at depth z; the parent takes the sprite and only the raw
// pointer comes back.
KZAnimSprite* AddSprite(KZSprite* parent, const std::string& image, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->show();
    return parent->addChild(std::move(sprite), z);
}

KZTextSprite* AddText(KZSprite* parent, int32_t x, int32_t y, int32_t z)
{
    auto sprite = std::make_unique<KZTextSprite>(BOOK_FONT);
    sprite->setPosition(x, y);
    sprite->show();
    return parent->addChild(std::move(sprite), z);
}

// A button with an over image shows it on hover and goes back to the base image while pressed;
// with no over image no state images are set.
std::unique_ptr<WButtonWin> MakeBookButton(const std::string& image, const std::string& overImage)
{
    auto button = std::make_unique<WButtonWin>(image, 0, "");
    if (!overImage.empty()) {
        button->setStateImage(overImage, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
        button->setStateImage(image, WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    }
    button->fitToImage();
    return button;
}

void PlaySound(const char* name)
{
    KZSoundMgr::getInstance()->playSound(name);
}

// True only when a current profile exists and has the pet's type unlocked; a missing g_state,
// profile manager or profile counts as not found.
bool PetFound(int32_t pet)
{
    SProfileMgr* profiles = g_state ? g_state->profileMgr : nullptr;
    const SPlayerProfile* profile = profiles ? profiles->getCurrentProfile() : nullptr;
    return profile && profile->getPetTypeUnlock(pet) != 0;
}

// Property key for one field of a pet, e.g. pet 3 and "PetName" give "3.PetName".
std::string PetKey(int32_t pet, const char* field)
{
    return std::to_string(pet) + "." + field;
}

} // namespace

// State of the pet book shared by the window and its helpers; owner is the window that holds this
// data, and petData is read from PET_DATA_PATH once, at construction.
struct WBookPetWinData {
    explicit WBookPetWinData(WBookPetWin* o) : owner(o), petData(WBookPetWin::PET_DATA_PATH, "") {}

    WButtonWin* addButton(const std::string& image, const std::string& overImage, int32_t dx, int32_t dy);
    // The dictionary book when this window's parent is one, otherwise null; the tab and closeBook
    // go through it.
    WBookHistoryWin* book() const { return dynamic_cast<WBookHistoryWin*>(owner->getParent()); }
    void updateDisplay();
    void showDetailPage();
    void setPageNumbers();
    void showPicture(int32_t pet);
    void turnList(int32_t delta);
    void deselectAll();
    void pressButton(WButtonWin* button);
    void pressArrow(WButtonWin* arrow);
    void selectIndex(int32_t index);
    void closeBook();

    WBookPetWin* owner;
    KZAnimSprite* background = nullptr;
    KZAnimSprite* pictureFrame = nullptr;
    KZAnimSprite* leftTitle = nullptr;
    KZAnimSprite* rightTitle = nullptr;
    WButtonWin* exitButton = nullptr;
    WButtonWin* dictionaryTab = nullptr;
    WButtonWin* listBack = nullptr;
    WButtonWin* listForward = nullptr;
    WButtonWin* detailBack = nullptr;
    WButtonWin* detailForward = nullptr;
    // One line per pet, indexed by pet number, which equals each line's value; open may replace
    // entries with newly made lines.
    std::array<WWordButton*, WBookPetWin::PET_COUNT> lines{};
    int32_t listPage = 0;
    int32_t lastListPage = 0;
    int32_t detailPage = 0;
    int32_t lastDetailPage = 0;
    WWordButton* selected = nullptr;
    int32_t selectedIndex = 0;
    // Pet whose picture is loaded; -1 matches no pet, so the next showPicture always loads.
    int32_t shownPicture = -1;
    KZPropertySet petData;
    KZTextSprite* listPageNumber = nullptr;
    KZTextSprite* detailPageNumber = nullptr;
    KZTextSprite* detailText = nullptr;
    // Wrapped description of the selected pet with its page-count prefix taken off; pageText is
    // the part of it shown for detailPage.
    std::string formattedText;
    std::string pageText;
    // One use of the picture's data is held under pictureName.
    KZAnimData* pictureData = nullptr;
    KZAnimSprite* picture = nullptr;
    std::string pictureName;
};

WButtonWin* WBookPetWinData::addButton(const std::string& image, const std::string& overImage, int32_t dx, int32_t dy)
{
    auto button = MakeBookButton(image, overImage);
    WButtonWin* raw = button.get();
    owner->addChild(std::move(button));
    // Offsets count from the window's own position, so buttons land in the right place only once
    // the window's position is set.
    raw->setPosition(owner->getX() + dx, owner->getY() + dy);
    return raw;
}

// Makes the selection follow the list page, then redraws the selected pet's highlight, picture and
// description. Example: on list page 1 with pet 3 selected, the selection moves to lines[15] and
// pet 15 is shown. The page numbers update even when nothing is selected.
void WBookPetWinData::updateDisplay()
{
    if (selected) {
        if (selected->page != listPage) {
            const int32_t first = listPage * WBookPetWin::PET_LINES_PER_PAGE;
            // A list page with no pets keeps the old selection.
            if (first >= 0 && first < WBookPetWin::PET_COUNT) {
                selected = lines[static_cast<size_t>(first)];
                selectedIndex = selected->getValue();
            }
        }
        selected->setSelected(true);
        selected->refresh();
        const int32_t pet = selected->getValue();
        formattedText = owner->buildDetailText(pet);
        // Takes off the "N:" prefix that buildDetailText adds and keeps N as the last detail page.
        lastDetailPage = WBookHistoryWin::takePageCount(formattedText);
        showPicture(pet);
        showDetailPage();
    }
    setPageNumbers();
}

void WBookPetWinData::showDetailPage()
{
    // Cuts the detailPage slice of PET_DETAIL_LINES lines out of the whole formatted text.
    pageText = TUtility::getPageText(detailPage, formattedText, WBookPetWin::PET_DETAIL_LINES);
    detailText->setText(pageText);
}

void WBookPetWinData::setPageNumbers()
{
    // Pages are counted from zero inside and shown from one: list page 0 with last page 1 reads
    // "1/2".
    listPageNumber->setTextf("%d/%d", listPage + 1, lastListPage + 1);
    detailPageNumber->setTextf("%d/%d", detailPage + 1, lastDetailPage + 1);
}

void WBookPetWinData::showPicture(int32_t pet)
{
    // For the same pet the held use is kept rather than given back and taken again.
    if (pet == shownPicture)
        return;
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    // The sprite lets go of the old data before its use is given back.
    picture->setAnimData(nullptr);
    if (!pictureName.empty())
        images->release(pictureName);
    // A pet not found shows the empty picture even when the data holds its file name.
    pictureName = PetFound(pet) ? petData.getString(PetKey(pet, "FileName")) : WBookPetWin::PET_EMPTY_PICTURE;
    pictureData = images->getByName(pictureName);
    picture->setAnimData(pictureData);
    // Uses the new image's size so that it centres on PICTURE_CENTRE_X and PICTURE_CENTRE_Y.
    picture->setPosition(owner->getX() - picture->getWidth() / 2 + PICTURE_CENTRE_X,
                         owner->getY() - picture->getHeight() / 2 + PICTURE_CENTRE_Y);
    shownPicture = pet;
}

// Turns the list by delta pages; callers check the bounds first. The description restarts at its
// first page, and updateDisplay moves the selection to the first pet of the new page.
void WBookPetWinData::turnList(int32_t delta)
{
    listPage += delta;
    detailPage = 0;
    // Each line gets the new list page to compare with its own page.
    for (WWordButton* line : lines)
        line->showOnPage(listPage);
    updateDisplay();
    PlaySound("uiTurnPage");
}

// Clears the highlight on all lines; updateDisplay then sets it again on the selected line.
void WBookPetWinData::deselectAll()
{
    for (WWordButton* line : lines) {
        line->setSelected(false);
        line->refresh();
    }
}

// Sends a button through the same handler as a mouse press, so keyboard actions get the same
// bounds checks and sounds.
void WBookPetWinData::pressButton(WButtonWin* button)
{
    owner->onLeftMouseDown(button->getId(), button->getX() + 1, button->getY() + 1);
}

void WBookPetWinData::pressArrow(WButtonWin* arrow)
{
    // Gives the arrow its over look while its key is held; onKeyUp takes it off again.
    arrow->onMouseEnter(arrow->getId());
    pressButton(arrow);
}

void WBookPetWinData::selectIndex(int32_t index)
{
    // A page turn moves the selection to the first pet of the new page.
    if (selected && selected->getValue() == index)
        return;
    // index must be from 0 to PET_COUNT - 1; the key handlers clamp it before calling.
    WWordButton* line = lines[static_cast<size_t>(index)];
    owner->onLeftMouseDown(line->getId(), line->getX() + 1, line->getY() + 1);
}

// Outside a dictionary book, only this window hides.
void WBookPetWinData::closeBook()
{
    if (WBookHistoryWin* dictionary = book())
        dictionary->closeBook();
    else
        owner->hide();
}

// Builds the pet book hidden at the book's fixed position. All children are placed from that
// position, so setPosition must come before them.
WBookPetWin::WBookPetWin() : pm(std::make_unique<WBookPetWinData>(this))
{
    pm->background = AddSprite(getBackLayer(), "wordHistoryBookBG", 0);
    pm->background->setPosition(0, 0);
    setPosition(WBookHistoryWin::BOOK_X, WBookHistoryWin::BOOK_Y);
    const int32_t x0 = getX();
    const int32_t y0 = getY();

    pm->pictureFrame = AddSprite(pm->background, "guiDictBgPet", 0);
    pm->pictureFrame->setPosition(x0 + 234, y0 + 60);
    pm->leftTitle = AddSprite(pm->background, "guiDictTxtPet01", 0);
    pm->leftTitle->setPosition(x0 + 109 - pm->leftTitle->getWidth() / 2, y0 + 18);
    pm->rightTitle = AddSprite(pm->background, "guiDictTxtPet02", 0);
    pm->rightTitle->setPosition(x0 + 308 - pm->rightTitle->getWidth() / 2, y0 + 18);

    // Starts with one held use of the empty picture, which showPicture or the destructor gives
    // back.
    pm->pictureName = PET_EMPTY_PICTURE;
    pm->pictureData = KZAnimDataMgr::getInstance()->getByName(pm->pictureName);
    auto picture = std::make_unique<KZAnimSprite>(pm->pictureData);
    picture->setPosition(x0 + 234, y0 + 60);
    picture->show();
    pm->picture = getBackLayer()->addChild(std::move(picture), 0);

    pm->detailText = AddText(getBackLayer(), x0 + 225, y0 + 183, 1);
    pm->listPageNumber = AddText(getBackLayer(), x0 + 176, y0 + 280, 2);
    pm->detailPageNumber = AddText(getBackLayer(), x0 + 374, y0 + 280, 2);

    pm->exitButton = pm->addButton("wordHistoryBookExit", "", 351, 306);
    pm->dictionaryTab = pm->addButton("guiDict", "", 289, 306);
    pm->listBack = pm->addButton("wordHistoryArrowL", "wordHistoryArrowOverL", 56, 288);
    pm->listForward = pm->addButton("wordHistoryArrowR", "wordHistoryArrowOverR", 126, 288);
    pm->detailBack = pm->addButton("wordHistoryArrowL", "wordHistoryArrowOverL", 253, 288);
    pm->detailForward = pm->addButton("wordHistoryArrowR", "wordHistoryArrowOverR", 323, 288);

    setWidth(pm->background->getWidth());
    setHeight(pm->background->getHeight() + pm->exitButton->getHeight());

    for (int32_t pet = 0; pet < PET_COUNT; ++pet) {
        const int32_t column = (pet / PET_LINES_PER_PAGE) % 1;
        // Row within a page: pet 17 is row 2 of page 1, drawn at y0 + 15 * 2 + 46.
        const int32_t row = pet % PET_LINES_PER_PAGE;
        const std::string name = PetFound(pet) ? pm->petData.getString(PetKey(pet, "PetName")) : UNKNOWN_PET;
        auto line =
            std::make_unique<WWordButton>(BOOK_FONT, x0 + LINE_WIDTH * column + LINE_X, y0 + LINE_PITCH * row + LINE_Y,
                                          column, row, name, LINE_WIDTH, LINE_HEIGHT, WWordButton::WORD_ALIGN_LEFT);
        line->page = pet / PET_LINES_PER_PAGE;
        // Built for list page 0, the page a new book starts on.
        line->showOnPage(0);
        line->setMarkerImage(BOOK_MARKER);
        line->setFollowParentMove(true);
        // The value is the pet number; the selection, the picture and the description all read it
        // back.
        line->setValue(pet);
        pm->lines[static_cast<size_t>(pet)] = line.get();
        addChild(std::move(line));
    }
    // With 21 pets at 15 a page, (21 - 1) / 15 = 1, so there are two list pages: pets 0 to 14 and
    // pets 15 to 20.
    pm->lastListPage = (PET_COUNT - 1) / PET_LINES_PER_PAGE;
    pm->setPageNumbers();
    hide();
}

// The sprite lets go of the picture data first, then the one use held under pictureName is given
// back.
WBookPetWin::~WBookPetWin()
{
    pm->picture->setAnimData(nullptr);
    if (!pm->pictureName.empty())
        KZAnimDataMgr::getInstance()->release(pm->pictureName);
    pm->pictureName.clear();
    pm->pictureData = nullptr;
}

void WBookPetWin::open()
{
    // Highlights are cleared first; updateDisplay below marks the chosen line again.
    pm->deselectAll();
    // A line keeps the text it was made with; a pet freed since gets a line
    // with its name in the same place.
    for (int32_t pet = 0; pet < PET_COUNT; ++pet) {
        WWordButton* old = pm->lines[static_cast<size_t>(pet)];
        // Lines of pets still not found keep their placeholder.
        if (!PetFound(pet))
            continue;
        const std::string name = pm->petData.getString(PetKey(pet, "PetName"));
        // When the name is unchanged, the line is kept and only redrawn.
        if (old->getWord() == name) {
            old->refresh();
            continue;
        }
        auto line = std::make_unique<WWordButton>(BOOK_FONT, old->getX(), old->getY(), old->column, old->row, name,
                                                  old->getWidth(), old->getHeight(), WWordButton::WORD_ALIGN_LEFT);
        line->page = old->page;
        line->showOnPage(pm->listPage);
        line->setMarkerImage(BOOK_MARKER);
        line->setFollowParentMove(true);
        line->setValue(pet);
        pm->lines[static_cast<size_t>(pet)] = line.get();
        // The old line closes, and its array entry now points to the new line in the same place,
        // row and page.
        old->close();
        addChild(std::move(line));
    }
    // Choosing pet 0 is enough: updateDisplay moves the selection to the first pet of listPage
    // when that is another page.
    pm->selected = pm->lines[0];
    pm->selectedIndex = 0;
    // -1 makes the picture load again, since the pet may have been found since the last open.
    pm->shownPicture = -1;
    pm->detailPage = 0;
    pm->updateDisplay();
    pm->background->invalidate();
    show();
}

std::string WBookPetWin::buildDetailText(int32_t pet) const
{
    std::string text = std::string(UNKNOWN_PET) + "\n";
    if (PetFound(pet))
        text = pm->petData.getString(PetKey(pet, "Detail"));
    const int32_t lineCount = TUtility::wrapText(text, DETAIL_WIDTH, pm->detailText->getFont(), DETAIL_INDENT, 1);
    return std::to_string(WBookHistoryWin::lastPageOf(lineCount, PET_DETAIL_LINES)) + ":" + text;
}

WWordButton* WBookPetWin::getLine(int32_t pet) const
{
    // An index out of range gives null instead of reading past the array.
    if (pet < 0 || pet >= PET_COUNT)
        return nullptr;
    return pm->lines[static_cast<size_t>(pet)];
}

WWordButton* WBookPetWin::getSelectedLine() const
{
    return pm->selected;
}

int32_t WBookPetWin::getSelectedIndex() const
{
    return pm->selectedIndex;
}

int32_t WBookPetWin::getListPage() const
{
    return pm->listPage;
}

int32_t WBookPetWin::getLastListPage() const
{
    return pm->lastListPage;
}

int32_t WBookPetWin::getDetailPage() const
{
    return pm->detailPage;
}

int32_t WBookPetWin::getLastDetailPage() const
{
    return pm->lastDetailPage;
}

int32_t WBookPetWin::getShownPicture() const
{
    return pm->shownPicture;
}

const std::string& WBookPetWin::getPictureName() const
{
    return pm->pictureName;
}

const std::string& WBookPetWin::getFormattedText() const
{
    return pm->formattedText;
}

KZAnimSprite* WBookPetWin::getPicture() const
{
    return pm->picture;
}

KZTextSprite* WBookPetWin::getDetailText() const
{
    return pm->detailText;
}

KZTextSprite* WBookPetWin::getListPageNumber() const
{
    return pm->listPageNumber;
}

KZTextSprite* WBookPetWin::getDetailPageNumber() const
{
    return pm->detailPageNumber;
}

WButtonWin* WBookPetWin::getExitButton() const
{
    return pm->exitButton;
}

WButtonWin* WBookPetWin::getDictionaryTab() const
{
    return pm->dictionaryTab;
}

WButtonWin* WBookPetWin::getListBackArrow() const
{
    return pm->listBack;
}

WButtonWin* WBookPetWin::getListForwardArrow() const
{
    return pm->listForward;
}

WButtonWin* WBookPetWin::getDetailBackArrow() const
{
    return pm->detailBack;
}

WButtonWin* WBookPetWin::getDetailForwardArrow() const
{
    return pm->detailForward;
}

// Handles each press inside this window: a press on a pet line selects that pet, every press
// redraws the selection, and then a press on a button acts. Presses aimed at other windows are
// ignored.
void WBookPetWin::onLeftMouseDown(int32_t target, int32_t, int32_t)
{
    if (!containsId(target))
        return;
    for (WWordButton* line : pm->lines) {
        if (line->getId() != target)
            continue;
        pm->selected = line;
        pm->selectedIndex = line->getValue();
        // This loads the picture, so the call inside updateDisplay finds it already shown and
        // returns.
        pm->showPicture(pm->selectedIndex);
        pm->detailPage = 0;
        PlaySound("uiClick");
        break;
    }
    // Runs on every press, not only on lines, so the highlight stays on the selected line after
    // deselectAll.
    if (pm->selected) {
        pm->deselectAll();
        pm->updateDisplay();
    }

    // The tab hides this window and rebuilds the dictionary pages beneath it.
    if (target == pm->dictionaryTab->getId()) {
        hide();
        if (WBookHistoryWin* dictionary = pm->book())
            dictionary->reload();
        PlaySound("uiTurnPage");
    } else if (target == pm->exitButton->getId()) {
        pm->closeBook();
    } else if (target == pm->listBack->getId()) {
        // An arrow at the end of its pages does nothing and plays no sound.
        if (pm->listPage > 0)
            pm->turnList(-1);
    } else if (target == pm->listForward->getId()) {
        if (pm->listPage < pm->lastListPage)
            pm->turnList(1);
    } else if (target == pm->detailBack->getId()) {
        if (pm->detailPage > 0) {
            --pm->detailPage;
            pm->showDetailPage();
            pm->setPageNumbers();
            PlaySound("uiTurnPage");
        }
    } else if (target == pm->detailForward->getId()) {
        if (pm->detailPage < pm->lastDetailPage) {
            ++pm->detailPage;
            pm->showDetailPage();
            pm->setPageNumbers();
            PlaySound("uiTurnPage");
        }
    }
}

void WBookPetWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!containsId(target))
        return;
    switch (keyCode) {
    case KZKEY_ESCAPE:
    // F5 closes the whole book, the same as Escape.
    case KEY_F5:
        pm->closeBook();
        break;
    case KZKEY_SPACE:
        // Space turns to the dictionary through the tab.
        pm->pressButton(pm->dictionaryTab);
        break;
    case KZKEY_PAGEUP:
        // Page Up goes back to the first pets, Page Down on to the last.
        pm->pressArrow(pm->listBack);
        break;
    case KZKEY_PAGEDOWN:
        pm->pressArrow(pm->listForward);
        break;
    case KZKEY_LEFT:
        pm->pressArrow(pm->detailBack);
        break;
    case KZKEY_RIGHT:
        pm->pressArrow(pm->detailForward);
        break;
    case KZKEY_UP: {
        const int32_t index = std::max(0, pm->selectedIndex - 1);
        if (index / PET_LINES_PER_PAGE < pm->listPage)
            pm->turnList(-1);
        pm->selectIndex(index);
        break;
    }
    // Down stops at pet 20. From pet 14 the list turns to page 1, which already selects pet 15, so
    // selectIndex finds it selected and returns.
    case KZKEY_DOWN: {
        const int32_t index = std::min(PET_COUNT - 1, pm->selectedIndex + 1);
        if (index / PET_LINES_PER_PAGE > pm->listPage)
            pm->turnList(1);
        pm->selectIndex(index);
        break;
    }
    default:
        break;
    }
}

// Any key release inside the book takes the over look off all four arrows, whichever key pressed
// one of them.
void WBookPetWin::onKeyUp(int32_t target, int32_t)
{
    if (!containsId(target))
        return;
    for (WButtonWin* arrow : {pm->listBack, pm->listForward, pm->detailBack, pm->detailForward})
        arrow->onMouseLeave(arrow->getId());
}
