// The socket, the two threads and their queues, and the handling of what arrives.

#include "zek/net/UdpServer.h"

#include <deque>
#include <mutex>
#include <utility>

#include "UdpPackage.h"
#include "socket/SocketError.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {

namespace net = platform::net;

namespace {

constexpr int kSendBufferSize = 32 << 20;
constexpr int kReceiveBufferSize = 64 << 20;
/// A datagram larger than this is bad, and so is its sender for a while.
constexpr int kReadSize = 1376;
constexpr unsigned int kIgnoreMs = 5000;
constexpr int kReceiveWaitMs = 100;
constexpr unsigned int kStaleMs = 50;
constexpr unsigned int kDrainMs = 100;
constexpr int kBrokenPipe = 32;

/// A datagram on its way in or out.
struct Datagram {
  unsigned int tick = 0;
  SocketAddress address;
  int size = 0;
  std::uint8_t bytes[1372];
};

void closeLogged(unsigned int handle) {
  if (handle == Socket::kInvalidHandle || net::close(handle) == 0) return;
  const SocketError error;
  Log::error(L"Call closesocket error: %d, %s", error.code(), error.text());
}

}  // namespace

/// Reads datagrams on a thread of its own, and queues the good ones, while the server does not read
/// them itself: a server that is ticked often takes them straight from the socket, which spares
/// each a switch of threads. Whoever reads holds the read lock, so that the order is kept.
class UdpServer::Receiver : public System {
 public:
  explicit Receiver(unsigned int handle) : handle_(handle) {}

  void onTick(unsigned int /*elapsedMs*/) override {
    // Waiting for the socket would wake this thread for every datagram that the server takes.
    // This is no timer of the protocol, so it goes by the passes of the server and not the clock.
    const unsigned int reads = serverReads_.load(std::memory_order_relaxed);
    if (reads != seenReads_) {
      seenReads_ = reads;
      return sleep(kServerReadsMs);
    }
    const bool readable = net::waitReadable(handle_, kReceiveWaitMs) > 0;
    const std::lock_guard lock(readMutex_);
    SocketAddress from;
    if (readable) {
      for (int size; (size = readChecked(incoming_.bytes, from)) > 0;) enqueue(from, size);
    }
    forgetOldSenders();
  }

  std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

