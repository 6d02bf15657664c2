/*
 * Runs the new-profile name dialog: a pad sprite sets the window size, the ok and cancel bar
 * buttons sit on a row at three quarters of the height, and a text box and a hidden WConfirmWin
 * question box sit over them. commit checks the typed name with SProfileMgr::checkNewName and then
 * creates the profile or shows a replace question or a full-saves notice. The question's answer is
 * acted on by takeConfirmAnswer on the next click or key. Outcomes are kept in answer for the
 * owner to poll, and a success hides the window and sets its text to the name.
 */
#include "runeplay/windows/WInputStringWin.h"

#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PCaretSprite.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "runeplay/windows/WTextBoxWin.h"

namespace
{

// Also the text box's prompt; commit ignores a name equal to it.
constexpr const char* INPUT_PROMPT = "Enter Name";
constexpr const char* INPUT_BAR = "buttonBarSmall";
constexpr const char* INPUT_FONT_STILL = "txtButtonSmallStill";
constexpr const char* INPUT_FONT_OVER = "txtButtonSmallOver";
constexpr int32_t INPUT_BUTTON_WIDTH = 70;
constexpr int32_t INPUT_MAX_LENGTH = 10;

// The pressed look reuses the still font, so only hovering changes the label.
std::unique_ptr<WButtonBarWin> MakeButton(const std::string& label)
{
    auto button = std::make_unique<WButtonBarWin>(INPUT_BAR, INPUT_FONT_STILL, INPUT_BUTTON_WIDTH);
    button->setLabel(label, WButtonBarWin::BAR_LOOK_NORMAL);
    button->setStateLook(INPUT_BAR, INPUT_FONT_OVER, WButtonBarWin::BAR_LOOK_OVER, 0);
    button->setStateLook(INPUT_BAR, INPUT_FONT_STILL, WButtonBarWin::BAR_LOOK_PRESSED, 0);
    return button;
}

SProfileMgr* Profiles()
{
    return g_state ? g_state->profileMgr : nullptr;
}

} // namespace

struct WInputStringWinData {
    explicit WInputStringWinData(WInputStringWin* o) : owner(o) {}

    void createProfile(const std::string& name);
    void replaceProfile(const std::string& name);
    void cancel();
    // What the question box answered, acted on once.
    void takeConfirmAnswer();

    WInputStringWin* owner;
    // Child windows and back-layer sprites of the dialog.
    WTextBoxWin* textBox = nullptr;
    WButtonBarWin* okButton = nullptr;
    WButtonBarWin* cancelButton = nullptr;
    PDefaultPadSprite* pad = nullptr;
    KZTextSprite* titleText = nullptr;
    WConfirmWin* confirm = nullptr;
    // Stays INPUT_PENDING until a profile is made or the entry is cancelled.
    int32_t answer = WInputStringWin::INPUT_PENDING;
    int32_t buttonMode = WInputStringWin::INPUT_TWO_BUTTONS;
};

void WInputStringWinData::createProfile(const std::string& name)
{
    SProfileMgr* profiles = Profiles();
    // Runs checkTestVersion on the manager before the profile is created.
    profiles->checkTestVersion();
    // On failure the answer stays pending and the caret blinks again, so typing can go on.
    if (!profiles->createProfile(name)) {
        // Nothing was made: the entry stays open for another try.
        KZLog::warning(__LINE__, __FILE__, "The profile %s could not be created", name.c_str());
        textBox->getCaret()->restartBlink();
        return;
    }
    confirm->reset();
    // The owner learns the new player's name from this notification.
    owner->setText(name);
    answer = WInputStringWin::INPUT_CREATED;
    owner->setVisible(false);
}

// Deletes the existing profile, then creates one of the same name. Any failure, including a
// missing manager, is logged and leaves the entry open.
void WInputStringWinData::replaceProfile(const std::string& name)
{
    SProfileMgr* profiles = Profiles();
    // Reset first, so the same answer is not acted on again by a later click or key.
    confirm->reset();
    if (!profiles || !profiles->deleteProfile(name) || !profiles->createProfile(name)) {
        KZLog::warning(__LINE__, __FILE__, "The profile %s could not be replaced", name.c_str());
        textBox->getCaret()->restartBlink();
        return;
    }
    // As for a new name: the replaced player is now the selected one, and
    // the owner shows it only when told.
    owner->setText(name);
    answer = WInputStringWin::INPUT_CREATED;
    owner->setVisible(false);
}

