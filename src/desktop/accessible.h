#pragma once

// Accessibility through MSAA (IAccessible): what a screen reader reads of the
// program's own drawn parts, and names for standard controls that have none.
// MSAA rather than UI Automation: screen readers read it natively, Windows
// translates it for Narrator, and it is the one a test can drive under Wine.

#include <functional>
#include <string>

#include "desktop/win32.h"

#include <oleacc.h>

namespace acc {

// What a screen reader is told about one element.
struct Element {
  long role = ROLE_SYSTEM_CLIENT;
  std::string name;
  std::string value;
  long state = 0;
  RECT screen{};       // bounds in screen pixels; empty for none
  std::string action;  // the default action's name; empty for none
};

// The view of one accessible object: the object itself (child 0) and its simple
// children 1..count(). Asked anew on every call, so it tells the present state.
// Nodes live as long as the process; the objects made from them may outlive a
// window, so each call first asks alive().
class Node {
 public:
  virtual ~Node() = default;
  virtual bool alive() const = 0;
  virtual HWND window() const = 0;
  virtual long count() const = 0;
  virtual Element element(long child) const = 0;
  // A child that is an object of its own (a new reference), or null for a simple element.
  virtual IDispatch* childObject(long) const { return nullptr; }
  // The object above this one (a new reference); by default the window's frame.
  virtual IDispatch* parentObject() const;
  // A child id, CHILDID_SELF, or -1 for none.
  virtual long focus() const { return -1; }
  virtual long selection() const { return -1; }
  virtual long childAt(POINT) const { return -1; }
  virtual bool doDefault(long) { return false; }
};

// A new IAccessible (one reference, the caller's) answering from the node.
IAccessible* makeAccessible(Node& node);

// What replaces a standard control's own answers; an empty function or a role of
// 0 keeps the control's.
struct Overrides {
  std::function<std::string()> name;
  std::function<std::string()> value;
  long role = 0;
};
// The system's object for the control's client area with the overrides applied
// (one reference, the caller's), or null.
IAccessible* wrapStandard(HWND control, Overrides overrides);

// WM_GETOBJECT's answer for an object this side made: takes over the reference.
LRESULT answer(WPARAM wParam, IAccessible* object);

// A node's object for a child of another node.
IDispatch* objectOf(Node& node);

// Tells assistive technology that something of an object changed; child is a
// simple child's id or CHILDID_SELF.
void notify(DWORD event, HWND window, LONG objectId, LONG child);

// Lets a control answer WM_GETOBJECT for its client area with the overrides:
// subclasses it (comctl32 subclassing, which stacks with others).
void nameControl(HWND control, Overrides overrides);

}  // namespace acc
