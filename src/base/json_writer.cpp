/*
 * Builds JSON text in one string: appendJsonString escapes each string, and JsonWriter keeps one
 * flag per open container so commas and line breaks fall only between values. Each begin needs its
 * end, and inside an object a key comes before each value.
 */
#include "base/json_writer.h"

#include <charconv>
#include <cmath>

#include "base/utf8.h"

void appendJsonString(std::string& out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const utf8::Decoded d = utf8::decode(s, i);
      // An invalid sequence becomes the escape for U+FFFD, skipping ahead by the length decode
      // reports.
      if (!d.valid)
        out += "\\ufffd";
      else if (d.cp == 0x2028 || d.cp == 0x2029)
        out += d.cp == 0x2028 ? "\\u2028" : "\\u2029";
      else
        out.append(s.substr(i, d.len));
      i += d.len;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == '<' || c == '>' || c == '&') {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

void JsonWriter::newline() {
  if (indent_.empty()) return;
  out_ += '\n';
  // One indent per open container.
  for (size_t i = 0; i < empty_.size(); ++i) out_ += indent_;
}

void JsonWriter::beforeValue() {
  // The key already wrote the separator, so its value follows the colon directly.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (!empty_.back()) out_ += ',';
  empty_.back() = false;
  newline();
}

JsonWriter& JsonWriter::open(char c) {
  beforeValue();
  out_ += c;
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::close(char c) {
  // Popped before the line break, so the bracket lines up with its parent; an empty container
  // stays {} or [].
  const bool wasEmpty = empty_.back();
  empty_.pop_back();
  if (!wasEmpty) newline();
  out_ += c;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
  beforeValue();
  appendJsonString(out_, k);
  out_ += indent_.empty() ? ":" : ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view s) {
  beforeValue();
  appendJsonString(out_, s);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool b) {
  beforeValue();
  out_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::integer(int64_t n) {
  beforeValue();
  out_ += std::to_string(n);
  return *this;
}

JsonWriter& JsonWriter::number(double d) {
  beforeValue();
  char buf[64];
  // Plain decimals for ordinary magnitudes, exponents only for extreme ones.
  const double a = std::fabs(d);
  // Without a precision, to_chars gives the shortest form that reads back the same: 0.5 as 0.5,
  // 1e21 as 1e+21.
  const auto format = (a != 0 && (a < 1e-6 || a >= 1e21)) ? std::chars_format::scientific : std::chars_format::fixed;
  const auto r = std::to_chars(buf, buf + sizeof buf, d, format);
  out_.append(buf, r.ptr);
  return *this;
}
