#include "runeplay/world/SForceData.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "kzlib/KZMath.h"

namespace
{

// An offset in hundredths of a pixel, truncated toward zero; kept within
// the range of the distance estimate.
int32_t Hundredths(float pixels)
{
    const double h = static_cast<double>(pixels) * 100.0;
    if (!(h > -1.0e9))
        return h < 0.0 ? -1000000000 : 0;
    return h > 1.0e9 ? 1000000000 : static_cast<int32_t>(h);
}

} // namespace

struct SForceDataPrivate {
    std::vector<std::unique_ptr<SGravityData>> gravities;
    std::vector<std::unique_ptr<SWindData>> winds;

    // The summed push of the winds of an id along one axis.
    float wind(float x, float y, int32_t id, bool alongX) const
    {
        float push = 0.0f;
        for (const auto& w : winds) {
            if (w->id != id)
                continue;
            const int32_t dx = Hundredths(x - static_cast<float>(w->pointX));
            const int32_t dy = Hundredths(y - static_cast<float>(w->pointY));
            const int32_t offset = alongX ? dx : dy;
            if (offset == 0)
                continue;
            // Hundredths of a pixel: the square of a distance of a few
            // hundred pixels no longer fits 32 bits.
            const double d = KZMath::approxDistance(dx, dy);
            push += static_cast<float>(static_cast<double>(w->force) * std::abs(static_cast<double>(offset)) / (d * d));
        }
        return push;
    }
};

SForceData::SForceData() : pm(std::make_unique<SForceDataPrivate>()) {}

SForceData::~SForceData()
{
    pm->winds.clear();
    pm->gravities.clear();
}

void SForceData::addGravity(std::unique_ptr<SGravityData> gravity)
{
    if (gravity)
        pm->gravities.push_back(std::move(gravity));
}

void SForceData::addWind(std::unique_ptr<SWindData> wind)
{
    if (wind)
        pm->winds.push_back(std::move(wind));
}

int32_t SForceData::getGravityX(int32_t id) const
{
    int32_t sum = 0;
    for (const auto& g : pm->gravities) {
        if (g->id == id)
            sum += g->ax;
    }
    return sum;
}

int32_t SForceData::getGravityY(int32_t id) const
{
    int32_t sum = 0;
    for (const auto& g : pm->gravities) {
        if (g->id == id)
            sum += g->ay;
    }
    return sum;
}

float SForceData::getWindX(float x, float y, int32_t id) const
{
    return pm->wind(x, y, id, true);
}

float SForceData::getWindY(float x, float y, int32_t id) const
{
    return pm->wind(x, y, id, false);
}

float SForceData::getMoveOffset(int32_t moveType, float angle) const
{
    if (moveType == 1)
        return std::cos(angle);
    if (moveType == 2)
        return std::sin(angle);
    return 0.0f;
}
