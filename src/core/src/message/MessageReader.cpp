#include "zek/core/MessageReader.h"

#include <cstdint>

#include "zek/core/CallStack.h"
#include "zek/core/Exception.h"
#include "zek/core/Log.h"

namespace zek {
namespace {

unsigned int readClassId(InputStream& stream) {
  std::uint32_t classId = 0;
  stream >> classId;
  return classId;
}

void logCallStack() {
  CallStack* const stack = CallStack::getCallStack();
  DumpCallStack_Log log;
  stack->dump(log);
  stack->destroy();
}

}  // namespace

MessageParser::MessageParser(unsigned int classId, Creator creator, const Callback& callback)
    : classId(classId), creator(creator), callback(callback) {}

bool MessageParser::operator==(const MessageParser& other) const {
  return classId == other.classId && creator == other.creator && callback == other.callback;
}

bool MessageParser::operator!=(const MessageParser& other) const {
  return !(*this == other);
}

void MessageParser::parser(InputStream& stream) const {
  const Handle<Message> message = creator ? creator() : nullptr;
  if (!message) return;
  message->importFrom(stream);
  callback(message);
}

Handle<Message> MessageReader::pop(InputStream& stream) {
  try {
    const unsigned int classId = readClassId(stream);
    Handle<Message> message = Unknown::RtFactory::createClassInstance(classId);
    if (message) {
      message->importFrom(stream);
    } else {
      Log::error(L"Error ClassId! %u", classId);
    }
    return message;
  } catch (const Exception& error) {
    error.report();
    return nullptr;
  }
}

bool MessageReader::installMessageParser(const MessageParser& parser) {
  parsers_[parser.classId] = parser;
  return true;
}

MessageReader& MessageReader::operator+=(const MessageParser& parser) {
  installMessageParser(parser);
  return *this;
}

void MessageReader::uninstallMessageParser(unsigned int classId) {
  parsers_.erase(classId);
}

void MessageReader::uninstallMessageParser(const MessageParser& parser) {
  uninstallMessageParser(parser.classId);
}

MessageReader& MessageReader::operator-=(const MessageParser& parser) {
  uninstallMessageParser(parser);
  return *this;
}

void MessageReader::clearMessageParser() {
  parsers_.clear();
  unknownPackageHandler_ = UnknownPackageHandler();
}

const MessageParser& MessageReader::getMessageParser(const unsigned int& classId) const {
  const auto entry = parsers_.find(classId);
  return entry != parsers_.end() ? entry->second : emptyParser_;
}

void MessageReader::setUnknownPackageHandler(const UnknownPackageHandler& handler) {
  unknownPackageHandler_ = handler;
}

bool MessageReader::analyse(InputStream& stream) {
  while (stream.available() > 0) {
    if (!analyse(MessagePackage{readClassId(stream), stream})) return false;
  }
  return true;
}

bool MessageReader::analyse(const MessagePackage& package) {
  if (const MessageParser& parser = getMessageParser(package.classId); parser.creator) {
    parser.parser(package.stream);
    return true;
  }
  if (unknownPackageHandler_(package)) return true;

  Log::error(L"Unknown message(%u).", package.classId);
  logCallStack();
  return false;
}

}  // namespace zek