void WInputStringWinData::cancel()
{
    answer = WInputStringWin::INPUT_CANCELLED;
    textBox->stopInput();
    owner->setVisible(false);
}

// Does nothing while the question is pending, which lets onClick call it after every click.
void WInputStringWinData::takeConfirmAnswer()
{
    const int32_t confirmAnswer = confirm->getAnswer();
    if (confirmAnswer == WConfirmWin::CONFIRM_OK) {
        replaceProfile(textBox->getText());
    } else if (confirmAnswer == WConfirmWin::CONFIRM_CANCEL) {
        confirm->reset();
        answer = WInputStringWin::INPUT_CANCELLED;
        owner->setVisible(false);
    }
}

WInputStringWin::WInputStringWin(int32_t x, int32_t y, int32_t buttonMode)
    : pm(std::make_unique<WInputStringWinData>(this))
{
    pm->buttonMode = buttonMode;
    // The typed name keeps the keyboard: a click on a button must not take
    // it (the text box lies in front of the buttons).
    setRaiseChildren(false);

    auto pad = std::make_unique<PDefaultPadSprite>(4, 2);
    pad->show();
    pm->pad = getBackLayer()->addChild(std::move(pad), 0);
    const int32_t w = pm->pad->getWidth();
    const int32_t h = pm->pad->getHeight();
    setWidth(w);
    setHeight(h);
    setPosition(x, y);

    auto ok = MakeButton("ok");
    pm->okButton = ok.get();
    addChild(std::move(ok));
    int32_t okX = 0;
    // With both buttons ok is centred in the left quarter, otherwise in the middle. For example, a
    // 200-wide pad and a 70-wide button give okX = 50 - 35 = 15, and cancel sits at 150 - 35 =
    // 115.
    if (buttonMode == INPUT_TWO_BUTTONS)
        okX = w / 4 - pm->okButton->getWidth() / 2;
    else if (buttonMode == INPUT_OK_ONLY)
        okX = w / 2 - pm->okButton->getWidth() / 2;
    // Both buttons share this row, centred on three quarters of the pad's height.
    const int32_t rowY = (3 * h) / 4 - pm->okButton->getHeight() / 2;
    pm->okButton->setPosition(getX() + okX, getY() + rowY);
    pm->okButton->setFollowParentMove(true);
    pm->okButton->setSelectedLook(false);

    auto cancel = MakeButton("cancel");
    pm->cancelButton = cancel.get();
    addChild(std::move(cancel));
    pm->cancelButton->setPosition(getX() + (3 * w) / 4 - pm->cancelButton->getWidth() / 2, getY() + rowY);
    pm->cancelButton->setFollowParentMove(true);
    pm->cancelButton->setSelectedLook(false);
    // The cancel button is still created in ok-only mode, only hidden.
    if (buttonMode == INPUT_OK_ONLY)
        pm->cancelButton->hide();

    // INPUT_MAX_LENGTH limits the typed name.
    auto box = std::make_unique<WTextBoxWin>("arial", 0, INPUT_PROMPT, INPUT_MAX_LENGTH, 20);
    box->setFrame("defaultPadEnterName", 6);
    pm->textBox = box.get();
    addChild(std::move(box));
    pm->textBox->setPosition(getX() + w / 2 - pm->textBox->getWidth() / 2,
                             getY() + h / 2 - pm->textBox->getHeight() / 2);

    auto confirm = std::make_unique<WConfirmWin>(3, 2, WConfirmWin::CONFIRM_TWO_BUTTONS);
    pm->confirm = confirm.get();
    addChild(std::move(confirm));
    // The question box sits 10 pixels right of and 10 pixels above the pad's corner.
    pm->confirm->setPosition(getX() + 10, getY() - 10);
    pm->confirm->setFont("txtDefaultPad");
    pm->confirm->hide();
}

WInputStringWin::~WInputStringWin() = default;

// Any earlier title sprite is removed first. The new one sits one sixth of the way down; its x is
// set by setTitle.
void WInputStringWin::setTitleFont(const std::string& font)
{
    if (pm->titleText)
        getBackLayer()->removeChild(pm->titleText);
    auto title = std::make_unique<KZTextSprite>(font);
    title->show();
    pm->titleText = getBackLayer()->addChild(std::move(title), 1);
    pm->titleText->setY(getY() + getHeight() / 6);
}

