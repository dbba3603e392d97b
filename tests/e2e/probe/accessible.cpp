// The program as a screen reader sees it, from outside its process: MSAA
// objects read through AccessibleObjectFromWindow, and the events it raises
// heard through an out-of-context WinEvent hook. Also switches high contrast.
#include <cstdlib>
#include <cstring>

#include "base/quote.h"
#include "probe.h"

#include <oleacc.h>

namespace {

// WINDOW is CLASS (a top-level window), CLASS/ID (its child control with that
// id) or CLASS/CHILDCLASS (its first child of that class).
HWND findWindowSpec(const std::string& spec) {
  const size_t slash = spec.find('/');
  const HWND top = findTopLevel({spec.substr(0, slash)});
  if (!top || slash == std::string::npos) return top;
  const std::string rest = spec.substr(slash + 1);
  char* end = nullptr;
  const long id = std::strtol(rest.c_str(), &end, 10);
  if (!rest.empty() && *end == '\0') return GetDlgItem(top, static_cast<int>(id));
  return FindWindowExW(top, nullptr, wide(rest).c_str(), nullptr);
}

// OBJID: "client" (the default), "window", or a number (the program's own ids).
LONG objectId(const Args& args, size_t at) {
  if (args.size() <= at || args[at] == "client") return OBJID_CLIENT;
  if (args[at] == "window") return OBJID_WINDOW;
  return std::strtol(args[at].c_str(), nullptr, 0);
}

class Com {
 public:
  Com() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~Com() { CoUninitialize(); }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
};

std::string text(BSTR b) {
  std::string out = b ? narrow(std::wstring_view(b, SysStringLen(b))) : std::string();
  SysFreeString(b);
  return out;
}

VARIANT childVariant(long child) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = child;
  return v;
}

long number(HRESULT hr, const VARIANT& v) { return SUCCEEDED(hr) && v.vt == VT_I4 ? v.lVal : -1; }

// A child id (or 0 for the object itself) as the VARIANT of get_accFocus and
// get_accSelection tells it: -1 for none, -2 for an object.
long childIn(const VARIANT& v) {
  if (v.vt == VT_I4) return v.lVal;
  if (v.vt == VT_DISPATCH) return -2;
  return -1;
}

// role state "name" "value" x y w h
std::string describe(IAccessible* object, long child) {
  const VARIANT id = childVariant(child);
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  const long r = number(object->get_accRole(id, &role), role);
  const long s = number(object->get_accState(id, &state), state);
  BSTR name = nullptr, value = nullptr;
  object->get_accName(id, &name);
  object->get_accValue(id, &value);
  long x = 0, y = 0, w = 0, h = 0;
  object->accLocation(&x, &y, &w, &h, id);
  char stateText[16];
  std::snprintf(stateText, sizeof stateText, "%#lx", static_cast<unsigned long>(s));
  return words(r, std::string(stateText), quote(text(name)), quote(text(value)), x, y, w, h);
}

IAccessible* objectFrom(HWND hwnd, LONG id) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(id), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

}  // namespace

// acc WINDOW [OBJID]: the object "self role state "name" "value" x y w h focus=F
// selection=S count=N", then one line per child: its id and the same fields,
// "object" before the role for a child that is an object of its own.
int showAccessible(const Args& args) {
  if (args.empty()) return 2;
  const Com com;
  const HWND hwnd = findWindowSpec(args[0]);
  if (!hwnd) return 1;
  IAccessible* object = objectFrom(hwnd, objectId(args, 1));
  if (!object) return 3;
  long count = 0;
  object->get_accChildCount(&count);
  VARIANT focus, selection;
  VariantInit(&focus);
  VariantInit(&selection);
  object->get_accFocus(&focus);
  object->get_accSelection(&selection);
  say(words("self", describe(object, CHILDID_SELF), "focus=" + std::to_string(childIn(focus)),
            "selection=" + std::to_string(childIn(selection)), "count=" + std::to_string(count)));
  VariantClear(&focus);
  VariantClear(&selection);
  for (long i = 1; i <= count; ++i) {
    IDispatch* dispatch = nullptr;
    IAccessible* child = nullptr;
    if (object->get_accChild(childVariant(i), &dispatch) == S_OK && dispatch &&
        SUCCEEDED(dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child)))) {
      say(words(i, "object", describe(child, CHILDID_SELF)));
      child->Release();
    } else {
      say(words(i, describe(object, i)));
    }
    if (dispatch) dispatch->Release();
  }
  object->Release();
  return 0;
}

namespace {

const char* eventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS: return "focus";
    case EVENT_OBJECT_SELECTION: return "selection";
    case EVENT_OBJECT_STATECHANGE: return "state";
    case EVENT_OBJECT_NAMECHANGE: return "name";
    case EVENT_OBJECT_VALUECHANGE: return "value";
    case EVENT_OBJECT_REORDER: return "reorder";
    default: return nullptr;
  }
}

DWORD watchedProcess = 0;

// The object of an event, read at once as a screen reader would.
void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD, DWORD) {
  const char* name = eventName(event);
  if (!name || !hwnd) return;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (watchedProcess && pid != watchedProcess) return;
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  std::string fields = "- - \"\" \"\" 0 0 0 0";
  if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(idObject), static_cast<DWORD>(idChild), &object,
                                          &child)) &&
      object) {
    fields = describe(object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF);
    object->Release();
  }
  VariantClear(&child);
  say(words(name, quote(className(hwnd)), static_cast<long>(idObject), static_cast<long>(idChild), fields));
}

}  // namespace

// acc-events MS [CLASS]: says "watching", then one line per event of the
// process owning the top-level window CLASS (any process without it) during MS
// ms: event "class" objid child role state "name" "value" x y w h.
int watchAccessibleEvents(const Args& args) {
  if (args.empty()) return 2;
  const Com com;
  const DWORD ms = static_cast<DWORD>(std::strtoul(args[0].c_str(), nullptr, 10));
  if (args.size() > 1) {
    const HWND top = findTopLevel({args[1]});
    if (!top) return 1;
    GetWindowThreadProcessId(top, &watchedProcess);
  }
  // No WINEVENT_SKIPOWNPROCESS: with a process filter Wine would then drop every
  // event, so the process is checked in the callback instead.
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, onEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 3;
  say("watching");
  const DWORD end = GetTickCount() + ms;
  while (static_cast<int32_t>(end - GetTickCount()) > 0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - GetTickCount(), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  UnhookWinEvent(hook);
  return 0;
}

// high-contrast on|off|query: turns the system's high-contrast mode on or off
// (telling every window) or says "on" or "off".
int highContrast(const Args& args) {
  if (args.empty()) return 2;
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  if (args[0] == "query") {
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0)) return 3;
    say((hc.dwFlags & HCF_HIGHCONTRASTON) ? "on" : "off");
    return 0;
  }
  if (args[0] != "on" && args[0] != "off") return 2;
  hc.dwFlags = args[0] == "on" ? HCF_HIGHCONTRASTON : 0;
  return SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hc, &hc, SPIF_SENDCHANGE) ? 0 : 3;
}
