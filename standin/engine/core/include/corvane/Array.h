#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Corvane {

/// The engine's growable array, counted and indexed with `int`.
template <class T>
class TArray {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  TArray() = default;
  TArray(std::initializer_list<T> items) : items_(items) {}
  template <std::input_iterator Iterator>
  TArray(Iterator first, Iterator last) : items_(first, last) {}

  int Num() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Num(); }

  T& operator[](int index) { return items_[index]; }
  const T& operator[](int index) const { return items_[index]; }
  T& Last() { return items_.back(); }
  const T& Last() const { return items_.back(); }
  T* GetData() { return items_.data(); }
  const T* GetData() const { return items_.data(); }

  /// Appends `item` and gives its index.
  int Add(T item) {
    items_.push_back(std::move(item));
    return Num() - 1;
  }
  void Append(const TArray& other) { items_.insert(items_.end(), other.begin(), other.end()); }
  void Insert(int index, T item) { items_.insert(begin() + index, std::move(item)); }

  /// Removes up to `count` items from `index` on; those that do not exist are left out.
  void Remove(int index, int count = 1) {
    if (!IsValidIndex(index) || count <= 0) return;
    items_.erase(begin() + index, begin() + index + std::min(count, Num() - index));
  }

  /// Removes every item equal to `item` and gives their number.
  int RemoveItem(T item) { return static_cast<int>(std::erase(items_, item)); }

  template <class Predicate>
  int RemoveIf(Predicate predicate) {
    return static_cast<int>(std::erase_if(items_, predicate));
  }

  /// The index of the first item equal to `item`, or -1.
  int Find(const T& item) const {
    const auto found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
  bool Contains(const T& item) const { return Find(item) >= 0; }

  /// Removes all items.
  void Empty() { items_.clear(); }
  void SetNum(int count) { items_.resize(count); }
  void Reserve(int count) { items_.reserve(count); }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  friend bool operator==(const TArray& a, const TArray& b) { return a.items_ == b.items_; }

 private:
  std::vector<T> items_;
};

}  // namespace Corvane
