/*
 * Turns a Windows error code into the system's message as UTF-8, with its trailing line breaks
 * removed.
 */
#include "base/system_message.h"

#include <windows.h>

#include <iterator>
#include <string_view>

#include "base/utf8.h"

std::string systemMessage(uint32_t code) {
  constexpr DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  wchar_t buffer[1024];
  DWORD n = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), buffer,
                           static_cast<DWORD>(std::size(buffer)), nullptr);
  // Language 0 lets the system choose its own order of languages, for codes that have no US
  // English text.
  if (n == 0) n = FormatMessageW(flags, nullptr, code, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  while (n > 0 && (buffer[n - 1] == L'\r' || buffer[n - 1] == L'\n')) --n;
  if (n == 0) return "winapi error #" + std::to_string(code);
  return utf8::fromWide(std::wstring_view(buffer, n));
}
