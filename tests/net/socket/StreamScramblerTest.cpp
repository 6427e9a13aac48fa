#include "zek/net/StreamScrambler.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstring>
#include <random>
#include <thread>

#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "net/Streams.h"
#include "platform/Environment.h"
#include "support/Peer.h"
#include "zek/core/Random.h"

namespace zek {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kFullFrame = StreamScrambler::kMaxPayload;

std::string bytesOf(std::string_view hex) {
  const test::Bytes bytes = test::fromHex(hex);
  return {bytes.begin(), bytes.end()};
}

const std::string kFirstPayload = bytesOf("0A 00 00 00 13 10 10 00 00 00 00 02 00 00");
const std::string kFirstFrame =
    bytesOf("79 56 34 12 0E 00 2B DF 5F BE 59 A7 AE 6F 7E 3A 3C A9 00 00 1D EC 10 02");
const std::string kHelloFrame = bytesOf("05 00 BE AC F2 E6 9F 98 1E 18 6E");

/// A scrambler on a link of two strings.
struct End {
  int write(std::string_view data) {
    return scrambler.write(data.data(), static_cast<int>(data.size()));
  }

  /// Writes and flushes, however often the link stalls.
  void send(std::string_view data) {
    while (!data.empty()) data.remove_prefix(write(data));
    while (scrambler.flush() + scrambler.flush() > 0) {
    }
  }

  /// All that can be read before the link runs dry.
  std::string readAll(int chunk = 1000) {
    std::string all, buffer(chunk, '\0');
    while (true) {
      const int count = scrambler.read(buffer.data(), chunk);
      if (count < 0 || (count == 0 && incoming.empty())) return all;
      all.append(buffer, 0, count);
    }
  }

  std::string incoming;
  std::string outgoing;

  /// The most that the link moves in its next call; -1 makes it fail.
  std::function<int()> pace = [] { return INT_MAX; };

  StreamScrambler scrambler{{
      .read =
          [this](void* buffer, int size) {
            const int count = std::min({size, pace(), static_cast<int>(incoming.size())});
            if (count > 0) incoming.erase(0, incoming.copy(static_cast<char*>(buffer), count));
            return count;
          },
      .write =
          [this](const void* data, int size) {
            const int count = std::min(size, pace());
            if (count > 0) outgoing.append(static_cast<const char*>(data), count);
            return count;
          },
      .describe = [] { return WideString(L"the peer"); },
  }};
};

/// Sets the key for one test.
struct KeySetting {
  explicit KeySetting(const std::string& text) { platform::setEnvironment(kName, text); }
  ~KeySetting() { platform::setEnvironment(kName, std::nullopt); }

