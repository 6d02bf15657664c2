/*
 * Shows the window as one of four animation looks, fetched by name from the shared KZAnimDataMgr
 * and drawn through a single sprite added to the window's back layer. The constructor fetches the
 * looks and sizes the window to the still frame, and the destructor releases each name it fetched.
 * Every mouse, press and selection notification that carries this button's id calls refreshImage,
 * which picks the look from the pressed, selected and enabled state. isMouseInside can add an
 * alpha test to the rectangle test, so transparent parts of the image do not select the button.
 */
#include "kzguilib/KZImageButton.h"

#include <utility>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"

namespace
{

// Alpha from which a pixel counts as part of the button.
constexpr int PIXELTEST_MIN_ALPHA = 5;

} // namespace

// An empty name leaves its pointer equal to still and is never fetched, so the destructor releases
// only the non-empty names and each fetch is paired with one release.
struct KZImageButtonData {
    // Owned by the button's back layer.
    KZAnimSprite* sprite = nullptr;
    KZAnimData* still = nullptr;
    KZAnimData* over = nullptr;
    KZAnimData* down = nullptr;
    KZAnimData* disabled = nullptr;
    std::string stillName;
    std::string overName;
    std::string downName;
    std::string disabledName;
    bool pixelTest = false;
};

KZImageButton::KZImageButton(const std::string& stillName, const std::string& overName, const std::string& downName,
                             const std::string& disabledName, bool pixelTest)
    : pm(std::make_unique<KZImageButtonData>())
{
    pm->stillName = stillName;
    pm->overName = overName;
    pm->downName = downName;
    pm->disabledName = disabledName;
    pm->pixelTest = pixelTest;

    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    pm->still = images->getByName(stillName);
    pm->over = overName.empty() ? pm->still : images->getByName(overName);
    pm->down = downName.empty() ? pm->still : images->getByName(downName);
    pm->disabled = disabledName.empty() ? pm->still : images->getByName(disabledName);

    auto sprite = std::make_unique<KZAnimSprite>();
    // The window takes the still frame's size; a later look with another frame size leaves that
    // size unchanged.
    sprite->setAnimData(pm->still);
    sprite->show();
    setWidth(sprite->getFrameWidth());
    setHeight(sprite->getFrameHeight());
    pm->sprite = getBackLayer()->addChild(std::move(sprite), 1);
}

KZImageButton::~KZImageButton()
{
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    images->release(pm->stillName);
    for (const std::string* name : {&pm->overName, &pm->downName, &pm->disabledName}) {
        if (!name->empty())
            images->release(*name);
    }
}

KZAnimSprite* KZImageButton::getSprite() const
{
    return pm->sprite;
}

void KZImageButton::refreshImage()
{
    KZAnimData* look = nullptr;
    // Pressed wins over selected, and selected wins over enabled. A button outside the window
    // system's tree counts as not enabled in the tree, so with its own flag still set it also
    // keeps its current look.
    if (isPressed())
        look = pm->down;
    else if (isSelected())
        look = pm->over;
    else if (isEnabledInTree())
        look = pm->still;
    else if (!isEnabled())
        look = pm->disabled;
    else
        return; // only an ancestor is disabled: the look stays
    // Setting the same animation again would restart it at every mouse move.
    if (pm->sprite->getAnimData() != look)
        pm->sprite->setAnimData(look);
}

bool KZImageButton::isMouseInside() const
{
    const KZWindowSystem* ws = KZWindowSystem::getLiveInstance();
    if (!ws)
        return false;
    int32_t mx = ws->getMouseX();
    int32_t my = ws->getMouseY();
    if (!hitTest(mx, my))
        return false;
    // The pixel is read relative to the window's corner: a mouse at (110, 45) over a button at
    // (100, 40) tests pixel (10, 5).
    return !pm->pixelTest || pm->sprite->getPixelValue(mx - getX(), my - getY()) >= PIXELTEST_MIN_ALPHA;
}

void KZImageButton::onMouseEnter(int32_t source)
{
    if (source != getId())
        return;
    if (isMouseInside())
        select();
    refreshImage();
}

void KZImageButton::onMouseMove(int32_t target, int32_t, int32_t, int32_t, int32_t)
{
    if (target != getId())
        return;
    // Each move inside selects the button again, and every select posts a selected notification
    // that leads back to refreshImage; the comparison there keeps these repeats from restarting
    // the animation.
    if (isMouseInside())
        select();
    refreshImage();
}

void KZImageButton::onMouseLeave(int32_t source)
{
    if (source == getId())
        refreshImage();
}

void KZImageButton::onLeftMouseDown(int32_t target, int32_t, int32_t)
{
    if (target == getId())
        refreshImage();
}

void KZImageButton::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    if (target == getId())
        refreshImage();
}

void KZImageButton::onSelected(int32_t source)
{
    if (source == getId())
        refreshImage();
}

void KZImageButton::onDeselected(int32_t source)
{
    if (source == getId())
        refreshImage();
}

void KZImageButton::setEnabled(bool enabled)
{
    KZWindow::setEnabled(enabled);
    refreshImage();
}
