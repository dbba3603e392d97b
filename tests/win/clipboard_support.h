#pragma once

#include <future>
#include <string>
#include <thread>

#include "base/utf8.h"
#include "desktop/handles.h"

// Another thread holds the clipboard open for as long as this lives, so that
// every retry of a copy made meanwhile fails.
class ClipboardHolder {
 public:
  ClipboardHolder()
      : thread_([this] {
          const OpenClipboardScope held(nullptr);
          opened_.set_value(held.is_open());
          done_.get_future().wait();
        }),
        held_(opened_.get_future().get()) {}
  ~ClipboardHolder() {
    done_.set_value();
    thread_.join();
  }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

  // Whether the other thread did get the clipboard.
  bool held() const { return held_; }

 private:
  std::promise<bool> opened_;
  std::promise<void> done_;
  std::thread thread_;
  bool held_;
};

// The clipboard's Unicode text, empty when it has none.
inline std::string clipboardText() {
  const OpenClipboardScope clipboard(nullptr);
  const HANDLE data = clipboard.is_open() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
  if (!data) return {};
  const GlobalLockScope lock(data);
  return lock.data() ? utf8::fromWide(static_cast<const wchar_t*>(lock.data())) : std::string();
}
