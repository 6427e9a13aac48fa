#pragma once

#include <atomic>

#include "zek/core/Mutex.h"
#include "zek/core/System.h"

namespace zek {

/// The main system of a server program, in a console or as a Windows service (see `Service.h`).
///
/// The program's start routine fills the static members: the arguments and names first, then
/// `_hSystem` under `_mutex`, and then it sets `_launch_flag` to 1. It passes `signal` and
/// `signalText` to `platform::handleSignals`: a fault then writes its text alone, since it may have
/// struck where logging would wait for ever.
class ZEKCORE_API ServiceSystem : public System {
 public:
  static void setSystemName(WideString name);
  static const WideString& getSystemName() { return _systemName; }
  static const WideString& getVersion() { return _version; }
  static int argc() { return _argc; }
  static const wchar_t* const* argv() { return _argv; }

  /// The value of the first "name=value" argument behind the program's name, or the default.
  static WideString getArguments(const WideString& name, const WideString& defaultValue);

  static Handle<ServiceSystem> getSystem();

  /// Waits for the launch, and then shuts the main system down. Always true.
  static bool shutdownSystem();

  /// Logs the signal as a warning, and shuts the main system down.
  static void signal(int number);

  /// The text that `signal` logs for a signal of this system.
  static const wchar_t* signalText(int number);

  /// 0 before the launch and 1 after it. Anything higher makes `shutdownSystem` do nothing. It is
  /// atomic, with the size of an int, because `shutdownSystem` polls it from any thread.
  static std::atomic<int> _launch_flag;
  /// The program's own.
  static volatile int _serviceStart;
  static int _argc;
  static const wchar_t* const* _argv;
  static Mutex _mutex;
  static Handle<ServiceSystem> _hSystem;
  static WideString _systemName;
  static WideString _version;

 protected:
  ServiceSystem() = default;
};

}  // namespace zek
