/*
 * Turns one art manifest entry into a PNG strip of frames laid side by side, plus a definition
 * text giving the frame count, delays, anchor and loop frame. render checks every field before
 * drawing, fills one GenLookParams shared by all frames, and changes only the caption and variant
 * per frame before GenLook::draw. build calls render, then writes the .png and the .kad through
 * writeIfChanged and records both paths. Every failure returns false with a message in "error".
 */
#include "tools/gen/GenArt.h"

#include <cmath>
#include <numbers>

#include "tools/gen/GenFile.h"
#include "tools/gen/GenImage.h"
#include "tools/gen/GenLook.h"
#include "tools/gen/GenPng.h"
#include "tools/gen/GenTheme.h"

namespace
{

// Every field an entry may hold. render rejects any other name, so a new field must be added here
// as well as read below.
const std::vector<std::string> kKeys = {
    "size",  "frames", "delay", "delays",   "anchor",  "loop",    "look",     "theme",   "light", "base",
    "dark",  "edge",   "ink",   "paper",    "accent",  "caption", "captions", "letters", "sub",   "part",
    "state", "shape",  "font",  "textSize", "channel", "depth",   "outline",  "anim",    "model"};

// The limit on each side of one frame. The whole strip is also capped at four times this width
// (16384).
const int kMaxSide = 4096;

// An absent key leaves "target" as it is, so the theme's own colour stays.
bool ColourField(const GenManifestEntry& e, const char* key, GenColour& target, std::string& error)
{
    if (!e.has(key))
        return true;
    if (!GenColour::parse(e.get(key), target)) {
        error = std::string(key) + " is not a #rrggbb colour";
        return false;
    }
    return true;
}

bool Captions(const GenManifestEntry& e, int frames, std::vector<std::string>& out, std::string& error)
{
    // Each bool counts as 0 or 1, so this is the number of these fields present.
    int given = e.has("caption") + e.has("captions") + e.has("letters");
    if (given > 1) {
        error = "give one of caption, captions and letters";
        return false;
    }
    if (e.has("captions")) {
        out = GenManifest::split(e.get("captions"), '|');
    } else if (e.has("letters")) {
        std::string range = e.get("letters");
        // "A-Z" gives 26 one-letter captions, so "frames" must then be 26.
        if (range.size() != 3 || range[1] != '-' || range[0] > range[2]) {
            error = "letters is a range such as A-Z";
            return false;
        }
        for (char c = range[0]; c <= range[2]; ++c)
            out.push_back(std::string(1, c));
    } else {
        // Without captions or letters, every frame gets the same caption.
        out.assign(static_cast<size_t>(frames), e.get("caption"));
    }
    if (static_cast<int>(out.size()) != frames) {
        error = "there are " + std::to_string(out.size()) + " captions for " + std::to_string(frames) + " frames";
        return false;
    }
    return true;
}

} // namespace

