/*
 * Converts UTF-8 to NUL-terminated UTF-16 for Windows calls, and wraps class registration, window
 * creation, window text and the error box around that conversion. Each WideText lives only as long
 * as the call that reads its pointer.
 */
#include "desktop/helpers.h"

#include <algorithm>

#include "base/utf8.h"
#include "desktop/app_state.h"

WideText::WideText(std::string_view utf8) {
  // A NUL inside the text would cut it short once it is passed as a C string, so such text yields
  // a null pointer instead.
  if (utf8.find('\0') != std::string_view::npos) {
    valid_ = false;
    return;
  }
  const std::u16string units = utf8::toUtf16(utf8);
  text_.assign(units.begin(), units.end());
}

void setW(wchar_t* dest, size_t n, std::string_view utf8) {
  const WideText w(utf8);
  if (!w.ptr() || n == 0) return;
  const size_t u = w.units() + 1;  // with the terminator
  const size_t count = std::min(u, n);
  std::copy_n(w.ptr(), count, dest);
  // Example: "abc" into n = 3 gives u = 4, copies a, b and c, then overwrites the c with a NUL,
  // leaving "ab".
  if (u > n) dest[n - 1] = L'\0';  // cut by units: may split a surrogate pair
}

void registerClass(std::string_view className, WNDPROC proc, HBRUSH background, HICON icon) {
  const WideText name(className);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = app::hInstance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = background;
  // Points into name, which stays alive until RegisterClassExW has returned.
  wc.lpszClassName = name;
  wc.hIconSm = icon;
  RegisterClassExW(&wc);
}

HWND createWindow(DWORD exStyle, std::string_view className, std::string_view title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu) {
  const WideText cls(className), text(title);
  return CreateWindowExW(exStyle, cls, text, style, x, y, width, height, parent, menu, app::hInstance, nullptr);
}

std::string windowText(HWND window) {
  const int n = GetWindowTextLengthW(window);
  if (n <= 0) return {};
  std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(window, buffer.data(), n + 1);
  // Trims at the first NUL in case fewer units were written than the length promised.
  buffer.resize(buffer.find(L'\0'));
  return utf8::fromWide(buffer);
}

// In front of everything: at logon the box could otherwise hide behind other
// windows while its process holds the single-instance mutex.
void messageBox(std::string_view text) {
  MessageBoxW(nullptr, WideText(text), L"Tindrel", MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}
