#pragma once
#include "platform/backend/ImageImporter.h"

// PNG pictures of any colour type and depth through libpng, with gamma and
// transparency applied, delivered as 8-bit colour and alpha.
class PngImageImporter : public ImageImporter
{
  public:
    // Larger pictures are refused before anything is decoded.
    static constexpr int32_t MAX_SIDE = 16384;
    static constexpr int64_t MAX_PIXELS = 16 * 1024 * 1024;

    static bool recognises(const uint8_t* data, size_t size);

    bool open(const uint8_t* data, size_t size) override;
    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    bool draw(const DrawingPort& port) override;

  private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
