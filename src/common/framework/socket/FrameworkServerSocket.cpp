#include "zek/common/framework/FrameworkServerSocket.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "UnfinishedPacket.h"
#include "platform/Format.h"
#include "platform/Library.h"
#include "platform/Text.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"
#include "zek/core/Thread.h"
#include "zek/core/Time.h"

using zek::Log;

namespace {

/// The next word, when it is four numbers from 0 to 255 with dots between them and nothing else
/// (a comma after the first of a list would make the second its mask). `problem` tells why a word
/// that begins with four numbers is not taken. Such a line is skipped rather than its numbers taken
/// modulo 256, which would refuse or admit another network than the one its author meant.
std::optional<zek::Ipv4Address> readAddress(std::istream& words, const char*& problem) {
  constexpr int kLargestNumber = 255;
  std::string word;
  int numbers[4] = {};
  int used = 0;
  if (!(words >> word) || platform::scan(word.c_str(), "%d.%d.%d.%d%n", &numbers[0], &numbers[1],
                                         &numbers[2], &numbers[3], &used) != 4) {
    return std::nullopt;
  }
  if (static_cast<std::size_t>(used) != word.size()) {
    problem = "an address in it is followed by other characters";
    return std::nullopt;
  }
  zek::Ipv4Address address;
  for (std::size_t i = 0; i < address.bytes.size(); ++i) {
    if (numbers[i] < 0 || numbers[i] > kLargestNumber) {
      problem = "a number in it is not from 0 to 255";
      return std::nullopt;
    }
    address.bytes[i] = static_cast<std::uint8_t>(numbers[i]);
  }
  return address;
}

/// The line without the white space around it.
std::string_view trim(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return line.substr(start, line.find_last_not_of(kBlanks) - start + 1);
}

/// The next line, a longer one counting as several.
bool readLine(std::istream& file, std::string& line) {
  constexpr std::size_t kLongestLine = 1022;
  line.clear();
  for (char c = 0; c != '\n' && line.size() < kLongestLine && file.get(c);) line += c;
  return !line.empty();
}

/// Puts the list of permitted networks in force for a file that gave none; `lineNumber` is that of
/// the first line not used, or 0.
void permitNobody(zek::TcpServer& server, const zek::WideString& name, int lineNumber,
                  const std::string& line) {
  // The limited broadcast address is never the source of a connection, so this entry puts the
  // list in force without admitting anyone.
  server.addPermissionAddress(platform::net::kBroadcastAddress, platform::net::kBroadcastAddress);
  if (lineNumber == 0) {
    Log::error(L"'%s' permits no network, so it admits nobody.", name.getBuffer());
  } else {
    Log::error(L"'%s' permits no network (line %d: %hs), so it admits nobody.", name.getBuffer(),
               lineNumber, line.c_str());
  }
}

/// The function that a call of the socket's `onTick` reaches, read from its class's table of
/// virtual functions. GCC and Clang lay out that table and a pointer to a virtual member in the
/// same way on every target here: the pointer holds the function's offset in the table plus one,
/// and the adjustment to the part of the object whose table holds it.
const void* tickCode(const CCommandSocket& socket) {
  struct MemberPointer {
    std::uintptr_t offsetPlusOne;
    std::ptrdiff_t adjustment;
  };
  void (CCommandSocket::*const tick)(unsigned int) = &CCommandSocket::onTick;
  static_assert(sizeof tick == sizeof(MemberPointer));
  MemberPointer member;
  std::memcpy(&member, &tick, sizeof member);
  const auto* part = reinterpret_cast<const unsigned char*>(&socket) + member.adjustment;
  const unsigned char* table = nullptr;
  std::memcpy(&table, part, sizeof table);
  const void* function = nullptr;
  std::memcpy(&function, table + member.offsetPlusOne - 1, sizeof function);
  return platform::functionCode(function);
}

/// Whether the client's class has a tick of its own, for a timer or a heartbeat, which then needs
/// every tick; the library's own has work only when the system says so.
bool ticksForItself(CFrameworkClientSocket& client) {
  static const void* const libraryTick = tickCode(*CCommandSocket::createInstance(nullptr));
  return tickCode(client) != libraryTick;
}

}  // namespace

