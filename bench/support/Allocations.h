#pragma once

/// Counts the calls of `malloc` in the whole program, the libraries' included.
namespace bench {

/// The mean number of allocations that one call of `work` makes, after a first call that may fill
/// caches.
double allocationsPerCall(void (*work)());

}  // namespace bench
