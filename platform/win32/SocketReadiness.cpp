#include <algorithm>
#include <cstddef>
#include <span>

#include "NativeSocket.h"

namespace platform::net {
namespace {

/// An `fd_set` of any size: its count in the first word, its sockets in the others.
class NativeSet {
 public:
  explicit NativeSet(SocketSet* set) : set_(set) {
    static_assert(offsetof(fd_set, fd_array) == sizeof(SOCKET));
    if (!set || set->empty()) return;
    words_.reserve(set->size() + 1);
    words_.push_back(set->size());
    for (const Handle socket : *set) words_.push_back(toNative(socket));
  }

  fd_set* get() { return words_.empty() ? nullptr : reinterpret_cast<fd_set*>(words_.data()); }

  /// Takes out of the caller's set what `select` took out of this one.
  void keepReady() {
    if (words_.empty()) return;
    const std::span ready(words_.data() + 1, static_cast<u_int>(words_.front()));
    std::ranges::sort(ready);
    std::erase_if(
        *set_, [&](Handle socket) { return !std::ranges::binary_search(ready, toNative(socket)); });
  }

 private:
  SocketSet* set_;
  std::vector<SOCKET> words_;
};

int selectNative(fd_set* readable, fd_set* writeable, fd_set* failed, int milliseconds) {
  timeval time{milliseconds / 1000, milliseconds % 1000 * 1000};
  return ::select(0, readable, writeable, failed, milliseconds < 0 ? nullptr : &time);
}

}  // namespace

int select(SocketSet* readable, SocketSet* writeable, SocketSet* failed, int milliseconds) {
  NativeSet sets[] = {NativeSet(readable), NativeSet(writeable), NativeSet(failed)};
  const int ready = selectNative(sets[0].get(), sets[1].get(), sets[2].get(), milliseconds);
  if (ready < 0) return ready;
  for (NativeSet& set : sets) set.keepReady();
  return ready;
}

int waitReadable(Handle socket, int milliseconds) {
  fd_set set{1, {toNative(socket)}};
  return selectNative(&set, nullptr, nullptr, milliseconds);
}

int waitWriteable(Handle socket, int milliseconds) {
  fd_set set{1, {toNative(socket)}};
  return selectNative(nullptr, &set, nullptr, milliseconds);
}

}  // namespace platform::net
