#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/Socket.h"

namespace motion {

/// A TCP server on 127.0.0.1 that never blocks. One thread accepts and receives; any may send.
class LocalServer {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// Gives the port that was bound, if any.
  std::optional<std::uint16_t> StartLocalServer();
  void CloseServer();

  /// Takes one waiting connection.
  void AcceptClients();

  /// Reads a little from each client, drops those that have gone, and gives the newest one's bytes.
  Bytes ReceiveFromClients();

  /// `note`, if there is one, is printed for each client.
  void SendToAll(std::span<const std::uint8_t> bytes, const char* note = nullptr);

  bool HasClients() const;

 private:
  struct Client {
    /// False when the client is too far behind to be sent any of the bytes.
    bool Send(std::span<const std::uint8_t> bytes);
    bool Flush();

    platform::net::UniqueSocket socket;
    /// The rest of a report that the socket took only in part.
    Bytes unsent;
  };

  std::optional<std::uint16_t> Bind();

  platform::net::Startup sockets_;
  platform::net::UniqueSocket listener_;
  mutable std::mutex lock_;
  std::vector<Client> clients_;
};

}  // namespace motion
