#include "cli/stdio_console.h"

#include <cerrno>
#include <system_error>

void StdioConsole::out(std::string_view text) { std::fwrite(text.data(), 1, text.size(), out_); }

void StdioConsole::err(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), err_);
  std::fflush(err_);
}

Status StdioConsole::finishOut() {
  errno = 0;
  // A buffered stream keeps its error: an early failed write shows here too.
  if (std::fflush(out_) == 0 && !std::ferror(out_)) return {};
  const int e = errno;
  return fail(e ? std::generic_category().message(e) : "write error");
}
