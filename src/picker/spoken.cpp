#include "picker/spoken.h"

#include "base/unicode.h"
#include "base/utf8.h"

std::string statusLine(bool filtered, int64_t matches, int64_t shown, int64_t total) {
  if (filtered) return std::to_string(matches) + " matches \u00b7 showing " + std::to_string(shown);
  return std::to_string(shown) + " / " + std::to_string(total);
}

std::string spokenName(const Entry& e) {
  for (std::string_view label : e.L)
    if (!unicode::trimSpace(label).empty()) return std::string(unicode::trimSpace(label));
  return std::string(e.C);
}

std::string tileName(const Entry& e) {
  const std::string name = spokenName(e);
  return name.empty() ? std::string(e.T) : name + ", " + std::string(e.T);
}

std::string chipName(std::string_view label) {
  constexpr std::string_view star = "\u2605";
  if (label.starts_with(star)) label.remove_prefix(star.size());
  // Runs of spaces (the favourites chip has two before its count) read as one.
  std::string out;
  for (char c : unicode::trimSpace(label)) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::string pickAnnouncement(std::string_view verb, const Entry& e) {
  std::string name = spokenName(e);
  if (name.empty()) return std::string(verb) + " " + std::string(e.T);
  // "Table flip" reads as "table flip" inside the sentence; a name whose second
  // letter is a capital too ("OK hand") keeps its capitals.
  const utf8::Decoded first = utf8::decode(name, 0);
  const bool acronym = first.len < name.size() && unicode::toLower(utf8::decode(name, first.len).cp) !=
                                                      utf8::decode(name, first.len).cp;
  if (!acronym) {
    std::string head;
    utf8::append(head, unicode::toLower(first.cp));
    name = head + name.substr(first.len);
  }
  return std::string(verb) + " " + name;
}
