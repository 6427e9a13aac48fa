#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "zek/common/framework/FrameworkClientSocket.h"
#include "zek/core/Dictionary.h"
#include "zek/net/TcpEpoll.h"
#include "zek/net/TcpServer.h"

/// A command server: it keeps the clients that it accepted, ticks them, and drops them when their
/// connections end. A host derives its own class, whose `onAccept` makes a client and passes it to
/// `accept`. The server and its clients belong to the thread of the system that ticks it.
/// A client whose class overrides `onTick` is ticked on every tick of the server. The others are
/// ticked only when they have work: a tick asks the system once which of them are ready, and ticks
/// only those, those with something to send, and those whose quiet time may have run out. Each
/// is given the time of the server's tick. It is never copied or moved: its system holds it by
/// handle, and its connection is its own.
class ZEKCOMMON_API CFrameworkServerSocket : public zek::TcpServer {
 public:
  using Client = zek::Handle<CFrameworkClientSocket>;
  using Clients = zek::Dictionary<CFrameworkClientSocket*, Client>;
  using ClientsByNode = zek::Dictionary<zek::uuid_node_t, Client>;

  /// The address and port are only reported; an empty address stands for this machine's name.
  CFrameworkServerSocket(const zek::WideString& ip, std::uint16_t port);

  const zek::WideString& GetIP() const { return ip_; }
  std::uint16_t GetPort() const { return port_; }
  int GetClientCount() const { return static_cast<int>(clients_.size()); }
  const Clients* GetAllClientSocket() const { return &clients_; }
  const ClientsByNode* GetAllFrameworkSocket() const { return &servers_; }

  /// Also reads the settings that bound its connections, once: a malformed one is logged, naming
  /// it, and fails this.
  bool listen(unsigned short port, int backlog) override;

  /// `client` must be a `CFrameworkClientSocket`.
  bool accept(zek::TcpConnection* client) override;
  void close() override;
  void onTick(unsigned int elapsedMs) override;
  const wchar_t* getClassTimestamp() const override;

  /// Forgets a client, which closes with its last handle.
  virtual void Abandon(zek::TcpConnection* client);

  /// Files a client that is itself a server under the node of its server id, replacing another of
  /// that node. A client without an id, or filed already, is left alone.
  void SetFrameworkSocket(CFrameworkClientSocket* client);
  void RemoveFrameworkSocket(CFrameworkClientSocket* client);
  Client GetFrameworkSocket(zek::uuid_node_t node) const;

  /// Each line of the file is an address and a mask, as in "192.168.1.0 255.255.255.0"; other lines
  /// are skipped, with a warning when a number is not from 0 to 255 or an address has more after
  /// it, as a comma. Without permitted networks everyone is admitted, but a file of permitted
  /// networks that is missing or gives none admits nobody. A missing file of refused networks
  /// refuses nobody.
  void AddRejectAddressFrom(const wchar_t* path);
  void AddPermissionAddressFrom(const wchar_t* path);

 private:
  struct AddressFile;

  void load(const AddressFile& kind, const wchar_t* path);

  /// A time when a client's quiet time is looked at again, on a clock that does not wrap.
  struct QuietCheck {
    std::uint64_t due;
    CFrameworkClientSocket* client;
    bool operator>(const QuietCheck& other) const { return due > other.due; }
  };

  /// Visits the present clients, any of which `visit` may abandon.
  void forEachClient(auto visit);
  void collectReady(std::vector<Client>& due);
  void collectQuiet(std::vector<Client>& due);
  void visit(CFrameworkClientSocket& client, unsigned int elapsedMs);
  void planQuietCheck(CFrameworkClientSocket& client);
  void dropLeftQuietChecks();

  zek::WideString ip_;
  std::uint16_t port_;
  int packetLimit_ = 0;
  unsigned int idleLimitMs_ = 0;
  std::shared_ptr<zek::wire::PacketBudget> budget_;
  Clients clients_;
  ClientsByNode servers_;
  zek::Handle<zek::TcpEpoll> poller_ = zek::TcpEpoll::createInstance();
  /// The clients with an `onTick` of their own, in no order.
  std::vector<CFrameworkClientSocket*> tickedAlways_;

  std::uint64_t pass_ = 0;
  std::uint64_t clock_ = 1;
  unsigned int clockTick_;
  /// A heap with the earliest first. A client that leaves leaves its check behind, and those go
  /// once they outnumber the clients, so that coming and going cannot grow it.
  std::vector<QuietCheck> quietChecks_;
  std::vector<zek::TcpConnection*> ready_;
  std::vector<Client> due_;
};
