#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "zek/core/String.h"
#include "zek/core/Thread.h"
#include "zek/core/Uuid.h"
#include "zek/net/Socket.h"

namespace zek {

/// One UDP socket that carries any number of connections, told apart by 16-bit ids, besides
/// probes, broadcasts, relayed packages and user data. Datagrams are read and written on two
/// threads of its own; everything else, its connections included, runs on the thread of the system
/// that ticks it. Its connections are not tasks: it ticks them itself.
class ZEKNET_API UdpServer : public Socket {
 public:
  ZEK_CLASS(UdpServer)

  class UdpConnection;

  // Not copyable: a copy would hold the same socket, and closing either would end both.
  UdpServer(const UdpServer&) = delete;
  UdpServer& operator=(const UdpServer&) = delete;

  /// The id that no connection has.
  static constexpr std::uint16_t kNoId = 0xFFFF;

  /// What arrives while the server is not ticked waits in memory, up to this many packages (about
  /// 11 MB); beyond that the oldest are dropped, and counted, so that a flood takes no more.
  static constexpr std::size_t kReceiveQueueLimit = 8192;

  /// Connections that were accepted and have not heard from their peer since, which may be
  /// requests made in another's name: so many for each sender, and in all. Beyond the first, a
  /// sender's connect requests are refused until some of its peers have been heard from or their
  /// connections closed; beyond the second, the oldest of those connections gives way to the new
  /// one (it ends as one that timed out), so that many senders, or requests in many names, keep
  /// nobody out.
  static constexpr std::size_t kUnheardPerSource = 16;
  static constexpr std::size_t kUnheardLimit = 1024;

  /// One end of a connection over a `UdpServer`, named by the peer server's socket id and the
  /// peer's connection id. It is used on the server's thread only.
  class ZEKNET_API UdpConnection : public virtual Unknown {
   public:
    enum ConnectionState : std::int32_t {
      Unbound,
      Connecting,
      Connected,
      ConnectFailed,
      Closed,
      Aborted,
    };

    ZEK_CLASS(UdpConnection)

    /// The head of a package, where the package lies with its bytes after it: the header word,
    /// which holds the type in its top five bits and the length of what follows in the rest, and
    /// the checksum, both little-endian.
    struct Package {
      std::uint8_t header[2];
      std::uint8_t checksum[2];
    };

    // Not copyable: a copy would speak for the connection under its ids, and closing it would tell
    // the peer that the connection has ended.
    UdpConnection(const UdpConnection&) = delete;
    UdpConnection& operator=(const UdpConnection&) = delete;

    /// Runs after the server has kept the connection alive, on every tick of the server.
    virtual void onTick(unsigned int elapsedMs);

    virtual bool connect(UdpServer* server, const wchar_t* host, unsigned short port,
                         const Uuid& peerSocketId);

    /// The data of the package being handled, from within `onReceive`; -1 when unbound.
    virtual int receive(void* buffer, int size);

    /// Sends up to 1334 bytes as one package: their number, 0 while the peer is unknown, -1
    /// unbound.
    virtual int send(const void* data, int size);

    /// Tells the peer, if it is known, and frees the id.
    virtual void close();

    /// The connection has come up.
    virtual void onSend();

    /// A data package for it is being handled.
    virtual void onReceive();

    /// The keep-alive time is kept within 1 s and 60 s, and the multiplier of the silence that ends
    /// the connection at 6 or more.
    void setKeepAliveTime(unsigned int keepAliveMs, int multiplier);
    void getKeepAliveTime(unsigned int& keepAliveMs, int& multiplier) const;

    std::uint16_t getLocalId() const { return localId_; }
    std::uint16_t getTargetId() const { return targetId_; }
    const Uuid& getPeerSocketId() const { return peerSocketId_; }
    const Handle<UdpServer>& getUdpServer() const { return server_; }
    bool isInvalid() const { return !server_; }

    // Hosts name the state and the peer of a connection that is not const; const ones have theirs.
    ConnectionState getConnectionState() { return state_; }
    ConnectionState getConnectionState() const { return state_; }