  static constexpr const char* kName = "ZEK_SCRAMBLER_KEY";
};

/// Seeds the generator, and gives the tick that with its next number makes this seed.
unsigned int tickForSeed(std::uint32_t seed) {
  constexpr std::uint32_t kMask = 0x00010001;
  for (unsigned int start = 0;; ++start) {
    zek::srand(start);
    const std::uint32_t factor = zek::rand() | kMask;
    std::uint32_t inverse = factor;
    while (inverse * factor != 1) inverse *= 2 - factor * inverse;
    zek::srand(start);
    if ((seed * inverse & kMask) == kMask) return seed * inverse & ~kMask;
  }
}

TEST(StreamScramblerTest, WritesAndReadsTheKnownAnswer) {
  const test::ManualClock clock(tickForSeed(0x12345679));
  End end;
  EXPECT_EQ(end.write(kFirstPayload), 14);
  EXPECT_EQ(end.outgoing, "");
  EXPECT_EQ(end.scrambler.flush(), 24);
  EXPECT_EQ(end.write("hello"), 5);
  EXPECT_EQ(end.scrambler.flush(), 11);
  EXPECT_EQ(end.scrambler.flush(), 0);
  EXPECT_EQ(end.outgoing, kFirstFrame + kHelloFrame);

  const std::string emptyFrame = bytesOf("00 00 DE AD BE EF");
  std::string plain;
  for (const char byte : kFirstFrame + emptyFrame + kHelloFrame) {
    end.incoming = byte;
    plain += end.readAll();
  }
  EXPECT_EQ(plain, kFirstPayload + "hello");
}

/// The frames that carry `payloads` behind `seed`, each payload a frame, as a plain loop that turns
/// one word after another writes them.
std::string serialFrames(std::uint32_t seed, const std::vector<std::string>& payloads) {
  const std::uint32_t defaultKey = StreamScrambler::configuredKey().value();
  const auto orDefault = [&](std::uint32_t value) { return value != 0 ? value : defaultKey; };
  const auto put = [](std::string& to, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) to += static_cast<char>(value >> 8 * i);
  };
  std::string wire;
  put(wire, seed, 4);
  std::uint32_t checksum = 0;
  for (const std::string& payload : payloads) {
    put(wire, static_cast<std::uint32_t>(payload.size()), 2);
    std::uint32_t key = orDefault(orDefault(checksum) * seed), sum = checksum;
    std::size_t i = 0;
    for (; i + 4 <= payload.size(); i += 4) {
      std::uint32_t word = 0;
      std::memcpy(&word, payload.data() + i, 4);
      put(wire, word ^ key, 4);
      sum += word;
      key = orDefault(word * key);
    }
    std::uint32_t tail = 0;
    std::memcpy(&tail, payload.data() + i, payload.size() - i);
    sum += tail;
    const std::size_t tailStart = wire.size();
    wire.append(payload, i);
    put(wire, sum, 4);
    for (int j = 0; j < 4; ++j) wire[tailStart + j] ^= static_cast<char>(key >> 8 * j);
    checksum = sum;
    seed = orDefault(seed * seed + checksum);
  }
  return wire;
}

/// Whole words whose low bits are often 0, so that the key comes to 0 every few words, beside
/// words that look random.
std::string wordsToZero(std::size_t size, std::uint32_t seed) {
  std::string bytes = test::noise(size, seed);
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    std::uint32_t word = 0;
    std::memcpy(&word, &bytes[i], 4);
    if ((word & 3) != 0) word <<= word % 23;
    std::memcpy(&bytes[i], &word, 4);
  }
  return bytes;
}

TEST(StreamScramblerTest, WritesTheBytesOfAPlainSerialEncoder) {
  std::vector<std::size_t> sizes;
  for (std::size_t size = 1; size <= 80; ++size) sizes.push_back(size);
  for (const int size : {kFullFrame - 4, kFullFrame - 1, kFullFrame}) sizes.push_back(size);

  for (const bool zeros : {false, true}) {
    End end;
    std::vector<std::string> payloads;
    std::string room(kFullFrame + 4, '\0');
    for (const std::size_t size : sizes) {
      // Each size at each place of the caller's bytes against a word boundary.
      for (std::size_t offset = 0; offset < 4; ++offset) {
        const auto seed = static_cast<std::uint32_t>(size * 4 + offset);
        payloads.push_back(zeros ? wordsToZero(size, seed) : test::noise(size, seed));
        room.replace(offset, size, payloads.back());
        ASSERT_EQ(end.scrambler.write(room.data() + offset, static_cast<int>(size)),
                  static_cast<int>(size));
        end.scrambler.flush();
      }
    }
    std::uint32_t seed = 0;
    std::memcpy(&seed, end.outgoing.data(), 4);
    EXPECT_TRUE(end.outgoing == serialFrames(seed, payloads)) << (zeros ? "zeros" : "noise");

    end.incoming = end.outgoing;
    std::string plain;
    for (const std::string& payload : payloads) plain += payload;
    EXPECT_TRUE(end.readAll() == plain);
  }
}

