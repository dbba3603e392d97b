#pragma once

#include <cstddef>
#include <string_view>

// Embeds a file of the build as read-only bytes, 16-byte aligned, and defines
// std::string_view NAME() returning them. PATH is a string literal.
#ifdef _WIN32
#define TINDREL_RODATA ".section .rdata,\"dr\"\n"
#else
#define TINDREL_RODATA ".section .rodata\n"
#endif
#define TINDREL_EMBED(NAME, PATH)                                                                        \
  asm(TINDREL_RODATA ".balign 16\n" #NAME "Begin:\n.incbin \"" PATH "\"\n" #NAME "End:\n.byte 0\n.text\n"); \
  extern "C" const char NAME##Begin[];                                                                   \
  extern "C" const char NAME##End[];                                                                     \
  static std::string_view NAME() { return {NAME##Begin, static_cast<size_t>(NAME##End - NAME##Begin)}; }
