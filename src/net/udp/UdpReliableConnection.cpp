#include "zek/net/UdpReliableConnection.h"

#include <algorithm>

#include "zek/core/Log.h"

namespace zek {

namespace {

constexpr int kHeadSize = UdpReliableConnection::Package::kHeadSize;
constexpr int kLostSize = 32;
constexpr int kWindow = 32;
constexpr std::uint8_t kNoNumber = 0xFF;
constexpr unsigned int kLostReportMs = 50;
constexpr unsigned int kAckMs = 100;
constexpr unsigned int kQuietMs = 500;
constexpr int kMaxPackage = 1334;

using Package = UdpReliableConnection::Package;

std::uint8_t next(std::uint8_t number, int step = 1) {
  return static_cast<std::uint8_t>((number + step) & 0x7F);
}

std::uint8_t distance(std::uint8_t from, std::uint8_t to) {
  return static_cast<std::uint8_t>((to - from) & 0x7F);
}

bool isControl(const Package& package) {
  return package.getBuffer()[0] & 1;
}
std::uint8_t sequence(const Package& package) {
  return package.getBuffer()[0] >> 1;
}
std::uint8_t acknowledgement(const Package& package) {
  return package.getBuffer()[1] & 0x7F;
}

}  // namespace

Handle<UdpReliableConnection::Package> UdpReliableConnection::Package::createInstance() {
  return new Package;
}

Handle<UdpReliableConnection> UdpReliableConnection::createInstance() {
  return new UdpReliableConnection;
}

UdpReliableConnection::UdpReliableConnection() {
  clear();
}

UdpReliableConnection::~UdpReliableConnection() {
  if (!isInvalid()) UdpReliableConnection::close();
}

Handle<Package> UdpReliableConnection::takePackage() {
  if (spare_.empty()) return Package::createInstance();
  Handle<Package> package = std::move(spare_.back());
  spare_.pop_back();
  // What a new package says in its head; the rest is written before it is read.
  std::fill_n(package->getBuffer(), 4, std::uint8_t{0});
  return package;
}

void UdpReliableConnection::recycle(Handle<Package>&& package) {
  // One that somebody else still holds is theirs to keep as it is.
  if (package->getReferenceCount() == 1 && spare_.size() < kWindow) {
    spare_.push_back(std::move(package));
  }
  package = nullptr;
}

void UdpReliableConnection::clear() {
  nextSend_ = nextExpected_ = sendEpoch_ = receiveEpoch_ = peerAck_ = lastReceived_ = 0;
  newestTick_.reset();
  stalledMs_ = unansweredMs_ = 0;
  delivered_ = 0;
  static_assert(kInFlight == kWindow);
  for (Handle<Package>& slot : sent_) slot = nullptr;
  sentCount_ = 0;
  receiveTable_.clear();
  spare_.clear();
  sendStream_ = MemoryStream::createInstance();
  receiveStream_ = MemoryStream::createInstance();
  lost_.clear();
  peerLost_.clear();
  ackChanged_ = replyNow_ = ackPending_ = lostChanged_ = false;
  idleMs_ = 0;
}

int UdpReliableConnection::receive(void* buffer, int size) {
  if (isInvalid()) return -1;
  return std::max(0, receiveStream_->read(buffer, size));
}

int UdpReliableConnection::send(const void* data, int size) {
  if (isInvalid()) return -1;
  return sendStream_->write(data, size);
}

int UdpReliableConnection::available() const {
  return receiveStream_->available();
}

void UdpReliableConnection::close() {
  clear();
  UdpConnection::close();
}

bool UdpReliableConnection::send(Package* package) {
  cleanSendPackages();
  resetLostPackages();
  ackPending_ = replyNow_ = false;
  idleMs_ = 0;
  std::uint8_t* const bytes = package->getBuffer();
  bytes[1] = nextExpected_;
  if (!isControl(*package)) package->setReply(sentCount_ >= kWindow);
  std::fill_n(bytes + 4, kLostSize, kNoNumber);
  std::copy(lost_.begin(), lost_.end(), bytes + 4);
  if (isInvalid() || getLocalId() == UdpServer::kNoId || getTargetId() == UdpServer::kNoId) {
    return false;
  }
  const int size = package->getPackageSize();
  return UdpConnection::send(bytes, size) == size;
}

Package* UdpReliableConnection::findSent(std::uint8_t number) const {
  Package* const package = sent_[number % kWindow];
  return package && sequence(*package) == number ? package : nullptr;
}

void UdpReliableConnection::cleanSendPackages() {
  if (!std::exchange(ackChanged_, false)) return;
  for (int back = 1; back <= kWindow; ++back) {
    const std::uint8_t number = next(peerAck_, -back);
    if (!findSent(number)) continue;
    recycle(std::move(sent_[number % kWindow]));
    --sentCount_;
  }
}

void UdpReliableConnection::resetLostPackages() {
  if (!std::exchange(lostChanged_, false)) return;
  lost_.clear();
  for (int back = 1; back <= kWindow; ++back) {
    const std::uint8_t number = next(lastReceived_, -back);
    if (distance(nextExpected_, number) > kWindow) break;
    if (!receiveTable_.contains(number)) lost_.insert(number);
  }
  std::size_t unvisited = receiveTable_.size();
  int added = 0;
  for (std::uint8_t number = nextExpected_; unvisited > 0 && added < kWindow;
       number = next(number)) {
    if (receiveTable_.contains(number)) {
      --unvisited;
    } else {
      lost_.insert(number);
      ++added;
    }
  }
}

void UdpReliableConnection::onTick(unsigned int elapsedMs) {
  if (isInvalid()) return;
  cleanSendPackages();
  idleMs_ += elapsedMs;
  if (hasStalled(elapsedMs)) return;
  unansweredMs_ = sentCount_ == 0 ? 0 : unansweredMs_ + elapsedMs;
  bool sent = false;

  for (const std::uint8_t number : std::set<std::uint8_t>(peerLost_.begin(), peerLost_.end())) {
    Package* const package = findSent(number);
    if (!package) continue;
    if (!send(package)) return;
    sent = true;
  }
  peerLost_.clear();

  while (sendStream_->available() > 0 && sentCount_ < kWindow) {
    Handle<Package> package = takePackage();
    const int taken = std::max(0, sendStream_->read(package->getBuffer() + kHeadSize, kMaxData));
    if (taken == 0) {
      recycle(std::move(package));
      break;
    }
    const std::uint8_t number = nextSend_;
    nextSend_ = next(nextSend_);
    if (nextSend_ == 0) sendEpoch_ = (sendEpoch_ + 1) & 0x0F;
    package->getBuffer()[0] = static_cast<std::uint8_t>(number << 1);
    package->setEpoch(sendEpoch_);
    package->setDataSize(taken);
    sent_[number % kWindow] = package;
    ++sentCount_;
    if (!send(package)) return;
    sent = true;
  }

  // What is missing depends on what arrived since the last package went out, not on what was
  // missing then.
  resetLostPackages();
  const bool quiet = sentCount_ > 0 && idleMs_ > kQuietMs;
  // Reports of losses keep the idle time short, so a sender that hears of no progress also asks
  // for an answer on a clock of its own.
  const bool askReply = (!sent && quiet) || unansweredMs_ > kQuietMs;
  if ((!lost_.empty() && idleMs_ > kLostReportMs) || (ackPending_ && idleMs_ > kAckMs) ||
      (!sent && replyNow_) || askReply) {
    Handle<Package> control = takePackage();
    control->getBuffer()[0] = static_cast<std::uint8_t>(nextSend_ << 1 | 1);
    control->setEpoch(sendEpoch_);
    control->setReply(askReply);
    if (send(control) && askReply) unansweredMs_ = 0;
    recycle(std::move(control));
  }
  // A connection with nothing on the way in either direction keeps no packages for later.
  if (sentCount_ == 0 && receiveTable_.empty() && idleMs_ > kAckMs) spare_.clear();
}

bool UdpReliableConnection::hasStalled(unsigned int elapsedMs) {
  if (sentCount_ == 0 || getConnectionState() != Connected) {
    stalledMs_ = 0;
    return false;
  }
  stalledMs_ += elapsedMs;
  unsigned int keepAliveMs = 0;
  int multiplier = 0;
  getKeepAliveTime(keepAliveMs, multiplier);
  if (stalledMs_ <= keepAliveMs * static_cast<unsigned int>(multiplier)) return false;
  Log::error(L"UdpReliableConnection: nothing acknowledged for %u ms (%s)", stalledMs_,
             getPeerName().getBuffer());
  setConnectionState(Aborted);
  return true;
}

bool UdpReliableConnection::acknowledgesUnsent(std::uint8_t ack) const {
  // A number up to a window behind the last acknowledgement is an overtaken package's.
  const std::uint8_t ahead = distance(peerAck_, ack);
  const std::uint8_t inFlight = distance(peerAck_, nextSend_);
  return ahead > inFlight && ahead <= inFlight + kWindow;
}

void UdpReliableConnection::takeAcknowledgement(std::uint8_t ack) {
  // Only what is in flight can be acknowledged.
  const std::uint8_t ahead = distance(peerAck_, ack);
  if (ahead == 0 || ahead > distance(peerAck_, nextSend_)) return;
  peerAck_ = ack;
  ackChanged_ = true;
  stalledMs_ = unansweredMs_ = 0;
}

bool UdpReliableConnection::isFromAnEarlierRound(std::uint32_t tick) const {
  // Every package is built anew when it is sent, and the peer built the one delivered a window
  // ago before it had the acknowledgement that let it send any now in the window. A copy that
  // has come round to a number in the window from an earlier round is older still, unless the
  // peer sent all the packages in between within one millisecond.
  if (delivered_ < kWindow) return false;
  return tick - receivedTick_[next(nextExpected_, -kWindow)] > 0x7FFFFFFF;
}

bool UdpReliableConnection::deliver(const Package& package) {
  if (delivered_ < kWindow) ++delivered_;
  nextExpected_ = next(nextExpected_);
  if (nextExpected_ == 0) receiveEpoch_ = (receiveEpoch_ + 1) & 0x0F;
  const int count = package.getDataSize();
  return receiveStream_->write(package.getBuffer() + kHeadSize, count) == count;
}

void UdpReliableConnection::onReceive() {
  if (isInvalid()) return;
  // A package built before the newest one heard is a late copy, or overtaken: its
  // acknowledgement and its list of losses are old news.
  const std::uint32_t tick = getPackageTick();
  const bool isNewest = !newestTick_ || tick - *newestTick_ <= 0x7FFFFFFF;
  Handle<Package> package = takePackage();
  // Unless the table holds it for later, the package serves again.
  struct Recycler {
    UdpReliableConnection& connection;
    Handle<Package>& package;
    ~Recycler() { connection.recycle(std::move(package)); }
  } recycler{*this, package};
  const int size = UdpConnection::receive(package->getBuffer(), kMaxPackage);
  // Too short for the head, it has no fields to read.
  if (size < kHeadSize) return;
  if (!package->isValid()) {
    Log::error(L"UdpReliableConnection::Package bad datasize! %d (%s)", package->getDataSize(),
               getPeerName().getBuffer());
    setConnectionState(Aborted);
    return;
  }
  // A package shorter than it says would deliver bytes that never came.
  if (size < package->getPackageSize()) return;

  const std::uint8_t number = sequence(*package);
  const std::uint8_t ahead = distance(nextExpected_, number);
  if (ahead > kWindow) return;
  // Data numbered 127 and after the wrap belong to the next epoch. Anything else is a late copy
  // from an earlier round of numbers, which must not pass as new data; so is one that comes all
  // of 2048 packages late, with the right epoch, and only its tick tells.
  const bool inNextEpoch = nextExpected_ + ahead >= 127;
  const std::uint8_t epochDistance = (package->getEpoch() - receiveEpoch_) & 0x0F;
  const bool late =
      isControl(*package) ? epochDistance > 1 : epochDistance != (inNextEpoch ? 1 : 0);
  if (late || isFromAnEarlierRound(tick)) {
    Log::warning(L"收到迟到的数据 (%s)", getPeerName().getBuffer());
    return;
  }

  const std::uint8_t ack = acknowledgement(*package);
  if (isNewest && acknowledgesUnsent(ack)) {
    // No peer does that: whoever sent it may not say what has arrived, and taking it would forget
    // packages in flight that never did.
    Log::error(L"UdpReliableConnection: acknowledged beyond what was sent (%s)",
               getPeerName().getBuffer());
    setConnectionState(Aborted);
    return;
  }
  const bool reply = package->isReply();
  const std::uint8_t* const listed = package->getBuffer() + 4;
  std::vector<std::uint8_t> lost;
  for (int i = 0; i < kLostSize && listed[i] != kNoNumber; ++i) lost.push_back(listed[i]);

  if (!isControl(*package)) {
    if (!ackPending_) {
      ackPending_ = true;
      idleMs_ = 0;
    }
    receivedTick_[number] = tick;
    // The package that was expected, with none held after it, need not be held at all.
    if (ahead == 0 && receiveTable_.empty()) {
      if (!deliver(*package)) return;
    } else {
      receiveTable_[number] = package;
      for (auto entry = receiveTable_.find(nextExpected_); entry != receiveTable_.end();
           entry = receiveTable_.find(nextExpected_)) {
        Handle<Package> delivered = std::move(entry->second);
        receiveTable_.erase(entry);
        const bool whole = deliver(*delivered);
        recycle(std::move(delivered));
        if (!whole) return;
      }
      if (receiveTable_.size() == 1) replyNow_ = true;
    }
  }

  lostChanged_ = true;
  lastReceived_ = number;
  if (reply) replyNow_ = true;
  if (!isNewest) return;
  newestTick_ = tick;
  takeAcknowledgement(ack);
  peerLost_ = std::move(lost);
}

}  // namespace zek
