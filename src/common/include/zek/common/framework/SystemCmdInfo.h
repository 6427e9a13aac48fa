#pragma once

#include <cstdint>
#include <map>

#include "zek/common/Api.h"
#include "zek/core/String.h"
#include "zek/core/Time.h"
#include "zek/core/Uuid.h"

class CCmdHead;

/// The load figures of a process that serves commands: memory, tick time, connections, the
/// host's command figures and the traffic of each socket, with a JSON report of them. The host
/// uses one from one thread. Hosts declare its getters without const, and link against them so.
class ZEKCOMMON_API SystemCmdInfo {
 public:
  /// The traffic of one socket. A window of 0 never closes.
  struct ServerTPS {
    std::uint32_t recvBytes = 0;
    std::uint32_t sendBytes = 0;
    /// Bytes per second in the last window.
    std::uint32_t recvRate = 0;
    std::uint32_t sendRate = 0;
    std::uint32_t recvCount = 0;
    std::uint32_t sendCount = 0;
    std::uint32_t window = 0;
    std::uint32_t elapsed = 0;
  };

  static constexpr std::uint32_t kWindowMs = 60000;

  SystemCmdInfo();
  SystemCmdInfo(const SystemCmdInfo&) = default;
  SystemCmdInfo& operator=(const SystemCmdInfo&) = default;
  virtual ~SystemCmdInfo();

  /// Counts one tick of `elapsedMs`, and closes the windows that it completes.
  virtual void Tick(unsigned long elapsedMs);

  void AddConnect() { ++connectCount_; }
  void DelConnect() { --connectCount_; }
  int GetConnectCount() { return connectCount_; }

  /// An empty name counts as "Unkown".
  void AddRecvCmd(zek::WideString socketName, int bytes);
  void AddSendCmd(zek::WideString socketName, int bytes);

  /// The working set at the end of the last window, in MiB.
  int GetMemeryCost() { return load_.memory; }
  /// The average tick of the last window, in ms.
  unsigned long GetTickTime() { return load_.tickTime; }
  /// Whole seconds since construction.
  zek::TimeSpan GetRunningSpan();

  /// KiB per second in the last window, rounded.
  int GetAllRecvSize();
  int GetAllSendSize();
  /// 0 for a name that has no traffic.
  int GetSocketRecvSize(const zek::WideString& name);
  int GetSocketSendSize(const zek::WideString& name);

  /// The host's own figures; this only keeps and reports them.
  void SetCmdQuery(int count, unsigned long query, int al, int ml, int d1, int d2);
  void GetCmdOperation(int& count, unsigned long& query, int& al, int& ml, int& d1, int& d2);

  const std::map<zek::WideString, ServerTPS>& GetServerTPSMap() { return sockets_; }

  zek::WideString ToJsonString();
  /// Text that does not parse changes nothing.
  void FromJsonString(const zek::WideString& text);

  /// A command in flight, known by its client address. A null command is passed over.
  virtual void AddCmd(CCmdHead* cmd);
  virtual void EndCmd(CCmdHead* cmd);

  /// The pack or sub-command type of the wrapper commands; 0 for every other command.
  static int GetCmdSecondLevelType(CCmdHead* cmd);

 private:
  struct Load {
    std::int32_t memory = 0;
    std::uint32_t ticks = 0;
    std::uint32_t tickTime = 0;
    std::uint32_t window = kWindowMs;
    std::uint32_t elapsed = 0;
  };
  struct Operation {
    std::int32_t count = 0;
    std::uint32_t query = 0;
    std::int32_t al = 0, ml = 0, d1 = 0, d2 = 0;
  };

  ServerTPS& socketOf(zek::WideString name);
  /// Receives how long a command took, in ms; nothing keeps it yet.
  void onOverhead(std::uint32_t /*elapsedMs*/) {}

  std::int32_t connectCount_ = 0;
  std::uint32_t startTick_;
  Load load_;
  Operation operation_;
  std::map<zek::WideString, ServerTPS> sockets_;
  std::map<zek::Uuid, std::uint32_t> pending_;
};