void WInputStringWin::setTitle(const std::string& text)
{
    if (!pm->titleText)
        return;
    setText(text);
    pm->titleText->setText(text);
    const KZFont* font = pm->titleText->getFont();
    // The title is centred by its text width; without a font it starts at the pad's centre.
    pm->titleText->setX(getX() + getWidth() / 2 - (font ? font->getTextWidth(text) : 0) / 2);
}

// Only resets the answer and the text box; the owner makes the window modal afterwards.
void WInputStringWin::beginInput()
{
    pm->answer = INPUT_PENDING;
    pm->textBox->startInput();
    pm->pad->invalidate();
}

int32_t WInputStringWin::getResult() const
{
    return pm->answer;
}

void WInputStringWin::clearResult()
{
    pm->answer = INPUT_PENDING;
}

// An empty name or the bare prompt does nothing. A name that checkNewName marks invalid keeps the
// input running; any other verdict stops the input first.
void WInputStringWin::commit()
{
    const std::string name = pm->textBox->getText();
    if (name.empty() || name == INPUT_PROMPT)
        return;
    SProfileMgr* profiles = Profiles();
    if (!profiles) {
        KZLog::warning(__LINE__, __FILE__, "No profiles to add %s to", name.c_str());
        return;
    }
    const int32_t verdict = profiles->checkNewName(name);
    // A name the save files cannot hold is not taken: the entry goes on.
    if (verdict == PROFILENAME_INVALID)
        return;
    pm->textBox->stopInput();
    switch (verdict) {
    case PROFILENAME_EXISTS:
    case PROFILENAME_SELECTED:
        // Both an existing and a selected name lead to the replace question; its answer arrives
        // through takeConfirmAnswer.
        pm->confirm->show(name, -1, WConfirmWin::CONFIRM_TWO_BUTTONS);
        pm->confirm->addLine("already exists.");
        pm->confirm->addLine("Replace?");
        break;
    case PROFILENAME_FULL:
        // A single-button notice; nothing is created.
        pm->confirm->show("Saves full.", -1, WConfirmWin::CONFIRM_ONE_BUTTON);
        pm->confirm->addLine("Delete a save first.");
        break;
    case PROFILENAME_ACCEPTED:
    case PROFILENAME_FIRST:
        pm->createProfile(name);
        break;
    default:
        break;
    }
}

WTextBoxWin* WInputStringWin::getTextBox() const
{
    return pm->textBox;
}

WButtonBarWin* WInputStringWin::getOkButton() const
{
    return pm->okButton;
}

WButtonBarWin* WInputStringWin::getCancelButton() const
{
    return pm->cancelButton;
}

WConfirmWin* WInputStringWin::getConfirm() const
{
    return pm->confirm;
}

KZTextSprite* WInputStringWin::getTitleSprite() const
{
    return pm->titleText;
}

PDefaultPadSprite* WInputStringWin::getPad() const
{
    return pm->pad;
}

// Only Enter and Escape act here. Escape cancels only with two buttons, yet the click sound plays
// for either key.
void WInputStringWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!containsId(target))
        return;
    // The question box has handled the key before this dialog does.
    if (pm->confirm->getAnswer() != WConfirmWin::CONFIRM_PENDING) {
        pm->takeConfirmAnswer();
        return;
    }
    if (keyCode != KZKEY_ENTER && keyCode != KZKEY_ESCAPE)
        return;
    if (keyCode == KZKEY_ENTER)
        commit();
    else if (pm->buttonMode == INPUT_TWO_BUTTONS)
        pm->cancel();
    KZSoundMgr::getInstance()->playSound("uiClick");
}

void WInputStringWin::onClick(int32_t source)
{
    // The pending question's answer is checked after any click, whichever control was hit.
    if (source == pm->okButton->getId())
        commit();
    else if (source == pm->cancelButton->getId())
        pm->cancel();
    pm->takeConfirmAnswer();
}

void WInputStringWin::onMouseMove(int32_t, int32_t prevX, int32_t prevY, int32_t x, int32_t y)
{
    // Pressed on the pad itself, not on a control: the dialog is dragged.
    if (isPressed())
        setPosition(getX() + (x - prevX), getY() + (y - prevY));
}
