#include "zek/net/XtcpServer.h"

#include <algorithm>
#include <utility>

#include "../tcp/Poller.h"
#include "XtcpMessages.h"
#include "zek/core/Log.h"

namespace zek {
namespace {

constexpr unsigned int kSweepTimeMs = 1000;
constexpr unsigned int kMaxSilenceMs = 15'000;

bool isLive(XtcpConnection* session) {
  return !session->isInvalid() && session->getConnectionState() == XtcpConnection::Connected;
}

}  // namespace

Handle<XtcpServer> XtcpServer::createInstance() {
  return new XtcpServer;
}

XtcpServer::~XtcpServer() {
  releaseListener();
}

const wchar_t* XtcpServer::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool XtcpServer::start(System* system) {
  if (!Task::start(system)) return false;
  poller_ = startPoller(system);
  if (!poller_) return false;

  sweeper_ = Tick::createInstance();
  sweeper_->start(system);
  sweeper_->setTickTime(kSweepTimeMs);
  sweeper_->addTickHandler({this, &XtcpServer::onTickXtcpConnection});
  return listener_ && listener_->start(system);
}

void XtcpServer::stop() {
  for (const auto& [clientId, waiting] : std::exchange(waiting_, {})) waiting.connection->stop();
  closeGreeted();
  if (sweeper_) std::exchange(sweeper_, nullptr)->stop();
  // The poller runs on, for the connections of the sessions.
  poller_ = nullptr;
  Task::stop();
}

void XtcpServer::onTick(unsigned int /*elapsedMs*/) {
  closeGreeted();
}

void XtcpServer::onAccept() {}

bool XtcpServer::listen(unsigned short port, int backlog) {
  const Handle<NetTcpServer> listener = NetTcpServer::createInstance();
  if (!listener->listen(port, backlog)) return false;
  XtcpServer::close();
  listener_ = listener;
  listener_->getEventDispenser().addEventHandler(this, &XtcpServer::onTcpAccept);
  return true;
}

bool XtcpServer::accept(XtcpConnection* session) {
  if (!session || greeted_.empty()) return false;
  const auto [peerId, connection] = *greeted_.begin();
  greeted_.erase(peerId);
  if (connection->isInvalid() || !session->attach(connection)) {
    // One that is not taken is stopped, or it would go on holding its socket.
    connection->stop();
    return false;
  }
  session->acceptSession(peerId);
  sessions_.push_back(session);
  return true;
}

void XtcpServer::close() {
  if (!listener_) return;
  listener_->close();
  listener_->stop();
  releaseListener();
}

XtcpConnection* XtcpServer::getXtcpConnection(const Uuid& peerId) const {
  const auto found = std::ranges::find_if(
      sessions_, [&](const XtcpConnection* session) { return session->peerId_ == peerId; });
  return found != sessions_.end() ? found->get() : nullptr;
}

void XtcpServer::releaseListener() {
  // A system that ticks the listener may keep it for longer than this object lives.
  if (listener_) listener_->getEventDispenser().clear();
  listener_ = nullptr;
}

void XtcpServer::closeGreeted() {
  for (const auto& [peerId, connection] : std::exchange(greeted_, {})) connection->stop();
}

void XtcpServer::onTcpAccept(const Evt_NetTcpAccept* /*event*/) {
  const Handle<NetTcpConnection> connection = NetTcpConnection::createInstance();
  if (!listener_->accept(connection) || !poller_ || !connection->start(getSystem())) {
    return connection->stop();
  }
  poller_->add(connection.get());
  connection->setClientId(Uuid().generate());
  waiting_[connection->getClientId()] = {connection};
  connection->getEventDispenser().addEventHandler(this, &XtcpServer::onTcpReceive);
}

void XtcpServer::onTcpReceive(const Evt_NetTcpReceive* event) {
  NetTcpConnection* const connection = event->connection;
  connection->getEventDispenser().removeEventHandler(this, &XtcpServer::onTcpReceive);
  const bool wasWaiting = waiting_.erase(connection->getClientId()) > 0;
  if (!wasWaiting || !takeFirstMessage(connection, event->msg)) connection->stop();
}

void XtcpServer::onTickXtcpConnection(unsigned int elapsedMs) {
  std::erase_if(sessions_, [](XtcpConnection* session) { return !isLive(session); });

  for (auto entry = waiting_.begin(); entry != waiting_.end();) {
    Waiting& waiting = entry->second;
    if (waiting.silentMs > kMaxSilenceMs) {
      waiting.connection->stop();
      entry = waiting_.erase(entry);
    } else {
      waiting.silentMs += elapsedMs;
      ++entry;
    }
  }
}

bool XtcpServer::takeFirstMessage(NetTcpConnection* connection, const Message* message) {
  if (message->getClassId() == XtcpHello::getClassId_()) {
    return greet(connection, static_cast<const XtcpHello*>(message)->myId);
  }
  if (message->getClassId() == XtcpImHere::getClassId_()) {
    return restore(connection, static_cast<const XtcpImHere*>(message)->myId);
  }
  return false;
}

bool XtcpServer::greet(NetTcpConnection* connection, const Uuid& peerId) {
  if (peerId.isNull() || getXtcpConnection(peerId)) return false;
  // A connection that another takes the place of is stopped, or it would go on holding its socket.
  if (const auto earlier = std::exchange(greeted_[peerId], connection)) earlier->stop();
  onAccept();
  return true;
}

bool XtcpServer::restore(NetTcpConnection* connection, const Uuid& peerId) {
  if (peerId.isNull()) return false;
  XtcpConnection* const session = getXtcpConnection(peerId);
  if (!session || session->getConnectionState() != XtcpConnection::Connected) {
    connection->send(XtcpAbort::createInstance());
    return false;
  }
  Log::message(L"Xtcp connection was restored. (%s => %s)", session->getPeerName().getBuffer(),
               connection->getPeerName().getBuffer());
  session->restoreSession(connection);
  return true;
}

}  // namespace zek
