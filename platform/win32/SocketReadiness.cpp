#include <mswsock.h>
#include <winternl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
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

namespace {

// The socket driver's own readiness request, which lies under select and poll. It asks about one
// socket, ends once that socket is ready for any of the events asked, and may be sent through a
// handle of the driver's own so that it ends at a completion port.
constexpr ULONG kAskReadiness = 0x00012024;
constexpr ULONG kReceive = 0x0001;
constexpr ULONG kSend = 0x0004;
constexpr ULONG kPeerClosed = 0x0008;
constexpr ULONG kAborted = 0x0010;
constexpr ULONG kClosedHere = 0x0020;
constexpr ULONG kAcceptable = 0x0080;
constexpr ULONG kConnectFailed = 0x0100;
constexpr ULONG kFailures = kAborted | kClosedHere | kConnectFailed;

constexpr NTSTATUS kPending = 0x00000103;
constexpr NTSTATUS kCancelled = static_cast<NTSTATUS>(0xC0000120);

struct SocketReadiness {
  HANDLE socket;
  ULONG events;
  NTSTATUS status;
};

struct ReadinessRequest {
  LARGE_INTEGER timeout;
  ULONG count;
  ULONG exclusive;
  SocketReadiness sockets[1];
};

/// How long the poller's destructor waits, at most, for the driver to give back each request.
constexpr DWORD kReturnMs = 2000;

bool failed(NTSTATUS status) {
  return (static_cast<ULONG>(status) >> 30) == 3;
}

}  // namespace

/// Each wanted socket has one readiness request out at a time, which ends at the completion port,
/// so that a wait costs nothing for a socket that stays quiet. A direction is forgotten once told.
struct Poller::Watched {
  struct Socket {
    OVERLAPPED overlapped{};  ///< First, so that a completion leads back to its socket.
    ReadinessRequest request{};
    std::uintptr_t key = 0;
    HANDLE base = nullptr;   ///< The driver's socket under any layered providers.
    unsigned wanted = 0;     ///< The directions wanted and not yet told.
    unsigned asked = 0;      ///< The directions that the request out asks about.
    bool out = false;        ///< The driver holds the request and writes into it when it ends.
    bool cancelled = false;  ///< It was asked to end early.
    std::size_t changedAt = kNotQueued;
  };
  static constexpr std::size_t kNotQueued = ~std::size_t{0};

  HANDLE port = nullptr;
  HANDLE driver = INVALID_HANDLE_VALUE;
  std::unordered_map<SOCKET, std::unique_ptr<Socket>> sockets;
  /// Removed sockets whose request is still out.
  std::unordered_map<const Socket*, std::unique_ptr<Socket>> leaving;
  /// Sockets whose request must be sent, or changed, before the next wait.
  std::vector<Socket*> changed;
  std::size_t out = 0;
  std::vector<OVERLAPPED_ENTRY> batch = std::vector<OVERLAPPED_ENTRY>(256);

  int open() {
    port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    if (!port) return static_cast<int>(GetLastError());
    static wchar_t path[] = L"\\Device\\Afd\\ZekPoller";
    UNICODE_STRING name{sizeof path - sizeof(wchar_t), sizeof path, path};
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &name, 0, nullptr, nullptr);
    IO_STATUS_BLOCK status;
    const NTSTATUS opened =
        NtCreateFile(&driver, SYNCHRONIZE, &attributes, &status, nullptr, 0,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_OPEN, 0, nullptr, 0);
    if (opened != 0) {
      driver = INVALID_HANDLE_VALUE;
      return static_cast<int>(RtlNtStatusToDosError(opened));
    }
    if (!CreateIoCompletionPort(driver, port, 0, 0)) return static_cast<int>(GetLastError());
    return 0;
  }

  void queue(Socket& socket) {
    if (socket.changedAt != kNotQueued) return;
    socket.changedAt = changed.size();
    changed.push_back(&socket);
  }

  void cancel(Socket& socket) {
    if (!socket.out || std::exchange(socket.cancelled, true)) return;
    // One that has just ended is not found, and its completion is on its way.
    CancelIoEx(driver, &socket.overlapped);
  }

  /// Sends the socket's request; false when the driver refused it, and so will not end it.
  bool ask(Socket& socket) {
    ULONG events = kFailures;
    if (socket.wanted & kReadable) events |= kReceive | kPeerClosed | kAcceptable;
    if (socket.wanted & kWriteable) events |= kSend;
    socket.request = {};
    socket.request.timeout.QuadPart = INT64_MAX;
    socket.request.count = 1;
    socket.request.sockets[0] = {socket.base, events, 0};
    socket.overlapped = {};
    socket.overlapped.Internal = kPending;
    auto* status = reinterpret_cast<IO_STATUS_BLOCK*>(&socket.overlapped);
    const NTSTATUS sent = NtDeviceIoControlFile(
        driver, nullptr, nullptr, &socket.overlapped, status, kAskReadiness, &socket.request,
        sizeof socket.request, &socket.request, sizeof socket.request);
    if (failed(sent)) return false;
    socket.out = true;
    socket.cancelled = false;
    socket.asked = socket.wanted;
    ++out;
    return true;
  }

  /// Sends or changes the requests that the last calls asked for. A socket that the driver no
  /// longer knows has failed, and is told in every direction wanted.
  void askChanged(std::vector<Event>& events) {
    for (Socket* socket : changed) {
      if (!socket) continue;
      socket->changedAt = kNotQueued;
      if (socket->wanted == 0) continue;
      if (socket->out) {
        if (socket->wanted & ~socket->asked) cancel(*socket);
      } else if (!ask(*socket)) {
        events.push_back({socket->key, std::exchange(socket->wanted, 0)});
      }
    }
    changed.clear();
  }

  /// Takes a request back from the driver, and tells what it found.
  void finish(Socket& socket, std::vector<Event>& events) {
    socket.out = false;
    --out;
    if (leaving.erase(&socket) > 0) return;

    // The driver leaves its status where an overlapped call leaves its own.
    const auto status = static_cast<NTSTATUS>(socket.overlapped.Internal);
    unsigned told = 0;
    if (status == 0 && socket.request.count == 1) {
      const ULONG found = socket.request.sockets[0].events;
      if (found & kFailures) {
        told = kReadable | kWriteable;
      } else {
        if (found & (kReceive | kPeerClosed | kAcceptable)) told |= kReadable;
        if (found & kSend) told |= kWriteable;
      }
    } else if (status != kCancelled && status != 0) {
      told = kReadable | kWriteable;
    }
    told &= socket.wanted;
    socket.wanted &= ~told;
    if (told != 0) events.push_back({socket.key, told});
    if (socket.wanted != 0) queue(socket);
  }

  /// Waits for the driver to give back every request out, for the destructor.
  void takeBackAll() {
    for (auto& [handle, socket] : sockets) cancel(*socket);
    for (auto& [address, socket] : leaving) cancel(*socket);
    while (out > 0) {
      ULONG count = 0;
      if (!GetQueuedCompletionStatusEx(port, batch.data(), static_cast<ULONG>(batch.size()), &count,
                                       kReturnMs, FALSE)) {
        break;
      }
      out -= count;
    }
    if (out == 0) return;
    // The driver may still write into what it holds, so that stays.
    for (auto& [handle, socket] : sockets) {
      if (socket->out) socket.release();
    }
    for (auto& [address, socket] : leaving) socket.release();
  }
};

