#include "zek/net/XtcpConnection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <utility>

#include "XtcpMessages.h"
#include "zek/core/Log.h"

namespace zek {
namespace {

constexpr int kMaxDataSize = 4096;

/// How many data messages may be unacknowledged.
constexpr int kWindow = 64;

constexpr unsigned int kAckDelayMs = 5000;
constexpr unsigned int kRestoreTimeoutMs = 60'000;
constexpr unsigned int kMaxReconnectFailures = 15;

/// Whoever presents a session's id on a new connection takes the session over, so the id comes
/// from the system's source of randomness and not from the clock. Peers only compare it.
Uuid randomId() {
  std::random_device source;
  std::array<std::uint32_t, 4> words;
  for (std::uint32_t& word : words) word = source();
  Uuid id = std::bit_cast<Uuid>(words);
  // Marked as a random identifier, version 4.
  id.time_hi_and_version = static_cast<std::uint16_t>((id.time_hi_and_version & 0x0FFF) | 0x4000);
  id.clock_seq_hi_and_reserved =
      static_cast<std::uint8_t>((id.clock_seq_hi_and_reserved & 0x3F) | 0x80);
  return id;
}

}  // namespace

Handle<XtcpConnection> XtcpConnection::createInstance() {
  return new XtcpConnection;
}

XtcpConnection::XtcpConnection() = default;

XtcpConnection::~XtcpConnection() {
  XtcpConnection::close();
}

const wchar_t* XtcpConnection::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool XtcpConnection::start(System* system) {
  // The TCP connection joins the passes first: what it reads in a pass then reaches this session
  // before the session's own tick, which answers in that same pass. It is started only where this
  // task can start too; should `init` refuse, `stop` takes the TCP connection along.
  const System::EState state = system ? system->getState() : System::kNotLoaded;
  const bool canStart =
      !getSystem() && (state == System::kInitialised || state == System::kRunning);
  if (tcp_ && canStart) tcp_->start(system);
  return Task::start(system);
}

void XtcpConnection::stop() {
  if (tcp_) tcp_->stop();
  Task::stop();
}

void XtcpConnection::onTick(unsigned int elapsedMs) {
  // Only a live session counts time: one that has ended stays as it ended, and is not reported
  // aborted a minute later.
  if (state_ != Connected) return;
  progress_.sendIdleMs += elapsedMs;
  if (hasLink()) sendWaitingData();
  if (state_ == Connected && isAckDue()) sendAck();
  // What this tick wrote leaves now, not with the TCP connection's tick in the next pass.
  if (hasLink()) tcp_->sendWaiting();

  if (isClient_) {
    // Failed connects are counted; connections that come up and never restore the session are
    // timed, or a path that closes each of them would keep the client trying for ever.
    if (!progress_.restoring || !hasLink()) return;
    progress_.restoringMs += elapsedMs;
    if (progress_.restoringMs >= kRestoreTimeoutMs) setConnectionState(Aborted);
    return;
  }
  linklessMs_ = hasLink() ? 0 : linklessMs_ + elapsedMs;
  if (linklessMs_ >= kRestoreTimeoutMs) setConnectionState(Aborted);
}

bool XtcpConnection::attach(NetTcpConnection* tcp) {
  const Handle<NetTcpConnection> previous = detach();
  tcp_ = tcp;
  if (!tcp) return false;
  for (const EventHandler& handler : tcpHandlers()) tcp->getEventDispenser() += handler;
  if (System* const system = getSystem()) tcp->start(system);
  return true;
}

Handle<NetTcpConnection> XtcpConnection::detach() {
  Handle<NetTcpConnection> tcp = std::move(tcp_);
  if (!tcp) return nullptr;
  for (const EventHandler& handler : tcpHandlers()) tcp->getEventDispenser() -= handler;
  tcp->stop();
  return tcp;
}

bool XtcpConnection::connect(const wchar_t* host, unsigned short port) {
  if (!attach(NetTcpConnection::createInstance())) return false;
  setConnectionState(Connecting);
  serverAddress_ = {host, port};
  beginSession(true, Uuid());
  return tcp_->connect(host, port, false);
}

void XtcpConnection::close() {
  if (!tcp_) return;
  if (state_ == Connected && hasLink()) {
    // No tick follows, so the rest leaves as one message, whatever the window says.
    if (const int rest = sendCache_->available(); rest > 0) sendFromCache(rest);
    bye();
  }
  unacknowledged_.clear();
  XtcpConnection::detach();
  setConnectionState(Idle);
}

int XtcpConnection::available() const {
  return receiveCache_ ? INT_MAX : -1;
}

int XtcpConnection::receive(void* buffer, int size) {
  if (!receiveCache_) return -1;
  const int count = receiveCache_->read(buffer, size);
  if (state_ == Closed && receiveCache_->available() == 0) receiveCache_ = nullptr;
  return count;
}

int XtcpConnection::send(const void* data, int size) {
  return sendCache_ ? sendCache_->write(data, size) : -1;
}

void XtcpConnection::setConnectionState(ConnectionState state) {
  if (std::exchange(state_, state) == state) return;
  receiveCache_ = sendCache_ = nullptr;
  if (state == Connected) {
    linklessMs_ = 0;
    receiveCache_ = MemoryStream::createInstance();
    sendCache_ = MemoryStream::createInstance();
  } else if (state == Aborted) {
    Log::error(L"Xtcp connection was aborted! (%s)", getPeerName().getBuffer());
  }
}

WideString XtcpConnection::getPeerName() {
  NetAddress peer;
  getPeerName(peer.ip, peer.port);
  return peer.toString();
}

void XtcpConnection::getPeerName(WideString& host, unsigned short& port) const {
  if (!isClient_ && tcp_) return tcp_->getPeerName(host, port);
  const NetAddress peer = isClient_ ? serverAddress_ : NetAddress(L"0.0.0.0", 0);
  host = peer.ip;
  port = peer.port;
}

bool XtcpConnection::getPeerName(SocketAddress& address) const {
  address = {};
  return tcp_ && tcp_->getPeerName(address);
}

std::array<EventHandler, 6> XtcpConnection::tcpHandlers() {
  return {{{this, &XtcpConnection::onTcpConnectOk},
           {this, &XtcpConnection::onTcpConnectFail},
           {this, &XtcpConnection::onTcpClosed},
           {this, &XtcpConnection::onTcpError},
           {this, &XtcpConnection::onTcpAbort},
           {this, &XtcpConnection::onTcpReceive}}};
}

/// From now on, a message of any other class aborts the session.
template <class... Messages>
void XtcpConnection::expect(void (XtcpConnection::*... handlers)(Messages*)) {
  dispenser_.clearMessageHandlers();
  (dispenser_.setMessageHandler(this, handlers), ...);
}

void XtcpConnection::expectData() {
  expect(&XtcpConnection::onXtcpData, &XtcpConnection::onXtcpBye);
}

void XtcpConnection::beginSession(bool isClient, const Uuid& peerId) {
  isClient_ = isClient;
  ownId_ = randomId();
  peerId_ = peerId;
  // What an ended session left unacknowledged would be resent into this one.
  unacknowledged_.clear();
  progress_ = {};
}

void XtcpConnection::acceptSession(const Uuid& peerId) {
  beginSession(false, peerId);
  setConnectionState(Connected);
  hello();
  expectData();
}

void XtcpConnection::restoreSession(NetTcpConnection* tcp) {
  attach(tcp);
  imHere();
  // The client's acknowledgement is not used: it drops what it has already.
  resendXtcpData();
  expectData();
}

void XtcpConnection::reconnect() {
  if (!std::exchange(progress_.restoring, true)) progress_.restoringMs = 0;
  if (!attach(NetTcpConnection::createInstance()) ||
      !tcp_->connect(serverAddress_.ip.getBuffer(), serverAddress_.port, false)) {
    setConnectionState(Aborted);
  }
}

void XtcpConnection::closedByPeer() {
  const Handle<MemoryStream> received = receiveCache_;
  setConnectionState(Closed);
  if (received && received->available() > 0) receiveCache_ = received;
}

void XtcpConnection::writeMessage(const Message* message) {
  if (tcp_) tcp_->send(message);
}

void XtcpConnection::hello() {
  const auto message = XtcpHello::createInstance();
  message->myId = ownId_;
  writeMessage(message);
}

void XtcpConnection::imHere() {
  const auto message = XtcpImHere::createInstance();
  message->myId = ownId_;
  message->ack = progress_.nextReceive;
  writeMessage(message);
}

void XtcpConnection::bye() {
  writeMessage(XtcpBye::createInstance());
}

void XtcpConnection::sendWaitingData() {
  while (sendCache_->available() > 0 && std::ssize(unacknowledged_) < kWindow) {
    const int size = std::min(sendCache_->available(), kMaxDataSize);
    if (!sendFromCache(size)) return setConnectionState(Aborted);
  }
}

bool XtcpConnection::sendFromCache(int size) {
  const auto message = XtcpData::createInstance();
  Buffer& data = message->data;
  if (data.setBufferSize(size) != size || sendCache_->read(data, size) != size) return false;
  message->sequence = progress_.nextSend++;
  sendXtcpData(message);
  unacknowledged_.push_back(message);
  return true;
}

bool XtcpConnection::isAckDue() const {
  // A server hangs up on a new connection that does not begin with `XtcpImHere`.
  if (progress_.restoring) return false;
  const std::uint8_t owed = progress_.nextReceive - progress_.lastAckSent;
  return owed >= kWindow || (owed > 0 && progress_.sendIdleMs >= kAckDelayMs);
}

void XtcpConnection::sendAck() {
  const auto message = XtcpData::createInstance();
  message->sequence = progress_.nextSend;
  sendXtcpData(message);
}

void XtcpConnection::sendXtcpData(XtcpData* message) {
  message->ack = progress_.lastAckSent = progress_.nextReceive;
  progress_.sendIdleMs = 0;
  writeMessage(message);
}

void XtcpConnection::resendXtcpData() {
  if (unacknowledged_.empty()) sendAck();
  for (XtcpData* message : unacknowledged_) sendXtcpData(message);
}

void XtcpConnection::ackdata(std::uint8_t ack) {
  while (!unacknowledged_.empty()) {
    const int ahead = unacknowledged_.front()->sequence - ack;
    if (ahead >= 0 && ahead <= kWindow) return;
    unacknowledged_.pop_front();
  }
}

void XtcpConnection::onTcpConnectOk(const Evt_NetTcpConnectOk* /*event*/) {
  if (state_ == Connecting) {
    hello();
    expect(&XtcpConnection::onXtcpHello);
  } else if (state_ == Connected) {
    imHere();
    expect(&XtcpConnection::onXtcpImHere, &XtcpConnection::onXtcpAbort);
  }
}

void XtcpConnection::onTcpConnectFail(const Evt_NetTcpConnectFail* /*event*/) {
  if (state_ == Connecting) return setConnectionState(ConnectFailed);
  if (state_ != Connected) return;
  if (++progress_.reconnectFailures > kMaxReconnectFailures) return setConnectionState(Aborted);
  reconnect();
}

void XtcpConnection::onTcpClosed(const Evt_NetTcpClosed* event) {
  if (state_ == Connecting) return setConnectionState(ConnectFailed);
  if (state_ != Connected) return;
  // Only `XtcpBye` ends a session; without it, whatever closed the TCP connection has cut it.
  Log::warning(L"Xtcp connection was closed without a goodbye! (%s)",
               event->connection->getPeerName().getBuffer());
  lostLink();
}

void XtcpConnection::onTcpError(const Evt_NetTcpError* /*event*/) {
  if (state_ == Connecting) return setConnectionState(ConnectFailed);
  if (state_ == Connected) setConnectionState(Aborted);
}

void XtcpConnection::onTcpAbort(const Evt_NetTcpAbort* event) {
  Log::warning(L"Xtcp connection is blocking! (%s)", event->connection->getPeerName().getBuffer());
  if (isClient_ && state_ == Connecting) return setConnectionState(ConnectFailed);
  lostLink();
}

void XtcpConnection::lostLink() {
  // The accepting side waits for its client to come back, and a session that has ended has
  // nothing left to restore.
  if (isClient_ && state_ == Connected) reconnect();
}

void XtcpConnection::onTcpReceive(const Evt_NetTcpReceive* event) {
  if (state_ != Connecting && state_ != Connected) return;
  try {
    dispenser_.dispatchMessage(event->msg);
  } catch (const Exception& error) {
    setConnectionState(Aborted);
    error.report();
  }
}

void XtcpConnection::onXtcpHello(XtcpHello* message) {
  setConnectionState(Connected);
  peerId_ = message->myId;
  expectData();
}

void XtcpConnection::onXtcpImHere(XtcpImHere* message) {
  if (message->myId != peerId_) return setConnectionState(Aborted);
  Log::message(L"Xtcp connection was restored. (%s)", getPeerName().getBuffer());
  progress_.reconnectFailures = 0;
  progress_.restoring = false;
  ackdata(message->ack);
  resendXtcpData();
  expectData();
}

void XtcpConnection::onXtcpBye(XtcpBye* /*message*/) {
  bye();
  closedByPeer();
}

void XtcpConnection::onXtcpAbort(XtcpAbort* /*message*/) {
  setConnectionState(Aborted);
}

void XtcpConnection::onXtcpData(XtcpData* message) {
  if (state_ != Connected) return;
  ackdata(message->ack);
  const int size = message->data.getBufferSize();
  if (size == 0 || message->sequence != progress_.nextReceive) return;
  if (receiveCache_->write(message->data, size) != size) return setConnectionState(Aborted);
  ++progress_.nextReceive;
}

}  // namespace zek
