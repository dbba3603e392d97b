// Any bytes as a user's kaomoji.json: an index or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto index = loadIndex(std::string_view(reinterpret_cast<const char*>(data), size));
  if (index) {
    const Index& ix = **index;
    (void)ix.FilterFav(ix.Entries[0].T, ix.Entries[0].C, {std::string(ix.Entries[0].T)}, false);
  }
  return 0;
}
