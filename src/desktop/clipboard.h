#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "desktop/win32.h"

// Puts the text on the clipboard as Unicode text; false when it could not.
// With restoreAfterPaste, what the clipboard held before is kept to be put back
// once the paste is done (clipboardPasted), and the text is marked to stay out
// of clipboard history and cloud sync, being there only for a moment.
bool setClipboard(std::string_view text, bool restoreAfterPaste = false);

// The paste went out: the kept content is put back kRestoreDelayMs later, by
// timer, unless someone else has written to the clipboard by then.
void clipboardPasted();
constexpr UINT kRestoreDelayMs = 500;
// The restore timer (kRestoreTimerId) fired.
void restoreClipboard();
// No paste followed: the text stays, and the kept content is dropped.
void keepCopiedText();

// One clipboard format's data, copied out as memory.
struct ClipboardFormat {
  UINT id;
  std::vector<std::byte> bytes;
};
// Every format on the clipboard whose data is plain memory (text, HTML, DIB,
// file lists, private formats of applications); handles to bitmaps, metafiles
// and palettes cannot be copied and are left out. Needs the clipboard open.
std::vector<ClipboardFormat> copyClipboardFormats();

// The registered formats that keep a transient text out of clipboard history and cloud sync.
constexpr const wchar_t* kPrivateFormatNames[] = {L"ExcludeClipboardContentFromMonitorProcessing",
                                                  L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"};
