// Prepares the built-in catalogue's index at build time:
//   make_index CATALOGUE.json INDEX
// The index is built by the program's own loader, so it is the one a run-time
// load of the same file gives, and written as the image the program reads in place.
#include <cstdio>

#include "base/files.h"
#include "catalogue/index.h"
#include "catalogue/index_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_index CATALOGUE.json INDEX\n");
    return 2;
  }
  auto bytes = readFile(argv[1]);
  if (!bytes) {
    std::fprintf(stderr, "make_index: %s\n", bytes.error().message.c_str());
    return 1;
  }
  auto index = loadIndex(*bytes);
  if (!index) {
    std::fprintf(stderr, "make_index: %s: %s\n", argv[1], index.error().message.c_str());
    return 1;
  }
  if (auto written = writeFileReplacing(argv[2], indexImage((*index)->layout())); !written) {
    std::fprintf(stderr, "make_index: %s\n", written.error().message.c_str());
    return 1;
  }
  return 0;
}
