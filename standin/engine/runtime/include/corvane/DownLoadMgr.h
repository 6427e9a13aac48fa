#pragma once

#include <future>
#include <list>
#include <stop_token>

#include "corvane/EngineApi.h"
#include "platform/Socket.h"

namespace Corvane {

/// Fetches http addresses in the background. For the game thread; its end cancels what is left.
class CORVANE_API FDownLoadMgr {
 public:
  FDownLoadMgr() = default;
  FDownLoadMgr(const FDownLoadMgr&) = delete;
  FDownLoadMgr& operator=(const FDownLoadMgr&) = delete;
  ~FDownLoadMgr() { stop_.request_stop(); }

  /// Returns at once. The file at `path`, which is in the ANSI code page, is replaced only by a
  /// whole answer of status 200; anything else gives a log line. The last three values are for
  /// resuming and for logging in, which this engine does not do.
  void Download(const char* url, const char* path, int = 0, const char* = "", const char* = "");

  /// Whether every download has ended, well or not.
  bool IsIdle();

 private:
  void ForgetEnded();

  platform::net::Startup sockets_;
  std::stop_source stop_;
  std::list<std::future<void>> running_;
};

/// The engine's own manager; null without an `FEngine`.
CORVANE_API FDownLoadMgr* appCreateDownLoadMgr();

}  // namespace Corvane