namespace GenArt
{

bool render(const GenManifestEntry& e, const std::filesystem::path& fontsDir, Output& out, std::string& error)
{
    std::string unknown;
    if (!e.onlyKeys(kKeys, unknown)) {
        error = "unknown field '" + unknown + "'";
        return false;
    }
    int w = 0, h = 0;
    if (!GenManifest::parseSize(e.get("size"), w, h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = "size must be WxH, each 1 to " + std::to_string(kMaxSide);
        return false;
    }
    int frames = 1;
    if (e.has("frames") && (!GenManifest::parseInt(e.get("frames"), frames) || frames < 1 || frames > 256)) {
        error = "frames must be 1 to 256";
        return false;
    }
    // The product is taken as long. With w = 64, 256 frames give 16384, which is allowed; w = 65
    // gives 16640, which is refused.
    if (static_cast<long>(w) * frames > kMaxSide * 4) {
        error = "the strip is too wide";
        return false;
    }
    int delay = 0;
    if (e.has("delay") && (!GenManifest::parseInt(e.get("delay"), delay) || delay < 0)) {
        error = "delay must be milliseconds, 0 or more";
        return false;
    }
    std::vector<int> delays(static_cast<size_t>(frames), delay);
    if (e.has("delays")) {
        std::vector<std::string> parts = GenManifest::split(e.get("delays"), ',');
        if (static_cast<int>(parts.size()) != frames) {
            error = "delays needs one value per frame";
            return false;
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!GenManifest::parseInt(parts[i], delays[i]) || delays[i] < 0) {
                error = "delays must be milliseconds, 0 or more";
                return false;
            }
        }
        // With only "delays" given, frame 0's delay becomes the default frameDelay, so later
        // frames equal to it need no line of their own.
        if (!e.has("delay"))
            delay = delays[0];
    }
    int anchorX = 0, anchorY = 0;
    if (e.has("anchor") && !GenManifest::parsePair(e.get("anchor"), anchorX, anchorY)) {
        error = "anchor must be x,y";
        return false;
    }
    int loop = 0;
    if (e.has("loop") && (!GenManifest::parseInt(e.get("loop"), loop) || loop < 0 || loop >= frames)) {
        error = "loop must be a frame number below frames";
        return false;
    }

    GenLookParams p;
    p.look = e.get("look");
    if (!GenLook::isKnown(p.look)) {
        error = "look must be one of the known looks, not '" + p.look + "'";
        return false;
    }
    std::string themeName = e.get("theme", "ui");
    p.themeName = themeName;
    // find fills p.theme, and the colour fields below then override single colours of it.
    if (!GenTheme::find(themeName, p.theme)) {
        error = "unknown theme '" + themeName + "'";
        return false;
    }
    if (!ColourField(e, "light", p.theme.light, error) || !ColourField(e, "base", p.theme.base, error) ||
        !ColourField(e, "dark", p.theme.dark, error) || !ColourField(e, "edge", p.theme.edge, error) ||
        !ColourField(e, "ink", p.theme.ink, error) || !ColourField(e, "paper", p.theme.paper, error) ||
        !ColourField(e, "accent", p.theme.accent, error))
        return false;
    if (e.has("outline")) {
        if (!GenColour::parse(e.get("outline"), p.outlineColour)) {
            error = "outline is not a #rrggbb colour";
            return false;
        }
        p.outline = true;
    }
    p.sub = e.get("sub");
    p.model = e.get("model");
    p.frameCount = frames;
    p.part = e.get("part");
    // Each of these keeps the default already in GenLookParams when the field is absent.
    p.state = e.get("state", p.state);
    p.shape = e.get("shape", p.shape);
    p.fontStyle = e.get("font", p.fontStyle);
    p.fontsDir = fontsDir;
    if (e.has("textSize") && (!GenManifest::parseInt(e.get("textSize"), p.textSize) || p.textSize < 4)) {
        error = "textSize must be 4 pixels or more";
        return false;
    }
    if (e.has("channel") && !GenManifest::parsePair(e.get("channel"), p.channelTop, p.channelHeight)) {
        error = "channel must be top,height";
        return false;
    }
    if (e.has("depth") && !GenManifest::parseInt(e.get("depth"), p.depth)) {
        error = "depth must be pixels";
        return false;
    }
    std::string anim = e.get("anim", "none");
    if (anim != "none" && anim != "pulse") {
        error = "anim is none or pulse";
        return false;
    }
    std::vector<std::string> captions;
    if (!Captions(e, frames, captions, error))
        return false;

    // Frame i goes at x = i*w, so the strip is w*frames pixels wide.
    GenImage strip(w * frames, h);
    for (int i = 0; i < frames; ++i) {
        GenImage frame(w, h);
        p.caption = captions[static_cast<size_t>(i)];
        p.variant = i;
        if (!GenLook::draw(frame, p, error))
            return false;
        if (anim == "pulse" && frames > 1)
            frame.tint(0.2f * std::sin(2.0f * std::numbers::pi_v<float> * i / frames));
        strip.copyFrom(frame, 0, 0, w, h, i * w, 0);
    }
    out.png = GenPng::encode(strip);
    if (out.png.empty()) {
        error = "the PNG could not be encoded";
        return false;
    }

    std::string& d = out.definition;
    d = "; Made by tools/makeart from tools/gamedata/art.manifest: change the manifest, not this file.\n";
    d += "fileType=png;\n";
    d += "frameCount=" + std::to_string(frames) + ";\n";
    d += "frameDelay=" + std::to_string(delay) + ";\n";
    // The engine reads frameDelay.N from 0 up to the first missing one.
    int lastOwn = -1;
    // lastOwn is the last frame whose delay differs from the default. Every frame up to it is
    // written so that no index is missing. For delays 100,50,100 with default 100, only
    // frameDelay.0=100 and frameDelay.1=50 are written.
    for (int i = 0; i < frames; ++i)
        if (delays[static_cast<size_t>(i)] != delay)
            lastOwn = i;
    for (int i = 0; i <= lastOwn; ++i)
        d += "frameDelay." + std::to_string(i) + "=" + std::to_string(delays[static_cast<size_t>(i)]) + ";\n";
    d += "anchorX=" + std::to_string(anchorX) + ";\n";
    d += "anchorY=" + std::to_string(anchorY) + ";\n";
    d += "loopBeginFrame=" + std::to_string(loop) + ";\n";
    return true;
}

bool build(const GenManifestEntry& entry, const std::filesystem::path& fontsDir, const std::filesystem::path& dataDir,
           std::vector<std::filesystem::path>& written, std::string& error)
{
    Output out;
    if (!render(entry, fontsDir, out, error))
        return false;
    // The extension is appended to the manifest path, so "path" carries no extension of its own.
    std::filesystem::path base = dataDir / entry.path;
    if (!GenFile::writeIfChanged(base.string() + ".png", out.png) ||
        !GenFile::writeIfChanged(base.string() + ".kad", out.definition)) {
        error = "cannot write " + base.string() + ".png or .kad";
        return false;
    }
    // Both paths are recorded whether or not writeIfChanged actually rewrote the file.
    written.push_back(base.string() + ".png");
    written.push_back(base.string() + ".kad");
    return true;
}

} // namespace GenArt
