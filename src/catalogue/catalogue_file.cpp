#include "catalogue/catalogue_file.h"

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
    Entry& e = entries_.emplace_back();
    t_.bind(&e.T);
    c_.bind(&e.C);
    g_.bind(&e.G);
    l_.bind(&e.L);
    return entry_;
  }

 private:
  std::vector<Entry>& entries_;
  json::StringSink t_, c_;
  json::StringListSink g_, l_;
  json::FieldsSink entry_{"an entry object", {{"t", &t_}, {"c", &c_}, {"g", &g_}, {"l", &l_}}};
};

}  // namespace

Result<std::vector<Entry>> readCatalogueFile(std::string_view bytes) {
  std::vector<Entry> entries;
  // A full-size catalogue holds about one entry per 130 bytes.
  entries.reserve(bytes.size() / 128 + 16);
  EntryListSink sink(entries);
  if (auto r = json::read(bytes, sink); !r) return std::unexpected(r.error());
  return entries;
}
