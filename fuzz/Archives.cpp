// The replies of web and FTP servers, as a file that is fetched reads them. The first byte picks
// HTTP (even) or FTP (odd), a start position, and whether credentials are given. Then each
// connection that the client makes, in the order it makes them, is answered with the next reply:
// two bytes of length, little-endian, and that many bytes. Every connection goes to the fuzzer's
// one port, so `scripts/fuzz` runs this where no other network can be reached.

#include <atomic>
#include <cstdlib>
#include <list>
#include <thread>
#include <vector>

#include "Bytes.h"
#include "platform/Socket.h"
#include "zek/net/HttpFile.h"

namespace {

namespace net = platform::net;

/// Fixed, so that a passive FTP reply can name it.
constexpr std::uint16_t kPort = 2121;
/// How often the server looks whether the client is done.
constexpr int kLookMilliseconds = 2;

/// Answers each connection with its reply, hangs up, and drops what the client says.
class Server {
 public:
  Server() {
    if (net::bind(listener_.get(), {net::kLoopbackAddress, kPort}) != 0 ||
        net::listen(listener_.get(), 16) != 0) {
      std::abort();
    }
  }

  void serve(std::vector<fuzz::Bytes> replies) {
    done_ = false;
    acceptor_ = std::thread([this, replies = std::move(replies)] {
      std::list<std::thread> answerers;
      for (std::size_t next = 0; !done_;) {
        if (net::waitReadable(listener_.get(), kLookMilliseconds) != 1) continue;
        net::UniqueSocket link(net::accept(listener_.get()));
        const fuzz::Bytes reply = next < replies.size() ? replies[next++] : fuzz::Bytes();
        answerers.emplace_back([link = std::move(link), reply]() mutable { answer(link, reply); });
      }
      for (std::thread& answerer : answerers) answerer.join();
    });
  }

  void finish() {
    done_ = true;
    acceptor_.join();
  }

 private:
  static void answer(const net::UniqueSocket& link, fuzz::Bytes reply) {
    for (std::size_t sent = 0; sent < reply.size();) {
      const int count = net::send(link.get(), &reply[sent], static_cast<int>(reply.size() - sent));
      if (count <= 0) break;
      sent += count;
    }
    constexpr int kSendDirection = 1;
    net::shutdown(link.get(), kSendDirection);
    char buffer[1024];
    while (net::receive(link.get(), buffer, sizeof buffer) > 0) {
    }
  }

  net::Startup startup_;
  net::UniqueSocket listener_{net::openTcp()};
  std::thread acceptor_;
  std::atomic<bool> done_ = false;
};

std::vector<fuzz::Bytes> splitReplies(fuzz::Bytes bytes) {
  std::vector<fuzz::Bytes> replies;
  while (!bytes.empty()) {
    const std::size_t length = fuzz::takeByte(bytes) | fuzz::takeByte(bytes) << 8;
    replies.push_back(bytes.first(std::min(length, bytes.size())));
    bytes = bytes.subspan(replies.back().size());
  }
  return replies;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Server& server = *new Server;
  fuzz::Bytes bytes(data, size);
  const std::uint8_t choice = fuzz::takeByte(bytes);
  const bool ftp = choice & 1;
  const bool credentials = choice & 2;
  const int position = choice >> 2;

  server.serve(splitReplies(bytes));
  zek::Handle<zek::NetArchive> file;
  if (ftp) {
    file = zek::FtpFile::createInstance();
    if (credentials) file->setAuth(L"ann", L"sesame");
  } else {
    const auto http = zek::HttpFile::createInstance();
    http->setProxy(L"127.0.0.1:2121");
    if (credentials) http->setProxyAuth(L"ann", L"sesame");
    file = http;
  }
  if (file->open(L"127.0.0.1:2121/f", position)) {
    char block[4096];
    while (file->read(block, sizeof block) > 0) {
    }
  }
  file->close();
  server.finish();
  return 0;
}
