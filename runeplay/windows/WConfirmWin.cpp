/*
 * Builds a question box out of a pad sprite, two bar buttons and a message text sprite. The lines,
 * the requester and the answer live in a private data struct that the public methods forward to.
 * show and addLine lay out the buttons first, then centre the message above the button row. Keys,
 * clicks and mouse entries either move the selected look between the buttons or set the answer and
 * hide the dialog; the owner then reads the answer and calls reset.
 */
#include "runeplay/windows/WConfirmWin.h"

#include <algorithm>
#include <vector>

#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"

namespace
{

constexpr const char* CONFIRM_BAR = "buttonBarSmall";
constexpr const char* CONFIRM_FONT_STILL = "txtButtonSmallStill";
constexpr const char* CONFIRM_FONT_OVER = "txtButtonSmallOver";
constexpr int32_t CONFIRM_BUTTON_WIDTH = 80;

std::unique_ptr<WButtonBarWin> MakeButton(const std::string& label)
{
    // The over and pressed looks keep the same bar picture and change only the font; only the
    // normal look gets the label.
    auto button = std::make_unique<WButtonBarWin>(CONFIRM_BAR, CONFIRM_FONT_STILL, CONFIRM_BUTTON_WIDTH);
    button->setLabel(label, WButtonBarWin::BAR_LOOK_NORMAL);
    button->setStateLook(CONFIRM_BAR, CONFIRM_FONT_OVER, WButtonBarWin::BAR_LOOK_OVER, 0);
    button->setStateLook(CONFIRM_BAR, CONFIRM_FONT_STILL, WButtonBarWin::BAR_LOOK_PRESSED, 0);
    return button;
}

} // namespace

struct WConfirmWinData {
    explicit WConfirmWinData(WConfirmWin* o) : owner(o) {}

    void layout(int32_t buttonMode);
    std::string composeMessage() const;
    // Sets the message sprite's text and puts it in place.
    void placeMessage();
    bool cancelShowing() const { return cancelButton->isVisibleInTree(); }
    void selectOk(bool ok);

    WConfirmWin* owner;
    // Child windows and back-layer sprites of the dialog.
    WButtonBarWin* okButton = nullptr;
    WButtonBarWin* cancelButton = nullptr;
    PDefaultPadSprite* pad = nullptr;
    KZTextSprite* messageText = nullptr;
    int32_t requester = -1;
    int32_t answer = WConfirmWin::CONFIRM_PENDING;
    std::vector<std::string> lines;
};

void WConfirmWinData::layout(int32_t buttonMode)
{
    const int32_t w = owner->getWidth();
    const int32_t h = owner->getHeight();
    // The button row is centred on three quarters of the height. A pad at y 100, 200 high, with
    // 30-pixel buttons puts the row at 235. With width 320 and 80-pixel buttons, "ok" goes to x+40
    // and "cancel" to x+200, and "ok" alone goes to x+120.
    const int32_t rowY = owner->getY() + (3 * h) / 4 - okButton->getHeight() / 2;
    okButton->setPosition(owner->getX() + (w / 4 - okButton->getWidth() / 2), rowY);
    cancelButton->setPosition(owner->getX() + ((3 * w) / 4 - cancelButton->getWidth() / 2), rowY);
    okButton->setFollowParentMove(true);
    cancelButton->setFollowParentMove(true);
    // "cancel" is shown on every layout, so a two-button question after a one-button one gets it
    // back.
    cancelButton->show();
    if (buttonMode == WConfirmWin::CONFIRM_ONE_BUTTON) {
        okButton->setX(owner->getX() + (w / 2 - okButton->getWidth() / 2));
        cancelButton->hide();
    }
}

std::string WConfirmWinData::composeMessage() const
{
    size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    std::string message;
    for (const std::string& line : lines) {
        // Padding counts characters, not pixels. Against a 16-character line, a 5-character one
        // gets (16 - 5) / 2 + 1 = 6 spaces, and the longest line gets none.
        if (line.size() < longest)
            message += std::string((longest - line.size()) / 2 + 1, ' ');
        message += line;
        message += '\n';
    }
    // The last newline is removed; with no lines the message is empty.
    if (!message.empty())
        message.pop_back();
    return message;
}

void WConfirmWinData::placeMessage()
{
    // Before setFont there is no sprite to place. The lines are still kept, so getMessage still
    // answers.
    if (!messageText)
        return;
    messageText->setText(composeMessage());
    const KZFont* font = messageText->getFont();
    int32_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, font ? font->getTextWidth(line) : 0);
    const int32_t lineHeight = font ? font->getLineHeight() : 0;
    const int32_t x = owner->getX() + (owner->getWidth() / 2 - widest / 2);
    const int32_t top = owner->getY() + owner->getHeight() / 6;
    // Worked: a pad at y 100 and 200 high gives top 133. Buttons at 235 with 20-pixel lines give y
    // = 100 + (215 - 133) / 2 = 141.
    const int32_t y = owner->getY() + ((okButton->getY() - lineHeight) - top) / 2;
    messageText->setPosition(x, y);
}

void WConfirmWinData::selectOk(bool ok)
{
    okButton->setSelectedLook(ok);
    cancelButton->setSelectedLook(!ok);
}

