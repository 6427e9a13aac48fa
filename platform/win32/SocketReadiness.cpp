#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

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

/// Windows has no edges to wait for, so the poller asks only about the sockets that are wanted, and
/// forgets each direction once it has told it.
struct Poller::Watched {
  struct Socket {
    std::uintptr_t key = 0;
    std::size_t place = kNotPolled;  ///< Where it stands in `polled`.
  };
  static constexpr std::size_t kNotPolled = ~std::size_t{0};

  std::unordered_map<SOCKET, Socket> sockets;
  std::vector<WSAPOLLFD> polled;

  void unpoll(Socket& socket) {
    const std::size_t place = std::exchange(socket.place, kNotPolled);
    if (place != polled.size() - 1) {
      polled[place] = polled.back();
      sockets[polled[place].fd].place = place;
    }
    polled.pop_back();
  }
};

Poller::Poller() : watched_(std::make_unique<Watched>()) {}

Poller::~Poller() = default;

int Poller::add(Handle socket, std::uintptr_t key) {
  if (socket == kInvalidHandle || watched_->sockets.contains(toNative(socket))) {
    WSASetLastError(WSAEINVAL);
    return -1;
  }
  watched_->sockets[toNative(socket)].key = key;
  want(socket, kReadable | kWriteable);
  return 0;
}

void Poller::remove(Handle socket) {
  const auto watched = watched_->sockets.find(toNative(socket));
  if (watched == watched_->sockets.end()) return;
  if (watched->second.place != Watched::kNotPolled) watched_->unpoll(watched->second);
  watched_->sockets.erase(watched);
}

void Poller::want(Handle socket, unsigned directions) {
  const auto watched = watched_->sockets.find(toNative(socket));
  if (watched == watched_->sockets.end()) return;
  const SHORT events = static_cast<SHORT>(((directions & kReadable) ? POLLRDNORM : 0) |
                                          ((directions & kWriteable) ? POLLWRNORM : 0));
  Watched::Socket& entry = watched->second;
  if (entry.place == Watched::kNotPolled) {
    entry.place = watched_->polled.size();
    watched_->polled.push_back({toNative(socket), 0, 0});
  }
  watched_->polled[entry.place].events |= events;
}

int Poller::wait(std::vector<Event>& events, int milliseconds) {
  events.clear();
  std::vector<WSAPOLLFD>& polled = watched_->polled;
  if (polled.empty()) {
    if (milliseconds != 0) Sleep(milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds));
    return 0;
  }
  if (WSAPoll(polled.data(), static_cast<ULONG>(polled.size()), milliseconds) < 0) return -1;

  // Told entries leave the list from its end, so the walk goes backwards.
  for (std::size_t place = polled.size(); place-- > 0;) {
    WSAPOLLFD& entry = polled[place];
    if (entry.revents == 0) continue;
    const bool failed = entry.revents & (POLLERR | POLLHUP | POLLNVAL);
    const SHORT told = failed ? entry.events : static_cast<SHORT>(entry.revents & entry.events);
    Watched::Socket& socket = watched_->sockets[entry.fd];
    unsigned ready = 0;
    if (told & POLLRDNORM) ready |= kReadable;
    if (told & POLLWRNORM) ready |= kWriteable;
    events.push_back({socket.key, ready});
    entry.events = static_cast<SHORT>(entry.events & ~told);
    entry.revents = 0;
    if (entry.events == 0) watched_->unpoll(socket);
  }
  return static_cast<int>(events.size());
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
