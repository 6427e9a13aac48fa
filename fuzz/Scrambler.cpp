// A scrambled stream, as a peer sends it in pieces; and any payload, which must come back whole
// through a pair of scramblers.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Arrival.h"
#include "zek/net/StreamScrambler.h"

namespace {

/// One end of a link whose bytes are strings, moving at most `pace` bytes a call.
struct End {
  explicit End(int pace) : pace(std::max(pace, 1)) {}

  std::string incoming;
  std::string outgoing;
  int pace;

  zek::StreamScrambler scrambler{{
      .read =
          [this](void* buffer, int size) {
            const int count = std::min({size, pace, static_cast<int>(incoming.size())});
            incoming.erase(0, incoming.copy(static_cast<char*>(buffer), count));
            return count;
          },
      .write =
          [this](const void* data, int size) {
            const int count = std::min(size, pace);
            outgoing.append(static_cast<const char*>(data), count);
            return count;
          },
      .describe = [] { return zek::WideString(L"the fuzzer"); },
  }};
};

/// Reads until the link runs dry or the stream fails.
std::string readAll(End& end) {
  std::string all, buffer(4096, '\0');
  while (true) {
    const int count = end.scrambler.read(buffer.data(), static_cast<int>(buffer.size()));
    if (count < 0 || (count == 0 && end.incoming.empty())) return all;
    all.append(buffer, 0, count);
  }
}

void readPeer(fuzz::Bytes bytes, int pace) {
  End end(pace);
  end.incoming.assign(bytes.begin(), bytes.end());
  readAll(end);
}

void sendThrough(fuzz::Bytes bytes, int pace) {
  const std::string payload(bytes.begin(), bytes.end());
  End sender(pace), receiver(pace);
  for (std::size_t sent = 0; sent < payload.size();) {
    const int taken =
        sender.scrambler.write(&payload[sent], static_cast<int>(payload.size() - sent));
    if (taken < 0) std::abort();
    sent += taken;
  }
  while (sender.scrambler.flush() + sender.scrambler.flush() > 0) {
  }
  receiver.incoming = sender.outgoing;
  if (readAll(receiver) != payload || receiver.scrambler.hasError()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const std::uint8_t choice = fuzz::takeByte(bytes);
  // The link moves 1 to 127 bytes a call, or whatever is asked.
  const int pace = choice >> 1 == 0x7F ? 1 << 20 : (choice >> 1) + 1;
  if (choice & 1) {
    sendThrough(bytes, pace);
  } else {
    readPeer(bytes, pace);
  }
  return 0;
}
