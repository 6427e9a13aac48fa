#include "framework/packager/PackageStock.h"

#include <memory>
#include <optional>
#include <vector>

namespace zek::wire {

/// Where a lent package lives.
struct PackageSlot {
  std::optional<CCmdPackager> package;
};

namespace {

/// Loans seldom nest deeper than a handler that sends while another connection is read; a thread
/// that once went deeper gives the rest back to the heap.
constexpr std::size_t kKeptPerThread = 4;

/// Set once the calling thread's stock has gone, as it ends: a loan after that is made and freed
/// on its own.
thread_local bool isStockGone = false;

class Stock {
 public:
  Stock() { kept_.reserve(kKeptPerThread); }
  ~Stock() { isStockGone = true; }

  std::unique_ptr<PackageSlot> take() {
    if (kept_.empty()) return std::make_unique<PackageSlot>();
    std::unique_ptr<PackageSlot> slot = std::move(kept_.back());
    kept_.pop_back();
    return slot;
  }

  void giveBack(std::unique_ptr<PackageSlot> slot) {
    if (kept_.size() < kKeptPerThread) kept_.push_back(std::move(slot));
  }

 private:
  std::vector<std::unique_ptr<PackageSlot>> kept_;
};

Stock& stock() {
  thread_local Stock threadStock;
  return threadStock;
}

}  // namespace

PackageLoan::PackageLoan() {
  std::unique_ptr<PackageSlot> slot =
      isStockGone ? std::make_unique<PackageSlot>() : stock().take();
  package_ = &slot->package.emplace();
  slot_ = slot.release();
}

PackageLoan::~PackageLoan() {
  std::unique_ptr<PackageSlot> slot(slot_);
  // What the package grew to goes at once, as it would have from the stack.
  slot->package.reset();
  if (!isStockGone) stock().giveBack(std::move(slot));
}

}  // namespace zek::wire
