#pragma once

#include <cstdint>

#include "platform/Socket.h"
#include "zek/core/String.h"
#include "zek/core/System.h"
#include "zek/net/Api.h"

namespace zek {

// These stand for the system's `hostent`, `in_addr`, `sockaddr_in` and `fd_set`.
using platform::net::HostEntry;
using platform::net::Ipv4Address;
using platform::net::SocketAddress;
using platform::net::SocketSet;

/// The base of every transport: one IPv4 socket, owned by a task that a `System` can tick. One
/// thread at a time may use an object, and any thread the static functions.
class ZEKNET_API Socket : public System::Task {
 public:
  static constexpr unsigned int kInvalidHandle = platform::net::kInvalidHandle;

  /// Stands for the system's `timeval`.
  struct Timeout {
    int seconds = 0;
    int microseconds = 0;
  };

  // The Windows Sockets calls of the same names, on every target. They never log. Families, types,
  // levels, options, commands and flags are the numbers of the system that the program runs on.
  static unsigned int socket(int family, int type, int protocol);
  static unsigned int accept(unsigned int handle, SocketAddress* address, int* length);
  static int bind(unsigned int handle, const SocketAddress* address, int length);
  static int connect(unsigned int handle, const SocketAddress* address, int length);
  static int getsockname(unsigned int handle, SocketAddress* address, int* length);
  static int getpeername(unsigned int handle, SocketAddress* address, int* length);
  static int getsockopt(unsigned int handle, int level, int option, char* value, int* length);
  static int setsockopt(unsigned int handle, int level, int option, const char* value, int length);
  static int ioctlsocket(unsigned int handle, long command, unsigned long* argument);
  static int listen(unsigned int handle, int backlog);
  static int recv(unsigned int handle, char* buffer, int length, int flags);
  static int recvfrom(unsigned int handle, char* buffer, int length, int flags, SocketAddress* from,
                      int* fromLength);
  static int send(unsigned int handle, const char* data, int length, int flags);
  static int sendto(unsigned int handle, const char* data, int length, int flags,
                    const SocketAddress* to, int toLength);
  static int select(int count, SocketSet* read, SocketSet* write, SocketSet* except,
                    const Timeout* timeout);
  static int shutdown(unsigned int handle, int how);
  static int closesocket(unsigned int handle);
  static int gethostname(char* buffer, int length);
  /// The address in network order, or all bits set for text that is not one.
  static unsigned long inet_addr(const char* text);
  static int geterrno();

  // These results belong to the calling thread, and last until its next call of the same kind.
  static const HostEntry* gethostbyname(const char* name);
  static const HostEntry* gethostbyaddr(const char* address, int length, int type);
  static const char* inet_ntoa(Ipv4Address address);

  /// The name of this machine; empty when the system does not tell.
  static WideString getHostName();

  Socket(const Socket&) = delete;

  const wchar_t* getClassTimestamp() const override;

  /// Takes the handle and makes it non-blocking. A handle held before is replaced, not closed.
  virtual bool attach(unsigned int handle);

  /// Gives the handle up without closing it.
  virtual unsigned int detach();

  virtual void close();

  unsigned int getSocket() const { return handle_; }
  bool isInvalid() const { return handle_ == kInvalidHandle; }

  bool isReadable() const { return waitReadable(0); }
  bool isWriteable() const { return waitWriteable(0); }

  /// A negative time never runs out. Without a handle they are false at once.
  bool waitReadable(int milliseconds) const;
  bool waitWriteable(int milliseconds) const;

  bool setBufferSize(int sendSize, int receiveSize);
  bool getBufferSize(int& sendSize, int& receiveSize) const;

  /// Switches TCP keep-alive on. `count` is not used: the system decides how often it probes.
  bool setKeepAliveValue(int idleSeconds, int intervalSeconds, int count);

 protected:
  Socket() = default;
  ~Socket() override;

  /// A new TCP socket that is connected to the host or, unless `blocking`, on its way there.
  /// A failure is logged and gives none.
  static platform::net::UniqueSocket openConnection(const wchar_t* host, unsigned short port,
                                                    bool blocking);

  /// These log their failure. Closing the invalid handle does nothing.
  static bool setBlocking(unsigned int handle, bool blocking);
  static void closeHandle(unsigned int handle);

  /// Offers `socket` to the `attach` of `taker`, and closes it when that refuses.
  static bool handOver(platform::net::UniqueSocket socket, Socket& taker);

  /// The keep-alive of every connection: a probe after 5 s of silence, then one every 3 s.
  void keepAlive() { setKeepAliveValue(5, 3, 15); }

 private:
  unsigned int handle_ = kInvalidHandle;
};

}  // namespace zek