Poller::Poller() : watched_(std::make_unique<Watched>()) {
  error_ = watched_->open();
}

Poller::~Poller() {
  if (watched_->driver != INVALID_HANDLE_VALUE) {
    watched_->takeBackAll();
    CloseHandle(watched_->driver);
  }
  if (watched_->port) CloseHandle(watched_->port);
}

int Poller::add(Handle socket, std::uintptr_t key) {
  if (error_ != 0 || socket == kInvalidHandle || watched_->sockets.contains(toNative(socket))) {
    WSASetLastError(WSAEINVAL);
    return -1;
  }
  SOCKET base = INVALID_SOCKET;
  DWORD size = 0;
  if (WSAIoctl(toNative(socket), SIO_BASE_HANDLE, nullptr, 0, &base, sizeof base, &size, nullptr,
               nullptr) != 0) {
    return -1;
  }
  auto watched = std::make_unique<Watched::Socket>();
  watched->key = key;
  watched->base = reinterpret_cast<HANDLE>(base);
  watched->wanted = kReadable | kWriteable;
  watched_->queue(*watched);
  watched_->sockets.emplace(toNative(socket), std::move(watched));
  return 0;
}

void Poller::remove(Handle socket) {
  const auto watched = watched_->sockets.find(toNative(socket));
  if (watched == watched_->sockets.end()) return;
  std::unique_ptr<Watched::Socket> removed = std::move(watched->second);
  watched_->sockets.erase(watched);
  if (removed->changedAt != Watched::kNotQueued) watched_->changed[removed->changedAt] = nullptr;
  if (!removed->out) return;
  watched_->cancel(*removed);
  watched_->leaving.emplace(removed.get(), std::move(removed));
}

void Poller::want(Handle socket, unsigned directions) {
  const auto watched = watched_->sockets.find(toNative(socket));
  if (watched == watched_->sockets.end()) return;
  Watched::Socket& entry = *watched->second;
  entry.wanted |= directions & (kReadable | kWriteable);
  if (!entry.out || (entry.wanted & ~entry.asked) != 0) watched_->queue(entry);
}

int Poller::wait(std::vector<Event>& events, int milliseconds) {
  events.clear();
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  for (;;) {
    watched_->askChanged(events);
    DWORD wait = 0;
    if (events.empty() && milliseconds < 0) {
      wait = INFINITE;
    } else if (events.empty() && milliseconds > 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      wait = static_cast<DWORD>(std::max<long long>(0, left.count()));
    }

    std::vector<OVERLAPPED_ENTRY>& batch = watched_->batch;
    ULONG count = 0;
    if (!GetQueuedCompletionStatusEx(watched_->port, batch.data(), static_cast<ULONG>(batch.size()),
                                     &count, wait, FALSE)) {
      if (GetLastError() != WAIT_TIMEOUT) return -1;
      count = 0;
    }
    for (const OVERLAPPED_ENTRY& entry : std::span(batch.data(), count)) {
      watched_->finish(*reinterpret_cast<Watched::Socket*>(entry.lpOverlapped), events);
    }
    // A full batch may have left more behind; a cancelled request is sent again and waited for.
    if (count == batch.size()) continue;
    if (!events.empty() || count == 0) return static_cast<int>(events.size());
  }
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
