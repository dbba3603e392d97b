#pragma once

#include <string_view>

// Puts the text on the clipboard as Unicode text; false when it could not.
bool setClipboard(std::string_view text);
#include "desktop/win32.h"

enum class PasteOutcome { Sent, NotInFront, Refused };
// Types Ctrl+V, but only into the target, and only while it is the foreground
// window: keys sent anywhere else would land in the wrong program.
PasteOutcome pasteInto(HWND target);
