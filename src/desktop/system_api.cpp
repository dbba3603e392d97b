#include "desktop/system_api.h"

#include <oleauto.h>

#include "desktop/helpers.h"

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

HMODULE uiautomation() {
  static const HMODULE module = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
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

GetSystemMetricsForDpiFn getSystemMetricsForDpi() {
  static const auto fn = lookup<GetSystemMetricsForDpiFn>(user32(), "GetSystemMetricsForDpi");
  return fn;
}

void uiaNotify(HWND window, std::string_view text, bool important) {
  // The provider is an IRawElementProviderSimple, which mingw-w64's headers
  // cannot declare for C++; only its IUnknown is used here.
  using HostProviderFn = HRESULT(WINAPI*)(HWND, IUnknown**);
  using RaiseFn = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text, BSTR activity);
  static const auto host = lookup<HostProviderFn>(uiautomation(), "UiaHostProviderFromHwnd");
  static const auto raise = lookup<RaiseFn>(uiautomation(), "UiaRaiseNotificationEvent");
  if (!host || !raise || !window) return;
  IUnknown* provider = nullptr;
  if (FAILED(host(window, &provider)) || !provider) return;
  const WideText wide(text);
  const BSTR words = wide.ptr() ? SysAllocString(wide.ptr()) : nullptr;
  const BSTR activity = SysAllocString(L"Tindrel");
  constexpr int kOther = 4, kActionCompleted = 2, kImportantMostRecent = 1, kMostRecent = 3;
  if (words && activity)
    raise(provider, important ? kActionCompleted : kOther, important ? kImportantMostRecent : kMostRecent, words,
          activity);
  SysFreeString(words);
  SysFreeString(activity);
  provider->Release();
}

}  // namespace sysapi
