#include "base/json_reader.h"

#include <array>
#include <cstdio>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "base/unicode.h"
#include "base/utf8.h"

namespace json {

ValueSink* FieldsSink::member(std::string_view key) {
  // Keys are a few bytes: compared in line, without a call per field.
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  };
  for (const Field& f : fields_)
    if (same(f.key, key)) return f.sink;
  for (const Field& f : fields_)
    if (unicode::equalFold(f.key, key)) return f.sink;
  return nullptr;
}

namespace {

// Deeper documents are refused: nothing the program reads nests beyond three levels.
constexpr size_t kMaxDepth = 10000;

// Where a string's run of bytes that are copied as they stand ends: at the first
// '"', '\\' or control character at or after i, else at the end. Also where the
// first byte at or above 0x80 of that run is (the run's end when there is none),
// as only from there on can the run hold invalid UTF-8.
struct Run {
  size_t end, high;
};
Run stringRun(std::string_view in, size_t i) {
  size_t high = std::string_view::npos;
#if defined(__x86_64__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), lastControl = _mm_set1_epi8(0x1F);
  for (; i + 16 <= in.size(); i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.data() + i));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(x, lastControl), x);  // x <= 0x1F, unsigned
    const unsigned special = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, backslash)), control)));
    unsigned highs = static_cast<unsigned>(_mm_movemask_epi8(x));
    if (special) highs &= (1u << __builtin_ctz(special)) - 1;
    if (highs && high == std::string_view::npos) high = i + static_cast<size_t>(__builtin_ctz(highs));
    if (special) {
      const size_t end = i + static_cast<size_t>(__builtin_ctz(special));
      return {end, high == std::string_view::npos ? end : high};
    }
  }
#endif
  for (; i < in.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '"' || c == '\\' || c < 0x20) break;
    if (c >= 0x80 && high == std::string_view::npos) high = i;
  }
  return {i, high == std::string_view::npos ? i : high};
}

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
    std::string_view key;
    if (!text(key)) return false;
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
      if (!target) return string(nullptr);
      std::string_view s;
      if (!text(s)) return false;
      if (!target->string(s)) wrongKind(*target, "a string");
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

  // Where the bytes from i on stop being copyable as they stand: at a '"',
  // '\\', control character or byte of invalid UTF-8, or at the end.
  size_t plainRun(size_t i) const {
    const Run run = stringRun(in_, i);
    for (size_t j = run.high; j < run.end;) {
      if (static_cast<unsigned char>(in_[j]) < 0x80) {
        ++j;
        continue;
      }
      const utf8::Decoded d = utf8::decode(in_, j);
      if (!d.valid) return j;
      j += d.len;
    }
    return run.end;
  }

  // Reads a string at the opening quote. The view is of the input when the
  // string holds nothing to decode, as nearly every one does, else of value_;
  // either lasts until the next string is read.
  bool text(std::string_view& out) {
    const size_t end = plainRun(pos_ + 1);
    if (end < in_.size() && in_[end] == '"') {
      out = in_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
      return true;
    }
    value_.clear();
    if (!string(&value_)) return false;
    out = value_;
    return true;
  }

  // Reads a string at the opening quote, appending it to out; out may be null to only check it.
  bool string(std::string* out) {
    ++pos_;
    while (true) {
      // Copy runs of plain ASCII and valid UTF-8 in one piece.
      const size_t start = pos_;
      pos_ = plainRun(pos_);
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
    if (pos_ < in_.size() && static_cast<unsigned char>(in_[pos_]) > ' ') return;  // compact documents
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
  std::string value_;
  std::string kindError_, syntaxError_;
};

}  // namespace

Status read(std::string_view bytes, ValueSink& root) { return Parser(bytes, root).run(); }

}  // namespace json
