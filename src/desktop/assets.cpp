/*
 * Embeds two build-named files in the read-only data section with the assembler's .incbin, and
 * returns each as a string_view from its begin label to its end label.
 */
#include "desktop/assets.h"

// The build names the two files in TINDREL_TINT_MASK and TINDREL_ICON.
asm(".section .rdata,\"dr\"\n"
    ".balign 16\n"
    "tindrelTintMaskBegin:\n"
    ".incbin \"" TINDREL_TINT_MASK "\"\n"
    "tindrelTintMaskEnd:\n"
    ".balign 16\n"
    "tindrelIconBegin:\n"
    ".incbin \"" TINDREL_ICON "\"\n"
    "tindrelIconEnd:\n"
    ".text\n");

// Declared extern "C" so these names match the assembler labels without C++ mangling; each size is
// the end label minus the begin label.
extern "C" const char tindrelTintMaskBegin[], tindrelTintMaskEnd[];
extern "C" const char tindrelIconBegin[], tindrelIconEnd[];

std::string_view tintMaskPng() {
  return std::string_view(tindrelTintMaskBegin, static_cast<size_t>(tindrelTintMaskEnd - tindrelTintMaskBegin));
}

std::string_view fallbackIconFile() {
  return std::string_view(tindrelIconBegin, static_cast<size_t>(tindrelIconEnd - tindrelIconBegin));
}
