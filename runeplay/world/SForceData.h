#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SForceDataPrivate;

// A constant acceleration of the particles of one force id.
class SGravityData
{
  public:
    virtual ~SGravityData() = default;
    std::string name;
    int32_t ax = 0;
    int32_t ay = 0;
    int32_t id = 0;
};

// A push away from (or toward, for a negative force) a wind point on the
// particles of one force id.
class SWindData
{
  public:
    virtual ~SWindData() = default;
    std::string name;
    int32_t force = 0;
    int32_t pointX = 0;
    int32_t pointY = 0;
    int32_t id = 0;
};

// The forces that particles ask for by id, and their wobble function. The
// game adds none, so in play every query gives 0.
class SForceData
{
  public:
    SForceData();
    ~SForceData();
    SForceData(const SForceData&) = delete;
    SForceData& operator=(const SForceData&) = delete;

    void addGravity(std::unique_ptr<SGravityData> gravity);
    void addWind(std::unique_ptr<SWindData> wind);

    int32_t getGravityX(int32_t id) const;
    int32_t getGravityY(int32_t id) const;
    float getWindX(float x, float y, int32_t id) const;
    float getWindY(float x, float y, int32_t id) const;
    // cos(angle) for type 1, sin(angle) for type 2, else 0.
    float getMoveOffset(int32_t moveType, float angle) const;

  private:
    std::unique_ptr<SForceDataPrivate> pm;
};
