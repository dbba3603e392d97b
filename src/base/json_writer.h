#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes JSON in the program's own format: members in the order they are
// written, <, >, & and U+2028/U+2029 escaped, other characters as UTF-8.
// Compact by default; with an indent, one member or element per line.
class JsonWriter {
 public:
  explicit JsonWriter(std::string_view indent = {}) : indent_(indent) {}

  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }
  JsonWriter& key(std::string_view k);
  JsonWriter& string(std::string_view s);
  JsonWriter& boolean(bool b);
  JsonWriter& integer(int64_t n);
  // The shortest decimal form that reads back as the same number.
  JsonWriter& number(double d);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  JsonWriter& open(char c);
  JsonWriter& close(char c);
  void beforeValue();
  void newline();

  std::string out_;
  std::string indent_;
  std::vector<bool> empty_;  // per open container: nothing written into it yet
  bool afterKey_ = false;
};

// The escaped, quoted form of one string.
void appendJsonString(std::string& out, std::string_view s);
