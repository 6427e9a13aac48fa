#include "zek/common/framework/SystemCmdInfo.h"

#include <cmath>

#include "platform/Process.h"
#include "zek/common/framework/CmdPackWrapper.h"
#include "zek/common/framework/CmdVoidData.h"
#include "zek/core/Json.h"
#include "zek/core/JsonValue.h"

namespace {

constexpr std::uint32_t kMillisecondsPerSecond = 1000;
constexpr double kBytesPerKiB = 1024;

/// Bytes per second as KiB per second, half up.
int toKiB(std::uint32_t rate) {
  return static_cast<int>(std::floor((rate + 0.01) / kBytesPerKiB + 0.5));
}

/// A number of the report; an absent or null one is 0.
template <class T>
T numberOf(const zek::JsonValue& object, const wchar_t* key) {
  const zek::JsonValue& value = object[key];
  return value.isNull() ? T() : static_cast<T>(value);
}

/// Whether the command's id is one of the wrappers that name a second-level type.
bool wrapsASecondLevel(std::uint16_t id) {
  return id == 0x1041 || id == 0x1042 || id == 0x1072 || id == 0x1073 ||
         (id >= 0x1076 && id <= 0x107F) || id == 0x1990 || id == 0x1991;
}

}  // namespace

SystemCmdInfo::SystemCmdInfo() : startTick_(zek::getTimeTick()) {}

SystemCmdInfo::~SystemCmdInfo() = default;

void SystemCmdInfo::Tick(unsigned long elapsedMs) {
  ++load_.ticks;
  load_.elapsed += elapsedMs;
  if (load_.elapsed > load_.window) {
    load_.memory = static_cast<std::int32_t>(platform::workingSetBytes() >> 20);
    load_.tickTime = load_.elapsed / load_.ticks;
    load_.ticks = 0;
    load_.elapsed = 0;
  }
  for (auto& [name, socket] : sockets_) {
    if (socket.window == 0) continue;
    socket.elapsed += elapsedMs;
    if (socket.elapsed <= socket.window) continue;
    const std::uint32_t seconds = socket.elapsed / kMillisecondsPerSecond;
    socket.recvRate = seconds == 0 ? socket.recvBytes : socket.recvBytes / seconds;
    socket.sendRate = seconds == 0 ? socket.sendBytes : socket.sendBytes / seconds;
    socket.recvBytes = socket.sendBytes = socket.recvCount = socket.sendCount = 0;
    socket.elapsed = 0;
  }
}

SystemCmdInfo::ServerTPS& SystemCmdInfo::socketOf(zek::WideString name) {
  // Peers read the name as it was always spelt.
  if (name.isEmpty()) name = L"Unkown";
  auto [entry, added] = sockets_.try_emplace(name);
  if (added) entry->second.window = kWindowMs;
  return entry->second;
}

void SystemCmdInfo::AddRecvCmd(zek::WideString socketName, int bytes) {
  ServerTPS& socket = socketOf(socketName);
  socket.recvBytes += bytes;
  ++socket.recvCount;
}

void SystemCmdInfo::AddSendCmd(zek::WideString socketName, int bytes) {
  ServerTPS& socket = socketOf(socketName);
  socket.sendBytes += bytes;
  ++socket.sendCount;
}

zek::TimeSpan SystemCmdInfo::GetRunningSpan() {
  return zek::TimeSpan((zek::getTimeTick() - startTick_) / kMillisecondsPerSecond);
}

int SystemCmdInfo::GetAllRecvSize() {
  std::uint32_t sum = 0;
  for (const auto& entry : sockets_) sum += entry.second.recvRate;
  return toKiB(sum);
}

int SystemCmdInfo::GetAllSendSize() {
  std::uint32_t sum = 0;
  for (const auto& entry : sockets_) sum += entry.second.sendRate;
  return toKiB(sum);
}

int SystemCmdInfo::GetSocketRecvSize(const zek::WideString& name) {
  const auto entry = sockets_.find(name);
  return entry == sockets_.end() ? 0 : toKiB(entry->second.recvRate);
}

