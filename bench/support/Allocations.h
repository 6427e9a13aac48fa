#pragma once

/// Counts the calls of `malloc`, `calloc` and `realloc` in the whole program, the libraries'
/// included.
namespace bench {

/// The mean number of allocations that one call of `work` makes, after a first call that may fill
/// caches.
double allocationsPerCall(void (*work)());

/// The same, counting those of every thread, for work that waits for another thread.
double allocationsPerCallOnAnyThread(void (*work)());

}  // namespace bench
