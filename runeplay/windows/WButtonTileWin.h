#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
struct WButtonTileWinData;

// A sub-level button of the map choice, drawn as a letter tile in one of the
// six world themes, with a star for a finished sub-level and a marker over
// the chosen tile. It lifts by 3 pixels under the mouse.
class WButtonTileWin : public KZWindow
{
  public:
    static constexpr int32_t TILE_THEME_COUNT = 6;

    // A theme outside 0 to 5 is taken as theme 0.
    WButtonTileWin(char letter, int32_t theme, int32_t frame);
    ~WButtonTileWin() override;

    // The tile image of the theme, active, with the theme's letter; a theme
    // outside 0 to 5 is refused and changes nothing.
    void setTheme(int32_t theme);
    void setInactive();
    bool isInactive() const;
    void placeLetter();
    void showLetter(int32_t flag);
    bool isLetterShown() const;
    void createMarker(const std::string& image, int32_t dx, int32_t dy);
    // The marker shows while the tile is selected.
    void updateMarker();
    void showStar();
    void hideStar();

    int32_t getTheme() const;
    const std::string& getImageName() const;
    KZAnimSprite* getTileSprite() const;
    KZAnimSprite* getStar() const;
    KZAnimSprite* getMarker() const;
    KZTextSprite* getLetterSprite(int32_t theme) const;

    void onClick(int32_t source) override;
    void onMouseEnter(int32_t source) override;
    void onMouseLeave(int32_t source) override;

  private:
    std::unique_ptr<WButtonTileWinData> pm;
};
