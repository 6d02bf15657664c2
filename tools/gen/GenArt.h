#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen/GenManifest.h"

// Pictures: one manifest entry becomes an animation definition ("kad") and
// its PNG strip of equally wide frames, left to right.
//
// Fields: size=WxH (frame size, required), frames=N, delay=ms,
// delays=a,b,... (one per frame), anchor=x,y, loop=N (loop-begin frame),
// look=NAME (required, see GenLook), theme=NAME (default "ui"), colour
// overrides light= base= dark= edge= ink= paper= accent= (#rrggbb),
// caption="text", captions="a|b|..." (one per frame), letters=A-Z (one
// letter per frame), sub="text", part=, state=, shape=, font=STYLE,
// textSize=px, channel=top,height, depth=px, outline=#rrggbb,
// anim=pulse (brightness rises and falls over the frames), model=NAME (what
// a drawn look shows: a hero motion, a pet, a decoration ...). Every look
// draws with cairo (GenCanvas); the frame number and count tell a look
// where in its motion a frame lies.
namespace GenArt
{
struct Output {
    std::string definition;
    std::vector<uint8_t> png;
};

bool render(const GenManifestEntry& entry, const std::filesystem::path& fontsDir, Output& out, std::string& error);
// Renders and writes data/<path>.kad and data/<path>.png.
bool build(const GenManifestEntry& entry, const std::filesystem::path& fontsDir, const std::filesystem::path& dataDir,
           std::vector<std::filesystem::path>& written, std::string& error);
} // namespace GenArt
