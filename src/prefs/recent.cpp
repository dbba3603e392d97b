#include "prefs/recent.h"

#include <algorithm>
#include <unordered_set>

#include "base/files.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "catalogue/config_dir.h"
#include "prefs/backup.h"

namespace {

// The list as written; an error when the bytes are not a list of strings.
Result<Recent> readList(std::string_view bytes) {
  Recent raw;
  json::StringListSink sink(&raw);
  if (auto r = json::read(bytes, sink); !r) return std::unexpected(r.error());
  return raw;
}

bool decodes(std::string_view bytes) { return readList(bytes).has_value(); }

}  // namespace

Recent decodeRecent(std::string_view bytes) {
  auto raw = readList(bytes);
  if (!raw) return {};
  Recent recent;
  std::unordered_set<std::string_view> seen;
  for (const std::string& text : *raw) {
    if (recent.size() == kMaxRecent) break;
    if (!text.empty() && seen.insert(text).second) recent.push_back(text);
  }
  return recent;
}

std::string encodeRecent(const Recent& recent) {
  JsonWriter w;
  w.beginArray();
  for (const std::string& text : recent) w.string(text);
  w.endArray();
  return w.take();
}

std::string recentPath() {
  auto dir = configDir();
  return dir ? joinPath(*dir, "recent.json") : std::string();
}

Recent loadRecent(std::string_view path) {
  auto bytes = readFile(path);
  return bytes ? decodeRecent(*bytes) : Recent{};
}

Status saveRecent(std::string_view path, const Recent& recent) {
  if (path.empty()) return fail("no config directory");
  if (auto r = makeDirs(parentPath(path)); !r) return r;
  if (auto r = keepUndecodable(path, decodes); !r) return r;
  return writeFileReplacing(path, encodeRecent(recent));
}

Recent addRecent(const Recent& recent, std::string_view text) {
  if (text.empty()) return recent;
  Recent out;
  out.reserve(std::min(recent.size() + 1, kMaxRecent));
  out.emplace_back(text);
  for (const std::string& t : recent) {
    if (out.size() == kMaxRecent) break;
    if (t != text) out.push_back(t);
  }
  return out;
}

Status forgetRecent(std::string_view path) {
  if (path.empty()) return {};
  for (const std::string& p : {std::string(path), std::string(path) + ".bak"})
    if (auto r = removeFile(p); !r) return r;
  return {};
}

Positions recentPositions(const Index& idx, const Positions& found, const Recent& recent) {
  Positions out;
  for (const std::string& text : recent) {
    for (const int32_t p : idx.byText.find(text)) {
      if (!std::ranges::binary_search(found, p)) continue;
      out.push_back(p);
      break;
    }
  }
  return out;
}

int64_t recentShown(const Index& idx, const Recent& recent) {
  return std::ranges::count_if(recent, [&](const std::string& t) { return !idx.byText.find(t).empty(); });
}