TEST(StreamScramblerTest, GathersFramesFromAnyPiecesOverALinkThatStallsWithTheSameBytes) {
  // Frames of sizes about where a small frame ends, gathered from pieces that cross that point,
  // between large ones, over a link that takes few bytes, none, or all at once.
  const std::vector<int> sizes = {1,
                                  5,
                                  119,
                                  120,
                                  121,
                                  122,
                                  126,
                                  127,
                                  128,
                                  129,
                                  130,
                                  131,
                                  200,
                                  3,
                                  kFullFrame,
                                  7,
                                  kFullFrame - 1,
                                  64,
                                  130,
                                  1};
  const int pieceSizes[] = {1, 3, 60, 125, 126, 127, 128, 129, kFullFrame};
  const int paces[] = {1, 7, 130, INT_MAX};
  for (const int pieceSize : pieceSizes) {
    for (const int pace : paces) {
      SCOPED_TRACE(std::to_string(pieceSize) + " a piece, " + std::to_string(pace) + " a call");
      End end;
      int calls = 0;
      // Every third call of the link moves nothing.
      end.pace = [&] { return ++calls % 3 == 0 ? 0 : pace; };
      std::vector<std::string> payloads;
      for (const int size : sizes) {
        payloads.push_back(test::noise(size, size + pieceSize));
        std::string_view rest = payloads.back();
        while (!rest.empty()) {
          const std::string_view piece = rest.substr(0, pieceSize);
          const int taken = end.write(piece);
          ASSERT_GE(taken, 0);
          rest.remove_prefix(taken);
          if (taken < static_cast<int>(piece.size())) end.scrambler.flush();
        }
        while (end.scrambler.hasUnsent()) ASSERT_GE(end.scrambler.flush(), 0);
      }
      std::uint32_t seed = 0;
      std::memcpy(&seed, end.outgoing.data(), 4);
      EXPECT_TRUE(end.outgoing == serialFrames(seed, payloads));
    }
  }
}

