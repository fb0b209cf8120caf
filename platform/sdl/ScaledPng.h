#pragma once
// ScaledPng: a PNG decoded straight into pixels of the size it is drawn at, one row of the file
// at a time, so a large picture (a full-screen background) never sits in memory at its own size.
// The scaling is SDL's smooth (linear) stretch, pixel for pixel, so a picture scaled here draws
// exactly as SDL's renderer would draw it stretched.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace rollmaze {

// Decodes `file` scaled to `width` x `height` into `pixels` (ABGR8888, `pitch` bytes a row).
// False when the file is no plain readable PNG (interlaced, damaged, smaller than 2 x 2 pixels or
// with a side over 65535); the pixels are then undefined.
bool DecodePngScaled(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch);

// The same, handing the first `rows` rows to `row` one at a time (`width` ABGR8888 pixels each);
// false as soon as `row` returns false, or as DecodePngScaled.
bool DecodePngRows(const std::filesystem::path& file, int width, int height, int rows,
                   const std::function<bool(int, const uint32_t*)>& row);

}  // namespace rollmaze
