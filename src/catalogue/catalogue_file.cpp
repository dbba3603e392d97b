#include "catalogue/catalogue_file.h"

#include <algorithm>

#include "base/json_reader.h"

namespace {

// The array of entries; one reusable set of field sinks is bound to each new entry.
class EntryListSink final : public json::ValueSink, public json::ArraySink {
 public:
  explicit EntryListSink(std::vector<Entry>& entries) : entries_(entries) {}

  const char* expected() const override { return "a list of entries"; }
  json::ArraySink* array() override {
    entries_.clear();
    return this;
  }
  json::ValueSink& element() override {
    if (entries_.size() == kMaxCatalogueEntries) {
      tooMany_ = true;
      return refused_;  // the reader skips the rest without storing it
    }
    Entry& e = entries_.emplace_back();
    t_.bind(&e.T);
    c_.bind(&e.C);
    g_.bind(&e.G);
    l_.bind(&e.L);
    return entry_;
  }

  bool tooMany() const { return tooMany_; }

 private:
  // Takes no kind of value, not even null.
  struct Refused final : json::ValueSink {
    const char* expected() const override { return "no further entry"; }
    bool null() override { return false; }
  };

  std::vector<Entry>& entries_;
  bool tooMany_ = false;
  Refused refused_;
  json::StringSink t_, c_;
  json::StringListSink g_, l_;
  json::FieldsSink entry_{"an entry object", {{"t", &t_}, {"c", &c_}, {"g", &g_}, {"l", &l_}}};
};

}  // namespace

Result<std::vector<Entry>> readCatalogueFile(std::string_view bytes) {
  std::vector<Entry> entries;
  // A full-size catalogue holds about one entry per 130 bytes.
  entries.reserve(std::min(bytes.size() / 128 + 16, kMaxCatalogueEntries));
  EntryListSink sink(entries);
  const Status read = json::read(bytes, sink);
  if (sink.tooMany()) return fail("kaomoji data has more than 200,000 entries");
  if (!read) return std::unexpected(read.error());
  return entries;
}
