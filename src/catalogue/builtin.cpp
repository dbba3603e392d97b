/*
 * Supplies the kaomoji index: the user's kaomoji.json from the configuration folder when it can be
 * read, otherwise the index embedded by the build, opened in place.
 */
#include "catalogue/builtin.h"

#include <filesystem>
#include <new>

#include "base/files.h"
#include "catalogue/config_dir.h"
#include "catalogue/embed.h"
#include "catalogue/index_image.h"

// The build names the prepared index in TINDREL_INDEX_IMAGE.
TINDREL_EMBED(tindrelIndexImage, TINDREL_INDEX_IMAGE);

Result<std::unique_ptr<const Index>> builtinIndex() {
  auto layout = openIndexImage(tindrelIndexImage());
  if (!layout) return std::unexpected(layout.error());
  // No owner is needed, since the embedded bytes live as long as the program.
  return std::make_unique<const Index>(*layout, nullptr);
}

Result<std::unique_ptr<const Index>> readData() try {
  if (auto dir = configDir()) {
    const std::string path = joinPath(*dir, "kaomoji.json");
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(toPath(path), ec); !ec && size > kMaxUserCatalogueBytes)
      return fail("kaomoji.json is larger than 64 MB");
    // A missing or unreadable file falls back to the built-in index, but a file that reads and
    // then fails to load returns its error.
    if (auto bytes = readFile(path, kMaxUserCatalogueBytes)) return loadIndex(*bytes);
  }
  return builtinIndex();
} catch (const std::bad_alloc&) {
  return fail("not enough memory for the kaomoji data");
}
