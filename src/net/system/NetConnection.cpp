#include "zek/net/NetConnection.h"

#include <cstdint>

namespace zek {

const wchar_t* NetConnection::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool NetConnection::attach(IO* stream) {
  return packetReader_.attach(stream) && packetWriter_.attach(stream);
}

void NetConnection::close() {
  writeCache_ = nullptr;
  // The stream is usually this very object, so its references are the last things to go.
  const Handle<Input> input = packetReader_.detach();
  const Handle<Output> output = packetWriter_.detach();
}

Uuid NetConnection::getPeerSocketId() const {
  return {};
}

bool NetConnection::send(const Message* message) {
  if (!message || packetWriter_.isNull()) return false;
  // What a failed send left behind must not reach the wire.
  if (!writeCache_ || writeCache_->available() > 0) writeCache_ = MemoryStream::createInstance();
  try {
    OutputStream output(writeCache_);
    output << std::uint32_t{message->getClassId()};
    message->exportTo(output);
  } catch (const Exception& error) {
    error.report();
    return false;
  }
  InputStream record(writeCache_);
  return packetWriter_.write(record);
}

bool NetConnection::readPacket(InputStream& body) {
  return packetReader_.read(body);
}

}  // namespace zek
