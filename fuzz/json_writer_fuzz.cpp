// The JSON writer: every record the program writes reads back equal with the
// program's reader, in the compact and the indented layout. Texts come from the
// input, so they hold control characters, U+2028/U+2029, characters outside the
// BMP and invalid UTF-8 (each invalid byte reads back as U+FFFD).
#include <cmath>
#include <cstring>
#include <utility>

#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/utf8.h"
#include "check.h"

namespace {

// What the reader gives for a text: each byte of invalid UTF-8 as U+FFFD.
std::string asRead(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const utf8::Decoded d = utf8::decode(s, i);
    if (d.valid)
      out.append(s.substr(i, d.len));
    else
      utf8::append(out, utf8::kReplacement);
    i += d.len;
  }
  return out;
}

// An object of string members, in document order.
class MembersSink final : public json::ValueSink, public json::ObjectSink {
 public:
  std::vector<std::pair<std::string, std::string>> members;
  const char* expected() const override { return "an object of strings"; }
  ObjectSink* object() override { return this; }
  ValueSink* member(std::string_view key) override {
    members.emplace_back(std::string(key), std::string());
    value_.bind(&members.back().second);
    return &value_;
  }

 private:
  json::StringSink value_;
};

// What the writer emits never needs the reader's leniency: no raw control
// character, no raw U+2028/U+2029, none of < > & unescaped.
bool plainOutput(std::string_view out) {
  for (size_t i = 0; i < out.size();) {
    const utf8::Decoded d = utf8::decode(out, i);
    if (!d.valid || (d.cp < 0x20 && d.cp != '\n') || d.cp == 0x2028 || d.cp == 0x2029 || d.cp == '<' ||
        d.cp == '>' || d.cp == '&')
      return false;
    i += d.len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> texts = splitNul(bytesOf(data, size));
  for (std::string_view indent : {std::string_view(), std::string_view("  ")}) {
    // A list of texts, as favorites.json holds.
    JsonWriter list(indent);
    list.beginArray();
    for (std::string_view t : texts) list.string(t);
    list.endArray();
    require(plainOutput(list.text()), "plain output");
    std::vector<std::string> back;
    json::StringListSink listSink(&back);
    require(json::read(list.text(), listSink).has_value(), "a written list reads");
    require(back.size() == texts.size(), "as many texts read as written");
    for (size_t i = 0; i < texts.size(); ++i) require(back[i] == asRead(texts[i]), "each text reads back");

    // Members, as settings.json holds: odd texts are keys, even ones values.
    JsonWriter object(indent);
    object.beginObject();
    for (size_t i = 0; i + 1 < texts.size(); i += 2) object.key(texts[i]).string(texts[i + 1]);
    object.endObject();
    require(plainOutput(object.text()), "plain output");
    MembersSink members;
    require(json::read(object.text(), members).has_value(), "a written object reads");
    require(members.members.size() == texts.size() / 2, "as many members read as written");
    for (size_t i = 0; i < members.members.size(); ++i)
      require(members.members[i].first == asRead(texts[2 * i]) && members.members[i].second == asRead(texts[2 * i + 1]),
              "each member reads back");
  }

  // Numbers, as the self-test report's contrast: the shortest form reads back the same.
  if (size >= sizeof(double)) {
    double d;
    std::memcpy(&d, data, sizeof d);
    if (std::isfinite(d)) {
      JsonWriter w;
      w.number(d);
      const std::string& t = w.text();
      char* end = nullptr;
      const double back = std::strtod(t.c_str(), &end);  // libc++ 16 has no from_chars for double
      require(end == t.c_str() + t.size() && back == d, "a number reads back the same");
      require(t.find_first_not_of("-0123456789.e+") == std::string::npos, "a number in JSON's digits");
    }
  }
  return 0;
}
