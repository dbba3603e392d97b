#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/system_message.h"  // systemMessage, the text of a system error code
#include "desktop/win32.h"
#include "theme/palette.h"

// A NUL-terminated UTF-16 copy of the text, for one Windows call. empty() is
// false for "" (a lone NUL); a text holding a NUL gives a null ptr().
class WideText {
 public:
  explicit WideText(std::string_view utf8);
  const wchar_t* ptr() const { return valid_ ? text_.c_str() : nullptr; }
  operator const wchar_t*() const { return ptr(); }
  size_t units() const { return text_.size(); }  // without the terminator

 private:
  std::wstring text_;
  bool valid_ = true;
};

inline WideText wstr(std::string_view utf8) { return WideText(utf8); }

// Fills a fixed array of UTF-16 units inside a record, cutting to n - 1 units and
// a NUL. A text holding a NUL copies nothing.
void setW(wchar_t* dest, size_t n, std::string_view utf8);
template <size_t N>
void setW(wchar_t (&dest)[N], std::string_view utf8) {
  setW(dest, N, utf8);
}

inline COLORREF colorRef(Colour c) { return RGB(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF); }

void registerClass(std::string_view className, WNDPROC proc, HBRUSH background, HICON icon);
HWND createWindow(DWORD exStyle, std::string_view className, std::string_view title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu);
std::string windowText(HWND window);
// A modal error message captioned "Tindrel", without an owner.
void messageBox(std::string_view text);
