#include "framework/packager/PackageStock.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Thread.h"

namespace zek::wire {

/// Where a lent package lives.
struct PackageSlot {
  std::optional<CCmdPackager> package;
};

namespace {

/// Loans seldom nest deeper than a handler that sends while another connection is read; a thread
/// that once went deeper gives the rest back to the heap.
constexpr std::size_t kKeptPerThread = 4;

}  // namespace

/// What a thread keeps of packages that were given back.
class PackageStock : public platform::ThreadOwned {
 public:
  PackageStock() { kept_.reserve(kKeptPerThread); }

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

namespace {

/// Where each thread keeps its stock. Once it has gone, as the program ends, loans are made and
/// freed on their own.
class Stocks {
 public:
  ~Stocks() { isGone_ = true; }

  static PackageStock* forThisThread() {
    static Stocks stocks;
    if (isGone_) return nullptr;
    if (auto* stock = static_cast<PackageStock*>(stocks.slot_.get())) return stock;
    auto stock = std::make_unique<PackageStock>();
    if (!stocks.slot_.set(stock.get())) return nullptr;
    return stock.release();
  }

 private:
  static inline std::atomic<bool> isGone_ = false;
  platform::ThreadSlot slot_;
};

}  // namespace

PackageLoan::PackageLoan() : stock_(Stocks::forThisThread()) {
  std::unique_ptr<PackageSlot> slot = stock_ ? stock_->take() : std::make_unique<PackageSlot>();
  package_ = &slot->package.emplace();
  slot_ = slot.release();
}

PackageLoan::~PackageLoan() {
  std::unique_ptr<PackageSlot> slot(slot_);
  // What the package grew to goes at once, as it would have from the stack.
  slot->package.reset();
  if (stock_) stock_->giveBack(std::move(slot));
}

}  // namespace zek::wire
