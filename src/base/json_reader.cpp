#include "base/json_reader.h"

#include <array>
#include <cstdio>

#include "base/unicode.h"
#include "base/utf8.h"

namespace json {

ValueSink* FieldsSink::member(std::string_view key) {
  for (const Field& f : fields_)
    if (f.key == key) return f.sink;
  for (const Field& f : fields_)
    if (unicode::equalFold(f.key, key)) return f.sink;
  return nullptr;
}

namespace {

// Deeper documents are refused: nothing the program reads nests beyond three levels.
constexpr size_t kMaxDepth = 10000;

// Bytes a string can copy as they are: not '"', '\\', a control character or non-ASCII.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
  return t;
}();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A strict JSON parser that routes every value straight to the sink for its
// place. It keeps its own stack, so deep nesting costs no recursion.
class Parser {
 public:
  Parser(std::string_view in, ValueSink& root) : in_(in), root_(root) {}

  Status run() {
    if (in_.starts_with("\xEF\xBB\xBF")) return fail("invalid JSON: the text begins with a byte-order mark");
    if (!parse()) return fail(syntaxError_);
    if (!kindError_.empty()) return fail(kindError_);
    return {};
  }

 private:
  struct Frame {
    ObjectSink* object;  // exactly one of object and array is set unless skipped
    ArraySink* array;
    bool isObject;
    bool skip;
    size_t index = 0;
    size_t keyAt = 0;  // where the current member's name starts, read again only for messages
  };

  bool parse() {
    ValueSink* target = &root_;
    while (true) {
      // A value starts here, for target (nullptr: read and ignore it).
      skipSpace();
      if (pos_ >= in_.size()) return syntax("unexpected end of input");
      const char c = in_[pos_];
      if (c == '{' || c == '[') {
        if (!open(c == '{', target)) return false;
        skipSpace();
        if (pos_ < in_.size() && in_[pos_] == (c == '{' ? '}' : ']')) {
          ++pos_;
          close();
        } else {
          if (!nextTarget(c == '{', target)) return false;
          continue;
        }
      } else if (!scalar(target)) {
        return false;
      }
      // After a value: close containers or move to the next member or element.
      while (true) {
        if (stack_.empty()) {
          skipSpace();
          return pos_ == in_.size() || syntax("unexpected data after the top-level value");
        }
        skipSpace();
        const Frame& f = stack_.back();
        const char close = f.isObject ? '}' : ']';
        if (pos_ < in_.size() && in_[pos_] == ',') {
          ++pos_;
          if (!nextTarget(f.isObject, target)) return false;
          break;
        }
        if (pos_ < in_.size() && in_[pos_] == close) {
          ++pos_;
          this->close();
          continue;
        }
        return syntax(f.isObject ? "expected ',' or '}'" : "expected ',' or ']'");
      }
    }
  }

  bool open(bool isObject, ValueSink* target) {
    if (stack_.size() >= kMaxDepth) return syntax("nesting deeper than 10000 levels");
    ++pos_;
    ObjectSink* object = nullptr;
    ArraySink* array = nullptr;
    if (target) {
      if (isObject)
        object = target->object();
      else
        array = target->array();
      if (!object && !array) wrongKind(*target, isObject ? "an object" : "a list");
    }
    stack_.push_back(Frame{object, array, isObject, object == nullptr && array == nullptr});
    return true;
  }

  void close() {
    const Frame& f = stack_.back();
    if (f.array && !failed()) f.array->end();
    stack_.pop_back();
  }

  // Reads the key of the next member, or steps to the next element.
  bool nextTarget(bool isObject, ValueSink*& target) {
    Frame& f = stack_.back();
    if (!isObject) {
      target = f.skip || failed() ? nullptr : &f.array->element();
      ++f.index;
      return true;
    }
    skipSpace();
    if (pos_ >= in_.size() || in_[pos_] != '"') return syntax("expected a member name");
    const size_t keyAt = pos_;
    std::string_view key = plainName(pos_);
    if (key.data()) {
      pos_ += key.size() + 2;
    } else {
      key_.clear();
      if (!string(&key_)) return false;
      key = key_;
    }
    skipSpace();
    if (pos_ >= in_.size() || in_[pos_] != ':') return syntax("expected ':' after a member name");
    ++pos_;
    if (f.skip || failed()) {
      target = nullptr;
    } else {
      f.keyAt = keyAt;
      target = f.object->member(key);
    }
    return true;
  }

  bool scalar(ValueSink* target) {
    const char c = in_[pos_];
    if (c == '"') {
      value_.clear();
      if (!string(target ? &value_ : nullptr)) return false;
      if (target && !target->string(value_)) wrongKind(*target, "a string");
      return true;
    }
    if (c == '-' || isDigit(c)) {
      if (!number()) return false;
      if (target) wrongKind(*target, "a number");
      return true;
    }
    for (const auto& [word, kind] : {std::pair{"true", 1}, {"false", 0}, {"null", 2}}) {
      const std::string_view w(word);
      if (in_.substr(pos_, w.size()) != w) continue;
      pos_ += w.size();
      if (!target) return true;
      const bool ok = kind == 2 ? target->null() : target->boolean(kind == 1);
      if (!ok) wrongKind(*target, kind == 2 ? "null" : "a boolean");
      return true;
    }
    return syntax(std::string("unexpected character ") + describe(c));
  }

