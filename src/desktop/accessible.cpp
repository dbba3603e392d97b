/*
 * Implements MSAA objects in two ways. NodeObject answers each IAccessible call from a Node: it
 * asks alive() first, returns RPC_E_DISCONNECTED once the node is gone, and checks child ids
 * through childOf. Wrapped holds the system's standard object for a control's client area and
 * forwards every call to it, except the control's own name, value and role when the Overrides
 * replace them. Both derive from Base, which supplies reference counting, QueryInterface and an
 * IDispatch with no type information. nameControl subclasses a control so that WM_GETOBJECT for
 * its client area is answered with a Wrapped through wrapStandard and answer.
 */
#include "desktop/accessible.h"

#include <commctrl.h>

#include <atomic>
#include <utility>

#include "desktop/helpers.h"

namespace acc {
namespace {

// Null when the UTF-8 cannot be converted or the allocation fails; giveText turns that null into
// E_OUTOFMEMORY.
BSTR bstr(std::string_view utf8) {
  const WideText w(utf8);
  return w.ptr() ? SysAllocString(w.ptr()) : nullptr;
}

// The child a VARIANT names: CHILDID_SELF, 1..count, or -1 when it names none.
long childOf(const VARIANT& v, long count) {
  // Any VARIANT type other than VT_I4, VT_EMPTY included, names no child.
  if (v.vt != VT_I4) return -1;
  const long id = v.lVal;
  // With count 3, ids 0 to 3 are accepted, while 4 or -2 give -1.
  return id >= 0 && id <= count ? id : -1;
}

void setChild(VARIANT* out, long child) {
  VariantInit(out);
  if (child < 0) return;  // VT_EMPTY: nothing
  out->vt = VT_I4;
  out->lVal = child;
}

// Empty text gives S_FALSE with a null string, the way MSAA reports an absent property; so
// description, help and shortcut always answer S_FALSE.
HRESULT giveText(BSTR* out, const std::string& text) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = bstr(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

// IUnknown, IDispatch without a type library, and IOleWindow, shared by both
// kinds of object below.
template <class Self>
class Base : public IAccessible, public IOleWindow {
 public:
  // IUnknown and IDispatch both resolve through the IAccessible base, so every query for those
  // interfaces yields the same pointer.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == IID_IOleWindow) {
      *out = static_cast<IOleWindow*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    // The caller receives its own reference to whichever interface was returned.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    // Deletes through Self so that the derived destructor runs (Wrapped releases its inner object
    // there); the protected destructor leaves Release as the only way to destroy.
    if (left == 0) delete static_cast<Self*>(this);
    return left;
  }
  // Reports no type information, and the name-based IDispatch calls are not implemented, so
  // clients must call the IAccessible methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }


 protected:
  virtual ~Base() = default;

 private:
  // Starts at 1, the creator's reference, which makeAccessible and wrapStandard hand to their
  // caller.
  std::atomic<ULONG> refs_{1};
};

// An object whose answers come from a Node.
class NodeObject final : public Base<NodeObject> {
 public:
  // Only a reference is kept, so the node must outlive this object.
  explicit NodeObject(Node& node) : node_(node) {}

  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = node_.window();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (!out) return E_POINTER;
    if (!node_.alive()) return (*out = nullptr, RPC_E_DISCONNECTED);
    *out = node_.parentObject();
    return *out ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
    if (!out) return E_POINTER;
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    *out = node_.count();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    const long id = childOf(child, node_.count());
    // Child 0 (the object itself) is rejected as well, because only ids 1 to count can be separate
    // objects; a simple child gives S_FALSE with null.
    if (id <= 0) return E_INVALIDARG;
    *out = node_.childObject(id);
    return *out ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    return text(child, out, [](const Element& e) { return e.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return text(child, out, [](const Element& e) { return e.value; });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* out) override { return giveText(out, ""); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return giveText(out, ""); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = -1;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override { return giveText(out, ""); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return text(child, out, [](const Element& e) { return e.action; });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    return number(child, out, [](const Element& e) { return e.role; });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return number(child, out, [](const Element& e) { return e.state; });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!out) return E_POINTER;
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    setChild(out, node_.focus());
    // A focus of -1 leaves VT_EMPTY, reported as S_FALSE, meaning nothing here has focus.
    return out->vt == VT_EMPTY ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    setChild(out, node_.selection());
    return out->vt == VT_EMPTY ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    if (!x || !y || !w || !h) return E_POINTER;
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    const long id = childOf(child, node_.count());
    // Child 0 gives the bounds of the object itself.
    if (id < 0) return E_INVALIDARG;
    const RECT r = node_.element(id).screen;
    *x = r.left, *y = r.top, *w = r.right - r.left, *h = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    const long n = node_.count(), from = childOf(start, n);
    if (from < 0) return E_INVALIDARG;
    long to = -1;
    // The children form one row, so up and left act as previous, and down and right act as next.
    // Example with n = 3: from 2, NAVDIR_NEXT gives 3; from 3 it leaves to at -1, and the call
    // answers S_FALSE.
    if (from == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD && n > 0) to = 1;
    if (from == CHILDID_SELF && direction == NAVDIR_LASTCHILD && n > 0) to = n;
    if (from > 0 && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) && from < n)
      to = from + 1;
    if (from > 0 && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) && from > 1)
      to = from - 1;
    if (to < 0) return S_FALSE;
    // The new reference from childObject goes into the VARIANT, and the caller frees it.
    if (IDispatch* object = node_.childObject(to)) {
      out->vt = VT_DISPATCH;
      out->pdispVal = object;
    } else {
      setChild(out, to);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    const POINT p{x, y};
    const RECT self = node_.element(CHILDID_SELF).screen;
    // A point outside the object's own bounds answers S_FALSE with VT_EMPTY.
    if (!PtInRect(&self, p)) return S_FALSE;
    const long id = node_.childAt(p);
    if (id > 0) {
      if (IDispatch* object = node_.childObject(id)) {
        out->vt = VT_DISPATCH;
        out->pdispVal = object;
        return S_OK;
      }
    }
    // When childAt gives -1 or 0, the point falls on the object itself.
    setChild(out, id > 0 ? id : CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    const long id = childOf(child, node_.count());
    if (id < 0) return E_INVALIDARG;
    // A node with no default action answers DISP_E_MEMBERNOTFOUND.
    return node_.doDefault(id) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // text and number do the same null, alive and child-id checks before picking one field of the
  // element.
  template <class Pick>
  HRESULT text(const VARIANT& child, BSTR* out, Pick pick) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    const long id = childOf(child, node_.count());
    if (id < 0) return E_INVALIDARG;
    return giveText(out, pick(node_.element(id)));
  }
  template <class Pick>
  HRESULT number(const VARIANT& child, VARIANT* out, Pick pick) {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!node_.alive()) return RPC_E_DISCONNECTED;
    const long id = childOf(child, node_.count());
    if (id < 0) return E_INVALIDARG;
    out->vt = VT_I4;
    out->lVal = pick(node_.element(id));
    return S_OK;
  }

