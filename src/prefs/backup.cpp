/*
 * A missing, empty or decoding file passes at once; otherwise its bytes go to the path plus
 * ".bak", and only that write can fail.
 */
#include "prefs/backup.h"

#include "base/files.h"

Status keepUndecodable(std::string_view path, bool (*decodes)(std::string_view bytes)) {
  auto bytes = readFile(path);
  if (!bytes || bytes->empty() || decodes(*bytes)) return {};
  const std::string backup = std::string(path) + ".bak";
  if (auto r = writeFileReplacing(backup, *bytes); !r)
    return fail("could not keep a copy of the unreadable file: " + r.error().message);
  return {};
}
