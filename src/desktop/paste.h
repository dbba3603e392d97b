#pragma once

#include <cstdint>
#include <vector>

#include "desktop/win32.h"

// The Ctrl+V that follows a pick. It goes only into the window the pick came
// from, only while it is in front and not above us, and never combined with a
// modifier key the user still holds: Alt or Win held would make it Ctrl+Alt+V
// (Paste Special) or Win+Ctrl+V.

enum class PasteOutcome { Sent, NotInFront, Elevated, Refused };

// The modifier keys, left and right apart; HeldKeys has bit i set when
// kModifierKeys[i] is down.
constexpr WORD kModifierKeys[] = {VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU,
                                  VK_LSHIFT,   VK_RSHIFT,   VK_LWIN,  VK_RWIN};
using HeldKeys = unsigned;
HeldKeys heldModifiers();
// Key-ups for exactly the held keys. A released Alt or Win is preceded by the
// press and release of an unassigned key, so that its release alone opens
// neither a menu bar nor the Start menu.
std::vector<INPUT> releaseInputs(HeldKeys held);
constexpr WORD kMaskKey = 0xE8;  // unassigned: no program gives it a meaning

// Whether the window's process runs at a higher integrity level than ours
// (as administrator while we do not): Windows drops our keys there unseen. A
// process that cannot be opened counts as higher only when access was denied.
bool runsAbove(HWND window);
bool processRunsAbove(DWORD pid);

// Releases the held keys, then types Ctrl+V into the target, if it is in front
// and not above us; otherwise sends nothing.
PasteOutcome pasteInto(HWND target, HeldKeys release = 0);

// The paste timer fired: pastes at once when no modifier is held, or else
// waits, polling by timer, until they are up or kModifierWaitMs have passed, and
// then releases those still down.
void startPaste(HWND target);
// The poll timer (kPasteWaitTimerId) fired.
void pasteWaitTick();
// A new pick: a wait still running for an earlier one ends without keys.
void cancelPaste();
constexpr UINT kModifierPollMs = 20;
constexpr uint32_t kModifierWaitMs = 500;

// The wait in progress; process-wide, GUI thread only.
struct PasteWait {
  HWND target = nullptr;
  uint32_t since = 0;  // ticks() when the wait began
  bool waiting = false;
  uint32_t (*ticks)() = [] { return static_cast<uint32_t>(GetTickCount()); };
  // What follows a paste: balloons for a paste not sent, the clipboard's
  // restore after one sent. Replaceable, so tests can see the outcome.
  void (*finished)(PasteOutcome) = nullptr;
};
extern PasteWait pasteWait;
// The program's own reaction to an outcome, as pasteWait.finished holds it at start.
void pasteFinished(PasteOutcome outcome);