    void getPeerName(SocketAddress& address) const { address = peerAddress_; }
    void getPeerName(WideString& host, unsigned short& port) const;
    WideString getPeerName();
    WideString getPeerName() const;

   protected:
    static constexpr const wchar_t* kTimestamp = kNetClassTimestamp;

    UdpConnection() = default;
    ~UdpConnection() override;

    void setConnectionState(ConnectionState state) { state_ = state; }

    /// The sender's tick in the data package being handled, from within `onReceive` and before
    /// `receive`; 0 otherwise.
    std::uint32_t getPackageTick() const;

   private:
    friend class UdpServer;

    enum Route { kNoRoute, kRelayed, kDirect };

    SocketAddress peerAddress_;
    Uuid peerSocketId_;
    Handle<UdpServer> server_;
    std::uint16_t localId_ = kNoId;
    std::uint16_t targetId_ = kNoId;
    unsigned int keepAliveMs_ = 3000;
    int multiplier_ = 25;
    unsigned int lastReceive_ = 0;
    unsigned int lastSend_ = 0;
    ConnectionState state_ = Unbound;
    unsigned int retryMs_ = 0;
    std::uint32_t addressTick_ = 0;
    Route route_ = kNoRoute;
    /// When the peer address was last set.
    unsigned int movedAt_ = 0;
    /// Accepted, and not heard from since: then `unheardFrom_` is the address that the request
    /// named, and `budget_` the bytes that may still be sent to it and for it.
    bool unheard_ = false;
    /// Counted among the server's connections that have not heard from their peers.
    bool counted_ = false;
    SocketAddress unheardFrom_;
    std::size_t budget_ = 0;
  };

  /// A UDP socket bound to `port` on every local address, 0 for any port; the invalid handle when
  /// that fails, which is logged.
  static unsigned int udpsocket(unsigned short port);

  /// Opens and adopts a socket, closing the one held before. Each success gives the server a fresh
  /// socket id; a failure leaves the socket held before, unless it held that port.
  virtual bool listen(unsigned short port);

  /// Adopts a socket and starts the two threads.
  bool attach(unsigned int handle) override;

  /// Ends the two threads, once they have sent what was queued, and gives the socket up.
  unsigned int detach() override;

  /// Detaches and closes the socket. Connections stay bound, but nothing they send leaves.
  void close() override;

  /// Reopens a socket that was lost, handles what arrived, and ticks every connection.
  void onTick(unsigned int elapsedMs) override;

  /// Sends up to 1346 bytes to `port` on every host of the network, if broadcasting is enabled.
  /// 0 for no bytes, else 1, whether or not anything could be queued.
  int broadcast(unsigned short port, const void* data, int size);

  /// Sends a probe, which opens the way through a firewall on this side for what comes from that
  /// address. False when the host does not resolve or the server has no socket.
  bool incoming(const char* host, unsigned short port);
  bool incoming(const char* hostAndPort);
  bool incoming(const SocketAddress& address);

  /// How many packages that had arrived were dropped since the server was made, because it was not
  /// ticked to take them in time.
  std::uint64_t getDroppedCount() const;

  const Uuid& getSocketId() const { return socketId_; }
  unsigned short getPort() const { return port_; }

  bool isBroadcastEnable() const;
  bool setBroadcastEnable(bool enable);

  /// Starts the handshake of `connection` with the server at that address. `peerSocketId` is the
  /// socket id of the server wanted there; the null id takes any.
  virtual bool connect(UdpConnection* connection, const wchar_t* host, unsigned short port,
                       const Uuid& peerSocketId);

  /// Takes the connect request being handled for `connection`; only from within `onAccept`.
  virtual bool accept(UdpConnection* connection);

  /// Sends the package once to every peer server that a connection reaches directly, which may
  /// relay it; its bytes follow its head, and the checksum is filled in on the way.
  void peerBroadcast(const UdpConnection::Package* package);

  /// The connection of that local id, or null.
  UdpConnection* getUdpConnection(std::uint16_t id) const;

 protected:
  static constexpr const wchar_t* kTimestamp = kNetClassTimestamp;

  UdpServer();
  ~UdpServer() override;

  /// A peer asks to connect, and nobody has taken it yet: an override may call `accept`.
  virtual void onAccept();

