#pragma once
// Pictures of the in-memory screen compared with reference pictures kept
// in tests/runeplay/windows/reference/. With KZ_UPDATE_REFERENCE=1 in the
// environment the comparison writes the reference instead (look at it before
// committing it).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace screenref
{

constexpr int32_t WIDTH = 640;
constexpr int32_t HEIGHT = 480;
// Per colour component: the 16-bit screen rounds, blends may differ by a step.
constexpr int32_t TOLERANCE = 8;
// Share of the pixels allowed beyond the tolerance, per mille.
constexpr int32_t OUTLIERS_PER_MILLE = 2;

// The back buffer as 0xRRGGBB words, top row first.
std::vector<uint32_t> BackBufferPicture();

// Adds a test failure when more pixels than allowed differ from the
// reference `name` (without ".png"); the picture drawn is then written into
// `keepIn` and named in the failure.
void ExpectLikeReference(const std::vector<uint32_t>& shot, const std::string& name,
                         const std::filesystem::path& keepIn);

} // namespace screenref
