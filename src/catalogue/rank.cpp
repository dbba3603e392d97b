#include "catalogue/rank.h"

#include <cstdint>

#include <algorithm>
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

bool hasAlias(const WordGroup& group) {
  return std::any_of(group.begin(), group.end(), [&](const std::string& t) { return !isLiteral(group, t); });
}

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

std::vector<uint8_t> WordIndex::tiers(const Index& index, const std::vector<WordGroup>& groups,
                                      const Positions& found) const {
  std::vector<uint8_t> worst(found.size(), kWholeWord), worstLiteral(found.size(), kWholeWord);
  std::vector<uint8_t> best(index.Entries.size()), bestLiteral;
  for (const WordGroup& group : groups) {
    // Only a group with a shorthand's terms needs its typed terms' tiers apart.
    const bool aliased = hasAlias(group);
    std::fill(best.begin(), best.end(), kElsewhere);
    if (aliased) bestLiteral.assign(index.Entries.size(), kElsewhere);
    std::vector<std::pair<std::string_view, bool>> scanned;  // terms with punctuation, which are no single word
    for (const std::string& term : group) {
      const bool literal = isLiteral(group, term);
      if (term.empty() || !std::all_of(term.begin(), term.end(), isWordByte)) {
        scanned.emplace_back(term, literal);
        continue;
      }
      // The words that begin with the term form one run in byte order; the first may equal it.
      auto w = std::lower_bound(words_.begin(), words_.end(), std::string_view(term));
      for (; w != words_.end() && w->starts_with(term); ++w) {
        const auto k = static_cast<size_t>(w - words_.begin());
        const uint8_t tier = w->size() == term.size() ? kWholeWord : kWordStart;
        for (uint32_t h = first_[k]; h < first_[k + 1]; ++h) {
          best[holders_[h]] = std::min(best[holders_[h]], tier);
          if (aliased && literal) bestLiteral[holders_[h]] = std::min(bestLiteral[holders_[h]], tier);
        }
      }
    }
    for (size_t k = 0; k < found.size(); ++k) {
      const auto p = static_cast<size_t>(found[k]);
      uint8_t b = best[p], bl = aliased ? bestLiteral[p] : b;
      for (const auto& [term, literal] : scanned) {
        if (b == kWholeWord && bl == kWholeWord) break;
        const uint8_t t = termTier(words(index, p), term);
        b = std::min(b, t);
        if (literal) bl = std::min(bl, t);
      }
      worst[k] = std::max(worst[k], b);
      worstLiteral[k] = std::max(worstLiteral[k], bl);
    }
  }
  for (size_t k = 0; k < found.size(); ++k) worst[k] = combine(worstLiteral[k], worst[k]);
  return worst;
}

std::vector<uint8_t> Index::matchTiers(const std::vector<WordGroup>& groups, const Positions& found) const {
  if (!wordIndex_) wordIndex_ = std::make_shared<const WordIndex>(*this);
  return wordIndex_->tiers(*this, groups, found);
}

void orderByTier(Positions& positions, const std::vector<uint8_t>& tiers) {
  size_t start[kTierCount + 1] = {};
  for (uint8_t t : tiers) ++start[t + 1];
  for (int t = 1; t <= kTierCount; ++t) start[t] += start[t - 1];
  if (start[1] == positions.size()) return;  // all in the first tier
  Positions out(positions.size());
  for (size_t k = 0; k < positions.size(); ++k) out[start[tiers[k]]++] = positions[k];
  positions = std::move(out);
}
