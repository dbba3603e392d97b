// Placeholder until the popup lands: lets the tray application link and run.
// Delete this file when picker.cpp, render.cpp and input.cpp exist.
#include "picker/picker.h"

pickerT picker;

void pickerT::create() {}
void pickerT::show() {}
void pickerT::hide() {}
void pickerT::toggle() {}
void pickerT::refilter() {}
void pickerT::measureChips() {}
std::string pickerT::chipLabel(size_t) const { return {}; }
void pickerT::placeEdit() {}
void pickerT::pick(int64_t) {}
void pickerT::toggleFavAt(int64_t) {}
void pickerT::paint() {}
void pickerT::draw(HDC) {}
void pickerT::move(int64_t) {}
bool pickerT::key(WPARAM) { return false; }
void pickerT::repaint() {}

LRESULT CALLBACK pickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
