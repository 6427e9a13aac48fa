#include "corvane/DownLoadMgr.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <stdexcept>

#include "corvane/FileManager.h"
#include "corvane/Log.h"
#include "platform/CodePage.h"

namespace Corvane {
namespace {

namespace net = platform::net;

constexpr int kWaitStepMilliseconds = 20;
constexpr auto kLongestSilence = std::chrono::seconds(30);
constexpr std::size_t kLargestAnswer = 64 << 20;
constexpr const char* kNoConnection = "no connection: nobody listens, or the host is out of reach";

void Require(bool condition, const char* problem) {
  if (!condition) throw std::runtime_error(problem);
}

template <class Number>
bool ReadNumber(std::string_view text, Number& number) {
  return std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
}

struct FWebAddress {
  explicit FWebAddress(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    const bool plain = std::ranges::none_of(url, [](unsigned char c) { return c <= ' '; });
    Require(plain && url.starts_with(kScheme), "not an http address");
    url.remove_prefix(kScheme.size());
    Authority = url.substr(0, url.find('/'));
    if (Authority.size() < url.size()) Path = url.substr(Authority.size());
    Host = Authority.substr(0, Authority.find(':'));
    Require(!Host.empty(), "no host");
    Require(Host == Authority || ReadNumber(Authority.substr(Host.size() + 1), Port), "bad port");
  }

  std::string Authority, Host;
  std::uint16_t Port = 80;
  std::string Path = "/";
};

/// A connection whose every wait ends soon after a stop is requested.
class FWebConnection {
 public:
  FWebConnection(const FWebAddress& address, std::stop_token stop) : stop_(std::move(stop)) {
    const auto host = net::resolve(address.Host.c_str());
    if (!host) throw std::runtime_error("unknown host");
    net::setBlocking(socket_.get(), false);
    Require(net::connect(socket_.get(), {*host, address.Port}) == 0 ||
                net::lastError() == net::kWouldBlock,
            kNoConnection);
  }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      Await(net::kSending);
      const int sent = net::send(socket_.get(), bytes.data(), static_cast<int>(bytes.size()));
      Require(sent > 0, "connection lost");
      bytes.remove_prefix(sent);
    }
  }

  std::string ReceiveAll() {
    std::string bytes;
    for (;;) {
      Await(net::kReceiving);
      char block[4096];
      const int received = net::receive(socket_.get(), block, sizeof block);
      Require(received >= 0, "connection lost");
      if (received == 0) return bytes;
      bytes.append(block, received);
      Require(bytes.size() <= kLargestAnswer, "answer too large");
    }
  }

 private:
  void Await(net::Direction direction) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestSilence;
    const bool sending = direction == net::kSending;
    for (;;) {
      Require(!stop_.stop_requested(), "cancelled");
      net::SocketSet ready{socket_.get()}, failed{socket_.get()};
      const int count = net::select(sending ? nullptr : &ready, sending ? &ready : nullptr, &failed,
                                    kWaitStepMilliseconds);
      Require(count >= 0 && failed.empty(), kNoConnection);
      if (count > 0) return;
      Require(std::chrono::steady_clock::now() < deadline, "no answer");
    }
  }

  net::UniqueSocket socket_{net::openTcp()};
  std::stop_token stop_;
};

/// The answer's first line, shortened, with anything that would not print as itself replaced.
std::string StatusLine(std::string_view answer) {
  constexpr std::size_t kLongest = 80;
  std::string line(answer.substr(0, std::min(answer.find("\r\n"), kLongest)));
  std::ranges::replace_if(
      line, [](unsigned char c) { return c < ' ' || c >= 0x7F; }, '?');
  return line;
}

std::string_view BodyOf(std::string_view answer) {
  const auto headEnd = answer.find("\r\n\r\n");
  Require(answer.starts_with("HTTP/1.") && headEnd != answer.npos, "not an http answer");
  std::string head(answer.substr(0, headEnd));
  std::erase(head, ' ');
  std::ranges::transform(head, head.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!answer.substr(std::string_view("HTTP/1.0").size()).starts_with(" 200")) {
    throw std::runtime_error("the server answered '" + StatusLine(answer) + "'");
  }

  const auto body = answer.substr(headEnd + 4);
  constexpr std::string_view kLengthField = "\ncontent-length:";
  const auto field = head.find(kLengthField);
  if (field == head.npos) return body;
  std::size_t length = 0;
  Require(ReadNumber(head.substr(field + kLengthField.size()), length) && length <= body.size(),
          "answer cut short");
  return body.substr(0, length);
}

void Fetch(const std::string& url, const FString& path, const std::stop_token& stop) {
  try {
    const FWebAddress address(url);
    FWebConnection connection(address, stop);
    connection.Send("GET " + address.Path + " HTTP/1.0\r\nHost: " + address.Authority + "\r\n\r\n");
    FFileManager::SaveFile(path, BodyOf(connection.ReceiveAll()));
  } catch (const std::runtime_error& error) {
    // A download cut off by the engine's end is no failure of the address.
    if (stop.stop_requested()) {
      appLog(L"Cannot download %hs: %hs", url.c_str(), error.what());
    } else {
      appLogWarning(L"Cannot download %hs: %hs", url.c_str(), error.what());
    }
  }
}

}  // namespace

void FDownLoadMgr::Download(const char* url, const char* path, int, const char*, const char*) {
  ForgetEnded();
  running_.push_back(std::async(std::launch::async, Fetch, std::string(url),
                                FString(platform::fromCodePage(0, path)), stop_.get_token()));
}

bool FDownLoadMgr::IsIdle() {
  ForgetEnded();
  return running_.empty();
}

void FDownLoadMgr::ForgetEnded() {
  running_.remove_if([](const std::future<void>& download) {
    return download.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

}  // namespace Corvane
