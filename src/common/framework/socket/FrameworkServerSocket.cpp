#include "zek/common/framework/FrameworkServerSocket.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "UnfinishedPacket.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"
#include "zek/core/Thread.h"
#include "zek/core/Time.h"

using zek::Log;

namespace {

/// Each number is taken modulo 256.
std::optional<zek::Ipv4Address> readAddress(std::istream& words) {
  std::string word;
  int a = 0, b = 0, c = 0, d = 0;
  if (!(words >> word) || platform::scan(word.c_str(), "%d.%d.%d.%d", &a, &b, &c, &d) != 4) {
    return std::nullopt;
  }
  const auto octet = [](int number) { return static_cast<std::uint8_t>(number); };
  return zek::Ipv4Address{octet(a), octet(b), octet(c), octet(d)};
}

/// The next line, a longer one counting as several.
bool readLine(std::istream& file, std::string& line) {
  constexpr std::size_t kLongestLine = 1022;
  line.clear();
  for (char c = 0; c != '\n' && line.size() < kLongestLine && file.get(c);) line += c;
  return !line.empty();
}

}  // namespace

/// What differs between the files of refused and of permitted addresses.
struct CFrameworkServerSocket::AddressFile {
  void (TcpServer::*add)(zek::Ipv4Address address, zek::Ipv4Address mask);
  const wchar_t* loading;
  const wchar_t* unreadable;
  const wchar_t* added;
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
  while (!quietChecks_.empty() && quietChecks_.top().due <= clock_) {
    const QuietCheck check = quietChecks_.top();
    quietChecks_.pop();
    // A client that has gone, or whose check was planned again, leaves a stale entry.
    const auto entry = clients_.find(check.client);
    if (entry == clients_.end() || check.client->quietCheckDue_ != check.due) continue;
    check.client->quietCheckDue_ = 0;
    const std::optional<unsigned int> left = check.client->quietMsLeft(clockTick_);
    if (left && *left > 0) {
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
  quietChecks_.push({client.quietCheckDue_, &client});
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
        L"Open file '%s' error，description(%s)", L"Reject Address: %d.%d.%d.%d & %d.%d.%d.%d"},
       path);
}

void CFrameworkServerSocket::AddPermissionAddressFrom(const wchar_t* path) {
  load({&TcpServer::addPermissionAddress, L"安装网络接受地址(%s:%d)...(%s)",
        L"打开文件 '%s' 出错，错误描述(%s)", L"网络接受地址 %d.%d.%d.%d & %d.%d.%d.%d"},
       path);
}

void CFrameworkServerSocket::load(const AddressFile& kind, const wchar_t* path) {
  const zek::WideString name = path;
  Log::message(kind.loading, ip_.getBuffer(), port_, name.getBuffer());
  std::ifstream file(platform::toPath(name.view()));
  if (!file) {
    Log::warning(kind.unreadable, name.getBuffer(), zek::getLastErrorString().getBuffer());
    return;
  }

  for (std::string line; readLine(file, line);) {
    // A comment is skipped like any line that does not begin with an address.
    std::istringstream words(line);
    const std::optional<zek::Ipv4Address> address = readAddress(words);
    const std::optional<zek::Ipv4Address> mask = readAddress(words);
    if (!address || !mask) continue;

    (this->*kind.add)(*address, *mask);
    const auto &a = address->bytes, &m = mask->bytes;
    Log::message(kind.added, a[0], a[1], a[2], a[3], m[0], m[1], m[2], m[3]);
  }
}
