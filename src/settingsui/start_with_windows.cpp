// The per-user Run value that makes Windows start the program at log-on.
#include "settingsui/start_with_windows.h"

#include <cwchar>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"

namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Tindrel";

std::string narrow(const wchar_t* text, size_t units) {
  return utf8::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text), units));
}

Error systemError(uint32_t code) { return Error{systemMessage(code), code}; }

// GetModuleFileNameW cuts long paths silently, so grow until it fits.
Result<std::string> executablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::unexpected(systemError(GetLastError()));
    if (n < buffer.size()) return narrow(buffer.data(), n);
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
  const DWORD bytes = static_cast<DWORD>((data.units() + 1) * sizeof(wchar_t));
  const LONG rc = RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.ptr()), bytes);
  if (rc != ERROR_SUCCESS) return std::unexpected(systemError(static_cast<uint32_t>(rc)));
  return {};
}

Status removeValue(HKEY key) {
  const LONG rc = RegDeleteValueW(key, kValueName);
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return std::unexpected(systemError(static_cast<uint32_t>(rc)));
  return {};
}

}  // namespace

std::string systemMessage(uint32_t code) {
  constexpr DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  wchar_t buffer[1024];
  DWORD n = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), buffer,
                           static_cast<DWORD>(std::size(buffer)), nullptr);
  if (n == 0) n = FormatMessageW(flags, nullptr, code, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  while (n > 0 && (buffer[n - 1] == L'\r' || buffer[n - 1] == L'\n')) --n;
  if (n == 0) return "winapi error #" + std::to_string(code);
  return narrow(buffer, n);
}

bool startsWithWindows() {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return false;
  const RegKey key(opened);
  wchar_t data[32768 + 3];
  DWORD type = 0, bytes = sizeof data - sizeof(wchar_t);
  if (RegQueryValueExW(key.get(), kValueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  size_t units = bytes / sizeof(wchar_t);
  data[units] = 0;
  units = wcslen(data);
  std::wstring value(data, units);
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
