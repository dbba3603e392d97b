/*
 * Turns a query into word groups: it lower-cases the text, splits it at spaces, and for each word
 * collects the word itself, the expansion of a matching built-in shorthand, and a singular form.
 * Duplicates within a group are dropped, so each group is a short list of alternatives.
 */
#include "catalogue/query.h"

#include <algorithm>

#include "base/unicode.h"

// Only whole lower-cased words are compared with these, and only the first match is used.
const Alias aliases[24] = {
    {"gf", "girlfriend love heart kiss dating"},
    {"bf", "boyfriend love heart kiss dating"},
    {"idk", "shrug unsure dunno whatever"},
    {"dunno", "shrug unsure whatever"},
    {"omg", "shocked surprised wow"},
    {"lol", "laugh laughing haha joy"},
    {"lmao", "laugh laughing haha"},
    {"wtf", "confused shocked angry"},
    {"ily", "love heart"},
    {"ty", "thanks grateful thankful"},
    {"pls", "please begging apologize"},
    {"plz", "please begging"},
    {"brb", "wave bye leaving"},
    {"uwu", "cute happy blush"},
    {"owo", "cute curious happy"},
    {"nsfw", "lewd blush"},
    {"flip", "table flipping rage"},
    {"shrug", "shrug whatever meh"},
    {"cry", "crying tears sad"},
    {"hug", "hugging cuddle love"},
    {"kiss", "kissing love heart"},
    {"meh", "bored indifferent shrug"},
    {"yawn", "tired sleeping bored"},
    {"gg", "win triumph happy"},
};

namespace {

void addTerm(WordGroup& group, std::string_view term) {
  // A group holds at most seven terms here, so a linear scan is enough.
  if (std::find(group.begin(), group.end(), term) == group.end()) group.emplace_back(term);
}

}  // namespace

std::vector<WordGroup> queryGroups(std::string_view query) {
  const std::string lowered = unicode::lower(query);
  std::vector<WordGroup> groups;
  for (std::string_view word : unicode::splitSpace(lowered)) {
    WordGroup& group = groups.emplace_back();
    // The typed word stays first, since ranking treats the front term as the word as typed.
    group.emplace_back(word);
    for (const Alias& a : aliases) {
      if (a.shorthand != word) continue;
      for (std::string_view term : unicode::splitSpace(a.expansion)) addTerm(group, term);
      break;
    }
    // Only words longer than three bytes lose a final 's': "hugs" adds "hug", while "yes" is kept
    // as it is.
    if (word.size() > 3 && word.back() == 's') addTerm(group, word.substr(0, word.size() - 1));
  }
  return groups;
}