int SystemCmdInfo::GetSocketSendSize(const zek::WideString& name) {
  const auto entry = sockets_.find(name);
  return entry == sockets_.end() ? 0 : toKiB(entry->second.sendRate);
}

void SystemCmdInfo::SetCmdQuery(int count, unsigned long query, int al, int ml, int d1, int d2) {
  operation_ = {count, static_cast<std::uint32_t>(query), al, ml, d1, d2};
}

void SystemCmdInfo::GetCmdOperation(int& count, unsigned long& query, int& al, int& ml, int& d1,
                                    int& d2) {
  count = operation_.count;
  query = operation_.query;
  al = operation_.al;
  ml = operation_.ml;
  d1 = operation_.d1;
  d2 = operation_.d2;
}

zek::WideString SystemCmdInfo::ToJsonString() {
  zek::JsonValue report(zek::JsonValue::objectValue);
  report[L"mem"] = load_.memory;
  report[L"tick"] = load_.tickTime;
  report[L"connect"] = connectCount_;
  zek::JsonValue& operation = report[L"cmdsop"] = zek::JsonValue(zek::JsonValue::objectValue);
  operation[L"count"] = operation_.count;
  operation[L"query"] = operation_.query;
  operation[L"al"] = operation_.al;
  operation[L"ml"] = operation_.ml;
  operation[L"d1"] = operation_.d1;
  operation[L"d2"] = operation_.d2;
  int index = 0;
  for (const auto& [name, socket] : sockets_) {
    zek::JsonValue& entry = report[L"servertps"][index++];
    entry[L"socket"] = name;
    entry[L"recvsize"] = socket.recvRate;
    entry[L"sendsize"] = socket.sendRate;
  }
  return zek::Json::convertToString(report, false);
}

void SystemCmdInfo::FromJsonString(const zek::WideString& text) {
  zek::JsonValue report;
  if (!zek::Json::parseValue(text.getBuffer(), report) || report.isNull()) return;
  load_.memory = numberOf<std::int32_t>(report, L"mem");
  load_.tickTime = numberOf<std::uint32_t>(report, L"tick");
  connectCount_ = numberOf<std::int32_t>(report, L"connect");
  const zek::JsonValue& operation = report[L"cmdsop"];
  operation_ = {
      numberOf<std::int32_t>(operation, L"count"), numberOf<std::uint32_t>(operation, L"query"),
      numberOf<std::int32_t>(operation, L"al"),    numberOf<std::int32_t>(operation, L"ml"),
      numberOf<std::int32_t>(operation, L"d1"),    numberOf<std::int32_t>(operation, L"d2")};
  const zek::JsonValue& sockets = report[L"servertps"];
  // An object's members have no places to be read by.
  for (int i = 0; sockets.isArray() && i < sockets.size(); ++i) {
    const zek::JsonValue& entry = sockets[i];
    ServerTPS socket;
    socket.recvRate = numberOf<std::uint32_t>(entry, L"recvsize");
    socket.sendRate = numberOf<std::uint32_t>(entry, L"sendsize");
    sockets_[entry[L"socket"].isNull() ? zek::WideString() : entry[L"socket"].asString()] = socket;
  }
}

void SystemCmdInfo::AddCmd(CCmdHead* cmd) {
  if (!cmd) return;
  pending_[cmd->GetClientAddress()] = zek::getTimeTick();
}

void SystemCmdInfo::EndCmd(CCmdHead* cmd) {
  if (!cmd) return;
  const auto entry = pending_.find(cmd->GetClientAddress());
  if (entry == pending_.end()) return;
  onOverhead(zek::getTimeTick() - entry->second);
  pending_.erase(entry);
}

int SystemCmdInfo::GetCmdSecondLevelType(CCmdHead* cmd) {
  if (!cmd || !wrapsASecondLevel(cmd->GetID())) return 0;
  if (const auto* request = dynamic_cast<const CCmdVoidDataRequest*>(cmd)) return request->Value1;
  if (const auto* reply = dynamic_cast<const CCmdVoidDataReply*>(cmd)) return reply->Value1;
  if (const auto* pack = dynamic_cast<const CCmdPackWrapper*>(cmd)) return pack->packType;
  return 0;
}
