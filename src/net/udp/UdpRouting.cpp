// How connections come up, stay alive, end, and find their way: straight to the peer, through a
// server that relays for it, or both while no direct way is known.

#include <algorithm>
#include <array>
#include <mutex>
#include <random>
#include <utility>

#include "UdpPackage.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {

namespace net = platform::net;

namespace {

constexpr unsigned int kRetryMs = 200;
constexpr unsigned int kLeastKeepAliveMs = 1000;
constexpr unsigned int kMostKeepAliveMs = 60'000;
constexpr int kLeastMultiplier = 6;
/// Until a peer that asked to connect has been heard from, what is sent to it and for it is at most
/// this many times what came in its name: its address may be another's.
constexpr std::size_t kUnheardAmplification = 3;

/// The connection ids of the whole process, handed out in a shuffled order.
class IdPool {
 public:
  static IdPool& instance() {
    static IdPool pool;
    return pool;
  }

  std::uint16_t take() {
    const std::lock_guard lock(mutex_);
    if (taken_ == given_) return UdpServer::kNoId;
    const std::uint16_t id = ring_[taken_++];
    inUse_[id] = true;
    return id;
  }

  void giveBack(std::uint16_t id) {
    const std::lock_guard lock(mutex_);
    if (!inUse_[id]) return;
    inUse_[id] = false;
    ring_[given_++] = id;
  }

 private:
  IdPool() {
    // Not the process-wide generator, which every new System seeds anew.
    std::minstd_rand random(getTimeTick());
    for (std::size_t i = 0; i < kCount; ++i) ring_[i] = static_cast<std::uint16_t>(i);
    for (std::size_t i = 0; i < kCount; ++i) std::swap(ring_[i], ring_[random() % kCount]);
  }

  static constexpr std::size_t kCount = 0xFFFF;

