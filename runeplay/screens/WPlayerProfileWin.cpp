/*
 * Runs the player-selection dialog: a pad background with a list of saved profile names, a marker
 * sprite over the selected line, and ok, delete and create-new buttons. The window holds only a
 * pointer to WPlayerProfileWinData, which keeps the layout pointers and the list logic, while the
 * child windows and sprites belong to the window and sprite trees. Keys and clicks pick a handler
 * (confirm, move, ask to delete, start creating). After any handler runs, processDialogs acts on
 * the confirm or name dialog's pending outcome, resets it and posts PROFILE_CHANGED_EVENT. The
 * list mirrors the profile manager by index: lines are appended for new profiles, or rebuilt
 * wholesale when the count alone cannot show the change.
 */
#include "runeplay/screens/WPlayerProfileWin.h"

#include <string>
#include <vector>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "runeplay/windows/WInputStringWin.h"
#include "runeplay/windows/WWordButton.h"

namespace
{

// Looks shared by the ok and delete bars: the same bar image in every state, with only the font
// changing on hover.
constexpr const char* PROFILE_BAR = "buttonBarSmall";
constexpr const char* PROFILE_FONT_STILL = "txtButtonSmallStill";
constexpr const char* PROFILE_FONT_OVER = "txtButtonSmallOver";
constexpr const char* PROFILE_LINE_FONT = "txtDefaultPad";
constexpr int32_t PROFILE_BUTTON_WIDTH = 80;

// Builds a bar button whose pressed look uses the still font again, so only hovering changes its
// text; value tags the button (0 for ok, 1 for delete here) and tooltip names its key.
std::unique_ptr<WButtonBarWin> MakeButton(const std::string& label, int32_t value, const std::string& tooltip)
{
    auto button = std::make_unique<WButtonBarWin>(PROFILE_BAR, PROFILE_FONT_STILL, PROFILE_BUTTON_WIDTH);
    button->setStateLook(PROFILE_BAR, PROFILE_FONT_OVER, WButtonBarWin::BAR_LOOK_OVER, 0);
    button->setStateLook(PROFILE_BAR, PROFILE_FONT_STILL, WButtonBarWin::BAR_LOOK_PRESSED, 0);
    button->setLabel(label, WButtonBarWin::BAR_LOOK_NORMAL);
    button->refreshLabels();
    button->setValue(value);
    button->setSelectedLook(false);
    button->setToolTip(tooltip);
    return button;
}

// Creates a shown sprite and hands it to layer at depth z; the returned raw pointer is valid while
// the layer keeps the child.
KZAnimSprite* AddSprite(KZSprite* layer, const std::string& image, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->show();
    return layer->addChild(std::move(sprite), z);
}

// Null before the global state exists; every caller below treats null as an empty profile list.
SProfileMgr* Profiles()
{
    return g_state ? g_state->profileMgr : nullptr;
}

} // namespace

// Private state of WPlayerProfileWin; owner is set once by the constructor, and every pointer
// below points into owner's window or sprite tree.
struct WPlayerProfileWinData {
    explicit WPlayerProfileWinData(WPlayerProfileWin* o) : owner(o) {}

    int32_t lineY(int32_t index) const { return nameBackground->getY() + marker->getHeight() * index; }
    void addLine(int32_t index);
    // True when lines were added.
    bool syncList();
    void rebuildList();
    void selectIndex(int32_t index);
    void moveSelection(int32_t delta);
    void confirmPlayer();
    void askToDelete();
    void startCreating();
    void processDialogs();
    // An answer or result not yet taken by processDialogs.
    bool questionAnswered() const { return question->getAnswer() != WConfirmWin::CONFIRM_PENDING; }
    bool entryAnswered() const { return nameDialog->getResult() != WInputStringWin::INPUT_PENDING; }

    WPlayerProfileWin* owner;
    PDefaultPadSprite* pad = nullptr;
    WInputStringWin* nameDialog = nullptr;
    WButtonWin* createButton = nullptr;
    KZAnimSprite* lowerLine = nullptr;
    KZAnimSprite* upperLine = nullptr;
    KZAnimSprite* nameBackground = nullptr;
    KZAnimSprite* marker = nullptr;
    KZTextSprite* heading = nullptr;
    // Target of ok and delete; null after rebuildList until a line matching the current profile is
    // re-added or the user picks one.
    WWordButton* selectedLine = nullptr;
    WConfirmWin* question = nullptr;
    // Row of the marker and the start point for moveSelection; it is 0 while nothing is selected,
    // so a first Down then lands on row 1, not row 0.
    int32_t selectedIndex = 0;
    // Child windows of the dialog, one per profile in the manager's order.
    std::vector<WWordButton*> lines;
    WButtonBarWin* deleteButton = nullptr;
    WButtonBarWin* okButton = nullptr;
};

