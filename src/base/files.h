#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.h"

// Paths are UTF-8 texts in the program's logic; these convert at the edge.
std::filesystem::path toPath(std::string_view utf8);
std::string fromPath(const std::filesystem::path& p);
// Joins with exactly one separator between the parts.
std::string joinPath(std::string_view dir, std::string_view name);
std::string parentPath(std::string_view path);

// The whole content of a regular file; larger files than the limit are refused.
Result<std::string> readFile(std::string_view path, size_t limit = size_t{256} << 20);
// Creates the folder and every missing parent (mode 0755).
Status makeDirs(std::string_view path);
// Writes the bytes to a temporary file beside the target and replaces the target
// in one step (mode 0644), so a crash or a full disk never leaves it half-written.
// A symbolic link is followed to the file it names, which is replaced instead
// (the link stays); a device, pipe or terminal is written directly.
Status writeFileReplacing(std::string_view path, std::string_view bytes);
// Deletes a file; one that is not there is fine.
Status removeFile(std::string_view path);

// A new, uniquely named folder inside the system's temporary folder.
Result<std::string> makeTempDir(std::string_view prefix);
void removeAll(std::string_view path);
