/*
 * Types Ctrl+V into the window a pick came from. startPaste pastes at once when no modifier is
 * down; otherwise it arms a timer on app::msgHwnd, and the timer's ticks reach pasteWaitTick,
 * which pastes once the keys are up or the wait runs out, releasing any keys still down. pasteWait
 * holds the target, the start time and the waiting flag shared by these calls. Every outcome goes
 * to pasteWait.finished.
 */
#include "desktop/paste.h"

#include <expected>
#include <iterator>

#include "desktop/app_state.h"
#include "desktop/clipboard.h"
#include "desktop/handles.h"
#include "desktop/tray.h"

PasteWait pasteWait{.finished = pasteFinished};

namespace {

constexpr HeldKeys kAltOrWin = 0b11001100;  // the bits of VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN

INPUT keyInput(WORD vk, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = flags;
  return in;
}

// A modifier's key-up by its scan code as well: the system tells left from
// right by the scan code and the extended flag (right Ctrl and Alt, both Win
// keys), not always by the key code alone.
INPUT keyUp(WORD vk) {
  const bool extended = vk == VK_RCONTROL || vk == VK_RMENU || vk == VK_LWIN || vk == VK_RWIN;
  INPUT in = keyInput(vk, KEYEVENTF_KEYUP | (extended ? KEYEVENTF_EXTENDEDKEY : 0));
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  return in;
}

// The mandatory label's level (its last sub-authority) of a process, or the error that hid it.
std::expected<DWORD, DWORD> integrityOf(DWORD pid) {
  const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return std::unexpected(GetLastError());
  HANDLE raw = nullptr;
  if (!OpenProcessToken(process.get(), TOKEN_QUERY, &raw)) return std::unexpected(GetLastError());
  const KernelHandle token(raw);
  // Room for the label and the largest SID it can point at; the SID lies inside this buffer and is
  // read through the cast below.
  alignas(TOKEN_MANDATORY_LABEL) BYTE buffer[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  if (!GetTokenInformation(token.get(), TokenIntegrityLevel, buffer, sizeof buffer, &size))
    return std::unexpected(GetLastError());
  const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
  const UCHAR count = *GetSidSubAuthorityCount(sid);
  // A SID without sub-authorities has no level; returning early keeps count - 1 from wrapping.
  if (count == 0) return std::unexpected(static_cast<DWORD>(ERROR_INVALID_SID));
  return *GetSidSubAuthority(sid, count - 1);
}

void stopWaiting() {
  pasteWait.waiting = false;
  if (app::msgHwnd) KillTimer(app::msgHwnd, kPasteWaitTimerId);
}

// With no handler set, the outcome is dropped.
void finish(PasteOutcome outcome) {
  if (pasteWait.finished) pasteWait.finished(outcome);
}

}  // namespace

HeldKeys heldModifiers() {
  HeldKeys held = 0;
  for (size_t i = 0; i < std::size(kModifierKeys); ++i)
    if (GetAsyncKeyState(kModifierKeys[i]) & 0x8000) held |= 1u << i;
  return held;
}

std::vector<INPUT> releaseInputs(HeldKeys held) {
  std::vector<INPUT> inputs;
  // Left Alt held alone yields mask key down, mask key up, then Left Alt up: three events.
  if (held & kAltOrWin) {
    inputs.push_back(keyInput(kMaskKey, 0));
    inputs.push_back(keyInput(kMaskKey, KEYEVENTF_KEYUP));
  }
  for (size_t i = 0; i < std::size(kModifierKeys); ++i)
    if (held & (1u << i)) inputs.push_back(keyUp(kModifierKeys[i]));
  return inputs;
}

bool runsAbove(HWND window) {
  DWORD pid = 0;
  return GetWindowThreadProcessId(window, &pid) && processRunsAbove(pid);
}

bool processRunsAbove(DWORD pid) {
  if (pid == GetCurrentProcessId()) return false;
  const auto theirs = integrityOf(pid);
  // Errors other than access denied count as not above, and so does our own level being
  // unreadable.
  if (!theirs) return theirs.error() == ERROR_ACCESS_DENIED;
  const auto ours = integrityOf(GetCurrentProcessId());
  return ours && *theirs > *ours;
}

PasteOutcome pasteInto(HWND target, HeldKeys release) {
  // The target is checked before anything is typed, so a window that has left the front or runs
  // higher gets no keys at all.
  if (!target || !IsWindow(target) || GetForegroundWindow() != target) return PasteOutcome::NotInFront;
  if (runsAbove(target)) return PasteOutcome::Elevated;
  std::vector<INPUT> inputs = releaseInputs(release);
  for (const auto& [vk, flags] : {std::pair<WORD, DWORD>{VK_CONTROL, 0},
                                  {'V', 0},
                                  {'V', KEYEVENTF_KEYUP},
                                  {VK_CONTROL, KEYEVENTF_KEYUP}})
    inputs.push_back(keyInput(vk, flags));
  // Fewer events than sent means input was blocked (another desktop, a higher integrity level).
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // A partial send still counts as Refused, though some of its keys may have gone out.
  return sent == inputs.size() ? PasteOutcome::Sent : PasteOutcome::Refused;
}

void startPaste(HWND target) {
  // Ends any earlier wait and its timer first.
  stopWaiting();
  if (heldModifiers() == 0) return finish(pasteInto(target));
  pasteWait.target = target;
  pasteWait.since = pasteWait.ticks();
  pasteWait.waiting = true;
  SetTimer(app::msgHwnd, kPasteWaitTimerId, kModifierPollMs, nullptr);
}

void pasteWaitTick() {
  if (!pasteWait.waiting) return stopWaiting();
  const HeldKeys held = heldModifiers();
  // Unsigned subtraction survives the tick counter's wrap: a since of 4294967000 and a current
  // tick of 200 give 496, which is not late.
  const bool late = pasteWait.ticks() - pasteWait.since >= kModifierWaitMs;
  if (held != 0 && !late) return;  // the timer polls again
  stopWaiting();
  // held carries the keys still down at the deadline, so they are released before Ctrl+V.
  finish(pasteInto(pasteWait.target, held));
}

// Calls no finish handler, so there is no balloon and no keepCopiedText.
void cancelPaste() { stopWaiting(); }

void pasteFinished(PasteOutcome outcome) {
  constexpr std::string_view kCopied = "Copied \u2014 press Ctrl+V to paste";
  switch (outcome) {
    // Returns before keepCopiedText, so the content kept earlier is left to be put back.
    case PasteOutcome::Sent: clipboardPasted(); return;
    case PasteOutcome::NotInFront:
      balloon(kCopied, "The window to paste into is no longer in front.", kBalloonInfo);
      break;
    case PasteOutcome::Elevated:
      balloon(kCopied, "The window to paste into runs as administrator, and Windows keeps Tindrel's keys out of it.",
              kBalloonInfo);
      break;
    case PasteOutcome::Refused:
      balloon(kCopied, "Windows did not let the keys through.", kBalloonInfo);
      break;
  }
  keepCopiedText();  // the user pastes it by hand: nothing is put back
}