/// What differs between the files of refused and of permitted addresses.
struct CFrameworkServerSocket::AddressFile {
  void (TcpServer::*add)(zek::Ipv4Address address, zek::Ipv4Address mask);
  const wchar_t* loading;
  const wchar_t* unreadable;
  const wchar_t* added;
  /// A file of permitted networks that gives none admits nobody, and not everyone.
  bool failsClosed;
};

CFrameworkServerSocket::CFrameworkServerSocket(const zek::WideString& ip, std::uint16_t port)
    : ip_(ip.isEmpty() ? getHostName() : ip), port_(port), clockTick_(zek::getTimeTick()) {}

const wchar_t* CFrameworkServerSocket::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:50 2019";
}

bool CFrameworkServerSocket::listen(unsigned short port, int backlog) {
  const std::optional<int> packetLimit = CCommandSocket::configuredPacketLimit();
  const std::optional<unsigned int> idleLimitMs = CCommandSocket::configuredIdleLimitMs();
  const std::optional<int> memory = CCommandSocket::configuredBufferMemory();
  const std::optional<int> disk = CCommandSocket::configuredBufferDisk();
  const wchar_t* const malformed =
      !packetLimit
          ? L"ZEK_COMMAND_PACKET_LIMIT must be a whole number of bytes from 1 to 2147483647."
      : !idleLimitMs
          ? L"ZEK_COMMAND_IDLE_SECONDS must be a whole number of seconds from 1 to 4294967."
      : !memory ? L"ZEK_COMMAND_BUFFER_MEMORY must be a whole number of bytes from 1 to 2147483647."
      : !disk   ? L"ZEK_COMMAND_BUFFER_DISK must be a whole number of bytes from 1 to 2147483647."
                : nullptr;
  if (malformed) {
    Log::error(L"%s", malformed);
    return false;
  }
  packetLimit_ = *packetLimit;
  idleLimitMs_ = *idleLimitMs;
  // Connections that are still open keep the budget that they share.
  budget_ = std::make_shared<zek::wire::PacketBudget>(*memory, *disk);
  return TcpServer::listen(port, backlog);
}

bool CFrameworkServerSocket::accept(zek::TcpConnection* connection) {
  auto* client = dynamic_cast<CFrameworkClientSocket*>(connection);
  if (!client || !budget_) return false;
  client->shareLimits(packetLimit_, budget_);
  if (!TcpServer::accept(client)) return false;
  client->closeWhenQuietFor(idleLimitMs_);
  // Connections are accepted in the server's tick, so this is its system's thread.
  client->bindRunThreadId(zek::Thread::getCurrentThreadId());
  // Only the poller's word brings a client its ticks.
  if (!poller_->add(client)) {
    client->close();
    return false;
  }
  clients_[client] = client;
  if (client->tickedAlwaysAt_ == client->kNotTickedAlways && ticksForItself(*client)) {
    client->tickedAlwaysAt_ = tickedAlways_.size();
    tickedAlways_.push_back(client);
  }
  planQuietCheck(*client);
  return true;
}

void CFrameworkServerSocket::forEachClient(auto visit) {
  std::vector<Client> snapshot;
  snapshot.reserve(clients_.size());
  for (const auto& [key, client] : clients_) snapshot.push_back(client);
  for (const Client& client : snapshot) {
    if (clients_.contains(client)) visit(*client);
  }
}

