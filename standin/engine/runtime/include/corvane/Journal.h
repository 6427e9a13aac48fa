#pragma once

#include <deque>
#include <utility>

namespace Corvane {

/// What a game emitted, oldest first. Only the latest entries are kept, so a long run stays small.
template <class Entry>
class TJournal {
 public:
  static constexpr std::size_t kLimit = 1024;

  void Add(Entry entry) {
    if (entries_.size() == kLimit) entries_.pop_front();
    entries_.push_back(std::move(entry));
    ++total_;
  }

  const std::deque<Entry>& Entries() const { return entries_; }
  int Num() const { return static_cast<int>(entries_.size()); }
  /// How many were ever added.
  std::size_t Total() const { return total_; }
  void Empty() { entries_.clear(); }

 private:
  std::deque<Entry> entries_;
  std::size_t total_ = 0;
};

}  // namespace Corvane
