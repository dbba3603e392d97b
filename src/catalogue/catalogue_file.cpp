#include "catalogue/catalogue_file.h"

#include <cstdint>

#include "base/json_reader.h"

namespace {

// One entry's texts. Members may come in any order (a later duplicate wins), so
// an entry goes to the tables only once the next one starts or the list ends.
// Texts that needed no decoding are views of the document; the others are kept
// in a reused buffer, where a view could move as it grows, so they are offsets.
class EntryStage {
 public:
  struct Piece {
    const char* in = nullptr;  // in the document, else an offset into the buffer
    size_t off = 0, len = 0;
  };

  explicit EntryStage(std::string_view document) : document_(document) {}
  void clear() {
    bytes_.clear();
    t = c = Piece{};
    g.clear();
    l.clear();
  }
  Piece keep(std::string_view s) {
    const auto at = reinterpret_cast<uintptr_t>(s.data()), begin = reinterpret_cast<uintptr_t>(document_.data());
    if (at >= begin && at - begin + s.size() <= document_.size()) return Piece{s.data(), 0, s.size()};
    const Piece p{nullptr, bytes_.size(), s.size()};
    bytes_ += s;
    return p;
  }
  std::string_view view(Piece p) const {
    return p.in ? std::string_view(p.in, p.len) : std::string_view(bytes_).substr(p.off, p.len);
  }

  Piece t, c;
  std::vector<Piece> g, l;

 private:
  std::string_view document_;
  std::string bytes_;
};

class PieceSink final : public json::ValueSink {
 public:
  PieceSink(EntryStage& stage, EntryStage::Piece* target = nullptr) : stage_(stage), target_(target) {}
  void bind(EntryStage::Piece* target) { target_ = target; }
  const char* expected() const override { return "a string"; }
  bool string(std::string_view s) override {
    *target_ = stage_.keep(s);
    return true;
  }

 private:
  EntryStage& stage_;
  EntryStage::Piece* target_;
};

// A list of strings; a null element reads as the empty text.
class PieceListSink final : public json::ValueSink, public json::ArraySink {
 public:
  PieceListSink(EntryStage& stage, std::vector<EntryStage::Piece>& target)
      : target_(target), element_(stage) {}
  const char* expected() const override { return "a list of strings"; }
  ArraySink* array() override {
    target_.clear();
    return this;
  }
  ValueSink& element() override {
    element_.bind(&target_.emplace_back());
    return element_;
  }

 private:
  std::vector<EntryStage::Piece>& target_;
  PieceSink element_;
};

// The array of entries.
class EntryListSink final : public json::ValueSink, public json::ArraySink {
 public:
  EntryListSink(std::string_view document, IndexTables& tables) : tables_(tables), stage_(document) {}

  const char* expected() const override { return "a list of entries"; }
  json::ArraySink* array() override { return this; }
  json::ValueSink& element() override {
    flush();
    if (count_ == kMaxCatalogueEntries) {
      tooMany_ = true;
      return refused_;  // the reader skips the rest without storing it
    }
    ++count_;
    pending_ = true;
    stage_.clear();
    return entry_;
  }
  void end() override { flush(); }

  bool tooMany() const { return tooMany_; }

 private:
  void flush() {
    if (!pending_) return;
    pending_ = false;
    g_.clear();
    l_.clear();
    for (EntryStage::Piece p : stage_.g) g_.push_back(stage_.view(p));
    for (EntryStage::Piece p : stage_.l) l_.push_back(stage_.view(p));
    tables_.add(stage_.view(stage_.t), stage_.view(stage_.c), g_, l_);
  }

  // Takes no kind of value, not even null.
  struct Refused final : json::ValueSink {
    const char* expected() const override { return "no further entry"; }
    bool null() override { return false; }
  };

  IndexTables& tables_;
  bool pending_ = false;
  size_t count_ = 0;
  bool tooMany_ = false;
  Refused refused_;
  EntryStage stage_;
  std::vector<std::string_view> g_, l_;
  PieceSink tSink_{stage_, &stage_.t}, cSink_{stage_, &stage_.c};
  PieceListSink gSink_{stage_, stage_.g}, lSink_{stage_, stage_.l};
  json::FieldsSink entry_{"an entry object", {{"t", &tSink_}, {"c", &cSink_}, {"g", &gSink_}, {"l", &lSink_}}};
};

}  // namespace

Status readCatalogueFile(std::string_view bytes, IndexTables& tables) {
  EntryListSink sink(bytes, tables);
  const Status read = json::read(bytes, sink);
  if (sink.tooMany()) return fail("kaomoji data has more than 200,000 entries");
  return read;
}
