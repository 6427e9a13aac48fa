#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/SocketAddress.h"

/// IPv4 sockets that behave as Windows Sockets do on every target. A call that gives an `int`
/// gives -1 on failure, and `lastError` tells why. No call raises a signal or is cut short by one,
/// and child processes inherit no socket.
namespace platform::net {

using Handle = unsigned int;
inline constexpr Handle kInvalidHandle = ~0u;

/// The Windows Sockets error numbers that callers act on.
enum Error : int {
  kBadPointer = 10014,
  kInvalidArgument = 10022,
  kWouldBlock = 10035,
  kAlreadyConnecting = 10037,
  kNotASocket = 10038,
  kMessageTooLong = 10040,
  kAddressInUse = 10048,
  kConnectionAborted = 10053,
  kConnectionReset = 10054,
  kNoBuffers = 10055,
  kNotConnected = 10057,
  kConnectionRefused = 10061,
  kHostUnreachable = 10065,
  kHostNotFound = 11001,
};

/// The Windows Sockets number of the calling thread's last failure. Read it before any other call.
int lastError();
void setLastError(Error error);

/// Keeps the system's sockets started while it lives. Any number may live at once.
class Startup {
 public:
  Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;
  ~Startup();

  /// 0, or why sockets are not available.
  int error() const { return error_; }

 private:
  int error_ = 0;
};

/// These give `kInvalidHandle` on failure. An accepted socket blocks only if its listener does.
Handle open(int family, int type, int protocol);
Handle openTcp();
Handle openUdp();
Handle accept(Handle listener, SocketAddress* peer = nullptr);

/// A TCP port is free again as soon as its listener is closed.
int bind(Handle socket, const SocketAddress& address);
int listen(Handle socket, int backlog);

/// A non-blocking socket fails with `kWouldBlock` and turns writeable once it is connected.
int connect(Handle socket, const SocketAddress& address);

enum Direction : int { kReceiving, kSending, kBothDirections };
int shutdown(Handle socket, int direction);
int close(Handle socket);

int localAddress(Handle socket, SocketAddress& address);
int peerAddress(Handle socket, SocketAddress& address);

/// These give the number of bytes moved. `receive` gives 0 once the peer has closed.
int send(Handle socket, const void* data, int size, int flags = 0);
int receive(Handle socket, void* buffer, int size, int flags = 0);
int sendTo(Handle socket, const void* data, int size, const SocketAddress& to, int flags = 0);

/// A datagram larger than the buffer fills it, loses its rest and fails with `kMessageTooLong`.
int receiveFrom(Handle socket, void* buffer, int size, SocketAddress* from, int flags = 0);

enum class Option {
  kBroadcast,
  kKeepAlive,
  kKeepAliveIdleSeconds,
  kKeepAliveIntervalSeconds,
  kNoDelay,
  kPendingError,  ///< Can only be read, which clears it. A Windows Sockets number.
  kReceiveBufferSize,
  kSendBufferSize,
};
int setOption(Handle socket, Option option, int value);
int getOption(Handle socket, Option option, int& value);
int setBlocking(Handle socket, bool blocking);

/// Sets the silence before the first keep-alive probe and the time between probes. Unlike the two
/// options, this works on every version of Windows.
int setKeepAliveTimes(Handle socket, int idleSeconds, int intervalSeconds);

/// `setsockopt`, `getsockopt` and `ioctlsocket` for callers who know the system's own numbers.
int setNativeOption(Handle socket, int level, int option, const void* value, int size);
int getNativeOption(Handle socket, int level, int option, void* value, int* size);
int control(Handle socket, long command, unsigned long* argument);

/// Any number of sockets, whatever their handles.
using SocketSet = std::vector<Handle>;

inline constexpr int kForever = -1;

/// Waits until a socket is ready, then leaves only the ready ones in their sets, in their order,
/// and gives their number. A socket whose connect failed is ready in `failed` alone. Sets may be
/// null, but it is an error when there is no socket at all. A negative time never runs out.
int select(SocketSet* readable, SocketSet* writeable, SocketSet* failed, int milliseconds);

/// `select` for one socket: 1 when it is ready, 0 when the time ran out.
int waitReadable(Handle socket, int milliseconds);
int waitWriteable(Handle socket, int milliseconds);

/// What a socket is ready for, as a `Poller` tells it.
enum Readiness : unsigned { kReadable = 1, kWriteable = 2 };

/// Watches any number of sockets, and tells with one system call a wait which have become ready,
/// at a cost that grows with the ready ones. A socket is told once for each time that it
/// was wanted and has since turned ready; it may be told more often. A socket that has failed is
/// ready in both directions. One thread uses a poller.
class Poller {
 public:
  struct Event {
    std::uintptr_t key;
    unsigned ready;  ///< `Readiness` bits.
  };

  Poller();
  Poller(const Poller&) = delete;
  Poller& operator=(const Poller&) = delete;
  ~Poller();

  /// 0, or why the poller could not be made.
  int error() const { return error_; }

  /// Starts watching a socket, wanted in both directions, and tells its events under `key`.
  int add(Handle socket, std::uintptr_t key);

  /// Stops watching a socket. Call it before the socket is closed or given to someone else.
  void remove(Handle socket);

  /// Asks to be told when a socket that came up short in these directions is ready again.
  void want(Handle socket, unsigned directions);

  /// Waits for events, replaces `events` with them and gives their number.
  int wait(std::vector<Event>& events, int milliseconds);

 private:
  struct Watched;

  int error_ = 0;
  std::unique_ptr<Watched> watched_;
};

/// Owns a socket and closes it.
class UniqueSocket {
 public:
  explicit UniqueSocket(Handle handle = kInvalidHandle) : handle_(handle) {}
  UniqueSocket(UniqueSocket&& other) noexcept : handle_(other.release()) {}
  UniqueSocket& operator=(UniqueSocket&& other) noexcept;
  ~UniqueSocket() { reset(); }

  explicit operator bool() const { return handle_ != kInvalidHandle; }
  Handle get() const { return handle_; }

  /// Gives the socket up without closing it.
  Handle release();

  /// Closes the socket and takes `handle` in its place.
  void reset(Handle handle = kInvalidHandle);

 private:
  Handle handle_;
};

}  // namespace platform::net
