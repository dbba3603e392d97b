#include "desktop/system_api.h"

namespace sysapi {
namespace {

// user32 is linked, so it is loaded already; shcore is not, and is loaded from
// the system folder so that no copy beside the program can stand in for it.
HMODULE user32() {
  static const HMODULE module = GetModuleHandleW(L"user32.dll");
  return module;
}

HMODULE shcore() {
  static const HMODULE module = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module;
}

template <class Fn>
Fn lookup(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

SetProcessDpiAwarenessContextFn setProcessDpiAwarenessContext() {
  static const auto fn = lookup<SetProcessDpiAwarenessContextFn>(user32(), "SetProcessDpiAwarenessContext");
  return fn;
}

SetProcessDPIAwareFn setProcessDPIAware() {
  static const auto fn = lookup<SetProcessDPIAwareFn>(user32(), "SetProcessDPIAware");
  return fn;
}

GetDpiForMonitorFn getDpiForMonitor() {
  static const auto fn = lookup<GetDpiForMonitorFn>(shcore(), "GetDpiForMonitor");
  return fn;
}

}  // namespace sysapi
