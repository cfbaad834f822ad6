#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Colour.h"

namespace lapinor::testing {

// Writes a baseline JPEG whose pixel (x, y) has the colour `paint` gives; for level pictures.
void WriteJpeg(const std::string& path, std::int32_t width, std::int32_t height,
               const std::function<Colour(std::int32_t, std::int32_t)>& paint);

// Writes an uncompressed 24-bit BMP, as skin tiles are.
void WriteBmp(const std::string& path, std::int32_t width, std::int32_t height,
              const std::function<Colour(std::int32_t, std::int32_t)>& paint);

// Colours survive JPEG only roughly; this says whether two are within `tolerance` per component.
bool Near(Colour a, Colour b, std::int32_t tolerance = 24);

}  // namespace lapinor::testing