  /// Takes the oldest datagram that has arrived into `bytes`, which has room for `kReadSize`, from
  /// the queue, or else from the socket if nobody else is reading it; gives its size, or 0 when
  /// none has arrived. Only the server's thread calls this.
  int take(std::uint8_t* bytes, SocketAddress& from) {
    // Only this thread writes it.
    serverReads_.store(serverReads_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (queued_.load(std::memory_order_relaxed)) {
      if (const int size = takeQueued(bytes, from); size > 0) return size;
    }
    const std::unique_lock lock(readMutex_, std::try_to_lock);
    // What the Receiver queued meanwhile is older than what waits in the socket.
    if (!lock || queued_.load(std::memory_order_relaxed)) return 0;
    return readChecked(bytes, from);
  }

 private:
  /// The server is taken to read the socket itself while it has tried within this time.
  static constexpr unsigned int kServerReadsMs = 1;
  std::atomic<unsigned int> serverReads_ = 0;
  unsigned int seenReads_ = 0;

  int takeQueued(std::uint8_t* bytes, SocketAddress& from) {
    const std::lock_guard lock(mutex_);
    if (queue_.empty()) {
      queued_ = false;
      overflowing_ = false;
      return 0;
    }
    const Datagram& oldest = queue_.front();
    from = oldest.address;
    const int size = oldest.size;
    std::memcpy(bytes, oldest.bytes, size);
    queue_.pop_front();
    return size;
  }

  /// Reads datagrams into `bytes`, which has room for `kReadSize`, until one passes the checks, and
  /// gives its size; 0 when none is left. The caller holds the read lock.
  int readChecked(std::uint8_t* bytes, SocketAddress& from) {
    for (;;) {
      int size = net::receiveFrom(handle_, bytes, kReadSize, &from);
      if (size < 0) {
        const int error = net::lastError();
        if (error == net::kConnectionReset) continue;
        // Windows fails a datagram that is larger than the buffer, and Linux cuts it.
        if (error != net::kMessageTooLong) return 0;
        size = kReadSize + 1;
      }
      if (size == 0) return 0;
      if (check(from, bytes, size)) return size;
    }
  }

  bool check(const SocketAddress& from, const std::uint8_t* bytes, int size) {
    // By port too: another program behind the same address is not to blame.
    const std::uint64_t sender = addressKey(from);
    const unsigned int now = getTimeTick();
    if (const auto entry = ignored_.find(sender); entry != ignored_.end()) {
      if (now - entry->second < kIgnoreMs) return false;
      ignored_.erase(entry);
    }
    const UdpServer::Package package(bytes, size);
    const wchar_t* fault = nullptr;
    if (size > Package::kMaxSize) {
      fault = L"received bad package! (%d.%d.%d.%d:%d)";
    } else if (size < Package::kHeadSize || package.length() + Package::kHeadSize != size) {
      fault = L"received package bad size! (%d.%d.%d.%d:%d)";
    } else if (Package::checksum(bytes, size) != 0) {
      fault = L"received package bad checksum! (%d.%d.%d.%d:%d)";
    }
    if (!fault) return true;
    const auto& b = from.host().bytes;
    Log::warning(fault, b[0], b[1], b[2], b[3], from.port());
    ignored_[sender] = now;
    return false;
  }

  void enqueue(const SocketAddress& from, int size) {
    bool firstDrop = false;
    {
      const std::lock_guard lock(mutex_);
      if (queue_.size() >= kReceiveQueueLimit) {
        queue_.pop_front();
        dropped_.fetch_add(1, std::memory_order_relaxed);
        // Told once for each time that the queue fills up after it was last found empty.
        firstDrop = !std::exchange(overflowing_, true);
      }
      Datagram& queued = queue_.emplace_back();
      queued.address = from;
      queued.size = size;
      std::memcpy(queued.bytes, incoming_.bytes, size);
      queued_ = true;
    }
    if (firstDrop) {
      Log::warning(L"The server takes no packages: the oldest of %d are dropped",
                   static_cast<int>(kReceiveQueueLimit));
    }
  }

  /// The caller holds the read lock.
  void forgetOldSenders() {
    const unsigned int now = getTimeTick();
    std::erase_if(ignored_, [now](const auto& entry) { return now - entry.second >= kIgnoreMs; });
  }

  const unsigned int handle_;

  std::mutex readMutex_;
  std::map<std::uint64_t, unsigned int> ignored_;
  struct {
    std::uint8_t bytes[kReadSize];
  } incoming_;

  std::mutex mutex_;
  std::deque<Datagram> queue_;
  std::atomic<bool> queued_ = false;
  /// Dropping has begun, and has been told, since the queue was last found empty.
  bool overflowing_ = false;
  std::atomic<std::uint64_t> dropped_ = 0;
};

/// Writes datagrams on a thread of its own when they cannot leave at once: while nothing waits
/// before it and the socket takes it, a datagram leaves on the server's thread. What it was given
/// before it stops still leaves.
class UdpServer::Sender : public System {
 public:
  explicit Sender(unsigned int handle) : handle_(handle) {}

  void onTick(unsigned int /*elapsedMs*/) override {
    sleep(Semaphore::kForever);
    sendQueued();
  }

  void exit() override {
    sendQueued();
    System::exit();
  }

  void queue(const std::uint8_t* bytes, int size, const SocketAddress& to) {
    {
      const std::lock_guard lock(mutex_);
      if (queue_.empty() && !sending_ && getState() == kRunning) {
        Datagram datagram;
        fill(datagram, bytes, size, to);
        if (sendNow(datagram) != kLater) return;
      }
      Datagram& datagram = queue_.emplace_back();
      datagram.tick = getTimeTick();
      fill(datagram, bytes, size, to);
    }
    waken();
  }

 private:
  enum Outcome { kSent, kLater, kBroken };

