#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

// A text of the index's string table: a byte range of its text buffer.
struct TextSpan {
  uint32_t off, len;
};

// Consecutive texts of one entry (its tags or its labels), read in place.
class TextList {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const char* text, const TextSpan* at) : text_(text), at_(at) {}
    std::string_view operator*() const { return {text_ + at_->off, at_->len}; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++at_;
      return old;
    }
    difference_type operator-(const iterator& o) const { return at_ - o.at_; }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    const char* text_ = nullptr;
    const TextSpan* at_ = nullptr;
  };

  TextList() = default;
  TextList(const char* text, const TextSpan* first, size_t count) : text_(text), first_(first), count_(count) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](size_t i) const { return {text_ + first_[i].off, first_[i].len}; }
  std::string_view front() const { return (*this)[0]; }
  iterator begin() const { return {text_, first_}; }
  iterator end() const { return {text_, first_ + count_}; }

 private:
  const char* text_ = nullptr;
  const TextSpan* first_ = nullptr;
  size_t count_ = 0;
};

// One kaomoji of the catalogue, as views into its index (valid while the index lives).
struct Entry {
  std::string_view T;  // the kaomoji itself
  std::string_view C;  // category name
  TextList G;          // tags
  TextList L;          // labels (search only)
};

struct Category {
  std::string_view Name;  // a view into the index, like Entry's texts
  int64_t Count = 0;
};