// Appends the button for profile index at its stacked position, indented a sixth of the window
// width and sized to the marker; owner takes the button and lines keeps the raw pointer. When the
// name equals the current profile's name, the marker moves onto this line and it becomes the
// selection, so the loaded player shows as marked.
void WPlayerProfileWinData::addLine(int32_t index)
{
    SProfileMgr* profiles = Profiles();
    if (!profiles)
        return;
    const std::string name = profiles->getProfileName(index);
    auto line =
        std::make_unique<WWordButton>(PROFILE_LINE_FONT, owner->getX() + owner->getWidth() / 6, lineY(index), 0, index,
                                      name, marker->getWidth(), marker->getHeight(), WWordButton::WORD_ALIGN_LEFT);
    line->refresh();
    WWordButton* added = line.get();
    lines.push_back(added);
    owner->addChild(std::move(line));
    const SPlayerProfile* current = profiles->getCurrentProfile();
    if (current && current->getName() == name) {
        marker->setY(lineY(index));
        marker->show();
        selectedLine = added;
        selectedIndex = added->row;
    }
}

// Appends only the profiles beyond the current line count, as after a creation; existing lines are
// not rechecked. Equal counts return false with nothing done. A count below the list length also
// returns false and adds nothing, which leaves the caller to rebuild.
bool WPlayerProfileWinData::syncList()
{
    SProfileMgr* profiles = Profiles();
    const int32_t count = profiles ? profiles->getProfileCount() : 0;
    const int32_t listed = static_cast<int32_t>(lines.size());
    if (listed == count)
        return false;
    for (int32_t index = listed; index < count; ++index)
        addLine(index);
    return listed < count;
}

// Closes every line and re-adds one per profile, so names and order match the manager after a
// delete or a replace; the marker stays hidden unless a re-added name is the current profile.
void WPlayerProfileWinData::rebuildList()
{
    for (WWordButton* line : lines)
        line->close();
    lines.clear();
    // The closed lines go at the next update: nothing may point at them.
    selectedLine = nullptr;
    selectedIndex = 0;
    marker->hide();
    SProfileMgr* profiles = Profiles();
    const int32_t count = profiles ? profiles->getProfileCount() : 0;
    for (int32_t index = 0; index < count; ++index)
        addLine(index);
}

// Moves the marker to row index and selects the line whose row equals it; if no line has that row,
// the previous selectedLine stays.
void WPlayerProfileWinData::selectIndex(int32_t index)
{
    selectedIndex = index;
    marker->setY(lineY(index));
    marker->show();
    for (WWordButton* line : lines) {
        if (line->row == index)
            selectedLine = line;
    }
}

// Wraps around both ends: with three lines, Up from row 0 gives row 2 and Down from row 2 gives
// row 0. Does nothing on an empty list.
void WPlayerProfileWinData::moveSelection(int32_t delta)
{
    const int32_t count = static_cast<int32_t>(lines.size());
    if (count == 0)
        return;
    int32_t index = selectedIndex + delta;
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
    selectIndex(index);
}

// Makes the selected name the manager's selected and loaded profile, stores it as the window text
// for the caller to read and hides the window; this is how the dialog closes.
void WPlayerProfileWinData::confirmPlayer()
{
    SProfileMgr* profiles = Profiles();
    if (!selectedLine || !profiles)
        return;
    const std::string name = selectedLine->getWord();
    profiles->setSelectedName(name);
    profiles->loadProfile(name);
    owner->setText(name);
    owner->setVisible(false);
}

// Classifies the name through the manager's new-name check. The first player and the selected
// player get only a one-button notice; any other player gets a two-button question naming them.
// processDialogs acts on the answer later.
void WPlayerProfileWinData::askToDelete()
{
    SProfileMgr* profiles = Profiles();
    if (!selectedLine || !profiles)
        return;
    const std::string name = selectedLine->getWord();
    switch (profiles->checkNewName(name)) {
    case PROFILENAME_FIRST:
        question->show("Cannot delete.", -1, WConfirmWin::CONFIRM_ONE_BUTTON);
        break;
    case PROFILENAME_SELECTED:
        question->show("Can't delete ", -1, WConfirmWin::CONFIRM_ONE_BUTTON);
        question->addLine("selected player.");
        break;
    default:
        question->show("Delete this player?", -1, WConfirmWin::CONFIRM_TWO_BUTTONS);
        question->addLine(name);
        break;
    }
    question->doModal();
}

// Clears the name dialog for a fresh entry and shows it modally; processDialogs picks up the
// created player through the dialog's result.
void WPlayerProfileWinData::startCreating()
{
    nameDialog->beginInput();
    nameDialog->doModal();
}

