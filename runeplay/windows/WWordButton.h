#pragma once
#include <cstdint>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;

// A clickable line of text in a paged list: a word of the dictionary book, a
// pet of the pet book, a player of the profile window. The owner selects it
// and calls refresh, which shows the marker left of a selected line.
class WWordButton : public KZWindow
{
  public:
    static constexpr int32_t WORD_ALIGN_LEFT = 0;
    static constexpr int32_t WORD_ALIGN_RIGHT = 1;
    static constexpr int32_t WORD_ALIGN_CENTRE = 2;

    WWordButton(const std::string& font, int32_t x, int32_t y, int32_t column, int32_t row, const std::string& text,
                int32_t width, int32_t height, int32_t alignment);
    ~WWordButton() override;

    void setMarkerImage(const std::string& image);
    // Shown only on its own page; then refreshed.
    void showOnPage(int32_t shownPage);
    // Puts the text in place and shows the marker while selected.
    void refresh();

    int32_t getTextX() const { return textX; }
    int32_t getTextY() const { return textY; }
    const std::string& getWord() const { return text; }
    KZTextSprite* getTextSprite() const { return textSprite; }
    KZAnimSprite* getMarker() const { return marker; }

    // The owner's to read and write.
    int32_t page = 1;
    int32_t row = 0;
    int32_t column = 0;

  private:
    void computeTextPosition();

    // Sprites of the back layer.
    KZTextSprite* textSprite = nullptr;
    KZAnimSprite* marker = nullptr;
    int32_t textX = 0;
    int32_t textY = 0;
    int32_t alignment = WORD_ALIGN_LEFT;
    std::string text;
};
