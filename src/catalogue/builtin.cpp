#include "catalogue/builtin.h"

#include "base/files.h"
#include "catalogue/config_dir.h"
#include "catalogue/embed.h"
#include "catalogue/index_image.h"

// The build names the prepared index in TINDREL_INDEX_IMAGE.
TINDREL_EMBED(tindrelIndexImage, TINDREL_INDEX_IMAGE);

Result<std::unique_ptr<const Index>> builtinIndex() {
  auto layout = openIndexImage(tindrelIndexImage());
  if (!layout) return std::unexpected(layout.error());
  return std::make_unique<const Index>(*layout, nullptr);
}

Result<std::unique_ptr<const Index>> readData() {
  if (auto dir = configDir()) {
    if (auto bytes = readFile(joinPath(*dir, "kaomoji.json"))) return loadIndex(*bytes);
  }
  return builtinIndex();
}