// Handles at most one confirm answer and one name-dialog result per call, and resets each so the
// same outcome is not handled twice. OK deletes the selected player and rebuilds the list; cancel
// only resets. The event is posted on every call, even when nothing changed.
void WPlayerProfileWinData::processDialogs()
{
    const int32_t answer = question->getAnswer();
    if (answer == WConfirmWin::CONFIRM_OK) {
        SProfileMgr* profiles = Profiles();
        if (selectedLine && profiles)
            profiles->deleteProfile(selectedLine->getWord());
        rebuildList();
        question->reset();
    } else if (answer == WConfirmWin::CONFIRM_CANCEL) {
        question->reset();
    }
    const int32_t result = nameDialog->getResult();
    if (result == WInputStringWin::INPUT_CREATED) {
        // A replaced player leaves its place and joins the list at its end:
        // the count stays, so the whole list is read again.
        if (!syncList())
            rebuildList();
        nameDialog->clearResult();
    } else if (result == WInputStringWin::INPUT_CANCELLED) {
        nameDialog->clearResult();
    }
    KZWindowSystem::getInstance()->postUserMessage(owner, WPlayerProfileWin::PROFILE_CHANGED_EVENT);
}

// Sizes the window to a 4 x 3 pad and lays out every part in fractions of that size from the
// window's corner, so setPosition has to run before x0 and y0 are read.
WPlayerProfileWin::WPlayerProfileWin() : pm(std::make_unique<WPlayerProfileWinData>(this))
{
    auto pad = std::make_unique<PDefaultPadSprite>(4, 3);
    pad->show();
    pm->pad = getBackLayer()->addChild(std::move(pad), 0);
    const int32_t w = pm->pad->getWidth();
    const int32_t h = pm->pad->getHeight();
    setWidth(w);
    setHeight(h);
    if (g_const)
        setPosition(g_const->defaultPad3x4PosX, g_const->defaultPad3x4PosY);
    const int32_t x0 = getX();
    const int32_t y0 = getY();

    auto ok = MakeButton("ok", 0, "Enter");
    pm->okButton = ok.get();
    addChild(std::move(ok));
    // The buttons share a column around four fifths of the width: with w 400 and an 80-pixel bar,
    // the left edge is 320 - 40 = 280 from x0.
    const int32_t column = 4 * w / 5 - pm->okButton->getWidth() / 2;
    pm->okButton->setPosition(x0 + column, y0 + h / 3 + pm->okButton->getHeight() / 2);

    auto remove = MakeButton("delete", 1, "Delete");
    pm->deleteButton = remove.get();
    addChild(std::move(remove));
    pm->deleteButton->setPosition(x0 + column, y0 + h / 3 + 2 * h / 7 - pm->deleteButton->getHeight() / 2);

    auto create = std::make_unique<WButtonWin>("buttonProfileCreateNewPlayerStill", 0, "");
    create->setStateImage("buttonProfileCreateNewPlayerOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    create->setStateImage("buttonProfileCreateNewPlayerStill", WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    create->fitToImage();
    create->setToolTip("Insert");
    pm->createButton = create.get();
    addChild(std::move(create));
    // Its x subtracts half its own width from column, which already holds the ok bar's half-width
    // offset.
    pm->createButton->setPosition(x0 + column - pm->createButton->getWidth() / 2, y0 + h / 3 + 4 * h / 8);

    auto heading = std::make_unique<KZTextSprite>("txtDefaultPadHead");
    heading->setText("Please Select Player");
    heading->show();
    pm->heading = getBackLayer()->addChild(std::move(heading), 1);
    pm->heading->setPosition(x0 + w / 2 - pm->heading->getWidth() / 2, y0 + h / 12);

    pm->lowerLine = AddSprite(getBackLayer(), "defaultPadProfileLine", 1);
    pm->lowerLine->setPosition(x0 + w / 2 - pm->lowerLine->getWidth() / 2, y0 + 4 * h / 5);
    pm->nameBackground = AddSprite(getBackLayer(), "defaultPadProfileNameBG", 1);
    pm->nameBackground->setPosition(x0 + w / 10, y0 + 3 * h / 10 - 5);
    pm->upperLine = AddSprite(getBackLayer(), "defaultPadProfileLine", 1);
    pm->upperLine->setPosition(x0 + w / 2 - pm->upperLine->getWidth() / 2, y0 + 3 * h / 12);
    pm->marker = AddSprite(getBackLayer(), "defaultPadProfileNameSelect", 2);
    pm->marker->hide();
    // Starts hidden at the background's top, 2 pixels in; addLine or a selection moves it to a
    // line's y.
    pm->marker->setPosition(pm->nameBackground->getX() + 2, pm->nameBackground->getY());

    auto nameDialog = std::make_unique<WInputStringWin>(x0 + 3 * w / 5, y0 + 18, WInputStringWin::INPUT_TWO_BUTTONS);
    nameDialog->setTitleFont("txtDefaultPad");
    nameDialog->setTitle("Enter Your Name");
    pm->nameDialog = nameDialog.get();
    addChild(std::move(nameDialog));
    // Both dialogs are children from the start and are only hidden, so their answers can be polled
    // at any time.
    pm->nameDialog->hide();

    auto question = std::make_unique<WConfirmWin>(3, 2, WConfirmWin::CONFIRM_TWO_BUTTONS);
    question->setFont("txtDefaultPad");
    pm->question = question.get();
    addChild(std::move(question));
    pm->question->setPosition(x0 + 10, y0 - 10);
    pm->question->hide();

    // Lists the profiles that exist now; open lists the ones added later.
    pm->syncList();
    hide();
}

WPlayerProfileWin::~WPlayerProfileWin() = default;

void WPlayerProfileWin::open()
{
    // Only appends; a profile removed while the window was closed stays listed until a rebuild.
    pm->syncList();
    doModal();
}

int32_t WPlayerProfileWin::getLineCount() const
{
    return static_cast<int32_t>(pm->lines.size());
}

// An out-of-range index gives null rather than reading past lines.
WWordButton* WPlayerProfileWin::getLine(int32_t index) const
{
    if (index < 0 || index >= getLineCount())
        return nullptr;
    return pm->lines[static_cast<size_t>(index)];
}

WWordButton* WPlayerProfileWin::getSelectedLine() const
{
    return pm->selectedLine;
}

int32_t WPlayerProfileWin::getSelectedIndex() const
{
    return pm->selectedIndex;
}

KZAnimSprite* WPlayerProfileWin::getMarker() const
{
    return pm->marker;
}

KZAnimSprite* WPlayerProfileWin::getNameBackground() const
{
    return pm->nameBackground;
}

WButtonBarWin* WPlayerProfileWin::getOkButton() const
{
    return pm->okButton;
}

WButtonBarWin* WPlayerProfileWin::getDeleteButton() const
{
    return pm->deleteButton;
}

WButtonWin* WPlayerProfileWin::getCreateButton() const
{
    return pm->createButton;
}

WInputStringWin* WPlayerProfileWin::getNameDialog() const
{
    return pm->nameDialog;
}

WConfirmWin* WPlayerProfileWin::getQuestion() const
{
    return pm->question;
}

void WPlayerProfileWin::onKeyDown(int32_t target, int32_t keyCode)
{
    // Keys for other windows are ignored, and processDialogs does not run for them.
    if (!containsId(target))
        return;
    // Keys aimed at the confirm window are left to it; only processDialogs runs, which picks up an
    // answer that key may just have given.
    if (!pm->question->containsId(target)) {
        // A key that answered a dialog is that dialog's, not the list's.
        const bool questionIdle = !pm->questionAnswered();
        switch (keyCode) {
        case KZKEY_ENTER:
            // Enter also waits while a name-dialog result is untaken, so the Enter that finishes
            // typing a name does not also confirm the marked player.
            if (questionIdle && !pm->entryAnswered())
                pm->confirmPlayer();
            break;
        case KZKEY_UP:
            if (questionIdle)
                pm->moveSelection(-1);
            break;
        case KZKEY_DOWN:
            if (questionIdle)
                pm->moveSelection(1);
            break;
        case KZKEY_DELETE:
            if (questionIdle)
                pm->askToDelete();
            break;
        case KZKEY_INSERT:
            if (questionIdle)
                pm->startCreating();
            break;
        default:
            break;
        }
    }
    // Runs after the handler, so an answer given by this same key is acted on now.
    pm->processDialogs();
}

void WPlayerProfileWin::onClick(int32_t source)
{
    // Clicks anywhere else in the game are not the list's business.
    if (!containsId(source))
        return;
    if (source == pm->okButton->getId())
        pm->confirmPlayer();
    else if (source == pm->deleteButton->getId())
        pm->askToDelete();
    else if (source == pm->createButton->getId())
        pm->startCreating();
    // Dialog outcomes are handled before the line check, so a delete answered by this click
    // rebuilds the lines first.
    pm->processDialogs();
    // A clicked line becomes the selection, and the marker moves to its row.
    for (WWordButton* line : pm->lines) {
        if (line->getId() == source) {
            pm->selectedLine = line;
            pm->marker->setY(pm->lineY(line->row));
            pm->marker->show();
            pm->selectedIndex = line->row;
        }
    }
    // Runs after every click once any line is selected, not only after clicks on lines.
    if (pm->selectedLine) {
        // The marker is the only highlight.
        for (WWordButton* line : pm->lines) {
            line->setSelected(false);
            line->refresh();
        }
    }
}