  Outcome sendNow(Datagram& datagram) {
    // A relayed package comes with the checksum of its last hop.
    platform::storeLittle(datagram.bytes + 2, std::uint16_t{0});
    platform::storeLittle(datagram.bytes + 2, Package::checksum(datagram.bytes, datagram.size));
    if (net::sendTo(handle_, datagram.bytes, datagram.size, datagram.address) >= 0) return kSent;
    const int code = net::lastError();
    if (code == net::kWouldBlock) return kLater;
    // Any other failure loses the datagram alone.
    if (code != kBrokenPipe) return kSent;
    const SocketError error;
    Log::error(L"call sendto error(%d), %s", error.code(), error.text());
    shutdown();
    return kBroken;
  }

  void sendQueued() {
    for (;;) {
      std::deque<Datagram> sending;
      {
        const std::lock_guard lock(mutex_);
        sending_ = !queue_.empty();
        if (!sending_) return;
        sending.swap(queue_);
      }
      for (Datagram& datagram : sending) {
        if (getTimeTick() - datagram.tick > kStaleMs) continue;
        for (Outcome outcome; (outcome = sendNow(datagram)) != kSent;) {
          if (outcome == kBroken) return idle();
          while (net::waitWriteable(handle_, kReceiveWaitMs) == 0) {
            if (getState() != kRunning) return idle();
          }
        }
      }
    }
  }

  void idle() {
    const std::lock_guard lock(mutex_);
    sending_ = false;
  }

  static void fill(Datagram& datagram, const std::uint8_t* bytes, int size,
                   const SocketAddress& to) {
    datagram.address = to;
    datagram.size = size;
    std::memcpy(datagram.bytes, bytes, size);
  }

