#pragma once

#include <cstdint>

#include "zek/common/Api.h"
#include "zek/core/ServiceSystem.h"
#include "zek/core/Uuid.h"
#include "zek/core/Yield.h"

/// The main system of a platform server, from which each server program derives its own. It
/// gives the server a type and an id, loads the optional console and file log plug-ins, runs the
/// process log into a folder of the server's own, and keeps the loop from spinning. `init` and
/// `exit` run on the system's own thread. Like every system it is neither copied nor moved, since a
/// system and its tasks belong to the one thread that runs it.
class ZEKCOMMON_API CMyServiceSystem : public zek::ServiceSystem {
 public:
  const wchar_t* getClassTimestamp() const override;

  /// Starts the log, points the file log at "log/<system name>/" in the program's folder, and
  /// attaches a task that pauses each pass of the loop for 1 ms.
  bool init() override;
  /// Runs `ServiceOff` while the log still runs, then stops the log.
  void exit() override;

  /// The server's own start and stop work.
  virtual bool ServiceOn();
  virtual void ServiceOff();

  /// A new time-based id.
  zek::Uuid GenerateId();

  std::uint8_t GetServerType() const { return serverType_; }
  const zek::Uuid& GetServerId() const { return serverId_; }

 protected:
  /// Loads the log plug-ins that are present; a missing one only means a sink less.
  explicit CMyServiceSystem(std::uint8_t serverType);

 private:
  std::uint8_t serverType_;
  zek::Uuid serverId_;
  zek::Handle<zek::Yield> yield_;
};
