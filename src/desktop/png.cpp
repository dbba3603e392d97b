/*
 * Decodes PNG bytes to 8-bit RGBA through stb_image, copying the decoder's buffer into an owned
 * vector before the buffer is freed.
 */
#include "desktop/png.h"

#include <climits>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

Result<RgbaImage> decodePng(std::string_view bytes) {
  // The decoder takes the length as an int.
  if (bytes.size() > INT_MAX) return fail("PNG too large");
  int w = 0, h = 0, channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                            &channels, 4),
      &stbi_image_free);
  if (!data) return fail(std::string("PNG decoding failed: ") + stbi_failure_reason());
  RgbaImage image{w, h, {}};
  // Four channels were requested, so the buffer holds w × h × 4 bytes, whatever the file's own
  // channel count.
  image.pixels.assign(data.get(), data.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  return image;
}
