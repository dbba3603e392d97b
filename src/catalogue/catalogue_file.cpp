#include "catalogue/catalogue_file.h"

#include "base/json_reader.h"

namespace {

// A list of strings read into buffers that the next list reuses; a null element
// reads as the empty text.
class TextListSink final : public json::ValueSink, public json::ArraySink {
 public:
  const char* expected() const override { return "a list of strings"; }
  ArraySink* array() override {
    used_ = 0;
    return this;
  }
  ValueSink& element() override {
    if (used_ == items_.size()) items_.emplace_back();
    std::string& slot = items_[used_++];
    slot.clear();
    element_.bind(&slot);
    return element_;
  }
  void clear() { used_ = 0; }
  std::span<const std::string> items() const { return {items_.data(), used_}; }

 private:
  std::vector<std::string> items_;
  size_t used_ = 0;
  json::StringSink element_;
};

// The array of entries. Members may come in any order, so each entry gathers in
// one reused set of buffers and goes to the tables when the next one starts.
class EntryListSink final : public json::ValueSink, public json::ArraySink {
 public:
  explicit EntryListSink(IndexTables& tables) : tables_(tables) {}

  const char* expected() const override { return "a list of entries"; }
  json::ArraySink* array() override { return this; }
  json::ValueSink& element() override {
    flush();
    pending_ = true;
    t_.clear();
    c_.clear();
    g_.clear();
    l_.clear();
    return entry_;
  }
  void end() override { flush(); }

 private:
  void flush() {
    if (pending_) tables_.add(t_, c_, g_.items(), l_.items());
    pending_ = false;
  }

  IndexTables& tables_;
  bool pending_ = false;
  std::string t_, c_;
  json::StringSink tSink_{&t_}, cSink_{&c_};
  TextListSink g_, l_;
  json::FieldsSink entry_{"an entry object", {{"t", &tSink_}, {"c", &cSink_}, {"g", &g_}, {"l", &l_}}};
};

}  // namespace

Status readCatalogueFile(std::string_view bytes, IndexTables& tables) {
  EntryListSink sink(tables);
  return json::read(bytes, sink);
}
