#pragma once

#include <string>
#include <string_view>
#include <vector>

// One query word and its alternatives: the word first, then the expansion of a
// shorthand, then a singular form.
using WordGroup = std::vector<std::string>;

struct Alias {
  std::string_view shorthand;
  std::string_view expansion;
};

// The built-in shorthands, matched against whole lower-cased query words.
extern const Alias aliases[24];

std::vector<WordGroup> queryGroups(std::string_view query);