void CFrameworkServerSocket::onTick(unsigned int elapsedMs) {
  const unsigned int now = zek::getTimeTick();
  clock_ += now - std::exchange(clockTick_, now);
  ++pass_;
  // Those woken since the last tick are taken before the poller lets go of the ones that ended.
  due_.clear();
  collectReady(due_);
  poller_->onTick(elapsedMs);
  collectReady(due_);
  collectQuiet(due_);
  for (CFrameworkClientSocket* client : tickedAlways_) {
    if (std::exchange(client->visitedPass_, pass_) != pass_) due_.emplace_back(client);
  }
  for (const Client& client : due_) {
    if (clients_.contains(client)) visit(*client, elapsedMs);
  }
  due_.clear();
  TcpServer::onTick(elapsedMs);
}

void CFrameworkServerSocket::collectReady(std::vector<Client>& due) {
  poller_->takeReady(ready_);
  for (zek::TcpConnection* connection : ready_) {
    // The poller lists the clients alone, and gives only those that it still lists.
    auto* client = static_cast<CFrameworkClientSocket*>(connection);
    if (std::exchange(client->visitedPass_, pass_) == pass_) continue;
    const auto entry = clients_.find(client);
    if (entry != clients_.end()) due.push_back(entry->second);
  }
}

void CFrameworkServerSocket::collectQuiet(std::vector<Client>& due) {
  while (!quietChecks_.empty() && quietChecks_.front().due <= clock_) {
    std::ranges::pop_heap(quietChecks_, std::greater<>());
    const QuietCheck check = quietChecks_.back();
    quietChecks_.pop_back();
    // A client that has gone, or whose check was planned again, leaves a stale entry.
    const auto entry = clients_.find(check.client);
    if (entry == clients_.end() || check.client->quietCheckDue_ != check.due) continue;
    check.client->quietCheckDue_ = 0;
    const std::optional<unsigned int> left = check.client->quietMsLeft(clockTick_);
    // A client between packets has no time to run out until bytes of the next one arrive.
    if (!left) continue;
    if (*left > 0) {
      planQuietCheck(*check.client);
    } else if (std::exchange(check.client->visitedPass_, pass_) != pass_) {
      due.push_back(entry->second);
    }
  }
}

void CFrameworkServerSocket::visit(CFrameworkClientSocket& client, unsigned int elapsedMs) {
  if (!client.isInvalid()) client.onTick(elapsedMs);
  const auto state = client.getConnectionState();
  const bool isAlive = state == client.Connecting || state == client.Connected;
  if (!isAlive) return Abandon(&client);
  if (client.hasWorkNextTick()) poller_->wake(client);
  if (client.quietCheckDue_ == 0) planQuietCheck(client);
}

void CFrameworkServerSocket::planQuietCheck(CFrameworkClientSocket& client) {
  const std::optional<unsigned int> left = client.quietMsLeft(clockTick_);
  if (!left) return;
  client.quietCheckDue_ = clock_ + *left;
  quietChecks_.push_back({client.quietCheckDue_, &client});
  std::ranges::push_heap(quietChecks_, std::greater<>());
}

void CFrameworkServerSocket::dropLeftQuietChecks() {
  // Room for some, so that the heap is not rebuilt for every client that leaves a small server.
  constexpr std::size_t kSpareChecks = 64;
  if (quietChecks_.size() <= 2 * clients_.size() + kSpareChecks) return;
  // Only a present client is looked at: the others may be gone.
  std::erase_if(quietChecks_, [&](const QuietCheck& check) {
    return !clients_.contains(check.client) || check.client->quietCheckDue_ != check.due;
  });
  std::ranges::make_heap(quietChecks_, std::greater<>());
}

void CFrameworkServerSocket::close() {
  forEachClient([&](CFrameworkClientSocket& client) {
    if (!client.isInvalid()) client.close();
    Abandon(&client);
  });
  TcpServer::close();
}