  // A member name of plain ASCII, without escapes, straight from the input
  // (the quote at the offset); a null view when it needs decoding.
  std::string_view plainName(size_t at) const {
    for (size_t i = at + 1; i < in_.size(); ++i) {
      const char c = in_[i];
      if (c == '"') return in_.substr(at + 1, i - at - 1);
      if (!kPlain[static_cast<unsigned char>(c)]) break;
    }
    return {};
  }

  // Reads a string at the opening quote; out may be null to only check it.
  bool string(std::string* out) {
    ++pos_;
    while (true) {
      // Copy runs of plain ASCII and valid UTF-8 in one piece.
      const size_t start = pos_;
      while (pos_ < in_.size()) {
        const unsigned char c = static_cast<unsigned char>(in_[pos_]);
        if (kPlain[c]) {
          ++pos_;
        } else if (c >= 0x80) {
          const utf8::Decoded d = utf8::decode(in_, pos_);
          if (!d.valid) break;
          pos_ += d.len;
        } else {
          break;
        }
      }
      if (out) out->append(in_.data() + start, pos_ - start);
      if (pos_ >= in_.size()) return syntax("unterminated string");
      const unsigned char c = static_cast<unsigned char>(in_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return syntax("control character in a string");
      if (c == '\\') {
        if (!escape(out)) return false;
        continue;
      }
      // A byte of an invalid UTF-8 sequence reads as U+FFFD.
      if (out) utf8::append(*out, utf8::kReplacement);
      ++pos_;
    }
  }

  bool escape(std::string* out) {
    if (pos_ + 1 >= in_.size()) return syntax("unterminated string");
    const char e = in_[pos_ + 1];
    pos_ += 2;
    char simple = 0;
    switch (e) {
      case '"': simple = '"'; break;
      case '\\': simple = '\\'; break;
      case '/': simple = '/'; break;
      case 'b': simple = '\b'; break;
      case 'f': simple = '\f'; break;
      case 'n': simple = '\n'; break;
      case 'r': simple = '\r'; break;
      case 't': simple = '\t'; break;
      case 'u': break;
      default: return syntax("invalid escape in a string");
    }
    if (simple) {
      if (out) *out += simple;
      return true;
    }
    int unit = hex4(pos_);
    if (unit < 0) return syntax("invalid \\u escape in a string");
    pos_ += 4;
    char32_t cp = static_cast<char32_t>(unit);
    if (cp >= 0xD800 && cp <= 0xDBFF && in_.substr(pos_, 2) == "\\u") {
      const int low = hex4(pos_ + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
        pos_ += 6;
      }
    }
    if (out) utf8::append(*out, cp);  // a lone surrogate becomes U+FFFD
    return true;
  }

  int hex4(size_t at) const {
    if (at + 4 > in_.size()) return -1;
    int v = 0;
    for (size_t i = 0; i < 4; ++i) {
      const int h = hexValue(in_[at + i]);
      if (h < 0) return -1;
      v = v << 4 | h;
    }
    return v;
  }

  bool number() {
    if (in_[pos_] == '-') ++pos_;
    const auto digits = [this] {
      const size_t start = pos_;
      while (pos_ < in_.size() && isDigit(in_[pos_])) ++pos_;
      return pos_ - start;
    };
    if (pos_ < in_.size() && in_[pos_] == '0') {
      ++pos_;
    } else if (digits() == 0) {
      return syntax("invalid number");
    }
    if (pos_ < in_.size() && in_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return syntax("invalid number");
    }
    if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) ++pos_;
      if (digits() == 0) return syntax("invalid number");
    }
    return true;
  }

  void skipSpace() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
      ++pos_;
    }
  }

  static std::string describe(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7F) return std::string("'") + c + "'";
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02x", u);
    return buf;
  }

  bool syntax(const std::string& what) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < in_.size(); ++i) {
      if (in_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    syntaxError_ = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }

  bool failed() const { return !kindError_.empty(); }

  // The member name whose opening quote is at the offset (already read once, so valid).
  std::string keyAt(size_t at) {
    const size_t saved = pos_;
    pos_ = at;
    std::string key;
    string(&key);
    pos_ = saved;
    return key;
  }

  // Remembers the first value of the wrong kind; the rest of the document is
  // still read, so that a later syntax error is the one reported.
  void wrongKind(const ValueSink& sink, const char* found) {
    if (failed()) return;
    std::string path;
    for (const Frame& f : stack_) {
      if (f.skip) break;
      path += f.isObject ? "." + keyAt(f.keyAt) : "[" + std::to_string(f.index - 1) + "]";
    }
    if (path.empty()) path = "the top level";
    kindError_ = "value of the wrong kind at " + path + ": " + found + " where " + sink.expected() + " is expected";
  }

  std::string_view in_;
  ValueSink& root_;
  size_t pos_ = 0;
  std::vector<Frame> stack_;
  std::string key_, value_;
  std::string kindError_, syntaxError_;
};

}  // namespace

Status read(std::string_view bytes, ValueSink& root) { return Parser(bytes, root).run(); }

}  // namespace json
