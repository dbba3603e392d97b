#pragma once

// Move-only owners of the system handles the program obtains, one type per kind,
// so that every handle is released on every path by construction.

#include <utility>

#include "desktop/win32.h"

// A handle with one release function; null means "owns nothing".
template <class H, class Close>
class Owned {
 public:
  Owned() = default;
  explicit Owned(H h) : h_(h) {}
  Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, nullptr));
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { reset(); }

  H get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  // Gives the handle away; the caller (or the system) now releases it.
  H release() { return std::exchange(h_, nullptr); }
  void reset(H h = nullptr) {
    if (h_) Close{}(h_);
    h_ = h;
  }

 private:
  H h_ = nullptr;
};

struct CloseGdiObject {
  void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct CloseMemoryDC {
  void operator()(HDC h) const { DeleteDC(h); }
};
struct CloseIcon {
  void operator()(HICON h) const { DestroyIcon(h); }
};
struct CloseMenu {
  void operator()(HMENU h) const { DestroyMenu(h); }
};
struct CloseRegKey {
  void operator()(HKEY h) const { RegCloseKey(h); }
};
struct CloseGlobal {
  void operator()(HGLOBAL h) const { GlobalFree(h); }
};

struct CloseKernelHandle {
  void operator()(HANDLE h) const { CloseHandle(h); }
};

using GdiBitmap = Owned<HBITMAP, CloseGdiObject>;
using GdiBrush = Owned<HBRUSH, CloseGdiObject>;
using GdiFont = Owned<HFONT, CloseGdiObject>;
using MemoryDC = Owned<HDC, CloseMemoryDC>;  // from CreateCompatibleDC
using IconHandle = Owned<HICON, CloseIcon>;
using MenuHandle = Owned<HMENU, CloseMenu>;
using RegKey = Owned<HKEY, CloseRegKey>;
using GlobalMemory = Owned<HGLOBAL, CloseGlobal>;  // release() once SetClipboardData took it
using KernelHandle = Owned<HANDLE, CloseKernelHandle>;  // processes and tokens (null on failure)

// A device context from GetDC, given back with ReleaseDC. A null window means
// the whole screen.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDC(WindowDC&& o) noexcept : window_(o.window_), dc_(std::exchange(o.dc_, nullptr)) {}
  WindowDC& operator=(WindowDC&&) = delete;
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint .. EndPaint of one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { EndPaint(window_, &ps_); }

  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_ = nullptr;
};

// Selects an object into a device context and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  SelectedObject(SelectedObject&& o) noexcept : dc_(o.dc_), old_(std::exchange(o.old_, nullptr)) {}
  SelectedObject& operator=(SelectedObject&&) = delete;
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// SaveDC .. RestoreDC(dc, -1), for example around a clip region.
class SavedDC {
 public:
  explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc) != 0) {}
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;
  ~SavedDC() {
    if (saved_) RestoreDC(dc_, -1);
  }

 private:
  HDC dc_;
  bool saved_;
};

// The clipboard while it is open: CloseClipboard exactly once.
class OpenClipboardScope {
 public:
  OpenClipboardScope() = default;
  // One attempt; test with is_open().
  explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != 0) {}
  OpenClipboardScope(OpenClipboardScope&& o) noexcept : open_(std::exchange(o.open_, false)) {}
  OpenClipboardScope& operator=(OpenClipboardScope&& o) noexcept {
    if (this != &o) {
      close();
      open_ = std::exchange(o.open_, false);
    }
    return *this;
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  ~OpenClipboardScope() { close(); }

  bool is_open() const { return open_; }

 private:
  void close() {
    if (open_) CloseClipboard();
    open_ = false;
  }
  bool open_ = false;
};

// GlobalLock .. GlobalUnlock of a memory block.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(block_);
  }

  void* data() const { return data_; }

 private:
  HGLOBAL block_;
  void* data_;
};
