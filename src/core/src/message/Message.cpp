#include "zek/core/Message.h"

#include <cstdint>

#include "zek/core/Exception.h"
#include "zek/core/MessageDispenser.h"
#include "zek/core/PropertyDefinition.h"
#include "zek/core/StringHelper.h"
#include "zek/core/TypeName.h"

namespace zek {
namespace {

constexpr char kObjectTag = 'O';
constexpr char kNullTag = 'o';

/// Counts the handles that this thread is in the middle of reading or of writing. Those that are
/// written are held to the same bound, so that what is written can be read again.
template <bool kWriting>
class Nesting {
 public:
  Nesting() { ++depth_; }
  Nesting(const Nesting&) = delete;
  ~Nesting() { --depth_; }

  bool isTooDeep() const { return depth_ > Message::kMaxDepth; }

 private:
  static inline thread_local int depth_ = 0;
};

Exception badHandle(const std::type_info& wanted, const wchar_t* ending = L"") {
  return Exception(L"TyIs& operator >>(TyIs &," + classTypeName(wanted) + L"::Handle &)" + ending);
}

}  // namespace

ZEK_DEFINE_MESSAGE(Message)

Handle<Message> readMessageHandle(InputStream& stream, const std::type_info& wanted,
                                  bool (*suits)(const Message* message)) {
  char tag = 0;
  stream >> tag;
  if (tag == kNullTag) return nullptr;
  if (tag != kObjectTag) throw badHandle(wanted, L" Error!");

  std::uint32_t classId = 0;
  stream >> classId;
  Handle<Message> message = Unknown::RtFactory::createClassInstance(classId);
  const Nesting<false> nesting;
  if (!message || !suits(message) || nesting.isTooDeep()) throw badHandle(wanted);
  message->importFrom(stream);
  return message;
}

void writeMessageHandle(OutputStream& stream, const Message* message) {
  if (!message) {
    stream << kNullTag;
    return;
  }
  const Nesting<true> nesting;
  if (nesting.isTooDeep()) {
    throw Exception(L"Messages nest more than " + convertToString(Message::kMaxDepth) + L" deep.");
  }
  stream << kObjectTag << message->getClassId();
  message->exportTo(stream);
}

void throwUnhandledMessage(const std::type_info& result, const Message& message) {
  throw Exception(typeName(result) + L" MessageHandler::dispatchMessage( " +
                  classTypeName(typeid(message)) + L" )");
}

}  // namespace zek
