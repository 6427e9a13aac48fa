#pragma once

#include <map>
#include <type_traits>

#include "zek/core/Api.h"
#include "zek/core/Callback.h"
#include "zek/core/Message.h"
#include "zek/core/Stream.h"

namespace zek {

/// Reads the messages of one class and hands them to a callback.
class ZEKCORE_API MessageParser {
 public:
  using Creator = Handle<Message> (*)();
  using Callback = CallbackHandler<void, Message*>;

  MessageParser() = default;
  MessageParser(unsigned int classId, Creator creator, const Callback& callback);

  /// The method's parameter names the class.
  template <class M, class C>
  MessageParser(std::type_identity_t<C>* object, void (C::*method)(M*))
      : MessageParser(M::getClassId_(), &M::createMessage_, Callback(object, method)) {}

  /// Reads one message's content and calls back. Exceptions pass to the caller.
  void parser(InputStream& stream) const;

  /// The same class, creator and callback. Both are functions of the library's own, since hosts
  /// link against them.
  bool operator==(const MessageParser& other) const;
  bool operator!=(const MessageParser& other) const;

  unsigned int classId = 0;
  Creator creator = nullptr;
  Callback callback;
};

/// Reads message records as they travel in packets: a class id and the content, with no tag and no
/// length. One thread at a time may use a reader.
class ZEKCORE_API MessageReader {
 public:
  /// A record whose class id has been read; the stream stands at its content.
  struct MessagePackage {
    unsigned int classId;
    InputStream& stream;
  };

  /// Returns true after reading exactly the record's content, or false to refuse the record.
  using UnknownPackageHandler = CallbackHandler<bool, const MessagePackage&>;

  /// Reads one record of any registered message class. A failure is logged and gives null.
  static Handle<Message> pop(InputStream& stream);

  /// Replaces the parser of that class. Always true.
  bool installMessageParser(const MessageParser& parser);
  MessageReader& operator+=(const MessageParser& parser);

  /// Removes the parser of that class, whatever its callback.
  void uninstallMessageParser(unsigned int classId);
  void uninstallMessageParser(const MessageParser& parser);
  MessageReader& operator-=(const MessageParser& parser);

  /// Removes every parser and the handler of unknown packages.
  void clearMessageParser();

  /// An empty parser when the class has none.
  const MessageParser& getMessageParser(const unsigned int& classId) const;
  int getMessageParserCount() const { return static_cast<int>(parsers_.size()); }

  void setUnknownPackageHandler(const UnknownPackageHandler& handler);
  const UnknownPackageHandler& getUnknownPackageHandler() const { return unknownPackageHandler_; }

  /// Hands every record to its parser. One that nobody takes is logged, ends the reading and gives
  /// false. Exceptions pass to the caller.
  bool analyse(InputStream& stream);
  bool analyse(const MessagePackage& package);

 private:
  std::map<unsigned int, MessageParser> parsers_;
  MessageParser emptyParser_;
  UnknownPackageHandler unknownPackageHandler_;
};

}  // namespace zek
