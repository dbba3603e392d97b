#include "catalogue/rank.h"

#include <cstdint>

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "base/unicode.h"

namespace {

bool isWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z');
}

// The best tier of one term's occurrences in the words.
MatchTier termTier(std::string_view words, std::string_view term) {
  MatchTier best = kElsewhere;
  if (term.empty()) return best;
  const bool openStart = !isWordByte(term.front()), openEnd = !isWordByte(term.back());
  for (size_t at = words.find(term); at != std::string_view::npos; at = words.find(term, at + 1)) {
    if (!openStart && at > 0 && isWordByte(words[at - 1])) continue;
    const size_t end = at + term.size();
    if (openEnd || end == words.size() || !isWordByte(words[end])) return kWholeWord;
    best = kWordStart;
  }
  return best;
}

// The word as typed, or its singular; the group's other terms come from a shorthand.
bool isLiteral(const WordGroup& group, std::string_view term) {
  const std::string_view typed = group.front();
  return term == typed || (typed.size() > 3 && typed.back() == 's' && term == typed.substr(0, typed.size() - 1));
}

void setBit(std::vector<uint64_t>& set, size_t i) { set[i / 64] |= uint64_t{1} << (i % 64); }

// The tier from the worst word's tier through the typed words alone and through all terms.
uint8_t combine(uint8_t literal, uint8_t any) {
  if (literal <= kWordStart) return literal;
  return static_cast<uint8_t>(any <= kWordStart ? any + 2 : kElsewhere);
}

}  // namespace

MatchTier matchTier(std::string_view words, const std::vector<WordGroup>& groups) {
  uint8_t worst = kWholeWord, worstLiteral = kWholeWord;
  for (const WordGroup& group : groups) {
    uint8_t best = kElsewhere, bestLiteral = kElsewhere;
    for (const std::string& term : group) {
      const uint8_t t = termTier(words, term);
      best = std::min(best, t);
      if (isLiteral(group, term)) bestLiteral = std::min(bestLiteral, t);
    }
    worst = std::max(worst, best);
    worstLiteral = std::max(worstLiteral, bestLiteral);
  }
  return static_cast<MatchTier>(combine(worstLiteral, worst));
}

WordIndex::WordIndex(const Index& index) {
  const size_t n = index.Entries.size();
  wordsStart_.resize(n);
  std::unordered_map<std::string_view, uint32_t> ids;
  std::vector<std::string_view> byId;
  std::vector<uint32_t> count, lastHolder;
  std::vector<std::pair<uint32_t, int32_t>> pairs;  // (word id, entry), entries ascending
  pairs.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    // The search text is the lower-cased kaomoji, a space, then these words.
    wordsStart_[i] = static_cast<uint32_t>(unicode::lower(index.Entries[i].T).size() + 1);
    const std::string_view w = words(index, i);
    for (size_t at = 0; at < w.size();) {
      if (!isWordByte(w[at])) {
        ++at;
        continue;
      }
      size_t end = at;
      while (end < w.size() && isWordByte(w[end])) ++end;
      const auto [it, added] = ids.try_emplace(w.substr(at, end - at), static_cast<uint32_t>(byId.size()));
      if (added) {
        byId.push_back(it->first);
        count.push_back(0);
        lastHolder.push_back(UINT32_MAX);
      }
      const uint32_t id = it->second;
      if (lastHolder[id] != i) {  // a word twice in one entry counts once
        lastHolder[id] = static_cast<uint32_t>(i);
        ++count[id];
        pairs.emplace_back(id, static_cast<int32_t>(i));
      }
      at = end;
    }
  }
  std::vector<uint32_t> order(byId.size());
  for (uint32_t id = 0; id < order.size(); ++id) order[id] = id;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return byId[a] < byId[b]; });
  std::vector<uint32_t> slot(byId.size());  // where each word's holders go next
  words_.reserve(order.size());
  first_.reserve(order.size() + 1);
  uint32_t offset = 0;
  for (uint32_t id : order) {
    words_.push_back(byId[id]);
    first_.push_back(offset);
    slot[id] = offset;
    offset += count[id];
  }
  first_.push_back(offset);
  holders_.resize(offset);
  for (const auto& [id, entry] : pairs) holders_[slot[id]++] = entry;
}

