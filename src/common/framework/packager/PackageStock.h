#pragma once

#include "zek/common/framework/CmdPackager.h"

namespace zek::wire {

struct PackageSlot;
class PackageStock;

/// A fresh command package, lent by the calling thread for as long as this lives. A package holds
/// 64 KiB, which on Windows costs a probe of each page wherever one lies on the stack; the thread
/// keeps a few that were given back, so that a call made for every command allocates nothing.
/// Loans nest: a handler that sends, or reads another connection, gets a package of its own.
class PackageLoan {
 public:
  PackageLoan();
  ~PackageLoan();
  PackageLoan(const PackageLoan&) = delete;
  PackageLoan& operator=(const PackageLoan&) = delete;

  CCmdPackager& operator*() const { return *package_; }
  CCmdPackager* operator->() const { return package_; }

 private:
  PackageStock* const stock_;
  PackageSlot* slot_;
  CCmdPackager* package_;
};

}  // namespace zek::wire
