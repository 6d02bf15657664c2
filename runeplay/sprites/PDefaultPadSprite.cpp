#include "runeplay/sprites/PDefaultPadSprite.h"

#include <array>
#include <cmath>
#include <string>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSurface.h"
#include "runeplay/core/SConstants.h"

namespace
{

// In the order the pieces are drawn and released. The bottom edge's name
// really has a doubled B.
constexpr std::array<const char*, 9> PAD_PIECES = {
    "defaultPadBGTopL",       "defaultPadBGBottomL", "defaultPadBGTopR", "defaultPadBGBottomR", "defaultPadBGTopMid",
    "defaultPadBGBBottomMid", "defaultPadBGMidL",    "defaultPadBGMidR", "defaultPadBGMidMid"};

// Larger pads would need pictures beyond any screen.
constexpr int32_t PAD_MAX_CELLS = 64;

int32_t FullAlpha()
{
    return g_const ? g_const->fullAlpha : 255;
}

} // namespace

struct PDefaultPadSpriteData {
    KZSurface surface;
    KZAnimData* pieceA = nullptr;
    KZAnimData* pieceB = nullptr;
    // Alpha units per second of a running fade-in; 0 when none runs.
    float fadeRate = 0.0f;
    // The fade's level kept apart from the sprite's whole-number alpha, so
    // frames shorter than one alpha step still add up.
    float fadeLevel = 0.0f;
    float fadeTarget = 0.0f;
};

PDefaultPadSprite::PDefaultPadSprite(int32_t columns, int32_t rows) : pm(std::make_unique<PDefaultPadSpriteData>())
{
    if (columns < 1 || rows < 1 || columns > PAD_MAX_CELLS || rows > PAD_MAX_CELLS) {
        KZLog::report(__LINE__, __FILE__, "Pad of %d x %d cells refused", columns, rows);
        columns = 0;
        rows = 0;
    }
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    auto take = [images](int piece) { return images->getByName(PAD_PIECES[piece]); };

    pm->pieceA = take(0);
    const int32_t w = pm->pieceA ? pm->pieceA->getWidth() : 0;
    const int32_t h = pm->pieceA ? pm->pieceA->getHeight() : 0;
    setSize(columns * w, rows * h);
    KZSurface* pad = &pm->surface;
    if (getWidth() > 0 && getHeight() > 0)
        KZSurface::create(pad, getWidth(), getHeight());
    // The pieces lie side by side on a transparent picture: copied, they
    // keep their rounded corners transparent, which a blend onto the new
    // picture would turn opaque black.
    auto put = [pad](KZAnimData* piece, int32_t x, int32_t y) {
        if (piece)
            piece->drawFrame(pad, x, y, 0, nullptr, nullptr, KZBLIT_COPY, 255);
    };

    const int32_t right = (columns - 1) * w;
    const int32_t bottom = (rows - 1) * h;
    pm->pieceB = take(1);
    put(pm->pieceA, 0, 0);
    put(pm->pieceB, 0, bottom);
    pm->pieceA = take(2);
    pm->pieceB = take(3);
    put(pm->pieceA, right, 0);
    put(pm->pieceB, right, bottom);

    pm->pieceA = take(4);
    pm->pieceB = take(5);
    for (int32_t i = 0; i < columns - 2; ++i) {
        put(pm->pieceA, (i + 1) * w, 0);
        put(pm->pieceB, (i + 1) * w, bottom);
    }
    pm->pieceA = take(6);
    pm->pieceB = take(7);
    for (int32_t j = 0; j < rows - 2; ++j) {
        put(pm->pieceA, 0, (j + 1) * h);
        put(pm->pieceB, right, (j + 1) * h);
    }
    pm->pieceA = take(8);
    for (int32_t i = 0; i < columns - 2; ++i)
        for (int32_t j = 0; j < rows - 2; ++j)
            put(pm->pieceA, (i + 1) * w, (j + 1) * h);
    pm->fadeRate = 0.0f;
}

PDefaultPadSprite::~PDefaultPadSprite()
{
    KZSurface::destroy(&pm->surface);
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    for (const char* piece : PAD_PIECES)
        images->release(piece);
}

void PDefaultPadSprite::fadeIn(float seconds)
{
    const int32_t target = FullAlpha();
    invalidate();
    if (!(seconds > 0.0f) || !std::isfinite(seconds) || target <= 0) {
        // Nothing to fade over: the end of the fade at once.
        pm->fadeRate = 0.0f;
        setAlpha(target);
        return;
    }
    pm->fadeTarget = static_cast<float>(target);
    pm->fadeRate = pm->fadeTarget / seconds;
    pm->fadeLevel = 0.0f;
    setAlpha(0);
}

bool PDefaultPadSprite::isFading() const
{
    return pm->fadeRate != 0.0f;
}

KZSurface* PDefaultPadSprite::getSurface()
{
    return &pm->surface;
}

void PDefaultPadSprite::update(float dt)
{
    if (pm->fadeRate == 0.0f)
        return;
    // An owner that raised the alpha past the end has ended the fade.
    if (getAlpha() > pm->fadeTarget) {
        pm->fadeRate = 0.0f;
        return;
    }
    if (dt > 0.0f)
        pm->fadeLevel += pm->fadeRate * dt;
    if (pm->fadeLevel >= pm->fadeTarget) {
        pm->fadeLevel = pm->fadeTarget;
        pm->fadeRate = 0.0f;
    }
    invalidate();
    setAlpha(static_cast<int>(pm->fadeLevel));
}

void PDefaultPadSprite::draw(KZSurface* target, const KZRect* clip)
{
    if (!pm->surface.isEmpty())
        KZSurface::blit(target, &pm->surface, getX(), getY(), nullptr, clip, KZBLIT_ALPHA, getAlpha());
}