  /// A user-data package has arrived.
  virtual void onUserData(const SocketAddress& from, const void* data, int size);

 private:
  friend class UdpConnection;
  class Receiver;
  class Sender;
  class Package;

  /// Where a peer server was last heard from directly, and the connections that reach it so.
  struct Peer {
    SocketAddress address;
    std::vector<Handle<UdpConnection>> connections;
  };

  /// The package being handled, as `accept` and `receive` see it.
  struct Current {
    const std::uint8_t* bytes = nullptr;
    int size = 0;
  };

  void reopen();
  void takeArrivals();
  void tickConnections(unsigned int elapsedMs);

  /// Gives the connection an id and its peer, and enters it in the tables.
  bool enter(UdpConnection* connection, const SocketAddress& peer, const Uuid& peerSocketId,
             std::uint16_t targetId);
  bool isConnectRequest(const Package& package) const;
  /// Whether the connect request being handled finds room among the connections that have not
  /// heard from their peers, making room when all of them are taken; warns once of each.
  bool hasRoomForUnheard();
  /// No longer counts the connection among those that have not heard from their peers.
  void uncount(UdpConnection* connection);

  void processPackage(const std::uint8_t* bytes, int size);
  /// Handles one package; for an envelope addressed here, gives the package inside instead.
  Current handlePackage(const std::uint8_t* bytes, int size);
  void onConnectPackage(const Package& package);
  void onAnswerPackage(const Package& package, UdpConnection* connection);
  /// Sends a relay package on, noting where it came from.
  void relayOnward(const Package& relay);

  // What the connections use.
  int send(UdpConnection* connection, const void* data, int size);
  int receive(UdpConnection* connection, void* buffer, int size);
  void send(UdpConnection* connection, const Package& package);
  bool alive(UdpConnection* connection);
  bool close(UdpConnection* connection);
  void remove(UdpConnection* connection);
  void reset(const Package& offending, const SocketAddress& to);
  /// `idsOnly` tells of a package that carries nothing but ids and a tick, which an outsider can
  /// make by guessing.
  void bindAddress(UdpConnection* connection, std::uint32_t tick, bool idsOnly = false);
  /// The connection has heard from its peer since it was accepted.
  void heard(UdpConnection* connection);
  /// Whether `connection` may still send `package`: until its peer has been heard from, it sends
  /// no more than three times what came in its name.
  bool spend(UdpConnection* connection, const Package& package);
  /// `onBehalfOf` pays for the copies while it has not heard from its peer.
  void peerBroadcast(const Package& package, UdpConnection* onBehalfOf = nullptr);
  void transmitPackage(const Package& relay);
  bool findEqualSocketAddress(const Uuid& peerSocketId, SocketAddress& address) const;

  /// Queues a package for the Sender; without one it is lost.
  void queue(const Package& package, const SocketAddress& to);

  Package connectPackage(const UdpConnection& connection) const;
  Package answerPackage(const UdpConnection& connection) const;
  static WideString acceptedKey(const Uuid& requester, std::uint16_t id);

  std::vector<Handle<UdpConnection>> connections_;
  std::map<std::uint16_t, UdpConnection*> ids_;
  std::map<WideString, Handle<UdpConnection>> accepted_;
  std::vector<Handle<UdpConnection>> closed_;
  std::map<Uuid, Peer> peers_;
  /// Accepted connections that have not heard from their peers, by the address of each peer.
  std::map<std::uint64_t, std::size_t> unheard_;
  std::size_t unheardCount_ = 0;
  bool refusedForSource_ = false;
  bool refusedForAll_ = false;

  SocketAddress source_;
  /// The size of the datagram being handled, envelopes included.
  int received_ = 0;
  bool relayed_ = false;
  SocketAddress originator_;
  Current current_;
  /// The datagram being handled, with room for one too long to be good.
  std::uint8_t buffer_[1376];

  Uuid socketId_;
  unsigned short port_ = 0;

  Handle<Thread> senderThread_;
  Handle<Sender> sender_;
  Handle<Thread> receiverThread_;
  Handle<Receiver> receiver_;
  std::uint64_t droppedBefore_ = 0;
};

}  // namespace zek
