#pragma once

#include <map>
#include <utility>

namespace Corvane {

/// The engine's map, ordered by key.
template <class Key, class Value>
class TMap {
 public:
  int Num() const { return static_cast<int>(items_.size()); }

  /// Stores `value` under `key`, in place of any earlier one.
  Value& Set(const Key& key, Value value) {
    return items_.insert_or_assign(key, std::move(value)).first->second;
  }
  Value& FindOrAdd(const Key& key) { return items_[key]; }

  /// The value under `key`, or null.
  const Value* Find(const Key& key) const {
    const auto found = items_.find(key);
    return found == items_.end() ? nullptr : &found->second;
  }
  Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  void Remove(const Key& key) { items_.erase(key); }
  void Empty() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::map<Key, Value> items_;
};

}  // namespace Corvane
