#include <poll.h>
#include <sys/epoll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <span>
#include <unordered_map>

#include "NativeSocket.h"

namespace platform::net {
namespace {

constexpr short kRead = POLLIN;
constexpr short kWrite = POLLOUT;
constexpr short kFailure = POLLPRI;

/// Whether a socket that has hung up never finished a handshake. Its pending error would tell,
/// but reading that clears it.
bool neverConnected(int socket) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return false;
  return info.tcpi_state == TCP_CLOSE && info.tcpi_rtt == 0 && info.tcpi_rcv_space == 0;
}

/// Linux counts a failed connect as ready for everything, and Windows as a failure only.
short readyEvents(const pollfd& entry) {
  int ready = entry.revents;
  if ((ready & POLLHUP) && neverConnected(entry.fd)) {
    ready = (ready & POLLERR) ? kFailure : 0;
  } else if (ready & (POLLHUP | POLLERR)) {
    ready |= kRead | kWrite;
  }
  return static_cast<short>(ready & entry.events);
}

/// Gives the number of ready entries, and leaves in `revents` what each is ready for.
int waitForAny(std::span<pollfd> entries, int milliseconds) {
  if (std::ranges::any_of(entries, [](const pollfd& entry) { return entry.fd < 0; })) {
    errno = ENOTSOCK;
    return -1;
  }

  using Clock = std::chrono::steady_clock;
  const auto start = milliseconds > 0 ? Clock::now() : Clock::time_point();
  for (int left = milliseconds;;) {
    const int woken = ::poll(entries.data(), entries.size(), left);
    if (woken < 0 && errno != EINTR) return -1;
    if (woken == 0) return 0;

    int ready = 0;
    for (pollfd& entry : entries) {
      if (entry.revents & POLLNVAL) {
        errno = ENOTSOCK;
        return -1;
      }
      if (entry.revents == 0) continue;
      entry.revents = readyEvents(entry);
      if (entry.revents != 0) {
        ++ready;
      } else {
        // It would end every further wait at once, and `poll` skips negative descriptors.
        entry.fd = -1;
      }
    }
    if (ready > 0 || left == 0) return ready;
    if (left > 0) {
      const auto spent =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
      left = static_cast<int>(std::max<long long>(0, milliseconds - spent.count()));
    }
  }
}

int waitForOne(Handle socket, short event, int milliseconds) {
  pollfd entry{toNative(socket), event, 0};
  return waitForAny({&entry, 1}, milliseconds);
}

}  // namespace

int select(SocketSet* readable, SocketSet* writeable, SocketSet* failed, int milliseconds) {
  const std::pair<SocketSet*, short> sets[] = {
      {readable, kRead}, {writeable, kWrite}, {failed, kFailure}};

  // One entry a socket, since `poll` refuses more entries than the process may have descriptors.
  std::vector<pollfd> entries;
  std::unordered_map<Handle, std::size_t> placeOf;
  for (const auto& [set, event] : sets) {
    if (!set) continue;
    for (const Handle socket : *set) {
      const auto [place, isNew] = placeOf.try_emplace(socket, entries.size());
      if (isNew) entries.push_back({toNative(socket), 0, 0});
      entries[place->second].events |= event;
    }
  }
  if (entries.empty()) {
    errno = EINVAL;
    return -1;
  }
  if (waitForAny(entries, milliseconds) < 0) return -1;

  int ready = 0;
  for (const auto& [set, event] : sets) {
    if (!set) continue;
    std::erase_if(*set, [&, wanted = event](Handle socket) {
      return (entries[placeOf[socket]].revents & wanted) == 0;
    });
    ready += static_cast<int>(set->size());
  }
  return ready;
}

struct Poller::Watched {
  int epoll = -1;
  std::unordered_map<int, std::uintptr_t> keys;
  std::vector<epoll_event> batch = std::vector<epoll_event>(256);
};

Poller::Poller() : watched_(std::make_unique<Watched>()) {
  watched_->epoll = ::epoll_create1(EPOLL_CLOEXEC);
  if (watched_->epoll < 0) error_ = lastError();
}

Poller::~Poller() {
  if (watched_->epoll >= 0) ::close(watched_->epoll);
}

int Poller::add(Handle socket, std::uintptr_t key) {
  // Edge-triggered, so that a quiet socket costs nothing however long it waits; the edges stand
  // for what the caller wants again after each short transfer.
  epoll_event event{};
  event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
  event.data.fd = toNative(socket);
  if (::epoll_ctl(watched_->epoll, EPOLL_CTL_ADD, event.data.fd, &event) != 0) return -1;
  watched_->keys[event.data.fd] = key;
  return 0;
}

void Poller::remove(Handle socket) {
  epoll_event unused{};
  if (watched_->keys.erase(toNative(socket)) > 0) {
    ::epoll_ctl(watched_->epoll, EPOLL_CTL_DEL, toNative(socket), &unused);
  }
}

void Poller::want(Handle /*socket*/, unsigned /*directions*/) {}

int Poller::wait(std::vector<Event>& events, int milliseconds) {
  events.clear();
  std::vector<epoll_event>& batch = watched_->batch;
  for (int wait = milliseconds;; wait = 0) {
    const int count =
        ::epoll_wait(watched_->epoll, batch.data(), static_cast<int>(batch.size()), wait);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    for (const epoll_event& event : std::span(batch.data(), count)) {
      const auto key = watched_->keys.find(event.data.fd);
      if (key == watched_->keys.end()) continue;
      const bool failed = event.events & (EPOLLHUP | EPOLLERR);
      unsigned ready = 0;
      if (event.events & (EPOLLIN | EPOLLRDHUP) || failed) ready |= kReadable;
      if (event.events & EPOLLOUT || failed) ready |= kWriteable;
      events.push_back({key->second, ready});
    }
    if (count < static_cast<int>(batch.size())) return static_cast<int>(events.size());
  }
}

int waitReadable(Handle socket, int milliseconds) {
  return waitForOne(socket, kRead, milliseconds);
}

int waitWriteable(Handle socket, int milliseconds) {
  return waitForOne(socket, kWrite, milliseconds);
}

}  // namespace platform::net
