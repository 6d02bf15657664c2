#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/backend/DirectDrawTypes.h"

// Reads a picture file held in memory and draws it into a surface's drawing
// port at its natural size.
class ImageImporter
{
  public:
    virtual ~ImageImporter() = default;

    // Reads the header; false when the bytes are not a picture of this kind
    // or its size is out of range. The bytes must outlive the importer.
    virtual bool open(const uint8_t* data, size_t size) = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // Draws the whole picture with its alpha; false for a damaged file.
    virtual bool draw(const DrawingPort& port) = 0;

    // An opened importer for the bytes, or null when none reads them.
    static std::unique_ptr<ImageImporter> find(const uint8_t* data, size_t size);
};
