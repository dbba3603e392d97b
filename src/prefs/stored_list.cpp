/*
 * Reads and writes the JSON array of strings that the list files share. readList turns bytes into
 * the raw list through a string-list sink. decodeStoredList cleans that raw list, and decodes
 * reuses readList as the test that saving passes to keepUndecodable.
 */
#include "prefs/stored_list.h"

#include <unordered_set>

#include "base/files.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "catalogue/config_dir.h"
#include "prefs/backup.h"

namespace {

// The list as written; an error when the bytes are not a list of strings.
Result<StoredList> readList(std::string_view bytes) {
  StoredList raw;
  json::StringListSink sink(&raw);
  if (auto r = json::read(bytes, sink); !r) return std::unexpected(r.error());
  return raw;
}

bool decodes(std::string_view bytes) { return readList(bytes).has_value(); }

}  // namespace

StoredList decodeStoredList(std::string_view bytes, size_t limit) {
  auto raw = readList(bytes);
  if (!raw) return {};
  StoredList texts;
  std::unordered_set<std::string_view> seen;  // views into raw, which stays put
  for (const std::string& text : *raw) {
    // The limit counts kept texts, not raw elements. With limit 2, ["a","","a","b","c"] keeps a,
    // skips the empty text and the repeat, keeps b, then stops before c. A limit of 0 gives the
    // empty list.
    if (texts.size() == limit) break;
    if (!text.empty() && seen.insert(text).second) texts.push_back(text);
  }
  return texts;
}

std::string encodeStoredList(const StoredList& texts) {
  JsonWriter w;
  w.beginArray();
  for (const std::string& text : texts) w.string(text);
  w.endArray();
  return w.take();
}

std::string storedListPath(std::string_view fileName) {
  auto dir = configDir();
  return dir ? joinPath(*dir, fileName) : std::string();
}

StoredList loadStoredList(std::string_view path, size_t limit) {
  auto bytes = readFile(path);
  return bytes ? decodeStoredList(*bytes, limit) : StoredList{};
}

Status saveStoredList(std::string_view path, const StoredList& texts) {
  // Checked first, so the empty text that storedListPath gives without a folder never reaches
  // makeDirs or the file calls.
  if (path.empty()) return fail("no config directory");
  if (auto r = makeDirs(parentPath(path)); !r) return r;
  if (auto r = keepUndecodable(path, decodes); !r) return r;
  return writeFileReplacing(path, encodeStoredList(texts));
}