TierSets::TierSets(size_t entries)
    : typedWhole_((entries + 63) / 64, ~uint64_t{0}), typedStart_(typedWhole_), anyWhole_(typedWhole_),
      anyStart_(typedWhole_) {}

uint64_t TierSets::inTier(size_t word, int tier) const {
  // Each set holds the ones before it: whole within start, typed within any.
  const uint64_t typedWhole = typedWhole_[word], typedStart = typedStart_[word], anyWhole = anyWhole_[word],
                 anyStart = anyStart_[word];
  switch (tier) {
    case kWholeWord: return typedWhole;
    case kWordStart: return typedStart & ~typedWhole;
    case kAliasWholeWord: return anyWhole & ~typedStart;
    case kAliasWordStart: return anyStart & ~(typedStart | anyWhole);
    default: return ~anyStart;
  }
}

MatchTier TierSets::tier(size_t entry) const {
  int t = kWholeWord;
  while (t < kElsewhere && !(inTier(entry / 64, t) >> (entry % 64) & 1)) ++t;
  return static_cast<MatchTier>(t);
}

void TierSets::order(Positions& positions) const {
  // Ascending positions fill the set word by word, each word gathered in a
  // register: setting bits in memory one by one would wait on the last store.
  std::vector<uint64_t> found(typedWhole_.size());
  size_t word = 0;
  uint64_t gathered = 0;
  for (const int32_t p : positions) {
    const auto i = static_cast<size_t>(p);
    if (i / 64 != word) {
      found[word] = gathered;
      word = i / 64;
      gathered = 0;
    }
    gathered |= uint64_t{1} << (i % 64);
  }
  if (!positions.empty()) found[word] = gathered;
  size_t at = 0;
  for (int t = kWholeWord; t < kTierCount; ++t) {
    for (size_t w = 0; w < found.size(); ++w) {
      for (uint64_t bits = found[w] & inTier(w, t); bits != 0; bits &= bits - 1)
        positions[at++] = static_cast<int32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
    }
  }
}

TierSets WordIndex::tiers(const Index& index, const std::vector<WordGroup>& groups, const Positions& found) const {
  const size_t n = index.Entries.size();
  TierSets sets(n);
  // One group's reach, as the sets above; every group must reach an entry.
  std::vector<uint64_t> typedWhole, typedStart, anyWhole, anyStart;
  const auto mark = [&](size_t entry, MatchTier tier, bool literal) {
    if (tier == kWholeWord) {
      setBit(anyWhole, entry);
      if (literal) setBit(typedWhole, entry);
    }
    if (tier <= kWordStart) {
      setBit(anyStart, entry);
      if (literal) setBit(typedStart, entry);
    }
  };
  for (const WordGroup& group : groups) {
    for (auto* set : {&typedWhole, &typedStart, &anyWhole, &anyStart}) set->assign(sets.anyStart_.size(), 0);
    for (const std::string& term : group) {
      const bool literal = isLiteral(group, term);
      if (term.empty() || !std::all_of(term.begin(), term.end(), isWordByte)) {
        // A term with punctuation is no single word: scan the words of the entries Filter accepted.
        for (const int32_t p : found) {
          const auto i = static_cast<size_t>(p);
          mark(i, termTier(words(index, i), term), literal);
        }
        continue;
      }
      // The words that begin with the term form one run in byte order; the first may equal it.
      auto w = std::lower_bound(words_.begin(), words_.end(), std::string_view(term));
      for (; w != words_.end() && w->starts_with(term); ++w) {
        const auto k = static_cast<size_t>(w - words_.begin());
        const MatchTier tier = w->size() == term.size() ? kWholeWord : kWordStart;
        for (uint32_t h = first_[k]; h < first_[k + 1]; ++h) mark(static_cast<size_t>(holders_[h]), tier, literal);
      }
    }
    for (size_t w = 0; w < typedWhole.size(); ++w) {
      sets.typedWhole_[w] &= typedWhole[w];
      sets.typedStart_[w] &= typedStart[w];
      sets.anyWhole_[w] &= anyWhole[w];
      sets.anyStart_[w] &= anyStart[w];
    }
  }
  return sets;
}

TierSets Index::tierSets(const std::vector<WordGroup>& groups, const Positions& found) const {
  if (!wordIndex_) wordIndex_ = std::make_shared<const WordIndex>(*this);
  return wordIndex_->tiers(*this, groups, found);
}
