#include "zek/common/framework/NetMessage.h"

#include <cstdint>

#include "zek/core/PropertyDefinition.h"
#include "zek/core/Varint.h"

namespace {

// The bits of the byte that opens a `NetMessage`.
constexpr std::uint8_t kHasSource = 1;
constexpr std::uint8_t kHasTargets = 2;

}  // namespace

ZEK_DEFINE_CUSTOM_MESSAGE(NetMessage, (fromAddress, L"From Address."),
                          (targetAddress, L"Target Address."))
ZEK_DEFINE_MESSAGE(Msg_NetCommand, data)

void NetMessage::importFrom(zek::InputStream& stream) {
  stream >> *this;
}

void NetMessage::exportTo(zek::OutputStream& stream) const {
  stream << *this;
}

zek::InputStream& operator>>(zek::InputStream& stream, NetMessage& message) {
  std::uint8_t present = 0;
  stream >> present;
  if (present & kHasSource) stream >> message.fromAddress;
  if (present & kHasTargets) stream >> message.targetAddress;
  return stream;
}

zek::OutputStream& operator<<(zek::OutputStream& stream, const NetMessage& message) {
  const std::uint8_t present = (message.fromAddress.isNull() ? 0 : kHasSource) |
                               (message.targetAddress.empty() ? 0 : kHasTargets);
  stream << present;
  if (present & kHasSource) stream << message.fromAddress;
  if (present & kHasTargets) stream << message.targetAddress;
  return stream;
}

zek::Handle<Msg_NetCommand> convertToNetMessage(const CCmdPackager* package) {
  zek::Handle<Msg_NetCommand> message = Msg_NetCommand::createInstance();
  if (!package || !CCmdPackager_packageToBuffer(*package, message->data)) return nullptr;
  return message;
}

zek::SharedPtr<CCmdPackager> convertToNetCommand(Msg_NetCommand* message) {
  zek::SharedPtr<CCmdPackager> package = new CCmdPackager;
  if (!message || !CCmdPackager_bufferToPackage(message->data, *package)) return {};
  return package;
}
