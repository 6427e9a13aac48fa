#include "zek/net/NetModule.h"

#include <utility>

#include "Tables.h"
#include "zek/core/Log.h"
#include "zek/net/NetSession.h"

namespace zek {
namespace {

template <class E>
void raiseOn(NetSession* session) {
  const auto event = E::createInstance();
  event->session = session;
  session->getEventDispenser().sendEvent(event);
}

template <class E>
void raiseOn(NetModule* module, const Handle<E>& event) {
  event->module = module;
  module->getEventDispenser().sendEvent(event);
}

}  // namespace

NetModule::NetModule(NetSystem* system) : system_(system) {
  if (!system) return;
  MessageDispenser<void>& reports = system->getMessagePipe().getClientPort().getMessageDispenser();
  reports.setMessageHandler(this, &NetModule::onNetStart);
  reports.setMessageHandler(this, &NetModule::onNetShutdown);
  reports.setMessageHandler(this, &NetModule::onNetAccept);
  reports.setMessageHandler(this, &NetModule::onNetConnectOk);
  reports.setMessageHandler(this, &NetModule::onNetEnd<NetConnectFail, Evt_NetConnectFail>);
  reports.setMessageHandler(this, &NetModule::onNetEnd<NetClosed, Evt_NetClosed>);
  reports.setMessageHandler(this, &NetModule::onNetEnd<NetError, Evt_NetError>);
  reports.setMessageHandler(this, &NetModule::onNetEnd<NetAbort, Evt_NetAbort>);
  reports.setMessageHandler(this, &NetModule::onNetReceive);
}

NetModule::~NetModule() = default;

const wchar_t* NetModule::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool NetModule::init() {
  thread_ = Thread::createInstance();
  return thread_->start(system_);
}

void NetModule::exit() {
  if (!thread_) return;
  visitEach(sessions_, [this](NetSession* session) {
    close(session);
    return true;
  });
  std::exchange(thread_, nullptr)->shutdown();
}

void NetModule::onTick(unsigned int /*elapsedMs*/) {
  if (system_) system_->getMessagePipe().getClientPort().procMessage(kDrainTimeMs);
}

bool NetModule::pushMessage(const Handle<Message>& message) {
  if (!system_ || !system_->getMessagePipe().getServerPort().pushMessage(message)) return false;
  system_->waken();
  return true;
}

NetSession* NetModule::getNetSession(const Uuid& clientId) const {
  return findIn(sessions_, clientId);
}

// clang-format off
void NetModule::foreach(const SessionVisitor& visitor) {
  visitEach(sessions_, visitor);
}

void NetModule::foreach(bool (*visitor)(NetSession*)) {
  visitEach(sessions_, visitor);
}
// clang-format on

bool NetModule::accept(NetSession* session) {
  if (!offer_ || !session || !session->isInvalid()) return false;
  session->clientId_ = offer_->clientId;
  session->netAddress_ = offer_->addr;
  session->peerSocketId_ = offer_->peerSocketId;
  session->connected_ = true;
  if (!addNetSession(session)) return false;
  offer_ = nullptr;
  return true;
}

bool NetModule::connect(NetSession* session, const NetAddress& address, const Uuid& peerSocketId) {
  if (!session || !session->isInvalid()) return false;
  const auto request = NetConnect::createInstance();
  request->clientId = session->clientId_.generate();
  request->addr = session->netAddress_ = address;
  request->peerSocketId = session->peerSocketId_ = peerSocketId;
  session->connected_ = false;
  if (!pushMessage(request.get())) return false;
  if (addNetSession(session)) return true;
  requestClose(std::exchange(session->clientId_, {}));
  return false;
}

void NetModule::close(NetSession* session) {
  if (!session || session->isInvalid()) return;
  const Handle<NetSession> kept = session;
  if (getNetSession(session->clientId_) == session) {
    removeNetSession(session);
    requestClose(session->clientId_);
  }
  session->clientId_ = {};
  session->connected_ = false;
}

bool NetModule::send(NetSession* session, Message* message) {
  if (!session || !session->connected_ || !message) return false;
  const auto request = NetSend::createInstance();
  request->clientId = session->clientId_;
  request->msg = message;
  return pushMessage(request.get());
}

bool NetModule::addNetSession(NetSession* session) {
  return !session->isInvalid() && sessions_.try_emplace(session->clientId_, session).second;
}

void NetModule::removeNetSession(NetSession* session) {
  sessions_.erase(session->clientId_);
}

void NetModule::requestClose(const Uuid& clientId) {
  const auto request = NetClose::createInstance();
  request->clientId = clientId;
  pushMessage(request.get());
}

void NetModule::onNetStart(NetStart* report) {
  const auto event = Evt_NetStart::createInstance();
  event->socketId = report->socketId;
  event->port = report->port;
  raiseOn(this, event);
}

void NetModule::onNetShutdown(NetShutdown* /*report*/) {
  raiseOn(this, Evt_NetShutdown::createInstance());
}

void NetModule::onNetAccept(NetAccept* report) {
  const auto event = Evt_NetAccept::createInstance();
  event->addr = report->addr;
  offer_ = report;
  // A handler that throws must not leave the peer on offer, nor end the drain of reports: it is
  // reported, and the peer refused unless a handler took it first.
  try {
    raiseOn(this, event);
  } catch (const Exception& error) {
    error.report();
  }
  if (std::exchange(offer_, nullptr)) requestClose(report->clientId);
}

void NetModule::onNetConnectOk(NetConnectOk* report) {
  const Handle<NetSession> session = getNetSession(report->clientId);
  if (!session) return;
  session->peerSocketId_ = report->peerSocketId;
  session->connected_ = true;
  raiseOn<Evt_NetConnectOk>(session);
}

template <class Report, class End>
void NetModule::onNetEnd(Report* report) {
  const Handle<NetSession> session = getNetSession(report->clientId);
  if (!session) return;
  session->connected_ = false;
  removeNetSession(session);
  raiseOn<End>(session);
}

void NetModule::onNetReceive(NetReceive* report) {
  const Handle<NetSession> session = getNetSession(report->clientId);
  if (!session || !report->msg || session->onMessage(report->msg)) return;
  const wchar_t* const name = report->msg->getClassName().getBuffer();
  Log::warning(L"[%s] No message handler! %s (%s)", name, name,
               session->netAddress_.toString().getBuffer());
}

}  // namespace zek