WConfirmWin::WConfirmWin(int32_t columns, int32_t rows, int32_t buttonMode)
    : pm(std::make_unique<WConfirmWinData>(this))
{
    auto pad = std::make_unique<PDefaultPadSprite>(columns, rows);
    pad->show();
    pm->pad = getBackLayer()->addChild(std::move(pad), 0);
    setWidth(pm->pad->getWidth());
    setHeight(pm->pad->getHeight());

    auto ok = MakeButton("ok");
    pm->okButton = ok.get();
    addChild(std::move(ok));
    auto cancel = MakeButton("cancel");
    pm->cancelButton = cancel.get();
    addChild(std::move(cancel));
    pm->okButton->setSelectedLook(false);
    pm->cancelButton->setSelectedLook(true);
    // Laid out at the window's current position. The buttons follow later window moves, so the
    // creator can place the dialog afterwards.
    pm->layout(buttonMode);
}

WConfirmWin::~WConfirmWin() = default;

void WConfirmWin::setFont(const std::string& font)
{
    if (pm->messageText)
        getBackLayer()->removeChild(pm->messageText);
    auto text = std::make_unique<KZTextSprite>(font);
    text->show();
    // The new sprite stays empty until the next show or addLine sets its text.
    pm->messageText = getBackLayer()->addChild(std::move(text), 1);
}

void WConfirmWin::show(const std::string& message, int32_t requester, int32_t buttonMode)
{
    // The requester is only stored, so the owner can tell which question was answered.
    pm->requester = requester;
    pm->lines.clear();
    pm->lines.push_back(message);
    // The buttons first: the message's height is taken from theirs.
    pm->layout(buttonMode);
    pm->placeMessage();
    pm->answer = CONFIRM_PENDING;
    bringToFront();
    setVisible(true);
    pm->pad->invalidate();
}

void WConfirmWin::addLine(const std::string& text)
{
    pm->lines.push_back(text);
    // Placing the message again re-centres it on the new widest line.
    pm->placeMessage();
}

int32_t WConfirmWin::getAnswer() const
{
    return pm->answer;
}

int32_t WConfirmWin::getRequester() const
{
    return pm->requester;
}

void WConfirmWin::reset()
{
    pm->answer = CONFIRM_PENDING;
    pm->lines.clear();
    pm->requester = -1;
    // Like the constructor, this leaves "cancel" selected. The dialog is not hidden, and the
    // message sprite keeps its text.
    pm->selectOk(false);
}

std::string WConfirmWin::getMessage() const
{
    return pm->composeMessage();
}

KZTextSprite* WConfirmWin::getMessageSprite() const
{
    return pm->messageText;
}

WButtonBarWin* WConfirmWin::getOkButton() const
{
    return pm->okButton;
}

WButtonBarWin* WConfirmWin::getCancelButton() const
{
    return pm->cancelButton;
}

PDefaultPadSprite* WConfirmWin::getPad() const
{
    return pm->pad;
}

void WConfirmWin::onKeyDown(int32_t target, int32_t keyCode)
{
    // Only keys aimed at the dialog or one of its children count.
    if (!containsId(target))
        return;
    const bool cancelShowing = pm->cancelShowing();
    switch (keyCode) {
    // With "ok" alone, Enter answers CONFIRM_CANCEL, as Escape and a click on "ok" also do then.
    case KZKEY_ENTER:
        if (cancelShowing && pm->cancelButton->isSelected())
            pm->answer = CONFIRM_CANCEL;
        else if (cancelShowing && pm->okButton->isSelected())
            pm->answer = CONFIRM_OK;
        else
            // "ok" alone, or no button selected: never leave without an answer.
            pm->answer = CONFIRM_CANCEL;
        setVisible(false);
        break;
    case KZKEY_ESCAPE:
        pm->answer = CONFIRM_CANCEL;
        setVisible(false);
        break;
    case KZKEY_LEFT:
        // Left selects "ok" in both modes; Right selects "cancel" only while it shows.
        pm->okButton->setSelectedLook(true);
        if (cancelShowing)
            pm->cancelButton->setSelectedLook(false);
        break;
    case KZKEY_RIGHT:
        if (cancelShowing)
            pm->selectOk(false);
        break;
    default:
        break;
    }
}

void WConfirmWin::onClick(int32_t source)
{
    if (source == pm->okButton->getId()) {
        pm->answer = pm->cancelShowing() ? CONFIRM_OK : CONFIRM_CANCEL;
        setVisible(false);
    } else if (source == pm->cancelButton->getId()) {
        pm->answer = CONFIRM_CANCEL;
        setVisible(false);
    }
}

// The selection follows the last button entered, so Enter then answers for that button.
void WConfirmWin::onMouseEnter(int32_t source)
{
    if (source == pm->okButton->getId())
        pm->selectOk(true);
    else if (source == pm->cancelButton->getId())
        pm->selectOk(false);
}

void WConfirmWin::onMouseMove(int32_t, int32_t prevX, int32_t prevY, int32_t x, int32_t y)
{
    // Pressed on the pad itself, not on a button: the dialog is dragged.
    if (isPressed())
        setPosition(getX() + (x - prevX), getY() + (y - prevY));
}
