#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZBarSprite;
class KZTextSprite;
struct WButtonBarWinData;

// A text button on a horizontally stretched bar: the OK and Cancel of the
// dialogs and the text buttons of the menus. Looks 2 (normal), 3 (pressed)
// and 4 (under the mouse or selected) are built by the owner; exactly one
// built look shows at a time. While selected it stays in look 4.
class WButtonBarWin : public KZWindow
{
  public:
    static constexpr int32_t BAR_LOOK_NORMAL = 2;
    static constexpr int32_t BAR_LOOK_PRESSED = 3;
    static constexpr int32_t BAR_LOOK_OVER = 4;
    static constexpr int32_t BAR_LOOK_COUNT = 6;

    // Builds look 2 of the bar (pieces barImage + "L", "Mid", "R") at width
    // pixels, in the label font.
    WButtonBarWin(const std::string& barImage, const std::string& font, int32_t width);
    ~WButtonBarWin() override;

    // width 0: the constructor's width. The new look shows at once, until
    // the next look change.
    void setStateLook(const std::string& barImage, const std::string& font, int32_t look, int32_t width);
    // Stores the label and puts it, centred, on that look only.
    void setLabel(const std::string& text, int32_t look);
    // The stored label on every built look.
    void refreshLabels();
    std::string getLabel() const;
    void setSelectedLook(bool selected);

    bool isLookBuilt(int32_t look) const;
    // The built look whose bar is showing, or -1.
    int32_t getShownLook() const;
    KZBarSprite* getBar(int32_t look) const;
    KZTextSprite* getLabelSprite(int32_t look) const;

    void onMouseEnter(int32_t source) override;
    void onMouseLeave(int32_t source) override;
    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;

  private:
    std::unique_ptr<WButtonBarWinData> pm;
};