  const unsigned int handle_;
  std::mutex mutex_;
  std::deque<Datagram> queue_;
  /// The thread is sending what it took from the queue, which must leave first.
  bool sending_ = false;
};

ZEK_DEFINE_CLASS(UdpServer)

UdpServer::UdpServer() = default;

UdpServer::~UdpServer() {
  if (!isInvalid()) UdpServer::close();
}

unsigned int UdpServer::udpsocket(unsigned short port) {
  net::UniqueSocket socket(net::openUdp());
  if (!socket) {
    const SocketError error;
    Log::error(L"Call Socket::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP) error(%d) %s!", error.code(),
               error.text());
    return kInvalidHandle;
  }
  if (net::bind(socket.get(), SocketAddress(net::kAnyAddress, port)) != 0) {
    const SocketError error;
    Log::error(L"Call Socket::bind(%d) error(%d) %s!", port, error.code(), error.text());
    return kInvalidHandle;
  }
  return socket.release();
}

bool UdpServer::listen(unsigned short port) {
  // The socket held before is the server's own, so nobody else would close it. It goes first when
  // it holds the port asked for, and otherwise only once the new one is bound.
  if (!isInvalid() && port != 0 && port == port_) close();
  const unsigned int handle = udpsocket(port);
  if (handle == kInvalidHandle) return false;
  if (!isInvalid()) close();
  if (!attach(handle)) {
    closeLogged(handle);
    return false;
  }
  socketId_.generate();
  SocketAddress bound;
  net::localAddress(handle, bound);
  port_ = bound.port();
  return true;
}

bool UdpServer::attach(unsigned int handle) {
  // The threads of a socket held before would go on reading and writing it.
  if (!isInvalid()) detach();
  if (!Socket::attach(handle)) return false;
  net::setOption(handle, net::Option::kSendBufferSize, kSendBufferSize);
  net::setOption(handle, net::Option::kReceiveBufferSize, kReceiveBufferSize);
  senderThread_ = Thread::createInstance();
  sender_ = new Sender(handle);
  receiverThread_ = Thread::createInstance();
  receiver_ = new Receiver(handle);
  if (senderThread_->start(sender_) && receiverThread_->start(receiver_)) return true;
  detach();
  return false;
}

unsigned int UdpServer::detach() {
  if (senderThread_) senderThread_->shutdown();
  senderThread_ = nullptr;
  sender_ = nullptr;
  if (receiverThread_) receiverThread_->shutdown();
  receiverThread_ = nullptr;
  if (receiver_) droppedBefore_ += receiver_->dropped();
  receiver_ = nullptr;
  current_ = {};
  return Socket::detach();
}

void UdpServer::close() {
  closeLogged(detach());
  socketId_ = {};
  port_ = 0;
}

std::uint64_t UdpServer::getDroppedCount() const {
  return droppedBefore_ + (receiver_ ? receiver_->dropped() : 0);
}

void UdpServer::onTick(unsigned int elapsedMs) {
  const Handle<UdpServer> self(this);
  const System::EState senderState = sender_ ? sender_->getState() : System::kNotLoaded;
  if (senderState == System::kNotLoaded || senderState == System::kStopped) reopen();
  takeArrivals();
  tickConnections(elapsedMs);
  closed_.clear();
}

void UdpServer::reopen() {
  closeLogged(detach());
  const unsigned int handle = udpsocket(port_);
  if (handle == kInvalidHandle) return;
  if (!attach(handle)) return closeLogged(handle);
  SocketAddress bound;
  net::localAddress(handle, bound);
  port_ = bound.port();
}

void UdpServer::takeArrivals() {
  static_assert(sizeof buffer_ >= kReadSize);
  const unsigned int start = getTimeTick();
  SocketAddress from;
  while (!isInvalid() && getTimeTick() - start < kDrainMs) {
    const int size = receiver_->take(buffer_, from);
    if (size <= 0) break;
    source_ = from;
    received_ = size;
    relayed_ = false;
    processPackage(buffer_, size);
  }
}

void UdpServer::tickConnections(unsigned int elapsedMs) {
  std::erase(connections_, nullptr);
  // A connection may close others, or itself, meanwhile.
  for (std::size_t i = 0; i < connections_.size(); ++i) {
    const Handle<UdpConnection> connection = connections_[i];
    if (!connection) continue;
    alive(connection);
    connection->onTick(elapsedMs);
  }
}

void UdpServer::processPackage(const std::uint8_t* bytes, int size) {
  // A peer may nest envelopes as deep as a datagram holds, so they are opened in a loop.
  for (Current next{bytes, size}; next.bytes;) next = handlePackage(next.bytes, next.size);
  current_ = {};
}

UdpServer::Current UdpServer::handlePackage(const std::uint8_t* bytes, int size) {
  if (size < Package::kHeadSize) return {};
  const Package outer(bytes, size);
  const int type = outer.type();
  const int packageSize = outer.length() + Package::kHeadSize;
  // Only the outermost package has been checked, so an inner one may lie about its length; and a
  // package too short for the fields of its type would be read past its end.
  if (packageSize > size || packageSize < Package::leastSize(type)) return {};

  const Package package(bytes, packageSize);
  current_ = {bytes, packageSize};
  if (type == Package::kBroadcast) return {bytes + Package::kHeadSize, package.length()};
  if (type == Package::kRelay) {
    relayed_ = true;
    if (package.uuid(Package::kRelayTarget) != socketId_) {
      relayOnward(package);
      return {};
    }
    const std::uint8_t* host = bytes + Package::kRelayHost;
    originator_ = SocketAddress({host[0], host[1], host[2], host[3]},
                                platform::loadBig<std::uint16_t>(bytes + Package::kRelayPort));
    return {bytes + Package::kRelayHeadSize, packageSize - Package::kRelayHeadSize};
  }

  UdpConnection* const found = type >= Package::kAnswer && type <= Package::kReset
                                   ? getUdpConnection(package.receiver())
                                   : nullptr;
  const Handle<UdpConnection> connection(found);
  // 0xFFFF is nobody's id, though it is the target of a connection that is still connecting.
  const bool idsMatch =
      connection && package.sender() != kNoId && connection->targetId_ == package.sender();
  const bool isUp = idsMatch && connection->state_ == UdpConnection::Connected;
  // Ids that do not match draw the same reset whether or not the receiver id is in use, so that an
  // outsider has to guess both at once. A connection that still waits for its answer keeps quiet
  // for what comes straight from the address that it asked, since its peer may have sent before
  // the answer came; anybody else is told what a stranger is told.
  const bool isStranger = !connection || (connection->targetId_ != kNoId
                                              ? !idsMatch
                                              : relayed_ || !(source_ == connection->peerAddress_));

  switch (type) {
    case Package::kConnect:
      onConnectPackage(package);
      break;
    case Package::kAnswer:
      onAnswerPackage(package, connection);
      break;
    case Package::kData:
      if (isStranger) {
        reset(package, source_);
      } else if (isUp) {
        bindAddress(connection, package.tick());
        connection->onReceive();
      }
      break;
    case Package::kClose:
      if (!isUp) break;
      bindAddress(connection, package.tick(), true);
      connection->state_ = UdpConnection::Closed;
      break;
    case Package::kKeepAlive:
      if (isStranger) {
        reset(package, source_);
      } else if (isUp) {
        bindAddress(connection, package.tick(), true);
      }
      break;
    case Package::kReset:
      if (!isUp || package.uuid(Package::kFirstUuid) != connection->peerSocketId_) break;
      bindAddress(connection, package.tick(), true);
      connection->state_ = UdpConnection::Aborted;
      break;
    case 7:
    case Package::kProbe:
      break;
    case Package::kUserData:
      onUserData(source_, bytes + Package::kHeadSize, package.length());
      break;
    default:
      Log::debug(L"Unknown udp package(%d)", type);
  }
  return {};
}

void UdpServer::relayOnward(const Package& relay) {
  Package onward(Package::kRelay, relay.size());
  onward.putBytes(0, relay.bytes(), relay.size());
  onward.putBytes(Package::kRelayHost, source_.host().bytes.data(), 4);
  platform::storeBig(onward.bytes() + Package::kRelayPort, source_.port());
  transmitPackage(onward);
}

void UdpServer::onAccept() {}

void UdpServer::onUserData(const SocketAddress& /*from*/, const void* /*data*/, int /*size*/) {}

int UdpServer::broadcast(unsigned short port, const void* data, int size) {
  if (size <= 0) return 0;
  size = std::min(size, Package::kMaxInner);
  Package package(Package::kBroadcast, Package::kHeadSize + size);
  package.putBytes(Package::kHeadSize, data, size);
  queue(package, SocketAddress(net::kBroadcastAddress, port));
  return 1;
}

bool UdpServer::incoming(const char* host, unsigned short port) {
  const auto address = net::resolve(host ? host : "");
  return address && incoming(SocketAddress(*address, port));
}

bool UdpServer::incoming(const char* hostAndPort) {
  const std::string text = hostAndPort ? hostAndPort : "";
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  const int port = std::atoi(text.c_str() + colon + 1);
  return incoming(text.substr(0, colon).c_str(), static_cast<unsigned short>(port));
}

bool UdpServer::incoming(const SocketAddress& address) {
  if (!sender_) return false;
  queue(Package(Package::kProbe, Package::kHeadSize), address);
  return true;
}

bool UdpServer::isBroadcastEnable() const {
  int enabled = 0;
  return net::getOption(getSocket(), net::Option::kBroadcast, enabled) == 0 && enabled != 0;
}

bool UdpServer::setBroadcastEnable(bool enable) {
  return net::setOption(getSocket(), net::Option::kBroadcast, enable ? 1 : 0) == 0;
}

void UdpServer::queue(const Package& package, const SocketAddress& to) {
  if (sender_) sender_->queue(package.bytes(), package.length() + Package::kHeadSize, to);
}

int UdpServer::send(UdpConnection* connection, const void* data, int size) {
  if (isInvalid()) return -1;
  if (size <= 0 || connection->localId_ == kNoId || connection->targetId_ == kNoId) return 0;
  const int count = std::min(size, Package::kMaxData);
  send(connection, Package(connection->localId_, connection->targetId_, data, count));
  return count;
}

int UdpServer::receive(UdpConnection* connection, void* buffer, int size) {
  if (!current_.bytes) return 0;
  const Package package(current_.bytes, current_.size);
  if (package.type() != Package::kData || package.receiver() != connection->localId_ ||
      package.sender() != connection->targetId_) {
    return 0;
  }
  const int count =
      std::max(0, std::min(package.length() + Package::kHeadSize - Package::kSessionSize, size));
  std::memcpy(buffer, current_.bytes + Package::kSessionSize, count);
  current_ = {};
  return count;
}

}  // namespace zek
