// Asks GDI, for every character of every built-in kaomoji, whether one of the
// faces named on the command line has a glyph for it, and lists those that
// would show as missing-glyph boxes. Then measures every kaomoji in the first
// face at the smallest tile font at 96 DPI and lists those wider than the
// narrowest tile leaves for text: the picker would cut them off at the edges.
// Exit code 1 when there are any of either.
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "catalogue/builtin.h"
#include "catalogue/index.h"

int wmain(int argc, wchar_t** argv) {
  // The faces to ask, in order: the ones named on the command line.
  std::vector<const wchar_t*> faces(argv + 1, argv + argc);
  auto index = builtinIndex();
  if (!index) {
    std::fprintf(stderr, "catalogue: %s\n", index.error().message.c_str());
    return 2;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  std::map<char32_t, std::set<size_t>> missing;  // character -> entries
  std::set<char32_t> checked;
  size_t characters = 0;
  for (size_t i = 0; i < (*index)->Entries.size(); ++i) {
    const std::string_view text = (*index)->Entries[i].T;
    for (size_t at = 0; at < text.size();) {
      const utf8::Decoded d = utf8::decode(text, at);
      at += d.len;
      ++characters;
      if (d.cp == U' ' || (checked.contains(d.cp) && !missing.contains(d.cp))) continue;
      if (missing.contains(d.cp)) {
        missing[d.cp].insert(i);
        continue;
      }
      checked.insert(d.cp);
      bool found = false;  // characters above U+FFFF cannot be asked this way and count as missing
      const std::u16string unit = utf8::toUtf16(text.substr(at - d.len, d.len));
      for (const wchar_t* face : faces) {
        HFONT font = CreateFontW(-22, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 5, 0, face);
        HGDIOBJ old = SelectObject(dc, font);
        WORD glyphs[2] = {0xFFFF, 0xFFFF};
        const DWORD n = GetGlyphIndicesW(dc, reinterpret_cast<LPCWSTR>(unit.data()), static_cast<int>(unit.size()),
                                         glyphs, GGI_MARK_NONEXISTING_GLYPHS);
        SelectObject(dc, old);
        DeleteObject(font);
        if (n != GDI_ERROR && unit.size() == 1 && glyphs[0] != 0xFFFF) found = true;
        if (found) break;
      }
      if (!found) missing[d.cp].insert(i);
    }
  }
  // The narrowest tile at 96 DPI: a column pitch of 140 px, less 2 px of inset on
  // each side and the 12 px the picker keeps free; texts shrink down to 9 px.
  constexpr int kAvail = 140 - 2 * 2 - 12, kSmallest = 9;
  std::vector<std::pair<int, size_t>> wide;  // width, entry
  if (!faces.empty()) {
    HFONT font = CreateFontW(-kSmallest, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 5, 0, faces[0]);
    HGDIOBJ old = SelectObject(dc, font);
    for (size_t i = 0; i < (*index)->Entries.size(); ++i) {
      const std::u16string w = utf8::toUtf16((*index)->Entries[i].T);
      SIZE size{};
      GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(w.data()), static_cast<int>(w.size()), &size);
      if (size.cx > kAvail) wide.emplace_back(size.cx, i);
    }
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
  size_t entries = 0;
  std::set<size_t> all;
  for (const auto& [cp, where] : missing) all.insert(where.begin(), where.end());
  entries = all.size();
  std::printf("%zu entries, %zu characters, %zu distinct checked; %zu characters without a glyph in %zu entries\n",
              (*index)->Entries.size(), characters, checked.size(), missing.size(), entries);
  for (const auto& [cp, where] : missing) {
    std::string ch;
    utf8::append(ch, cp);
    std::printf("U+%04X %s in %zu entries, e.g. %s\n", static_cast<unsigned>(cp), ch.c_str(), where.size(),
                std::string((*index)->Entries[*where.begin()].T).c_str());
  }
  std::printf("%zu entries wider than %d px at %d px\n", wide.size(), kAvail, kSmallest);
  for (const auto& [width, i] : wide)
    std::printf("wide %d px: %s\n", width, std::string((*index)->Entries[i].T).c_str());
  return missing.empty() && wide.empty() ? 0 : 1;
}
