// The command stream that a server sends a client, in frames that the fuzzer scrambles: packets
// whose headers name a command, and the payload that the command's own reader takes.

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "Loopback.h"
#include "Seeds.h"
#include "common/WireCatalogue.h"
#include "zek/common/framework/FrameworkClientSocket.h"
#include "zek/core/Thread.h"
#include "zek/net/StreamScrambler.h"

namespace {

/// A client socket whose analyser reads every command, and whose handlers do nothing.
class Client : public CFrameworkClientSocket {
 public:
  Client() : CFrameworkClientSocket(&analyser()) {
    bindRunThreadId(zek::Thread::getCurrentThreadId());
  }

 private:
  static void ignore(CCommandSocket*, CCmdHead*, platform::UserWord, platform::UserWord) {}

  static CCmdAnalyserSocket& analyser() {
    static CCmdAnalyserSocket& analyser = []() -> CCmdAnalyserSocket& {
      auto& made = *new CCmdAnalyserSocket;
      for (const test::CommandType& command : test::allCommands()) {
        made.Install(command.id, command.processSocket, ignore, 0, 0);
      }
      return made;
    }();
    return analyser;
  }
};

/// A client that takes this long to notice a hang-up has hung.
constexpr auto kMostTickTime = std::chrono::seconds(10);

/// Scrambles the bytes as a server would, and gives the stream.
std::string scramble(fuzz::Bytes bytes) {
  std::string stream;
  zek::StreamScrambler scrambler({
      .read = [](void*, int) { return 0; },
      .write =
          [&](const void* data, int size) {
            stream.append(static_cast<const char*>(data), size);
            return size;
          },
      .describe = [] { return zek::WideString(L"the fuzzer"); },
  });
  if (scrambler.write(bytes.data(), static_cast<int>(bytes.size())) !=
          static_cast<int>(bytes.size()) ||
      scrambler.flush() < 0) {
    std::abort();
  }
  return stream;
}

/// Puts a package of each command, as a new one writes it, into the folder.
void writeSeeds(const std::filesystem::path& folder) {
  constexpr int kSizeShift = 2;
  for (const test::CommandType& command : test::allCommands()) {
    const auto form = std::ranges::find(test::allWireForms(), command.name, &test::WireForm::name);
    const test::WireForm::Payload payload = form->writeNew();
    const std::uint32_t word = static_cast<std::uint32_t>(payload.size()) << kSizeShift;
    const std::uint32_t length = static_cast<std::uint32_t>(2 + 4 + payload.size());
    std::string package;
    for (int i = 0; i < 4; ++i) package += static_cast<char>(length >> 8 * i);
    for (int i = 0; i < 2; ++i) package += static_cast<char>(command.id >> 8 * i);
    for (int i = 0; i < 4; ++i) package += static_cast<char>(word >> 8 * i);
    package.append(payload.begin(), payload.end());
    std::ofstream(folder / std::string(command.name), std::ios::binary) << package;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::writeSeedsIfAsked(*argc, *argv, writeSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Listener& server = *new fuzz::Listener;
  const std::string stream = scramble({data, size});

  const zek::Handle<Client> client = new Client;
  if (!client->connect(L"127.0.0.1", server.address().port(), true)) std::abort();
  server.answer();
  server.sayAndHangUp({reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()});

  const auto start = std::chrono::steady_clock::now();
  while (!client->isInvalid()) {
    if (std::chrono::steady_clock::now() - start > kMostTickTime) std::abort();
    client->onTick(0);
  }
  server.drop();
  return 0;
}
