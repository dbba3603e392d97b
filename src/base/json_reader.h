#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"

// Reads a JSON document straight into the caller's records. The document's shape
// is described by sinks: each place of the document has a ValueSink that takes
// the kinds it accepts and refuses the others.
//
// The rules are the program's: strict syntax, no byte-order mark, a key matches
// exactly or else under simple case folding, unknown keys are ignored, null leaves
// the field as it is, a later duplicate key wins, a value of the wrong kind
// anywhere fails the whole document, and each byte of invalid UTF-8 reads as
// U+FFFD.
namespace json {

class ObjectSink {
 public:
  // The sink for the member's value, or nullptr to ignore it.
  virtual class ValueSink* member(std::string_view key) = 0;

 protected:
  ~ObjectSink() = default;
};

class ArraySink {
 public:
  virtual class ValueSink& element() = 0;
  // After the last element.
  virtual void end() {}

 protected:
  ~ArraySink() = default;
};

class ValueSink {
 public:
  // Names what is accepted, for messages ("a string").
  virtual const char* expected() const = 0;
  virtual bool null() { return true; }
  virtual bool boolean(bool) { return false; }
  // The text lasts only for the call, unless it lies within the document read,
  // as it does when it needed no decoding: then it lasts as long as the document.
  virtual bool string(std::string_view) { return false; }
  virtual ObjectSink* object() { return nullptr; }
  virtual ArraySink* array() { return nullptr; }

 protected:
  ~ValueSink() = default;
};

Status read(std::string_view bytes, ValueSink& root);

class StringSink final : public ValueSink {
 public:
  explicit StringSink(std::string* target = nullptr) : target_(target) {}
  void bind(std::string* target) { target_ = target; }
  const char* expected() const override { return "a string"; }
  bool string(std::string_view s) override {
    target_->assign(s);
    return true;
  }

 private:
  std::string* target_;
};

class BoolSink final : public ValueSink {
 public:
  explicit BoolSink(bool* target) : target_(target) {}
  const char* expected() const override { return "true or false"; }
  bool boolean(bool b) override {
    *target_ = b;
    return true;
  }

 private:
  bool* target_;
};

// A list of strings; a null element reads as the empty text. Elements gather in
// a reused buffer, so each list is allocated once at its final size.
class StringListSink final : public ValueSink, public ArraySink {
 public:
  explicit StringListSink(std::vector<std::string>* target = nullptr) : target_(target) {}
  void bind(std::vector<std::string>* target) { target_ = target; }
  const char* expected() const override { return "a list of strings"; }
  ArraySink* array() override {
    used_ = 0;
    return this;
  }
  ValueSink& element() override {
    if (used_ == buffer_.size()) buffer_.emplace_back();
    std::string& slot = buffer_[used_++];
    slot.clear();
    element_.bind(&slot);
    return element_;
  }
  void end() override {
    target_->clear();
    target_->reserve(used_);
    for (size_t i = 0; i < used_; ++i) target_->push_back(std::move(buffer_[i]));
  }

 private:
  std::vector<std::string>* target_;
  std::vector<std::string> buffer_;
  size_t used_ = 0;
  StringSink element_;
};

// An object with named members.
class FieldsSink final : public ValueSink, public ObjectSink {
 public:
  struct Field {
    std::string_view key;
    ValueSink* sink;
  };
  FieldsSink(const char* expected, std::vector<Field> fields) : expected_(expected), fields_(std::move(fields)) {}
  const char* expected() const override { return expected_; }
  ObjectSink* object() override { return this; }
  ValueSink* member(std::string_view key) override;

 private:
  const char* expected_;
  std::vector<Field> fields_;
};

}  // namespace json
