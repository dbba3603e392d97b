#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One kaomoji of the catalogue.
struct Entry {
  std::string T;               // the kaomoji itself
  std::string C;               // category name
  std::vector<std::string> G;  // tags
  std::vector<std::string> L;  // labels (search only)
};

struct Category {
  std::string Name;
  int64_t Count = 0;
};
