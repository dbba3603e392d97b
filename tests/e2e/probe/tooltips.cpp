// Tooltip and balloon texts. A tooltip control keeps its texts in its own
// process, and its messages carry pointers, so the probe lends it memory in that
// process (VirtualAllocEx) and reads the answer back. A balloon's title cannot be
// read: Wine 8's tooltip control does not answer TTM_GETTITLE.
#include "probe.h"

#include <commctrl.h>

#include <utility>

#include "base/quote.h"

namespace {

constexpr size_t kTextUnits = 1024;

class Process {
 public:
  explicit Process(DWORD pid)
      : handle_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid)) {}
  Process(Process&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Process& operator=(Process&&) = delete;
  ~Process() {
    if (handle_) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A block of memory inside another process, freed with the object.
class RemoteBlock {
 public:
  RemoteBlock(HANDLE process, size_t size)
      : process_(process), at_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;
  ~RemoteBlock() {
    if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
  }
  explicit operator bool() const { return at_ != nullptr; }
  char* at(size_t offset) const { return static_cast<char*>(at_) + offset; }
  bool write(size_t offset, const void* data, size_t size) const {
    return WriteProcessMemory(process_, at(offset), data, size, nullptr);
  }
  bool read(size_t offset, void* data, size_t size) const {
    return ReadProcessMemory(process_, at(offset), data, size, nullptr);
  }

 private:
  HANDLE process_;
  void* at_;
};

// Remote layout: the request record first, then the text buffer.
constexpr size_t kRecord = 0, kText = 256;

std::string remoteText(const RemoteBlock& block) {
  std::wstring text(kTextUnits, L'\0');
  if (!block.read(kText, text.data(), kTextUnits * sizeof(wchar_t))) return {};
  text.resize(text.find(L'\0') == std::wstring::npos ? kTextUnits : text.find(L'\0'));
  return narrow(text);
}

bool send(HWND tip, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR* result = nullptr) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(tip, msg, wParam, lParam, SMTO_ABORTIFHUNG, 1000, result ? result : &ignored);
}

std::string toolText(HWND tip, const RemoteBlock& block, WPARAM tool) {
  TTTOOLINFOW request{};
  request.cbSize = sizeof request;
  request.lpszText = reinterpret_cast<LPWSTR>(block.at(kText));
  const wchar_t nothing = 0;
  if (!block.write(kText, &nothing, sizeof nothing) || !block.write(kRecord, &request, sizeof request)) return {};
  DWORD_PTR found = 0;
  if (!send(tip, TTM_ENUMTOOLSW, tool, reinterpret_cast<LPARAM>(block.at(kRecord)), &found) || !found) return {};
  return remoteText(block);
}

void describeTooltip(HWND tip) {
  DWORD pid = 0;
  GetWindowThreadProcessId(tip, &pid);
  const Process process(pid);
  if (!process.get()) return;
  const RemoteBlock block(process.get(), kText + kTextUnits * sizeof(wchar_t));
  if (!block) return;
  const bool balloon = (GetWindowLongW(tip, GWL_STYLE) & TTS_BALLOON) != 0;
  RECT r{};
  GetWindowRect(tip, &r);
  const std::string head = words(handleText(tip), IsWindowVisible(tip) ? 1 : 0, balloon ? 1 : 0, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top);
  DWORD_PTR count = 0;
  send(tip, TTM_GETTOOLCOUNT, 0, 0, &count);
  for (WPARAM i = 0; i < count; ++i) say(words(head, "text=" + quote(toolText(tip, block, i))));
}

}  // namespace

int listTooltips(const Args&) {
  HWND tip = nullptr;
  while ((tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr) describeTooltip(tip);
  return 0;
}

// close-balloons: closes the balloons on screen, as a click on a balloon's close
// box would on Windows (Wine 8's have none and stay their full ten seconds).
// Their shell later finds them gone and shows the next one as usual.
int closeBalloons(const Args& args) {
  if (!args.empty()) return 2;
  int closed = 0;
  HWND tip = nullptr;
  while ((tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
    if (IsWindowVisible(tip) && (GetWindowLongW(tip, GWL_STYLE) & TTS_BALLOON) && PostMessageW(tip, WM_CLOSE, 0, 0))
      ++closed;
  }
  say(words(closed));
  return 0;
}
