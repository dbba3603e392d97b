#include "desktop/clipboard.h"

#include <cstring>
#include <span>
#include <utility>

#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kRetryPauseMs = 20;

// The content a pick replaced, waiting to be put back after the paste; GUI thread only.
struct KeptContent {
  std::vector<ClipboardFormat> formats;
  DWORD ourSequence = 0;  // the clipboard's sequence number right after our write
  bool held = false;
};
KeptContent kept;

// Another program may hold the clipboard for a moment; it is given about 200 ms.
OpenClipboardScope openWithRetries() {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    OpenClipboardScope clipboard(app::msgHwnd);
    if (clipboard.is_open()) return clipboard;
    Sleep(kRetryPauseMs);
  }
  return {};
}

GlobalMemory blockOf(std::span<const std::byte> bytes) {
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size()));
  if (!block) return {};
  const GlobalLockScope lock(block.get());
  if (!lock.data()) return {};
  if (!bytes.empty()) std::memcpy(lock.data(), bytes.data(), bytes.size());
  return block;
}

// Formats whose data is a GDI object or an owner's drawing, not memory.
bool isHandleFormat(UINT id) {
  switch (id) {
    case CF_BITMAP:
    case CF_METAFILEPICT:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE: return true;
    default:
      // Private formats (0x200-0x2FF) are handles of unknown kind; 0x300-0x3FF are GDI objects.
      return id >= CF_PRIVATEFIRST && id <= CF_GDIOBJLAST;
  }
}

void forget() {
  kept = {};
  if (app::msgHwnd) KillTimer(app::msgHwnd, kRestoreTimerId);
}

}  // namespace

std::vector<ClipboardFormat> copyClipboardFormats() {
  std::vector<ClipboardFormat> formats;
  for (UINT id = EnumClipboardFormats(0); id != 0; id = EnumClipboardFormats(id)) {
    if (isHandleFormat(id)) continue;
    const HANDLE data = GetClipboardData(id);
    if (!data) continue;
    const SIZE_T size = GlobalSize(data);
    if (size == 0) continue;
    const GlobalLockScope lock(data);
    if (!lock.data()) continue;
    const auto* bytes = static_cast<const std::byte*>(lock.data());
    formats.push_back({id, std::vector<std::byte>(bytes, bytes + size)});
  }
  return formats;
}

bool setClipboard(std::string_view text, bool restoreAfterPaste) {
  const WideText w(text);
  if (!w.ptr()) return false;

  // The blocks are ready before the clipboard is emptied, so no failure here loses what it held.
  GlobalMemory block = blockOf(std::as_bytes(std::span(w.ptr(), w.units() + 1)));  // with the terminating NUL
  if (!block) return false;
  std::vector<std::pair<UINT, GlobalMemory>> markers;
  if (restoreAfterPaste) {
    constexpr DWORD kNo = 0;
    for (const wchar_t* name : kPrivateFormatNames) {
      const UINT id = RegisterClipboardFormatW(name);
      GlobalMemory marker = blockOf(std::as_bytes(std::span(&kNo, 1)));
      if (!id || !marker) return false;
      markers.emplace_back(id, std::move(marker));
    }
  }

  bool keepEarlier = false;
  std::vector<ClipboardFormat> former;
  {
    const OpenClipboardScope clipboard = openWithRetries();  // closed on every way out
    if (!clipboard.is_open()) return false;
    // A restore still to come would put the old content back over this new text.
    if (app::msgHwnd) KillTimer(app::msgHwnd, kRestoreTimerId);
    // What an earlier pick kept is still the content to put back while the
    // clipboard holds nothing newer than that pick's text.
    keepEarlier = restoreAfterPaste && kept.held && GetClipboardSequenceNumber() == kept.ourSequence;
    if (restoreAfterPaste && !keepEarlier) former = copyClipboardFormats();
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, block.get())) return false;
    block.release();  // the clipboard owns it now
    for (auto& [id, marker] : markers)
      if (SetClipboardData(id, marker.get())) marker.release();
  }
  if (!restoreAfterPaste) {
    forget();
    return true;
  }
  if (!keepEarlier) kept.formats = std::move(former);
  kept.held = true;
  kept.ourSequence = GetClipboardSequenceNumber();  // once closed: every change of ours counted
  return true;
}

void clipboardPasted() {
  if (kept.held) SetTimer(app::msgHwnd, kRestoreTimerId, kRestoreDelayMs, nullptr);
}

void keepCopiedText() { forget(); }

void restoreClipboard() {
  if (!kept.held) return;
  const KeptContent content = std::exchange(kept, {});
  // Someone copied since our write: theirs is the newer content, and stays.
  if (GetClipboardSequenceNumber() != content.ourSequence) return;
  std::vector<std::pair<UINT, GlobalMemory>> blocks;
  for (const ClipboardFormat& f : content.formats)
    if (GlobalMemory block = blockOf(f.bytes)) blocks.emplace_back(f.id, std::move(block));
  const OpenClipboardScope clipboard = openWithRetries();
  if (!clipboard.is_open() || GetClipboardSequenceNumber() != content.ourSequence) return;
  EmptyClipboard();
  for (auto& [id, block] : blocks)
    if (SetClipboardData(id, block.get())) block.release();
}
