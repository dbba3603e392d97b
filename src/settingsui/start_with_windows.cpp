// The per-user Run value that makes Windows start the program at log-on.
#include "settingsui/start_with_windows.h"

#include <cwchar>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"

namespace {

// Both functions open this key under HKEY_CURRENT_USER, with KEY_QUERY_VALUE to read and
// KEY_SET_VALUE to write, so only the current user's start-up is touched.
constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Tindrel";

// An Error that carries the system's message for a Win32 or registry code together with the code
// itself.
Error systemError(uint32_t code) { return Error{systemMessage(code), code}; }

// GetModuleFileNameW cuts long paths silently, so grow until it fits.
Result<std::string> executablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::unexpected(systemError(GetLastError()));
    // A count below the buffer size means the whole path fit; a count equal to it means the path
    // was cut.
    if (n < buffer.size()) return utf8::fromWide(std::wstring_view(buffer.data(), n));
    // Sizes run 260, 520, and so on up to 33280; once the buffer reaches 32768 units, a path that
    // still fills it gives ERROR_INSUFFICIENT_BUFFER.
    if (buffer.size() >= 32768) return std::unexpected(systemError(ERROR_INSUFFICIENT_BUFFER));
    buffer.resize(buffer.size() * 2);
  }
}

Status writeValue(HKEY key) {
  const Result<std::string> path = executablePath();
  if (!path) return std::unexpected(path.error());
  // Quoted, so that a path with spaces starts the program and not a prefix of it.
  const WideText data = wstr("\"" + *path + "\"");
  if (!data.ptr()) return fail("the program's path cannot be stored: it contains a NUL character");
  // REG_SZ data is counted in bytes, terminating NUL included: a quoted path of 14 units takes (14
  // + 1) * 2 = 30 bytes.
  const DWORD bytes = static_cast<DWORD>((data.units() + 1) * sizeof(wchar_t));
  const LONG rc = RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.ptr()), bytes);
  if (rc != ERROR_SUCCESS) return std::unexpected(systemError(static_cast<uint32_t>(rc)));
  return {};
}

Status removeValue(HKEY key) {
  const LONG rc = RegDeleteValueW(key, kValueName);
  // A value that is already absent counts as removed, so turning the switch off twice succeeds.
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return std::unexpected(systemError(static_cast<uint32_t>(rc)));
  return {};
}

}  // namespace

bool startsWithWindows() {
  HKEY opened = nullptr;
  // Any failure to open, read or compare gives false, so the switch shows off rather than an
  // error.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return false;
  const RegKey key(opened);
  wchar_t data[32768 + 3];
  // One wchar_t is held back so a terminator always fits after the returned bytes, even when the
  // stored string has none; a longer value fails the query and reads as off.
  DWORD type = 0, bytes = sizeof data - sizeof(wchar_t);
  if (RegQueryValueExW(key.get(), kValueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  size_t units = bytes / sizeof(wchar_t);
  data[units] = 0;
  // wcslen stops at the first NUL, so a terminator the data already carries is not counted.
  units = wcslen(data);
  std::wstring value(data, units);
  // One pair of surrounding quotes is stripped, so both the quoted form writeValue stores and a
  // bare path can match.
  if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') value = value.substr(1, value.size() - 2);
  const Result<std::string> path = executablePath();
  if (!path) return false;
  const WideText own = wstr(*path);
  // Windows paths compare without regard to case.
  return own.ptr() && CompareStringOrdinal(value.c_str(), -1, own.ptr(), -1, TRUE) == CSTR_EQUAL;
}

Status setStartWithWindows(bool on) {
  HKEY opened = nullptr;
  // Opened, never created: the key belongs to Windows.
  const LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &opened);
  if (rc != ERROR_SUCCESS) return std::unexpected(systemError(static_cast<uint32_t>(rc)));
  const RegKey key(opened);
  return on ? writeValue(key.get()) : removeValue(key.get());
}
