/*
 * Handles paths and files given as UTF-8 strings, converting them through std::filesystem and
 * reporting failures as messages naming the path. Reading refuses folders, non-regular files and
 * anything over a size limit. A regular file is replaced by writing a temporary sibling that was
 * created exclusively under a random name, flushing it to disk and renaming it over the target, so
 * the target itself changes only at that rename. Links are followed first, so the file at the end
 * of the chain is replaced and the links remain; devices, pipes and terminals are written in
 * place. Folder creation gives new folders 0755 on POSIX.
 */
#include "base/files.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>
#include <vector>


#ifdef _WIN32
#include <windows.h>

#include "base/system_message.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string describe(const std::error_code& ec) { return ec.message(); }

std::string errnoText(int e) { return std::generic_category().message(e); }

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openFile(const fs::path& p, const char* mode) {
#ifdef _WIN32
  // The mode is plain ASCII, so widening it character by character is enough for _wfopen.
  std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
  return File(_wfopen(p.c_str(), wmode.c_str()));
#else
  return File(std::fopen(p.c_str(), mode));
#endif
}

std::string randomSuffix() {
  // Seeded once per process, and shared by the names of temporary files and temporary folders.
  static std::mt19937_64 rng{std::random_device{}()};
  // The remainder keeps at most 12 decimal digits, from 0 to 999999999999.
  return std::to_string(rng() % 1000000000000ULL);
}

// Creates the temporary file exclusively, so two writers never share one.
File createExclusive(const fs::path& p) {
#ifdef _WIN32
  // With "x", fopen fails when the name already exists.
  return openFile(p, "wbx");
#else
  // O_EXCL together with O_CREAT fails when the name exists; 0644 is still narrowed by the umask,
  // and O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  File f(::fdopen(fd, "wb"));
  // A failed fdopen leaves the descriptor unowned, so it is closed here and null is returned.
  if (!f) ::close(fd);
  return f;
#endif
}

bool flushToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return true;  // MOVEFILE_WRITE_THROUGH below waits for the data
#else
  // fflush only hands the data to the system; fsync waits until it reaches the device, before the
  // rename makes it the target.
  return ::fsync(::fileno(f)) == 0;
#endif
}

Status replaceFile(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  // Replaces an existing target in one call; write-through returns only once the move has reached
  // the disk.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    return fail(systemMessage(code), code);
  }
#else
  if (std::rename(from.c_str(), to.c_str()) != 0) return fail(errnoText(errno));
#endif
  return {};
}

}  // namespace

