/*
 * Renders text for error messages by decoding UTF-8 one code point at a time and choosing, for
 * each point, between its bytes as they stand and a backslash escape.
 */
#include "base/quote.h"

#include <cstdio>

#include "base/unicode.h"
#include "base/utf8.h"

namespace {

void appendHex(std::string& out, const char* prefix, int digits, unsigned long value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%0*lx", prefix, digits, value);
  out += buf;
}

}  // namespace

std::string quote(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    const utf8::Decoded d = utf8::decode(s, i);
    if (!d.valid) {
      // Each bad byte is escaped on its own, and decoding resumes at the next byte; a stray 0xFF
      // gives \xff.
      appendHex(out, "\\x", 2, static_cast<unsigned char>(s[i]));
      i += 1;
      continue;
    }
    const char32_t cp = d.cp;
    switch (cp) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      default:
        if (cp < 0x20 || cp == 0x7F)
          appendHex(out, "\\x", 2, cp);
        else if (unicode::isPrintable(cp))
          out.append(s.substr(i, d.len));
        else if (cp < 0x10000)
          appendHex(out, "\\u", 4, cp);
        else
          appendHex(out, "\\U", 8, cp);
    }
    i += d.len;
  }
  out += '"';
  return out;
}
