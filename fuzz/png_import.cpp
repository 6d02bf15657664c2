// Picture import: arbitrary bytes offered to the image importers, and what
// they accept drawn into a port of the picture's size.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/backend/ImageImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<ImageImporter> importer = ImageImporter::find(data, size);
    if (!importer)
        return 0;
    const int32_t w = importer->width();
    const int32_t h = importer->height();
    if (w <= 0 || h <= 0)
        std::abort();
    // Headers may promise large pictures; draw only what fits a fuzzing budget.
    if (static_cast<int64_t>(w) * h > 4 * 1024 * 1024)
        return 0;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    importer->draw(DrawingPort{pixels.data(), w, h, w * 4});
    return 0;
}