  Node& node_;
};

// Overrides apply only when the caller asks about the control itself, never about its children.
bool isSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

// The system's object for a standard control, passed through except for the
// answers the overrides replace.
class Wrapped final : public Base<Wrapped> {
 public:
  Wrapped(IAccessible* inner, HWND control, Overrides overrides)
      : inner_(inner), control_(control), overrides_(std::move(overrides)) {}

  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = control_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override { return inner_->get_accParent(out); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override { return inner_->get_accChildCount(out); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** out) override { return inner_->get_accChild(c, out); }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT c, BSTR* out) override {
    if (isSelf(c) && overrides_.name) return giveText(out, overrides_.name());
    return inner_->get_accName(c, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* out) override {
    if (isSelf(c) && overrides_.value) return giveText(out, overrides_.value());
    return inner_->get_accValue(c, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* out) override {
    return inner_->get_accDescription(c, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* out) override {
    // A role of 0 keeps the control's own role; a null out also falls through, leaving the inner
    // object to report the error.
    if (isSelf(c) && overrides_.role != 0 && out) {
      VariantInit(out);
      out->vt = VT_I4;
      out->lVal = overrides_.role;
      return S_OK;
    }
    return inner_->get_accRole(c, out);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* out) override { return inner_->get_accState(c, out); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* out) override { return inner_->get_accHelp(c, out); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override {
    return inner_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* out) override {
    return inner_->get_accKeyboardShortcut(c, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override { return inner_->get_accFocus(out); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override { return inner_->get_accSelection(out); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* out) override {
    return inner_->get_accDefaultAction(c, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT c) override { return inner_->accSelect(f, c); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override {
    return inner_->accLocation(x, y, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* out) override {
    return inner_->accNavigate(d, s, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override { return inner_->accHitTest(x, y, out); }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return inner_->accDoDefaultAction(c); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override { return inner_->put_accName(c, n); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override { return inner_->put_accValue(c, v); }

 protected:
  // Releases the one reference that wrapStandard obtained from CreateStdAccessibleObject.
  ~Wrapped() override { inner_->Release(); }
  // Needed because Base::Release deletes through a Wrapped*, and this destructor is protected.
  friend class Base<Wrapped>;

 private:
  IAccessible* inner_;
  HWND control_;
  Overrides overrides_;
};

constexpr UINT_PTR kNamedSubclassId = 0x7A11;

LRESULT CALLBACK namedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* overrides = reinterpret_cast<Overrides*>(data);
  switch (msg) {
    case WM_GETOBJECT:
      // Only the client area is answered here; if wrapStandard fails, or another object is asked
      // for, the message goes on to the control's own handling.
      if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (IAccessible* object = wrapStandard(hwnd, *overrides)) return answer(wParam, object);
      }
      break;
    case WM_NCDESTROY:
      // The subclass is removed before the Overrides are deleted, because its data pointer refers
      // to them.
      RemoveWindowSubclass(hwnd, namedProc, kNamedSubclassId);
      delete overrides;
      break;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

IDispatch* Node::parentObject() const {
  IDispatch* parent = nullptr;
  // The window's frame object stands as the parent; on failure the caller gets null, which
  // get_accParent reports as S_FALSE.
  if (FAILED(AccessibleObjectFromWindow(window(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(&parent))))
    return nullptr;
  return parent;
}

IAccessible* makeAccessible(Node& node) { return new NodeObject(node); }

IDispatch* objectOf(Node& node) { return makeAccessible(node); }

IAccessible* wrapStandard(HWND control, Overrides overrides) {
  IAccessible* inner = nullptr;
  if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&inner))) ||
      !inner)
    return nullptr;
  return new Wrapped(inner, control, std::move(overrides));
}

// Takes over the caller's reference to object.
LRESULT answer(WPARAM wParam, IAccessible* object) {
  const LRESULT result = LresultFromObject(IID_IAccessible, wParam, object);
  object->Release();  // the result holds its own reference
  return result;
}

void notify(DWORD event, HWND window, LONG objectId, LONG child) {
  // A null window sends nothing.
  if (window) NotifyWinEvent(event, window, objectId, child);
}

void nameControl(HWND control, Overrides overrides) {
  if (!control) return;
  auto* kept = new Overrides(std::move(overrides));
  // When subclassing fails the copy is deleted at once; otherwise namedProc owns it and deletes it
  // at WM_NCDESTROY.
  if (!SetWindowSubclass(control, namedProc, kNamedSubclassId, reinterpret_cast<DWORD_PTR>(kept))) delete kept;
}

}  // namespace acc
