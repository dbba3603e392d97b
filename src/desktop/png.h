#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/error.h"

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows top-down, 4 bytes per pixel: red, green, blue, alpha
};

// An 8-bit RGBA image from PNG bytes.
Result<RgbaImage> decodePng(std::string_view bytes);
