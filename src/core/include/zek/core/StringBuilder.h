#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "zek/core/Buffer.h"
#include "zek/core/String.h"

namespace zek {

/// Gathers a text straight into the block of the string that it gives at the end, so that the text
/// is never copied whole. The block grows by doubling; the C library maps a large one by itself and
/// grows it in place, and its pages are backed a stretch at a time just ahead of the writing. Only
/// for units that the string could hold as they stand: wide text must be UTF-16 already, since
/// nothing here checks.
template <class T>
class StringBuilder {
 public:
  using View = std::basic_string_view<T>;

  /// Room for `units` in all, so that a text of known size takes one block of just that size.
  void reserve(std::size_t units) {
    if (units > capacity_) resize(units);
  }

  /// Adds `count` units that the caller then fills, and gives their place. Their pages are backed
  /// as they are written, however large the block.
  T* extend(std::size_t count) {
    if (capacity_ - size_ < count) grow(count);
    size_ += count;
    return units_ + size_ - count;
  }

  /// Keeps only the first `size` units.
  void truncate(std::size_t size) { size_ = std::min(size, size_); }

  StringBuilder& operator+=(T unit) {
    if (size_ >= ready_) grow(1);
    units_[size_++] = unit;
    return *this;
  }

  StringBuilder& operator+=(View units) {
    if (!isReady(units.size())) grow(units.size());
    if (!units.empty()) {
      std::atomic_ref(__memcpy__)
          .load(std::memory_order_relaxed)(units_ + size_, units.data(), units.size() * sizeof(T));
    }
    size_ += units.size();
    return *this;
  }

  /// A literal's size is known, which spares measuring it.
  template <std::size_t N>
  StringBuilder& operator+=(const T (&literal)[N]) {
    return *this += View(literal, N - 1);
  }

  StringBuilder& append(std::size_t count, T unit) {
    if (!isReady(count)) grow(count);
    std::fill_n(units_ + size_, count, unit);
    size_ += count;
    return *this;
  }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  View view() const { return {units_, size_}; }
  void clear() { size_ = 0; }

  /// Gives `text` the text, as a string of exactly its size, and leaves the builder empty. The
  /// blocks change hands without a count of references, whose atomic steps cost more than the rest.
  void take(String_T<T>& text) {
    if (size_ != capacity_) string_.resize(size_);
    std::swap(text.characters_, string_.characters_);
    string_ = String_T<T>();
    units_ = nullptr;
    size_ = ready_ = capacity_ = 0;
  }

  /// For a text whose size is known before its units: gives `text` a block of exactly `units`
  /// units for the caller to fill, in place of what it held, with no builder between.
  static T* newBlock(String_T<T>& text, std::size_t units) {
    if (text.isEmpty()) return text.resize(units);
    String_T<T> made;
    T* const characters = made.resize(units);
    std::swap(text.characters_, made.characters_);
    return characters;
  }

 private:
  /// Whether `count` more units fit before the next growth. Bulk additions may have run past it.
  bool isReady(std::size_t count) const { return size_ <= ready_ && count <= ready_ - size_; }

  /// Throws `std::bad_alloc`, with nothing changed, when no block can hold `more` units more.
  void grow(std::size_t more) {
    if (capacity_ - size_ < more) {
      if (more > std::numeric_limits<std::size_t>::max() - size_) throw std::bad_alloc();
      resize(std::max({std::size_t{64}, capacity_ * 2, size_ + more}));
    }
    ready_ = string_.readyForWriting(size_, more);
  }

  void resize(std::size_t capacity) {
    units_ = string_.resize(capacity);
    capacity_ = capacity;
  }

  String_T<T> string_;
  T* units_ = nullptr;
  std::size_t size_ = 0;
  /// How far `+=` and `append` fill before they grow again: to the end of a small block, and of the
  /// backed stretch of a large one.
  std::size_t ready_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace zek