fs::path toPath(std::string_view utf8) {
  // The bytes are read as char8_t, so the path is built from UTF-8 whatever the narrow encoding of
  // the locale.
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string fromPath(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

std::string joinPath(std::string_view dir, std::string_view name) {
  const char sep = static_cast<char>(fs::path::preferred_separator);
  std::string out(dir);
  while (!out.empty() && (out.back() == '/' || out.back() == sep)) out.pop_back();
  // A dir of only separators, such as "/", would be emptied; keeping its first character gives
  // "/c" rather than "c".
  if (out.empty() && !dir.empty()) out = dir.substr(0, 1);  // the root itself
  // An empty dir gives the name alone.
  if (!out.empty() && out.back() != '/' && out.back() != sep) out += sep;
  out += name;
  return out;
}

std::string parentPath(std::string_view path) { return fromPath(toPath(path).parent_path()); }

Result<std::string> readFile(std::string_view path, size_t limit) {
  if (path.empty()) return fail("no file name");
  const fs::path p = toPath(path);
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (ec) return fail("could not read " + std::string(path) + ": " + describe(ec));
  if (fs::is_directory(st)) return fail("could not read " + std::string(path) + ": it is a folder");
  if (!fs::is_regular_file(st)) return fail("could not read " + std::string(path) + ": not a regular file");
  File f = openFile(p, "rb");
  if (!f) return fail("could not read " + std::string(path) + ": " + errnoText(errno));
  std::string data;
  char buf[1 << 16];
  size_t n;
  // Each 64 KiB chunk is checked before it is appended, so the data never grows past the limit:
  // with a limit of 100000, the second chunk would make 131072 and fails, while exactly the limit
  // passes.
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
    if (data.size() + n > limit) return fail("could not read " + std::string(path) + ": the file is too large");
    data.append(buf, n);
  }
  // fread returns 0 at end of file as well as on error, and ferror tells the two apart.
  if (std::ferror(f.get())) return fail("could not read " + std::string(path) + ": " + errnoText(errno));
  return data;
}

Status makeDirs(std::string_view path) {
  std::error_code ec;
  const fs::path p = toPath(path);
#ifndef _WIN32
  // The folders this call makes, innermost first: they get 0755 below, which
  // create_directories would narrow by the umask.
  std::vector<fs::path> made;
  // Collects missing ancestors upward and stops at the first that exists: for /h/u/a/b with /h/u
  // present, it collects /h/u/a/b, then /h/u/a.
  for (fs::path q = p; !q.empty() && !fs::exists(q, ec); q = q.parent_path()) {
    made.push_back(q);
    // The root is its own parent, and this break stops the walk there.
    if (q == q.parent_path()) break;
  }
#endif
  fs::create_directories(p, ec);
  if (ec) return fail("could not create folder " + std::string(path) + ": " + describe(ec));
  // Checks afterwards that p really is a folder, whatever create_directories reported.
  if (!fs::is_directory(p, ec)) return fail("could not create folder " + std::string(path) + ": a file is in the way");
#ifndef _WIN32
  // chmod is not narrowed by the umask, so each new folder ends as 0755.
  for (const fs::path& q : made)
    if (::chmod(q.c_str(), 0755) != 0) return fail("could not create folder " + std::string(path) + ": " + errnoText(errno));
#endif
  return {};
}

namespace {

// Writes straight into something that is not a regular file: a device (NUL, CON,
// /dev/null), a pipe or a terminal, which a rename would replace.
Status writeDirect(const fs::path& target, std::string_view bytes, const std::string& shown) {
  const auto failed = [&](const std::string& why) { return fail("could not write " + shown + ": " + why); };
  File f = openFile(target, "wb");
  if (!f) return failed(errnoText(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() && std::fflush(f.get()) == 0;
  // fclose may change errno, so the write's errno is saved first; the message uses it when the
  // write failed, and fclose's errno otherwise.
  const int writeErrno = errno;
  // release hands the stream to fclose, so the deleter does not close it a second time.
  const bool closed = std::fclose(f.release()) == 0;
  if (!written || !closed) return failed(errnoText(written ? errno : writeErrno));
  return {};
}

enum class Kind { Missing, Regular, Other };

// What the path names, following links, and for a regular file the path to
// replace: the file a chain of links ends at, so that the links stay links.
struct Target {
  Kind kind;
  fs::path path;
};

Result<Target> findTarget(const fs::path& given) {
#ifdef _WIN32
  // Opened without access rights, only to query it; FILE_FLAG_BACKUP_SEMANTICS also allows a
  // folder. Any failure to open counts as Missing.
  const HANDLE h = CreateFileW(given.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Target{Kind::Missing, given};
  Target t{Kind::Regular, given};
  // Anything other than a disk file, such as a console, NUL or a pipe, is written in place.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    t.kind = Kind::Other;
  } else {
    wchar_t buf[32768];
    const DWORD n = GetFinalPathNameByHandleW(h, buf, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // A result of 32768 or more means the buffer was too small, and the given path is kept.
    if (n > 0 && n < 32768) {
      std::wstring final(buf, n);
      // \\?\C:\x is C:\x, and \\?\UNC\server\share is \\server\share.
      if (final.starts_with(L"\\\\?\\UNC\\"))
        final = L"\\" + final.substr(7);
      else if (final.starts_with(L"\\\\?\\"))
        final = final.substr(4);
      t.path = fs::path(final);
    }
  }
  CloseHandle(h);
  return t;
#else
  std::error_code ec;
  const fs::file_status st = fs::status(given, ec);  // through every link, /proc's too
  // Devices, FIFOs and sockets are Other; a folder falls through.
  if (fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st)) return Target{Kind::Other, given};
  fs::path p = given;
  // Follows one link per step, and a relative target is taken from the link's folder: /a/l -> x
  // gives /a/x. The limit is 40 hops.
  for (int hops = 0; fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    if (hops == 40) return fail("too many levels of symbolic links");
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return fail(describe(ec));
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  // For a dangling chain, p is the last name in the chain and the kind is Missing, so the write
  // creates the file that the link points to.
  return Target{fs::exists(st) ? Kind::Regular : Kind::Missing, p};
#endif
}

}  // namespace

Status writeFileReplacing(std::string_view path, std::string_view bytes) {
  const auto failed = [&](const std::string& why) { return fail("could not write " + std::string(path) + ": " + why); };
  std::error_code ec;
  // Folders are refused first, since findTarget would otherwise report them as ordinary targets.
  if (fs::is_directory(toPath(path), ec)) return failed("it is a folder");
  auto found = findTarget(toPath(path));
  if (!found) return failed(found.error().message);
  if (found->kind == Kind::Other) return writeDirect(found->path, bytes, std::string(path));
  const fs::path& target = found->path;
  fs::path temp;
  File f;
  // Up to 8 random names are tried; after 8 failures, the errno of the last attempt is reported.
  for (int attempt = 0; attempt < 8 && !f; ++attempt) {
    temp = target;
    // The temporary file sits beside the target, named the target plus ".<digits>.tmp", so the
    // rename stays within one folder.
    temp += toPath("." + randomSuffix() + ".tmp");
    f = createExclusive(temp);
  }
  if (!f) return failed(errnoText(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() && flushToDisk(f.get());
  const int writeErrno = errno;
  const bool closed = std::fclose(f.release()) == 0;
  if (!written || !closed) {
    // The temporary file is removed on any failure, and an error from removing it is ignored.
    fs::remove(temp, ec);
    return failed(errnoText(written ? errno : writeErrno));
  }
  if (auto r = replaceFile(temp, target); !r) {
    fs::remove(temp, ec);
    // The system code from replaceFile is passed on with the message.
    return fail("could not write " + std::string(path) + ": " + r.error().message, r.error().code);
  }
  return {};
}

Status removeFile(std::string_view path) {
  std::error_code ec;
  // fs::remove reports no error for a name that does not exist, so deleting a missing file
  // succeeds.
  fs::remove(toPath(path), ec);
  if (ec) return fail("could not delete " + std::string(path) + ": " + describe(ec));
  return {};
}

Result<std::string> makeTempDir(std::string_view prefix) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return fail("no temporary folder: " + describe(ec));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path p = base / toPath(std::string(prefix) + randomSuffix());
    // create_directory returns false without an error when the name exists, and the next attempt
    // draws a new suffix; any other error ends the search.
    if (fs::create_directory(p, ec)) return fromPath(p);
    if (ec) return fail("could not create a temporary folder: " + describe(ec));
  }
  return fail("could not create a temporary folder: every name tried exists");
}

void removeAll(std::string_view path) {
  std::error_code ec;
  // Errors are ignored; whatever could not be removed stays.
  fs::remove_all(toPath(path), ec);
}
