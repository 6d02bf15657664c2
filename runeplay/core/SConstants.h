#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kzlib/KZPropertySet.h"

// The layout and tuning numbers of the game, read once from
// "/res/const/constants.kzc". Each field is named like its key; the open set
// stays available for the keys read by name (the gauge settings, window
// layouts). Reached through g_const while the main menu exists.
class SConstants
{
  public:
    SConstants();
    virtual ~SConstants();
    SConstants(const SConstants&) = delete;
    SConstants& operator=(const SConstants&) = delete;

    // A key the file lacks leaves its field 0; the keys missing from the last
    // load, in binding order. The view's size in cells (capWidth, capHeight)
    // is kept within 0 to 256 and a cell's in pixels (blockWidth,
    // blockHeight, tileHeight) within 0 to 1024.
    const std::vector<std::string>& missingKeys() const { return m_missing; }

    KZPropertySet constants;

    int32_t mapPosX = 0, mapPosY = 0, wordBarPosX = 0, wordBarPosY = 0, clearButtonPaintX = 0, clearButtonPaintY = 0;
    int32_t clearButtonNumX = 0, clearButtonNumY = 0, magicTileButtonPaintX = 0, magicTileButtonPaintY = 0,
            magicTileButtonNumX = 0, magicTileButtonNumY = 0;
    int32_t hintButtonPaintX = 0, hintButtonPaintY = 0, hintButtonNumX = 0, hintButtonNumY = 0, submitButtonPaintX = 0,
            submitButtonPaintY = 0;
    int32_t capWidth = 0, capHeight = 0, blockWidth = 0, blockHeight = 0, tileHeight = 0, wordBarCount = 0;
    int32_t drawOffset = 0, beginIndex = 0, slideBarX = 0, slideBarY = 0, slideBarBoundWidth = 0, slideBarMinWidth = 0;
    int32_t gaugeMaxWidth = 0, gaugeHeadWidth = 0, gaugeMidPosX = 0, gaugeMidPosY = 0, magicPadSelectX = 0,
            magicPadSelectY = 0;
    int32_t magicPadSelectWidth = 0, magicPadSelectHeight = 0, magicPadNumRowChar = 0, magicPadNumColumChar = 0,
            hangManSelectX = 0, hangManSelectY = 0;
    int32_t hangManSelectWidth = 0, hangManSelectHeight = 0, leftPadBookPaintX = 0, leftPadBookPaintY = 0,
            wordHistoryMeanLine = 0, coInBlockX = 0;
    int32_t coInBlockY = 0, featherInkMapX = 0, featherInkMapY = 0, star0X = 0, star0Y = 0, star1X = 0;
    int32_t star1Y = 0, star2X = 0, star2Y = 0, star3X = 0, star3Y = 0, star4X = 0;
    int32_t star4Y = 0, star5X = 0, star5Y = 0, star6X = 0, star6Y = 0, star7X = 0;
    int32_t star7Y = 0, star8X = 0, star8Y = 0, star9X = 0, star9Y = 0, mapDescriptionWidth = 0;
    int32_t defaultPad3x4PosX = 0, defaultPad3x4PosY = 0, fadeAlpha = 0, fullAlpha = 0, beginLongWordCount = 0,
            hammerButtonPosX = 0;
    int32_t hammerButtonPosY = 0, hammerButtonPosWidth = 0, hammerButtonPosHeight = 0, hammerButtonPaintX = 0,
            hammerButtonPaintY = 0, hammerButtonNumX = 0;
    int32_t hammerButtonNumY = 0, advCriticalGauge = 0, surSubmitAutoTab = 0, surCheckPointLength = 0,
            adventureCustomMapId = 0;
    float clickTime = 0.0f;

  private:
    std::vector<std::string> m_missing;
};

extern SConstants* g_const;
