#include "zek/common/framework/UdpCommandSocket.h"

#include <new>

#include "platform/Bytes.h"
#include "zek/core/Log.h"

namespace {

constexpr int kLengthSize = 2;

}  // namespace

zek::Handle<UdpClientSocket> UdpClientSocket::createInstance() {
  return new UdpClientSocket;
}

UdpClientSocket::UdpClientSocket() : analyser_(nullptr, nullptr) {}

UdpClientSocket::~UdpClientSocket() = default;

const wchar_t* UdpClientSocket::getClassTimestamp() const {
  return L"Mon Dec  9 15:21:04 2019";
}

bool UdpClientSocket::connect(zek::UdpServer* server, const wchar_t* host, short port,
                              const zek::Uuid& peerSocketId) {
  return UdpConnection::connect(server, host, static_cast<unsigned short>(port), peerSocketId);
}

bool UdpClientSocket::send(const CCmdHead& command) {
  CCmdPackager package;
  return command.Write(&package) && send(package);
}

bool UdpClientSocket::send(const CCmdPackager& package) {
  const int size = package.Pack(nullptr, 0);
  if (size <= 0 || size > kMaxPackageSize) return false;
  std::vector<std::uint8_t> frame(kLengthSize + size);
  platform::storeLittle(frame.data(), static_cast<std::int16_t>(size));
  if (package.Pack(frame.data() + kLengthSize, size) != size) return false;
  const int length = static_cast<int>(frame.size());
  return UdpSecureConnection::send(frame.data(), length) == length;
}

void UdpClientSocket::onTick(unsigned int elapsedMs) {
  const zek::Handle<UdpClientSocket> self(this);
  UdpSecureConnection::onTick(elapsedMs);
  while (!isInvalid() && readFrame()) {
    analyser_.Analyse(package_.data(), packageLength_, reinterpret_cast<platform::UserWord>(this),
                      0);
    forgetFrame();
  }
  // A damaged frame ends reading for good, and would leave the connection deaf.
  if (!isInvalid() && hasScramblerError()) onClose();
}

bool UdpClientSocket::readFrame() {
  while (lengthRead_ < kLengthSize) {
    const int count =
        receive(lengthBytes_ + lengthRead_, kLengthSize - static_cast<int>(lengthRead_));
    if (count <= 0) return false;
    lengthRead_ += count;
    packageRead_ = 0;
  }
  packageLength_ = platform::loadLittle<std::int16_t>(lengthBytes_);
  if (packageLength_ <= 0) {
    zek::Log::error(L"Bad command frame length %d (%s)", packageLength_, getPeerName().getBuffer());
    onClose();
    return false;
  }
  if (package_.size() < static_cast<std::size_t>(packageLength_)) {
    try {
      package_.resize(packageLength_);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  const int count =
      receive(package_.data() + packageRead_, packageLength_ - static_cast<int>(packageRead_));
  if (count <= 0) return false;
  packageRead_ += count;
  return packageRead_ == static_cast<std::uint32_t>(packageLength_);
}

void UdpClientSocket::forgetFrame() {
  lengthRead_ = packageRead_ = 0;
  packageLength_ = 0;
}

void UdpClientSocket::close() {
  forgetFrame();
  UdpStream::close();
}

void UdpClientSocket::onClose() {
  close();
}
