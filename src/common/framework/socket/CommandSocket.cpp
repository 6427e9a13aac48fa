#include "zek/common/framework/CommandSocket.h"

#include "framework/packager/PackageHeader.h"
#include "zek/core/Log.h"
#include "zek/core/Thread.h"
#include "zek/core/Time.h"

using zek::Log;
using zek::wire::PackageHeader;

namespace {

constexpr unsigned int kDispatchBudgetMs = 100;

/// A socket's input without a reference to the socket, which its own reader would keep alive.
class BorrowedInput : public zek::Input {
 public:
  explicit BorrowedInput(Input& input) : input_(input) {}

  int available() const override { return input_.available(); }
  int peek(void* buffer, int size) const override { return input_.peek(buffer, size); }
  int read(void* buffer, int size) override { return input_.read(buffer, size); }

 private:
  Input& input_;
};

}  // namespace

zek::Handle<CCommandSocket> CCommandSocket::createInstance(CCmdAnalyserSocket* analyser) {
  return new CCommandSocket(analyser);
}

bool CCommandSocket::send(const CCmdHead& command) {
  CCmdPackager package;
  if (broken_ || !command.Write(&package)) {
    Log::error(L"Command Package Error:%d", command.GetID());
    return false;
  }
  return send(package);
}

bool CCommandSocket::send(const CCmdPackager& package) {
  if (isInvalid() || broken_) return false;
  if (zek::Thread::getCurrentThreadId() != getRunThreadId()) {
    Log::error(L"Command Send Error:0x%x, Invoke on Wrong Thread", package.GetCmdID());
    return false;
  }
  OnCmdSend(package.GetDataSize());
  if (writePacket(package)) return true;

  broken_ = true;
  Log::error(L"Error while writing data to network:%s", getPeerName().getBuffer());
  return false;
}

/// The packet's length is known beforehand, so the package needs no copy on its way to the stream.
bool CCommandSocket::writePacket(const CCmdPackager& package) {
  const auto writeWhole = [this](const void* bytes, int size) {
    return size == 0 || write(bytes, size) == size;
  };
  const PackageHeader header(package, PackageHeader::Form::kStream);
  std::uint8_t length[sizeof(std::int32_t)];
  platform::storeLittle<std::int32_t>(length, header.GetSize() + package.GetDataSize());
  return writeWhole(length, sizeof length) && writeWhole(header.GetBytes(), header.GetSize()) &&
         writeWhole(package.GetBuffer(), package.GetDataSize());
}

void CCommandSocket::onTick(unsigned int elapsedMs) {
  if (isInvalid()) return;
  dispatchPackets();
  TcpStream::onTick(elapsedMs);
  const bool isAlive = getConnectionState() == Connecting || getConnectionState() == Connected;
  if ((!isAlive || broken_) && !isInvalid()) close();
}

void CCommandSocket::dispatchPackets() {
  const unsigned int start = zek::getTimeTick();
  while (getConnectionState() == Connected && !broken_ &&
         zek::getTimeTick() - start < kDispatchBudgetMs) {
    zek::InputStream packet;
    const bool isSound = reader_.read(packet);
    if (packet.isNull()) {
      // To the reader, a damaged frame between two packets is only a pause.
      broken_ = !isSound || hasScramblerError();
      return;
    }
    if (analyser_) analyser_->Analyse(this, packet);
  }
}

bool CCommandSocket::attach(unsigned int handle) {
  if (!TcpStream::attach(handle)) return false;
  reader_.attach(new BorrowedInput(*this));
  broken_ = false;
  return true;
}

void CCommandSocket::close() {
  reader_.detach();
  broken_ = false;
  TcpStream::close();
}

const wchar_t* CCommandSocket::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:50 2019";
}

void CCommandSocket::OnCmdSend(int) {}

void CCommandSocket::OnCmdRecv(int) {}
