/*
 * Loads the game's layout and tuning numbers into the fields of the SConstants that g_const points
 * to, once, when the object is built. The constructor loads the property file, binds each integer
 * key to its field and records any key the file lacks, then clamps the view and cell sizes. After
 * that it binds the single float key and logs one warning per missing key. The property set stays
 * loaded in constants, so other code can still read keys by name.
 */
#include "runeplay/core/SConstants.h"

#include <algorithm>
#include <array>

#include "kzlib/KZLog.h"

// Null until something assigns it. SGameState checks it before every read and falls back to 0 when
// it is null.
SConstants* g_const = nullptr;

namespace
{

// The same path serves both the load and every warning below, so the log names the file that was
// actually read.
constexpr const char* CONSTANTS_PATH = "/res/const/constants.kzc";
// The map view's size in cells and a cell's size in pixels: beyond these no
// view fits a screen, and the maps and surfaces sized by them would exhaust
// memory or overflow.
constexpr int32_t VIEW_CELLS_MAX = 256;
constexpr int32_t CELL_PIXELS_MAX = 1024;

} // namespace

SConstants::SConstants()
{
    // The load result is not checked here. The per-key hasProperty test below is what records
    // which keys are absent.
    constants.load(CONSTANTS_PATH, "");
    // Bound in the order of the file's reference list; every field starts at
    // 0 so a key the file lacks cannot leave garbage behind.
    const std::array<std::pair<const char*, int32_t*>, 89> ints = {{
        {"capWidth", &capWidth},
        {"capHeight", &capHeight},
        {"wordBarCount", &wordBarCount},
        {"mapPosX", &mapPosX},
        {"mapPosY", &mapPosY},
        {"blockWidth", &blockWidth},
        {"blockHeight", &blockHeight},
        {"tileHeight", &tileHeight},
        {"beginIndex", &beginIndex},
        {"wordBarPosX", &wordBarPosX},
        {"wordBarPosY", &wordBarPosY},
        {"clearButtonPaintX", &clearButtonPaintX},
        {"clearButtonPaintY", &clearButtonPaintY},
        {"clearButtonNumX", &clearButtonNumX},
        {"clearButtonNumY", &clearButtonNumY},
        {"magicTileButtonPaintX", &magicTileButtonPaintX},
        {"magicTileButtonPaintY", &magicTileButtonPaintY},
        {"magicTileButtonNumX", &magicTileButtonNumX},
        {"magicTileButtonNumY", &magicTileButtonNumY},
        {"hintButtonPaintX", &hintButtonPaintX},
        {"hintButtonPaintY", &hintButtonPaintY},
        {"hintButtonNumX", &hintButtonNumX},
        {"hintButtonNumY", &hintButtonNumY},
        {"submitButtonPaintX", &submitButtonPaintX},
        {"submitButtonPaintY", &submitButtonPaintY},
        {"drawOffset", &drawOffset},
        {"slideBarX", &slideBarX},
        {"slideBarY", &slideBarY},
        {"slideBarBoundWidth", &slideBarBoundWidth},
        {"slideBarMinWidth", &slideBarMinWidth},
        {"gaugeMaxWidth", &gaugeMaxWidth},
        {"gaugeHeadWidth", &gaugeHeadWidth},
        {"gaugeMidPosX", &gaugeMidPosX},
        {"gaugeMidPosY", &gaugeMidPosY},
        {"magicPadSelectX", &magicPadSelectX},
        {"magicPadSelectY", &magicPadSelectY},
        {"magicPadSelectWidth", &magicPadSelectWidth},
        {"magicPadSelectHeight", &magicPadSelectHeight},
        {"magicPadNumRowChar", &magicPadNumRowChar},
        {"magicPadNumColumChar", &magicPadNumColumChar},
        {"hangManSelectX", &hangManSelectX},
        {"hangManSelectY", &hangManSelectY},
        {"hangManSelectWidth", &hangManSelectWidth},
        {"hangManSelectHeight", &hangManSelectHeight},
        {"leftPadBookPaintX", &leftPadBookPaintX},
        {"leftPadBookPaintY", &leftPadBookPaintY},
        {"wordHistoryMeanLine", &wordHistoryMeanLine},
        {"coInBlockX", &coInBlockX},
        {"coInBlockY", &coInBlockY},
        {"featherInkMapX", &featherInkMapX},
        {"featherInkMapY", &featherInkMapY},
        {"star0X", &star0X},
        {"star0Y", &star0Y},
        {"star1X", &star1X},
        {"star1Y", &star1Y},
        {"star2X", &star2X},
        {"star2Y", &star2Y},
        {"star3X", &star3X},
        {"star3Y", &star3Y},
        {"star4X", &star4X},
        {"star4Y", &star4Y},
        {"star5X", &star5X},
        {"star5Y", &star5Y},
        {"star6X", &star6X},
        {"star6Y", &star6Y},
        {"star7X", &star7X},
        {"star7Y", &star7Y},
        {"star8X", &star8X},
        {"star8Y", &star8Y},
        {"star9X", &star9X},
        {"star9Y", &star9Y},
        {"mapDescriptionWidth", &mapDescriptionWidth},
        {"defaultPad3x4PosX", &defaultPad3x4PosX},
        {"defaultPad3x4PosY", &defaultPad3x4PosY},
        {"fadeAlpha", &fadeAlpha},
        {"fullAlpha", &fullAlpha},
        {"beginLongWordCount", &beginLongWordCount},
        {"hammerButtonPosX", &hammerButtonPosX},
        {"hammerButtonPosY", &hammerButtonPosY},
        {"hammerButtonPosWidth", &hammerButtonPosWidth},
        {"hammerButtonPosHeight", &hammerButtonPosHeight},
        {"hammerButtonPaintX", &hammerButtonPaintX},
        {"hammerButtonPaintY", &hammerButtonPaintY},
        {"hammerButtonNumX", &hammerButtonNumX},
        {"hammerButtonNumY", &hammerButtonNumY},
        {"advCriticalGauge", &advCriticalGauge},
        {"surSubmitAutoTab", &surSubmitAutoTab},
        {"surCheckPointLength", &surCheckPointLength},
        {"adventureCustomMapId", &adventureCustomMapId},
    }};
    // Presence is tested before the key is bound, so m_missing reflects the file itself and not
    // what the binding leaves behind. Keys are appended in array order.
    for (const auto& [key, field] : ints) {
        if (!constants.hasProperty(key))
            m_missing.push_back(key);
        constants.registerInt(key, field);
    }
    // Only these five sizes are bounded. Example: a capWidth of 300 becomes 256 with a warning,
    // and a blockHeight of -5 becomes 0.
    const std::array<std::pair<int32_t*, int32_t>, 5> sizes = {{{&capWidth, VIEW_CELLS_MAX},
                                                                {&capHeight, VIEW_CELLS_MAX},
                                                                {&blockWidth, CELL_PIXELS_MAX},
                                                                {&blockHeight, CELL_PIXELS_MAX},
                                                                {&tileHeight, CELL_PIXELS_MAX}}};
    for (const auto& [field, most] : sizes) {
        // The clamp runs after binding, so it acts on whatever value the binding left in the
        // field. A missing key stays at 0, which is already in range, so it is not warned about a
        // second time.
        const int32_t kept = std::clamp(*field, 0, most);
        if (kept != *field)
            KZLog::warning(__LINE__, __FILE__, "A size of %d in %s is taken as %d", *field, CONSTANTS_PATH, kept);
        *field = kept;
    }
    // The float key is checked after all the integer keys, so it appears last in m_missing when
    // absent.
    if (!constants.hasProperty("clickTime"))
        m_missing.push_back("clickTime");
    constants.registerFloat("clickTime", &clickTime);
    // Warnings are written only after every binding is done, one per missing key, in binding
    // order.
    for (const std::string& key : m_missing)
        KZLog::warning(__LINE__, __FILE__, "Missing constant %s in %s", key.c_str(), CONSTANTS_PATH);
}

SConstants::~SConstants() = default;
