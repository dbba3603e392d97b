#include "base/json_reader.h"

#include <nlohmann/json.hpp>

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

// Walks nlohmann's SAX events, routing each value to the sink for its place.
class Router {
 public:
  using Json = nlohmann::json;

  explicit Router(ValueSink& root) : root_(root) {}

  bool null() { return scalar("null", [](ValueSink& s) { return s.null(); }); }
  bool boolean(bool b) { return scalar("a boolean", [b](ValueSink& s) { return s.boolean(b); }); }
  bool number_integer(Json::number_integer_t) { return number(); }
  bool number_unsigned(Json::number_unsigned_t) { return number(); }
  bool number_float(Json::number_float_t, const std::string&) { return number(); }
  bool string(std::string& s) { return scalar("a string", [&s](ValueSink& k) { return k.string(s); }); }
  bool binary(Json::binary_t&) { return number(); }  // JSON text has no binary values

  bool start_object(std::size_t) {
    ValueSink* sink = target();
    if (!sink) return skip();
    ObjectSink* object = sink->object();
    if (!object) return wrongKind(*sink, "an object");
    frames_.push_back(Frame{object, nullptr});
    return true;
  }

  bool key(std::string& k) {
    if (skipDepth_ > 0 || failed()) return true;
    Frame& f = frames_.back();
    f.key = k;
    f.pending = f.object->member(k);
    return true;
  }

  bool end_object() { return end(); }

  bool start_array(std::size_t) {
    ValueSink* sink = target();
    if (!sink) return skip();
    ArraySink* array = sink->array();
    if (!array) return wrongKind(*sink, "a list");
    frames_.push_back(Frame{nullptr, array});
    return true;
  }

  bool end_array() { return end(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    std::string_view what = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (!what.empty() && what.front() == '[') {
      const size_t close = what.find("] ");
      if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    syntaxError_ = std::string(what);
    return false;
  }

  Status result() const {
    if (!syntaxError_.empty()) return fail(syntaxError_);
    if (!kindError_.empty()) return fail(kindError_);
    return {};
  }

 private:
  struct Frame {
    ObjectSink* object;
    ArraySink* array;
    ValueSink* pending = nullptr;  // sink of the member whose key was just read
    std::string key;
    size_t index = 0;
  };

  // The sink for the value that starts now, or nullptr when it is ignored.
  ValueSink* target() {
    if (skipDepth_ > 0 || failed()) return nullptr;
    if (frames_.empty()) return &root_;
    Frame& f = frames_.back();
    if (f.array) {
      ++f.index;
      return &f.array->element();
    }
    return f.pending;
  }

  template <class Take>
  bool scalar(const char* found, Take take) {
    ValueSink* sink = target();
    if (sink && !take(*sink)) return wrongKind(*sink, found);
    return true;
  }

  bool number() {
    ValueSink* sink = target();
    return sink ? wrongKind(*sink, "a number") : true;
  }

  // Enters an ignored container; its contents are only counted.
  bool skip() {
    ++skipDepth_;
    return true;
  }

  bool end() {
    if (failed()) return true;
    if (skipDepth_ > 0)
      --skipDepth_;
    else
      frames_.pop_back();
    return true;
  }

  bool failed() const { return !kindError_.empty(); }

  // Records the error and keeps parsing, ignoring everything, so that a later
  // syntax error is still the one reported.
  bool wrongKind(const ValueSink& sink, const char* found) {
    std::string path;
    for (const Frame& f : frames_)
      path += f.array ? "[" + std::to_string(f.index - 1) + "]" : "." + f.key;
    if (path.empty()) path = "the top level";
    kindError_ = "value of the wrong kind at " + path + ": " + found + " where " + sink.expected() + " is expected";
    frames_.clear();
    return true;
  }

  ValueSink& root_;
  std::vector<Frame> frames_;
  size_t skipDepth_ = 0;
  std::string kindError_;
  std::string syntaxError_;
};

}  // namespace

Status read(std::string_view bytes, ValueSink& root) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return fail("invalid JSON: the text begins with a byte-order mark");
  std::string sanitized;
  if (!utf8::isValid(bytes)) {
    sanitized = utf8::sanitize(bytes);
    bytes = sanitized;
  }
  Router router(root);
  nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &router, nlohmann::json::input_format_t::json, true, false);
  return router.result();
}

}  // namespace json
