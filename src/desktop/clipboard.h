#pragma once

#include <string_view>

// Puts the text on the clipboard as Unicode text; false when it could not.
bool setClipboard(std::string_view text);
// Types Ctrl+V into whatever window has the focus.
void sendCtrlV();