  std::mutex mutex_;
  std::array<std::uint16_t, 0x10000> ring_{};
  std::array<bool, 0x10000> inUse_{};
  std::uint16_t taken_ = 0;
  std::uint16_t given_ = 0xFFFF;
};

/// Whether a package stamped `tick` is no older than the one stamped `before`, which is 0 for none.
bool isNewer(std::uint32_t tick, std::uint32_t before) {
  return before == 0 || tick - before <= 0x7FFFFFFF;
}

WideString dotted(const SocketAddress& address) {
  const auto& b = address.host().bytes;
  WideString text;
  text.format(L"%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return text;
}

}  // namespace

WideString UdpServer::acceptedKey(const Uuid& requester, std::uint16_t id) {
  WideString key;
  key.format(L"%s:%d", uuid_convertToString(requester).getBuffer(), id);
  return key;
}

UdpServer::UdpConnection* UdpServer::getUdpConnection(std::uint16_t id) const {
  const auto entry = ids_.find(id);
  return entry != ids_.end() ? entry->second : nullptr;
}

UdpServer::Package UdpServer::connectPackage(const UdpConnection& connection) const {
  Package package(Package::kConnect, Package::kHandshakeSize, connection.localId_, kNoId);
  package.putUuid(Package::kFirstUuid, socketId_);
  package.putUuid(Package::kSecondUuid, connection.peerSocketId_);
  return package;
}

UdpServer::Package UdpServer::answerPackage(const UdpConnection& connection) const {
  Package package(Package::kAnswer, Package::kHandshakeSize, connection.localId_,
                  connection.targetId_);
  package.putUuid(Package::kFirstUuid, socketId_);
  package.putUuid(Package::kSecondUuid, connection.peerSocketId_);
  return package;
}

bool UdpServer::connect(UdpConnection* connection, const wchar_t* host, unsigned short port,
                        const Uuid& peerSocketId) {
  if (isInvalid() || !connection || connection->localId_ != kNoId) return false;
  const auto address = net::resolve(StringHelper::wideToUtf8(host ? host : L"").getBuffer());
  if (!address) {
    Log::error(L"Invalid address(%s)", host ? host : L"");
    return false;
  }
  if (!enter(connection, SocketAddress(*address, port), peerSocketId, kNoId)) return false;
  send(connection, connectPackage(*connection));
  return true;
}

bool UdpServer::enter(UdpConnection* connection, const SocketAddress& peer,
                      const Uuid& peerSocketId, std::uint16_t targetId) {
  const std::uint16_t id = IdPool::instance().take();
  if (id == kNoId) return false;
  UdpConnection& c = *connection;
  c.peerAddress_ = peer;
  c.peerSocketId_ = peerSocketId;
  c.server_ = this;
  c.localId_ = id;
  c.targetId_ = targetId;
  c.lastSend_ = c.lastReceive_ = getTimeTick();
  c.route_ = UdpConnection::kNoRoute;
  c.retryMs_ = kRetryMs;
  c.addressTick_ = 0;
  c.movedAt_ = c.lastSend_;
  c.state_ = targetId == kNoId ? UdpConnection::Connecting : UdpConnection::Connected;
  ids_[id] = connection;
  connections_.emplace_back(connection);
  return true;
}

bool UdpServer::isConnectRequest(const Package& package) const {
  const Uuid target = package.uuid(Package::kSecondUuid);
  return package.type() == Package::kConnect && package.sender() != kNoId &&
         package.receiver() == kNoId && !package.uuid(Package::kFirstUuid).isNull() &&
         (target.isNull() || target == socketId_);
}

void UdpServer::onConnectPackage(const Package& package) {
  if (!isConnectRequest(package)) return;
  const Uuid requester = package.uuid(Package::kFirstUuid);
  const auto accepted = accepted_.find(acceptedKey(requester, package.sender()));
  if (accepted == accepted_.end()) {
    if (hasRoomForUnheard()) onAccept();
    return;
  }
  // Our answer was lost.
  UdpConnection& c = *accepted->second;
  if (c.unheard_) c.budget_ += kUnheardAmplification * static_cast<std::size_t>(received_);
  send(accepted->second, answerPackage(c));
}

bool UdpServer::hasRoomForUnheard() {
  const SocketAddress& from = relayed_ ? originator_ : source_;
  if (unheardCount_ == 0) refusedForSource_ = refusedForAll_ = false;
  const auto entry = unheard_.find(addressKey(from));
  if (entry == unheard_.end() || entry->second < kUnheardPerSource) {
    if (unheardCount_ < kUnheardLimit) return true;
    // Refusing here would let a flood from many senders, or in many names, keep every honest peer
    // out for as long as a connection waits for its peer: the oldest of those that heard nothing
    // gives way instead. An honest peer is heard from within a round trip.
    if (!std::exchange(refusedForAll_, true)) {
      Log::warning(
          L"Connect requests are let in in place of the oldest of %d accepted connections that "
          L"have heard nothing from their peers yet",
          static_cast<int>(unheardCount_));
    }
    for (const auto& c : connections_) {
      if (!c || !c->counted_) continue;
      c->state_ = UdpConnection::Aborted;
      c->budget_ = 0;
      uncount(c);
      break;
    }
    return true;
  }
  if (!std::exchange(refusedForSource_, true)) {
    const auto& b = from.host().bytes;
    Log::warning(
        L"Connect requests are refused from %d.%d.%d.%d:%d, for which %d accepted "
        L"connections have heard nothing yet",
        b[0], b[1], b[2], b[3], from.port(), static_cast<int>(entry->second));
  }
  return false;
}

bool UdpServer::accept(UdpConnection* connection) {
  if (!current_.bytes || !connection || connection->localId_ != kNoId) return false;
  const Package package(current_.bytes, current_.size);
  if (!isConnectRequest(package)) return false;
  const Uuid requester = package.uuid(Package::kFirstUuid);
  if (!enter(connection, relayed_ ? originator_ : source_, requester, package.sender())) {
    return false;
  }
  accepted_[acceptedKey(requester, package.sender())] = connection;
  if (!relayed_) bindAddress(connection, package.tick());
  connection->unheard_ = connection->counted_ = true;
  connection->unheardFrom_ = connection->peerAddress_;
  connection->budget_ = kUnheardAmplification * static_cast<std::size_t>(received_);
  ++unheard_[addressKey(connection->unheardFrom_)];
  ++unheardCount_;
  send(connection, answerPackage(*connection));
  current_ = {};
  connection->onSend();
  return true;
}

void UdpServer::onAnswerPackage(const Package& package, UdpConnection* connection) {
  const Uuid answerer = package.uuid(Package::kFirstUuid);
  if (!connection || answerer.isNull() ||
      !(connection->peerSocketId_.isNull() || connection->peerSocketId_ == answerer) ||
      package.uuid(Package::kSecondUuid) != socketId_) {
    return;
  }
  if (connection->targetId_ != kNoId) {
    // A repeated answer names nothing that an outsider could not learn but the ids: it must carry
    // both, and moves the connection no more often than the other packages of ids alone.
    if (!relayed_ && package.sender() == connection->targetId_) {
      bindAddress(connection, package.tick(), true);
    }
    return;
  }
  // The first answer has nothing but the receiver id that an outsider could not learn. A connection
  // that named no server sent its request to one address alone, and is answered from there only;
  // one that named its server may be answered through others, as its request went through them.
  if (connection->peerSocketId_.isNull() && (relayed_ || !(source_ == connection->peerAddress_))) {
    return;
  }
  connection->peerSocketId_ = answerer;
  connection->targetId_ = package.sender();
  bindAddress(connection, package.tick());
  connection->state_ = UdpConnection::Connected;
  connection->onSend();
}

void UdpServer::reset(const Package& offending, const SocketAddress& to) {
  Package package(Package::kReset, Package::kResetSize, offending.receiver(), offending.sender());
  package.putUuid(Package::kFirstUuid, socketId_);
  queue(package, to);
}

bool UdpServer::alive(UdpConnection* connection) {
  UdpConnection& c = *connection;
  if (c.state_ != UdpConnection::Connecting && c.state_ != UdpConnection::Connected) return false;
  const unsigned int now = getTimeTick();
  const unsigned int silence = now - c.lastReceive_;
  if (c.targetId_ == kNoId) {
    if (silence > 3 * c.keepAliveMs_) {
      c.state_ = UdpConnection::ConnectFailed;
      return false;
    }
    if (now - c.lastSend_ >= c.retryMs_) {
      c.retryMs_ = kRetryMs;
      send(connection, connectPackage(c));
    }
    return true;
  }
  if (silence > static_cast<unsigned int>(c.multiplier_) * c.keepAliveMs_) {
    c.state_ = UdpConnection::Aborted;
    return false;
  }
  if (now - c.lastSend_ >= c.keepAliveMs_) {
    const unsigned int forgetMs = 2 * static_cast<unsigned int>(c.multiplier_ / 3) * c.keepAliveMs_;
    if (c.route_ == UdpConnection::kRelayed && silence > forgetMs) {
      c.route_ = UdpConnection::kNoRoute;
    }
    send(connection, Package(Package::kKeepAlive, Package::kSessionSize, c.localId_, c.targetId_));
  }
  return true;
}

void UdpServer::bindAddress(UdpConnection* connection, std::uint32_t tick, bool idsOnly) {
  UdpConnection& c = *connection;
  const unsigned int now = getTimeTick();
  c.lastReceive_ = now;
  // Ids and a tick may have been guessed: a package with nothing more moves the connection
  // elsewhere once in a keep-alive time at most. A peer behind an address translator that gave it
  // another port is heard from the new one within that time all the same.
  if (idsOnly && !(source_ == c.peerAddress_) && now - c.movedAt_ < c.keepAliveMs_) return;
  const auto moveTo = [now](UdpConnection& moved, const SocketAddress& address) {
    if (!(moved.peerAddress_ == address)) moved.movedAt_ = now;
    moved.peerAddress_ = address;
  };
  if (relayed_) {
    if (c.route_ == UdpConnection::kDirect) return;
    c.route_ = UdpConnection::kRelayed;
    if (isNewer(tick, c.addressTick_)) {
      moveTo(c, source_);
      c.addressTick_ = tick;
    }
    // What comes through a relaying server was sent by the peer, which must have had our answer.
    if (c.peerAddress_ == source_) heard(connection);
    return;
  }
  if (!c.peerSocketId_.isNull()) {
    Peer& peer = peers_[c.peerSocketId_];
    // Anybody may name a peer server's socket id in a connect request, so only a connection that
    // reached the peer where the others do speaks for them all.
    const bool speaksForPeer = peer.connections.empty() || c.peerAddress_ == peer.address;
    if (!(peer.address == source_) && speaksForPeer) {
      peer.address = source_;
      if (isNewer(tick, c.addressTick_)) {
        for (const auto& other : peer.connections) moveTo(*other, source_);
      }
    }
    if (c.route_ != UdpConnection::kDirect) peer.connections.emplace_back(connection);
  }
  c.route_ = UdpConnection::kDirect;
  if (isNewer(tick, c.addressTick_)) {
    c.addressTick_ = tick;
    moveTo(c, source_);
  }
  if (c.peerAddress_ == source_) heard(connection);
}

void UdpServer::heard(UdpConnection* connection) {
  connection->unheard_ = false;
  uncount(connection);
}

void UdpServer::uncount(UdpConnection* connection) {
  UdpConnection& c = *connection;
  if (!std::exchange(c.counted_, false)) return;
  --unheardCount_;
  const auto entry = unheard_.find(addressKey(c.unheardFrom_));
  if (entry != unheard_.end() && --entry->second == 0) unheard_.erase(entry);
}

bool UdpServer::spend(UdpConnection* connection, const Package& package) {
  if (!connection || !connection->unheard_) return true;
  const std::size_t size = static_cast<std::size_t>(package.length() + Package::kHeadSize);
  if (size > connection->budget_) return false;
  connection->budget_ -= size;
  return true;
}

void UdpServer::send(UdpConnection* connection, const Package& package) {
  UdpConnection& c = *connection;
  c.lastSend_ = getTimeTick();
  const auto queueFor = [&](const Package& sent, const SocketAddress& to) {
    if (spend(connection, sent)) queue(sent, to);
  };
  if (c.route_ == UdpConnection::kDirect || c.peerSocketId_.isNull()) {
    return queueFor(package, c.peerAddress_);
  }
  SocketAddress direct;
  if (findEqualSocketAddress(c.peerSocketId_, direct)) {
    c.peerAddress_ = direct;
    return queueFor(package, direct);
  }
  const int size = package.length() + Package::kHeadSize;
  if (size > Package::kMaxInner) return;
  Package relay(Package::kRelay, Package::kRelayHeadSize + size);
  relay.putUuid(Package::kRelayTarget, c.peerSocketId_);
  relay.putBytes(Package::kRelayHeadSize, package.bytes(), size);
  if (c.route_ == UdpConnection::kRelayed) return queueFor(relay, c.peerAddress_);
  queueFor(package, c.peerAddress_);
  peerBroadcast(relay, connection);
}

bool UdpServer::findEqualSocketAddress(const Uuid& peerSocketId, SocketAddress& address) const {
  for (const auto& c : connections_) {
    if (c && c->targetId_ != kNoId && c->route_ == UdpConnection::kDirect &&
        c->peerSocketId_ == peerSocketId) {
      address = c->peerAddress_;
      return true;
    }
  }
  return false;
}

void UdpServer::peerBroadcast(const UdpConnection::Package* package) {
  if (!package) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(package);
  const Package head(bytes, Package::kHeadSize);
  peerBroadcast(Package(bytes, head.length() + Package::kHeadSize));
}

void UdpServer::peerBroadcast(const Package& package, UdpConnection* onBehalfOf) {
  std::vector<Uuid> reached;
  for (const auto& c : connections_) {
    if (!c || c->targetId_ == kNoId || c->route_ != UdpConnection::kDirect) continue;
    if (std::find(reached.begin(), reached.end(), c->peerSocketId_) != reached.end()) continue;
    reached.push_back(c->peerSocketId_);
    if (!spend(onBehalfOf, package)) return;
    queue(package, c->peerAddress_);
  }
}

void UdpServer::transmitPackage(const Package& relay) {
  const Uuid target = relay.uuid(Package::kRelayTarget);
  if (target.isNull()) return;
  const auto peer = peers_.find(target);
  if (peer != peers_.end()) queue(relay, peer->second.address);
}

bool UdpServer::close(UdpConnection* connection) {
  const Handle<UdpServer> self(this);
  // No handle of the connection is made here, since a dying one may be closed too.
  UdpConnection& c = *connection;
  // Without a socket the peer cannot be told, but the id and the tables are freed all the same.
  if (!isInvalid() && c.targetId_ != kNoId) {
    send(connection, Package(Package::kClose, Package::kSessionSize, c.localId_, c.targetId_));
  }
  if (c.route_ == UdpConnection::kDirect) {
    const auto peer = peers_.find(c.peerSocketId_);
    if (peer != peers_.end()) {
      std::erase_if(peer->second.connections,
                    [connection](const auto& listed) { return listed.get() == connection; });
      if (peer->second.connections.empty()) peers_.erase(peer);
    }
  }
  heard(connection);
  // The target id stays, naming the peer's end of the connection that was; `connect` and `accept`
  // set a new one.
  const Uuid peerSocketId = std::exchange(c.peerSocketId_, {});
  const std::uint16_t targetId = c.targetId_;
  c.peerAddress_ = {};
  c.state_ = UdpConnection::Unbound;
  c.route_ = UdpConnection::kNoRoute;
  c.server_ = nullptr;

  const auto entry = ids_.find(c.localId_);
  if (entry == ids_.end() || entry->second != connection) return true;
  IdPool::instance().giveBack(std::exchange(c.localId_, kNoId));
  ids_.erase(entry);
  for (auto& listed : connections_) {
    if (listed.get() == connection) closed_.push_back(std::exchange(listed, nullptr));
  }
  accepted_.erase(acceptedKey(peerSocketId, targetId));
  return true;
}

ZEK_DEFINE_NESTED_CLASS(UdpServer::UdpConnection, UdpConnection)

UdpServer::UdpConnection::~UdpConnection() {
  if (server_) server_->close(this);
}

void UdpServer::UdpConnection::onTick(unsigned int /*elapsedMs*/) {}

bool UdpServer::UdpConnection::connect(UdpServer* server, const wchar_t* host, unsigned short port,
                                       const Uuid& peerSocketId) {
  return server && server->connect(this, host, port, peerSocketId);
}

int UdpServer::UdpConnection::receive(void* buffer, int size) {
  return server_ ? server_->receive(this, buffer, size) : -1;
}

int UdpServer::UdpConnection::send(const void* data, int size) {
  if (!server_) return -1;
  if (localId_ == kNoId || targetId_ == kNoId) return 0;
  return server_->send(this, data, size);
}

void UdpServer::UdpConnection::close() {
  if (server_) server_->close(this);
}

void UdpServer::UdpConnection::onSend() {}

void UdpServer::UdpConnection::onReceive() {}

std::uint32_t UdpServer::UdpConnection::getPackageTick() const {
  if (!server_ || !server_->current_.bytes) return 0;
  return UdpServer::Package(server_->current_.bytes, server_->current_.size).tick();
}

void UdpServer::UdpConnection::setKeepAliveTime(unsigned int keepAliveMs, int multiplier) {
  keepAliveMs_ = std::clamp(keepAliveMs, kLeastKeepAliveMs, kMostKeepAliveMs);
  multiplier_ = std::max(multiplier, kLeastMultiplier);
}

void UdpServer::UdpConnection::getKeepAliveTime(unsigned int& keepAliveMs, int& multiplier) const {
  keepAliveMs = keepAliveMs_;
  multiplier = multiplier_;
}

void UdpServer::UdpConnection::getPeerName(WideString& host, unsigned short& port) const {
  host = dotted(peerAddress_);
  port = peerAddress_.port();
}

WideString UdpServer::UdpConnection::getPeerName() {
  return std::as_const(*this).getPeerName();
}

WideString UdpServer::UdpConnection::getPeerName() const {
  WideString text;
  text.format(L"%s:%d", dotted(peerAddress_).getBuffer(), peerAddress_.port());
  return text;
}

}  // namespace zek
