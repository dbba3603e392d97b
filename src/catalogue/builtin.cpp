#include "catalogue/builtin.h"

// The build compacts assets/kaomoji.json and names the result in TINDREL_CATALOGUE.
#ifdef _WIN32
#define TINDREL_RODATA ".section .rdata,\"dr\"\n"
#else
#define TINDREL_RODATA ".section .rodata\n"
#endif

asm(TINDREL_RODATA
    ".balign 16\n"
    "tindrelCatalogueBegin:\n"
    ".incbin \"" TINDREL_CATALOGUE "\"\n"
    "tindrelCatalogueEnd:\n"
    ".byte 0\n"
    ".text\n");

extern "C" const char tindrelCatalogueBegin[];
extern "C" const char tindrelCatalogueEnd[];

std::string_view builtinCatalogue() {
  return std::string_view(tindrelCatalogueBegin, static_cast<size_t>(tindrelCatalogueEnd - tindrelCatalogueBegin));
}