void CFrameworkServerSocket::Abandon(zek::TcpConnection* connection) {
  auto* client = dynamic_cast<CFrameworkClientSocket*>(connection);
  // The entry holds the client until both tables are in order again.
  const auto entry = clients_.extract(client);
  RemoveFrameworkSocket(client);
  poller_->remove(client);
  if (entry.empty()) return;
  dropLeftQuietChecks();
  if (const std::size_t at = std::exchange(client->tickedAlwaysAt_, client->kNotTickedAlways);
      at != client->kNotTickedAlways) {
    tickedAlways_[at] = tickedAlways_.back();
    tickedAlways_[at]->tickedAlwaysAt_ = at;
    tickedAlways_.pop_back();
  }
}

void CFrameworkServerSocket::SetFrameworkSocket(CFrameworkClientSocket* client) {
  if (!client || client->peerServerId_.isNull() || !client->registeredId_.isNull()) return;
  client->registeredId_ = client->peerServerId_;
  servers_[client->registeredId_.node] = client;
}

void CFrameworkServerSocket::RemoveFrameworkSocket(CFrameworkClientSocket* client) {
  if (!client || client->registeredId_.isNull()) return;
  const auto entry = servers_.find(std::exchange(client->registeredId_, {}).node);
  // A server that has connected again is filed under the same node, and stays.
  if (entry != servers_.end() && entry->second == client) servers_.erase(entry);
}

CFrameworkServerSocket::Client CFrameworkServerSocket::GetFrameworkSocket(
    zek::uuid_node_t node) const {
  const auto entry = servers_.find(node);
  return entry != servers_.end() ? entry->second : Client();
}

void CFrameworkServerSocket::AddRejectAddressFrom(const wchar_t* path) {
  load({&TcpServer::addRejectAddress, L"Install Reject Address(%s:%d)...(%s)",
        L"Open file '%s' error，description(%s)", L"Reject Address: %d.%d.%d.%d & %d.%d.%d.%d",
        false},
       path);
}

void CFrameworkServerSocket::AddPermissionAddressFrom(const wchar_t* path) {
  load({&TcpServer::addPermissionAddress, L"安装网络接受地址(%s:%d)...(%s)",
        L"打开文件 '%s' 出错，错误描述(%s)", L"网络接受地址 %d.%d.%d.%d & %d.%d.%d.%d", true},
       path);
}

void CFrameworkServerSocket::load(const AddressFile& kind, const wchar_t* path) {
  const zek::WideString name = path;
  Log::message(kind.loading, ip_.getBuffer(), port_, name.getBuffer());
  std::ifstream file(platform::toPath(name.view()));
  if (!file) {
    Log::warning(kind.unreadable, name.getBuffer(), zek::getLastErrorString().getBuffer());
    if (kind.failsClosed) permitNobody(*this, name, 0, {});
    return;
  }

  int number = 0;
  int networks = 0;
  int firstUnused = 0;
  std::string unused;
  for (std::string line; readLine(file, line);) {
    ++number;
    const std::string_view text = trim(line);
    if (text.empty() || text.front() == '#') continue;
    std::istringstream words{std::string(text)};
    const char* problem = nullptr;
    const std::optional<zek::Ipv4Address> address = readAddress(words, problem);
    const std::optional<zek::Ipv4Address> mask =
        problem ? std::nullopt : readAddress(words, problem);
    if (problem) {
      Log::warning(L"Line %d of '%s' is skipped, since %hs: %hs", number, name.getBuffer(), problem,
                   std::string(text).c_str());
    }
    if (!address || !mask) {
      if (firstUnused == 0) {
        firstUnused = number;
        unused = text;
      }
      continue;
    }

    (this->*kind.add)(*address, *mask);
    ++networks;
    const auto &a = address->bytes, &m = mask->bytes;
    Log::message(kind.added, a[0], a[1], a[2], a[3], m[0], m[1], m[2], m[3]);
  }
  if (kind.failsClosed && networks == 0) permitNobody(*this, name, firstUnused, unused);
}