TEST(StreamScramblerTest, AgreesWithPythonOverALinkThatStalls) {
  std::vector<std::string> payloads = {std::string(64, '\0')};
  for (const int size : {1, 2, 3, 4, 5, 6, 7, 8, kFullFrame, 70'000}) {
    payloads.push_back(test::noise(size, size));
  }
  payloads.push_back("some" + std::string(9, '\0') + "more");

  End end;
  end.pace = [call = 0]() mutable { return ++call % 3 == 0 ? 0 : 1 + call * 37 % 900; };
  std::string plain;
  for (const std::string& payload : payloads) {
    end.send(payload);
    plain += payload;
  }

  const test::TempFolder folder;
  test::writeFile(folder / "ours", end.outgoing);
  auto python = test::Peer::python("scrambler_recode.py", {(folder / "ours").generic_string(),
                                                           (folder / "theirs").generic_string()});
  EXPECT_EQ(python.readLine(), "64 1 2 3 4 5 6 7 8 65535 65535 4465 17");
  ASSERT_EQ(python.wait(), 0);
  end.incoming = test::readFile(folder / "theirs");
  EXPECT_TRUE(end.readAll() == plain);
}

TEST(StreamScramblerTest, HoldsTwoFramesAtMostWhileTheLinkStallsOrFails) {
  const std::string data = test::noise(std::size_t{3} * kFullFrame);
  const std::string_view rest = std::string_view(data).substr(kFullFrame);
  End end;
  end.pace = [] { return 0; };
  EXPECT_EQ(end.write(data), kFullFrame);

  end.pace = [] { return -1; };
  const auto accepted = end.scrambler.offer(rest.data(), static_cast<int>(rest.size()));
  EXPECT_EQ(accepted.count, kFullFrame);
  EXPECT_TRUE(accepted.linkFailed);
  EXPECT_EQ(end.write("x"), -1);
  EXPECT_EQ(end.scrambler.flush(), -1);

  end.pace = [] { return INT_MAX; };
  EXPECT_EQ(end.write(rest.substr(kFullFrame)), kFullFrame);
  end.incoming = end.outgoing;
  EXPECT_TRUE(end.readAll() == data);
}

TEST(StreamScramblerTest, OffersAndFlushesInOneCallWithTheBytesAndLinkCallsOfBoth) {
  // Pieces about the sizes where a frame is small or whole, over links that take all, that take
  // little or nothing, or that fail for good after a while.
  const int sizes[] = {0,
                       1,
                       100,
                       128,
                       129,
                       5000,
                       kFullFrame - 1,
                       kFullFrame,
                       kFullFrame + 1,
                       3,
                       2 * kFullFrame + 7,
                       40,
                       7,
                       70'000};
  const std::pair<const char*, std::function<int(int call)>> links[] = {
      {"all", [](int) { return INT_MAX; }},
      {"a little", [](int call) { return call % 3 == 0 ? 0 : 9000 + call; }},
      {"little", [](int call) { return call % 4 == 0 ? 0 : 60; }},
      {"failing", [](int call) { return call < 6 ? 20'000 : -1; }},
  };
  struct Outcome {
    std::vector<std::pair<int, bool>> accepted;
    int linkCalls = 0;
    std::string outgoing;
    std::string taken;
  };
  for (const auto& [name, link] : links) {
    SCOPED_TRACE(name);
    const auto run = [&, &link = link](bool together) {
      const test::ManualClock clock;
      zek::srand(7);
      Outcome outcome;
      End end;
      end.pace = [&] { return link(++outcome.linkCalls); };
      for (const int size : sizes) {
        const std::string data = test::noise(size, size);
        StreamScrambler::Accepted accepted;
        if (together) {
          accepted = end.scrambler.offerAndFlush(data.data(), size);
        } else {
          accepted = end.scrambler.offer(data.data(), size);
          accepted.linkFailed = end.scrambler.flush() < 0 || accepted.linkFailed;
        }
        outcome.accepted.emplace_back(accepted.count, accepted.linkFailed);
        outcome.taken.append(data, 0, accepted.count);
      }
      while (end.scrambler.hasUnsent() && end.scrambler.flush() >= 0) {
      }
      outcome.outgoing = end.outgoing;
      return outcome;
    };
    const Outcome apart = run(false);
    const Outcome together = run(true);
    EXPECT_EQ(together.accepted, apart.accepted);
    EXPECT_EQ(together.linkCalls, apart.linkCalls);
    EXPECT_TRUE(together.outgoing == apart.outgoing);

    End reader;
    reader.incoming = together.outgoing;
    const std::string arrived = reader.readAll();
    EXPECT_TRUE(together.taken.starts_with(arrived));
    if (std::string_view(name) != "failing") {
      EXPECT_TRUE(arrived == together.taken);
    }
  }
}

TEST(StreamScramblerTest, OffersAndFlushesInOneCallAsApartWhateverWaitsAndHoweverTheLinkGoes) {
  // Random runs of sends, some of them offers that leave bytes gathered for a later send, over a
  // link that takes all, part, nothing, or fails for good; each call of the link is compared.
  const int sizes[] = {0,
                       1,
                       2,
                       127,
                       128,
                       129,
                       1000,
                       40'000,
                       kFullFrame - 1,
                       kFullFrame,
                       kFullFrame + 1,
                       70'000,
                       2 * kFullFrame,
                       2 * kFullFrame + 1,
                       200'000};
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    struct Call {
      int size, result;
      auto operator<=>(const Call&) const = default;
    };
    struct Outcome {
      std::vector<std::pair<int, bool>> accepted;
      std::vector<Call> calls;
      std::string outgoing;
    };
    const auto run = [&](bool together) {
      const test::ManualClock clock;
      zek::srand(seed);
      std::mt19937 random(seed);
      const int failsFrom = seed % 3 == 0 ? static_cast<int>(random() % 40) : INT_MAX;
      Outcome outcome;
      StreamScrambler scrambler{{
          .read = [](void*, int) { return 0; },
          .write =
              [&](const void* data, int size) {
                const int call = static_cast<int>(outcome.calls.size());
                int result = size;
                if (call >= failsFrom) {
                  result = -1;
                } else if (random() % 3 != 0) {
                  result = static_cast<int>(random() % (random() % 2 ? 70 : 70'000));
                  result = std::min(result, size);
                }
                outcome.calls.push_back({size, result});
                if (result > 0) outcome.outgoing.append(static_cast<const char*>(data), result);
                return result;
              },
          .describe = [] { return WideString(L"the peer"); },
      }};
      for (int step = 0; step < 12; ++step) {
        const int size = sizes[random() % std::size(sizes)];
        const bool offerOnly = random() % 4 == 0;
        const std::string data = test::noise(size, seed * 100 + step);
        StreamScrambler::Accepted accepted;
        if (offerOnly) {
          accepted = scrambler.offer(data.data(), size);
        } else if (together) {
          accepted = scrambler.offerAndFlush(data.data(), size);
        } else {
          accepted = scrambler.offer(data.data(), size);
          accepted.linkFailed = scrambler.flush() < 0 || accepted.linkFailed;
        }
        outcome.accepted.emplace_back(accepted.count, accepted.linkFailed);
      }
      return outcome;
    };
    const Outcome apart = run(false);
    const Outcome together = run(true);
    EXPECT_EQ(together.accepted, apart.accepted);
    EXPECT_TRUE(together.calls == apart.calls);
    EXPECT_TRUE(together.outgoing == apart.outgoing);
  }
}

TEST(StreamScramblerTest, HandsAFrameOutInPiecesEvenAfterTheLinkHasEnded) {
  End end;
  end.incoming = kFirstFrame;
  char buffer[20];
  EXPECT_EQ(end.scrambler.read(buffer, 10), 10);
  EXPECT_EQ(end.scrambler.available(), 4);

  end.pace = [] { return -1; };
  EXPECT_EQ(end.scrambler.read(buffer, sizeof buffer), 4);
  EXPECT_EQ(end.scrambler.available(), 0);
  EXPECT_EQ(end.scrambler.read(buffer, sizeof buffer), -1);
  EXPECT_FALSE(end.scrambler.hasError());
}

TEST(StreamScramblerTest, ShowsAFrameInPlaceForAsLongAsItLasts) {
  test::LogCapture log;
  End end;
  const auto shown = [&] {
    const std::span<const std::uint8_t> frame = end.scrambler.peekFrame();
    return std::string(frame.begin(), frame.end());
  };
  end.incoming = kFirstFrame + kHelloFrame.substr(0, 5);
  EXPECT_EQ(shown(), kFirstPayload);
  end.scrambler.skip(10);
  EXPECT_EQ(shown(), kFirstPayload.substr(10));
  char buffer[2];
  EXPECT_EQ(end.scrambler.read(buffer, 2), 2);
  EXPECT_EQ(end.scrambler.available(), 2);
  end.scrambler.skip(100);
  EXPECT_EQ(end.scrambler.available(), 0);

  // Only a whole frame shows, and a damaged one ends reading.
  EXPECT_EQ(shown(), "");
  end.incoming += kHelloFrame.substr(5);
  EXPECT_EQ(shown(), "hello");
  end.scrambler.skip(5);
  end.incoming = kHelloFrame;
  end.incoming.back() ^= 1;
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(end.scrambler.hasError());
  EXPECT_THAT(log.errors(), ElementsAre("Data CRC Error! (the peer)"));

  // A failed link shows nothing, and `read` reports it.
  end.scrambler.reset();
  end.incoming = kFirstFrame;
  end.pace = [] { return -1; };
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(end.scrambler.read(buffer, 1), -1);
  EXPECT_FALSE(end.scrambler.hasError());
}

// The bytes of a space that a thread gave back are still in its processor's cache; those that
// another thread gave back would first have to come over from another processor.
TEST(StreamScramblerTest, AThreadTakesBackTheSpaceThatItGaveBackRatherThanAnotherThreads) {
  StreamScrambler::Space mine, theirs;
  std::uint8_t* const own = mine.get();
  std::uint8_t* const other = theirs.get();
  mine.release();
  std::thread([&] { theirs.release(); }).join();
  StreamScrambler::Space again;
  EXPECT_EQ(again.get(), own);
  // Another thread, which gave none back, takes the last one given back.
  std::uint8_t* taken = nullptr;
  std::thread([&] {
    StreamScrambler::Space space;
    taken = space.get();
  }).join();
  EXPECT_EQ(taken, other);
}

TEST(StreamScramblerTest, TakesFramesThatArriveTogetherWithOneReadAndHoldsSpaceOnlyForLargeOnes) {
  End writer;
  const std::string large = test::noise(1000);
  for (const std::string& payload :
       {std::string("hello"), large, std::string("bye"), std::string("again")}) {
    writer.send(payload);
  }
  End end;
  int reads = 0, held = 0;
  end.pace = [&] { return ++reads, INT_MAX; };
  end.scrambler.watchFrameSpace([&](int bytes) { return held += bytes, true; });
  const auto shown = [&] {
    const std::span<const std::uint8_t> frame = end.scrambler.peekFrame();
    return std::string(frame.begin(), frame.end());
  };
  // The two small frames before the large one come in a single read, and need no space.
  const std::size_t lastFrame = writer.outgoing.size() - (6 + 5);
  end.incoming = writer.outgoing.substr(0, lastFrame + 3);
  EXPECT_EQ(shown(), "hello");
  EXPECT_EQ(held, 0);
  end.scrambler.skip(5);
  EXPECT_EQ(shown(), large);
  EXPECT_EQ(held, int{StreamScrambler::Space::kSize});
  end.scrambler.skip(1000);
  // What came after the large frame, a whole frame and the start of another, keeps no space.
  EXPECT_EQ(held, 0);
  const int readsBefore = reads;
  EXPECT_EQ(shown(), "bye");
  EXPECT_EQ(reads, readsBefore);
  end.scrambler.skip(3);
  EXPECT_TRUE(end.scrambler.isInsideFrame());
  EXPECT_EQ(shown(), "");
  end.incoming += writer.outgoing.substr(lastFrame + 3);
  EXPECT_EQ(shown(), "again");
  end.scrambler.skip(5);
  EXPECT_FALSE(end.scrambler.isInsideFrame());
  EXPECT_EQ(held, 0);

  // Reading into a buffer gives the same bytes, however the link cuts them.
  for (const int piece : {1, 7, 130, 1 << 20}) {
    End reader;
    reader.incoming = writer.outgoing;
    reader.pace = [piece] { return piece; };
    EXPECT_TRUE(reader.readAll(piece == 1 ? 3 : 1000) == "hello" + large + "byeagain") << piece;
  }
}

TEST(StreamScramblerTest, ReadsAFrameAfterALargeOneInOneCallAndHoldsSpaceOnlyOnceItsBytesAreThere) {
  const std::string first = test::noise(1000, 1), second = test::noise(2000, 2);
  const std::string third = test::noise(3000, 3);
  std::vector<std::string> smalls;
  for (int i = 0; i < 20; ++i) smalls.push_back(test::noise(5, 10 + i));
  // The wire of each frame apart, the seed with the first.
  std::vector<std::string> wire;
  std::vector<std::string> payloads;
  End writer;
  for (const std::string& payload : [&] {
         std::vector<std::string> all = {first, second};
         all.insert(all.end(), smalls.begin(), smalls.end());
         all.push_back(third);
         all.push_back("x");
         return all;
       }()) {
    const std::size_t before = writer.outgoing.size();
    writer.send(payload);
    wire.push_back(writer.outgoing.substr(before));
    payloads.push_back(payload);
  }

  End end;
  int reads = 0, held = 0, asked = 0;
  end.pace = [&] { return ++reads, INT_MAX; };
  end.scrambler.watchFrameSpace([&](int bytes) { return asked += bytes > 0, held += bytes, true; });
  const auto shown = [&] {
    const std::span<const std::uint8_t> frame = end.scrambler.peekFrame();
    return std::string(frame.begin(), frame.end());
  };
  end.incoming = wire[0];
  EXPECT_TRUE(shown() == first);
  end.scrambler.skip(1000);
  EXPECT_EQ(held, 0);
  // Nothing has arrived: a read that finds nothing, and no space asked for.
  reads = asked = 0;
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(asked, 0);
  // The next large frame comes with its head in a single read, and its space once it is there.
  end.incoming = wire[1];
  reads = 0;
  EXPECT_TRUE(shown() == second);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(held, int{StreamScrambler::Space::kSize});
  end.scrambler.skip(2000);
  EXPECT_EQ(held, 0);
  // Small frames that came together behind it hold one space until they fit into the head again,
  // and take no more reads.
  for (const std::string& small : smalls) end.incoming += wire[&small - smalls.data() + 2];
  // Each is taken where it arrived, not moved to the front with all that follows it: those read
  // while the space is held lie one after another.
  reads = asked = 0;
  std::vector<const std::uint8_t*> places;
  for (const std::string& small : smalls) {
    places.push_back(end.scrambler.peekFrame().data());
    EXPECT_TRUE(shown() == small);
    end.scrambler.skip(5);
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(places[i + 1] - places[i], 11) << i;
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(held, 0);

  // Small frames with no large one before them never hold a space.
  {
    End quiet;
    int spaces = 0;
    quiet.scrambler.watchFrameSpace([&](int bytes) { return spaces += bytes > 0, true; });
    End smallWriter;
    std::string sent;
    for (const std::string& small : smalls) smallWriter.send(small), sent += small;
    quiet.incoming = smallWriter.outgoing;
    std::string got;
    for (auto frame = quiet.scrambler.peekFrame(); !frame.empty();
         frame = quiet.scrambler.peekFrame()) {
      got.append(frame.begin(), frame.end());
      quiet.scrambler.skip(static_cast<int>(frame.size()));
    }
    EXPECT_EQ(got, sent);
    EXPECT_EQ(spaces, 0);
    EXPECT_FALSE(quiet.scrambler.hasError());
  }

  // The budget refusing the space of a frame that came in one read ends reading, as it would for
  // any large frame.
  {
    End refused;
    int calls = 0;
    refused.scrambler.watchFrameSpace([&](int bytes) { return bytes < 0 || ++calls < 2; });
    refused.incoming = wire[0];
    const auto frame = refused.scrambler.peekFrame();
    EXPECT_EQ(frame.size(), 1000u);
    refused.scrambler.skip(1000);
    refused.incoming = wire[1];
    EXPECT_TRUE(refused.scrambler.peekFrame().empty());
    EXPECT_TRUE(refused.scrambler.hasError());
  }

  // Cut at every place into two reads, two connections read by turns on one thread give every
  // frame whole, and hold no space once they have been drained.
  const std::string all = writer.outgoing;
  for (std::size_t cut = 0; cut <= all.size(); ++cut) {
    End ends[2];
    int spaces[2] = {};
    std::vector<std::string> frames[2];
    for (int i = 0; i < 2; ++i) {
      ends[i].scrambler.watchFrameSpace(
          [&spaces, i](int bytes) { return spaces[i] += bytes, true; });
    }
    const auto take = [&](int i) {
      for (auto frame = ends[i].scrambler.peekFrame(); !frame.empty();
           frame = ends[i].scrambler.peekFrame()) {
        frames[i].emplace_back(frame.begin(), frame.end());
        ends[i].scrambler.skip(static_cast<int>(frame.size()));
      }
    };
    const std::size_t cuts[2] = {cut, all.size() - cut};
    for (int i = 0; i < 2; ++i) ends[i].incoming = all.substr(0, cuts[i]);
    take(0);
    take(1);
    for (int i = 0; i < 2; ++i) ends[i].incoming += all.substr(cuts[i]);
    take(1);
    take(0);
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(frames[i] == payloads) << cut << " " << i << ": " << frames[i].size();
      EXPECT_EQ(spaces[i], 0) << cut;
      EXPECT_FALSE(ends[i].scrambler.isInsideFrame()) << cut;
    }
  }
}

TEST(StreamScramblerTest, DeliversFramesOfEverySizeExactlyHoweverTheLinkCutsThem) {
  // Every size up to past what the head takes, a spread of larger ones, and whole frames; then a
  // second connection on the same end after a reset, with a seed of its own.
  std::vector<int> sizes;
  for (int size = 1; size <= 300; ++size) sizes.push_back(size);
  for (int size = 301; size <= 5000; size += 89) sizes.push_back(size);
  for (const int size : {kFullFrame - 1, kFullFrame, 1, kFullFrame, 120, 121, 126, 127, 7}) {
    sizes.push_back(size);
  }
  std::vector<std::string> payloads[2];
  std::string wire[2];
  for (int connection = 0; connection < 2; ++connection) {
    End writer;
    for (const int size : sizes) {
      payloads[connection].push_back(test::noise(size, size * 2 + connection));
      writer.send(payloads[connection].back());
    }
    wire[connection] = writer.outgoing;
  }

  struct Cut {
    const char* name;
    std::function<std::size_t(std::mt19937&)> piece;
  };
  const Cut cuts[] = {
      {"a byte at a time", [](std::mt19937&) { return 1; }},
      {"all at once", [](std::mt19937&) { return std::string::npos; }},
      {"small pieces", [](std::mt19937& random) { return 1 + random() % 300; }},
      {"any pieces", [](std::mt19937& random) { return 1 + random() % 70'000; }},
  };
  for (const Cut& cut : cuts) {
    for (const bool inPlace : {true, false}) {
      SCOPED_TRACE(std::string(cut.name) + (inPlace ? ", in place" : ", read"));
      std::mt19937 random(7);
      End end;
      bool closed = false;
      // The link ends once its last byte has been taken.
      end.pace = [&] { return closed && end.incoming.empty() ? -1 : INT_MAX; };
      for (int connection = 0; connection < 2; ++connection) {
        std::vector<std::string> frames;
        std::string plain;
        int result = 0;
        const auto take = [&] {
          if (inPlace) {
            for (auto frame = end.scrambler.peekFrame(); !frame.empty();
                 frame = end.scrambler.peekFrame()) {
              frames.emplace_back(frame.begin(), frame.end());
              end.scrambler.skip(static_cast<int>(frame.size()));
            }
            return;
          }
          std::string buffer(1 + random() % 3000, '\0');
          while ((result = end.scrambler.read(buffer.data(), static_cast<int>(buffer.size()))) >
                 0) {
            plain.append(buffer, 0, result);
          }
        };
        closed = false;
        for (std::size_t at = 0; at < wire[connection].size();) {
          const std::string piece = wire[connection].substr(at, cut.piece(random));
          at += piece.size();
          end.incoming += piece;
          take();
        }
        closed = true;
        take();
        std::string all;
        for (const std::string& payload : payloads[connection]) all += payload;
        if (inPlace) {
          EXPECT_TRUE(frames == payloads[connection]) << connection << ": " << frames.size();
          char byte = 0;
          result = end.scrambler.read(&byte, 1);
        } else {
          EXPECT_TRUE(plain == all) << connection << ": " << plain.size() << " of " << all.size();
        }
        // The end of the link shows once the last frame has been taken, and is no damage.
        EXPECT_EQ(result, -1) << connection;
        EXPECT_FALSE(end.scrambler.hasError()) << connection;
        EXPECT_FALSE(end.scrambler.isInsideFrame()) << connection;
        end.scrambler.reset();
      }
    }
  }
}

TEST(StreamScramblerTest, ADamagedFrameEndsReadingUntilReset) {
  test::LogCapture log;
  End end;
  for (std::size_t damaged = 2; damaged < kHelloFrame.size(); ++damaged) {
    end.incoming = kFirstFrame + kHelloFrame + kHelloFrame;
    end.incoming[kFirstFrame.size() + damaged] ^= 0x10;
    EXPECT_EQ(end.readAll(), kFirstPayload);
    char byte;
    EXPECT_EQ(end.scrambler.read(&byte, 1), -1);
    EXPECT_EQ(end.scrambler.available(), -1);
    EXPECT_THAT(log.errors(), ElementsAre("Data CRC Error! (the peer)"));
    log.clear();

    // Writing goes on, and each reset is followed by a new seed.
    end.write("hello");
    EXPECT_EQ(end.scrambler.flush(), 4 + 11);
    end.write("dropped");
    end.scrambler.reset();
  }
}

TEST(StreamScramblerTest, TakesItsKeyFromTheSetting) {
  const KeySetting key("0badC0DE");
  EXPECT_EQ(StreamScrambler::configuredKey(), 0x0BADC0DE);
  End end;
  end.send("hello");
  end.incoming = end.outgoing;
  EXPECT_EQ(end.readAll(), "hello");

  end.scrambler.reset();
  end.incoming = kFirstFrame;
  EXPECT_EQ(end.readAll(), "");
  EXPECT_TRUE(end.scrambler.hasError());
}

TEST(StreamScramblerTest, AMalformedKeyIsAnErrorAndNothingMoves) {
  for (const char* text : {"5A17C3E", "5A17C3E90", "5A17C3EG", "0x17C3E9", "00000000"}) {
    test::LogCapture log;
    const KeySetting key(text);
    End end;
    end.scrambler.reset();
    end.incoming = kFirstFrame;
    EXPECT_EQ(end.write("hello"), -1) << text;
    EXPECT_EQ(end.readAll(), "");
    EXPECT_TRUE(end.scrambler.hasError());
    EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("ZEK_SCRAMBLER_KEY")));
  }
}

}  // namespace
}  // namespace zek
