#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "Tea.h"
#include "mpwrapper/Mepsin.h"
#include "platform/Hid.h"

namespace mepsin {

/// An open receiver, with a thread that reads its reports and one that polls it. The threads share
/// this object, so that nobody has to wait for them; the last to end releases the handles.
class Receiver {
 public:
  /// Null when there is none, or it does not open.
  static std::shared_ptr<Receiver> Open(const MepsinCallbackTable* callbacks);

  Receiver(const platform::HidInterface& device, const TeaKey& key,
           const MepsinCallbackTable* callbacks);

  /// No callback begins after this has returned.
  void Stop();

 private:
  static constexpr int kReportLength = 33;
  using Report = std::array<std::uint8_t, kReportLength>;

  static std::optional<platform::HidInterface> FindReceiver();

  void ReportReaderThread();
  void Dispatch(Report& report);
  void DecodeInputReport(Report& report);
  void DispatchButtonEdges(const std::uint8_t* bits, int player);

  void PollWriterThread();
  void SendPollCommand(int player);
  void SendReplyAck(std::uint8_t reply);
  void Send(Report report);

  /// Calls one of the table, unless it is null or an earlier callback has stopped the receiver.
  template <class Callback, class... Arguments>
  void Call(Callback MepsinCallbackTable::*callback, Arguments... arguments) const {
    if (!isStopped_ && callbacks_ && callbacks_->*callback) (callbacks_->*callback)(arguments...);
  }

  const platform::HidDevice reader_, writer_;
  const std::uint8_t outputReportId_;
  const TeaKey key_;
  const MepsinCallbackTable* const callbacks_;
  std::mutex writeLock_;

  /// Held across every callback, which may itself close the receiver.
  std::recursive_mutex lock_;
  std::condition_variable_any stopped_;
  bool isStopped_ = false;
  std::array<std::array<bool, 48>, 2> isHeld_{};
};

}  // namespace mepsin
