#pragma once
// Set-up shared by the fuzz targets whose reader needs a resource folder:
// a fresh temporary folder mounted at "/", files written into it, small
// pictures, a screen in memory and the resource managers made afresh.
// Header only: fuzz/CMakeLists.txt makes a target of every .cpp here.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "platform/ResourceFolder.h"
#include "platform/backend/NullGLWindow.h"
#include "platform/backend/PngEncode.h"

namespace fuzzsupport
{

inline std::string& FolderPath()
{
    static std::string folder;
    return folder;
}

// A fresh resource folder, removed when the fuzzer ends.
inline void MakeFolder(const char* tag)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("kzfuzz-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    FolderPath() = pattern + "/";
    ResourceFolder::set(FolderPath());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(FolderPath(), ignored);
    });
}

inline void Write(const std::string& relative, const std::string& bytes)
{
    const std::filesystem::path path = FolderPath() + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void Remove(const std::string& relative)
{
    std::error_code ignored;
    std::filesystem::remove(FolderPath() + relative, ignored);
}

// The log would grow with every run and slow the fuzzer down.
inline void ForgetLog()
{
    Remove("error.log");
    KZLog::reset();
}

// "<base>.kad" (fileType png and the lines given) and "<base>.png": frames
// side by side, each w x h, opaque with a transparent top-left pixel.
inline void WriteAnim(const std::string& base, int32_t w, int32_t h, int32_t frames, const std::string& kadLines = "")
{
    const int32_t width = w * frames;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t alpha = (x % w == 0 && y == 0) ? 0 : 0xFF;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                (static_cast<uint32_t>(x * 7) << 24) | (static_cast<uint32_t>(y * 5) << 16) | alpha;
        }
    }
    std::vector<uint8_t> png;
    if (!EncodePng(pixels.data(), width, h, png))
        std::abort();
    Write(base + ".png", std::string(png.begin(), png.end()));
    Write(base + ".kad", "fileType=png;\nframeCount=" + std::to_string(frames) + ";\n" + kadLines);
}

// A monospaced font "<name>" over the animation "<name>img": every
// printable ASCII character a glyph of w x h (all cut from the one picture),
// with A, B, C widths 0, w, 0.
inline void WriteFont(const std::string& folder, const std::string& name, int32_t w, int32_t h)
{
    const int32_t first = 32;
    const int32_t count = 95;
    WriteAnim(folder + name + "img", w, h, 1);
    std::string kfn = "idCount=" + std::to_string(count) + ";\nimageResource=" + name + "img;\n";
    for (int32_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i) + ".";
        kfn += n + "char=" + std::to_string(first + i) + ";\n" + n + "posX=0;\n" + n + "posY=0;\n" + n +
               "sizeX=" + std::to_string(w) + ";\n" + n + "sizeY=" + std::to_string(h) + ";\n" + n + "abcA=0;\n" + n +
               "abcB=" + std::to_string(w) + ";\n" + n + "abcC=0;\n";
    }
    Write(folder + name + ".kfn", kfn);
}

// A 640 x 480 screen kept in memory, with the dirty-tile grid, for the
// whole run.
inline void OpenScreen()
{
    static NullGLWindow window;
    if (!KZScreen::init(0, 0) || !KZScreen::enterWindowed(&window, 640, 480, 16) || !KZDirtyTiles::create(20, 15))
        std::abort();
}

// The engine's resource managers index the folder when they are made: made
// afresh, they see the files of this run.
inline void ResetManagers()
{
    KZSoundMgr::destroyInstance();
    KZFontMgr::destroyInstance();
    KZAnimDataMgr::destroyInstance();
}

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace fuzzsupport
