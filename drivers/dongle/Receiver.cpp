#include "Receiver.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "Generation.h"
#include "platform/Bytes.h"

namespace mepsin {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t kVersion = 0x0200;
constexpr auto kPollInterval = 1s;
constexpr auto kReadLimit = 100ms;
constexpr auto kWriteLimit = 250ms;
constexpr auto kPauseAfterFailure = 1ms;

/// The places in an input report.
enum Offset {
  kKind = 1,
  kPlayer = 2,
  kSubType = 5,
  kBody = 6,
  kAcceleration = 6,
  kGyroscope = 12,
  kButtons = 18,
  kStick = 24,
  kBodyEnd = 30,
};

constexpr std::uint8_t kMotionReport = 1;
constexpr std::uint8_t kReplyReport = 11;

}  // namespace

std::optional<platform::HidInterface> Receiver::FindReceiver() {
  for (const platform::HidInterface& device : platform::hidInterfaces()) {
    if (device.vendor == kGeneration.vendor && device.product == kGeneration.product &&
        device.version == kVersion && device.inputLength == kReportLength &&
        device.outputLength == kReportLength) {
      return device;
    }
  }
  return std::nullopt;
}

std::shared_ptr<Receiver> Receiver::Open(const MepsinCallbackTable* callbacks) {
  const auto device = FindReceiver();
  if (!device) return nullptr;
  const auto key = ReadKeySetting();
  if (!key) return nullptr;
  auto receiver = std::make_shared<Receiver>(*device, *key, callbacks);
  // A receiver that cannot be read would be reported open and never deliver a report.
  if (!receiver->reader_ || !receiver->writer_) return nullptr;
  std::thread(&Receiver::ReportReaderThread, receiver).detach();
  std::thread(&Receiver::PollWriterThread, receiver).detach();
  return receiver;
}

Receiver::Receiver(const platform::HidInterface& device, const TeaKey& key,
                   const MepsinCallbackTable* callbacks)
    : reader_(device.path, platform::HidSharing::Shared),
      writer_(device.path, platform::HidSharing::Shared),
      outputReportId_(device.outputReportId),
      key_(key),
      callbacks_(callbacks) {}

void Receiver::Stop() {
  // Closing wakes a read that is waiting, so that the reader ends now rather than at the
  // receiver's next report; the interface itself stays held until both threads have let go.
  reader_.close();
  writer_.close();
  const std::lock_guard guard(lock_);
  isStopped_ = true;
  stopped_.notify_all();
}

void Receiver::ReportReaderThread() {
  // The read waits outside the lock, and for a bounded time, so that a poll never waits for a
  // report and a close never waits for a quiet receiver; only the dispatch holds it.
  for (;;) {
    Report report{};
    const int length = reader_.read(report, kReadLimit);
    if (length < 0) std::this_thread::sleep_for(kPauseAfterFailure);

    const std::lock_guard guard(lock_);
    if (isStopped_) return;
    if (length >= kBodyEnd) Dispatch(report);
  }
}

void Receiver::Dispatch(Report& report) {
  const int kind = report[kKind] & 0x1F;
  if (kind != 0x0B && kind != 0x1E) return;
  if (report[kSubType] == kMotionReport) {
    DecodeInputReport(report);
  } else if (report[kSubType] == kReplyReport) {
    SendReplyAck(report[kPlayer]);
    Call(&MepsinCallbackTable::onReply, report[kBody] & 1,
         platform::loadLittle<std::uint16_t>(&report[kBody + 1]));
  }
}

void Receiver::DecodeInputReport(Report& report) {
  for (int block = kBody; block < kBodyEnd; block += 8) TeaDecryptBlock(&report[block], key_);
  const auto raw = [&](Offset field, int axis) {
    return platform::loadLittle<std::int16_t>(&report[field + 2 * axis]);
  };
  const auto acceleration = [&](int axis) {
    return static_cast<float>(raw(kAcceleration, axis)) / 1000 * 9.8f;
  };
  // The games are tuned to this rough value of pi.
  const auto rate = [&](int axis) {
    return static_cast<float>(raw(kGyroscope, axis)) / 10 * 3.14f / 180;
  };

  const int player = platform::loadLittle<std::uint16_t>(&report[kPlayer]);
  DispatchButtonEdges(&report[kButtons], player);
  if (raw(kAcceleration, 0) == 0 && raw(kAcceleration, 1) == 0 && raw(kAcceleration, 2) == 0)
    return;
  Call(&MepsinCallbackTable::onMotion, acceleration(0), acceleration(1), acceleration(2), rate(0),
       rate(1), rate(2), player);
  Call(&MepsinCallbackTable::onStick, raw(kStick, 0), raw(kStick, 1), player);
}

void Receiver::DispatchButtonEdges(const std::uint8_t* bits, int player) {
  if (player != 1 && player != 2) return;
  auto& isHeld = isHeld_[player - 1];
  for (int bit = 0; bit < std::ssize(isHeld); ++bit) {
    const bool isDown = bits[bit / 8] >> bit % 8 & 1;
    if (std::exchange(isHeld[bit], isDown) == isDown) continue;
    Call(&MepsinCallbackTable::onButton, kGeneration.keyOf(bit, player), isDown, player);
  }
}

void Receiver::PollWriterThread() {
  for (;;) {
    {
      std::unique_lock guard(lock_);
      if (stopped_.wait_for(guard, kPollInterval, [&] { return isStopped_; })) return;
    }
    SendPollCommand(1);
    SendPollCommand(2);
  }
}

void Receiver::SendPollCommand(int player) {
  // Unlike its reports, the receiver's commands count players from 0.
  Report report = {0, 0x01, static_cast<std::uint8_t>(player - 1)};
  std::ranges::copy(kGeneration.pollBody, &report[kBody]);
  Send(report);
}

void Receiver::SendReplyAck(std::uint8_t reply) {
  Send({0, 0x06, 0, 0, 0, 0, 0x08, 0x1A, 0, reply});
}

void Receiver::Send(Report report) {
  report[0] = outputReportId_;
  const std::lock_guard guard(writeLock_);
  writer_.write(report, kWriteLimit);
}

}  // namespace mepsin
