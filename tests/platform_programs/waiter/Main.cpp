#include <string>

#include "support/Sockets.h"

/// `platform_waiter PORT NAME`: connects to the port on loopback, sends its name, and ends once the
/// other side has closed the connection.
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const platform::net::Startup startup;
  const platform::net::UniqueSocket socket =
      test::connectTo(static_cast<std::uint16_t>(std::stoi(argv[1])));
  if (!socket || !test::sendAll(socket, argv[2])) return 1;
  test::receiveUpTo(socket, 1);
  return 0;
}
