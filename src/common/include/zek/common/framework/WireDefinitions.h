#pragma once

#include "zek/common/framework/CmdHead.h"
#include "zek/common/framework/WireTransfer.h"

/// \file
/// Defines what the macros of Wire.h declare: `ZEK_DEFINE_COMMAND(X)` for `ZEK_COMMAND(X, ...)`,
/// and so on, once in a program. A record's second argument comes along.

#define ZEK_DEFINE_FORM(X, Packager, ...)                           \
  bool X::Write(Packager* package) ZEK_RECORD_CONST_##__VA_ARGS__ { \
    return ::zek::wire::write(*this, package);                      \
  }                                                                 \
  bool X::Read(Packager* package) {                                 \
    return ::zek::wire::read(*this, package);                       \
  }

#define ZEK_DEFINE_COMMAND_RECORD(X, ...) ZEK_DEFINE_FORM(X, CCmdPackager, __VA_ARGS__)
#define ZEK_DEFINE_DATA_RECORD(X, ...) ZEK_DEFINE_FORM(X, CDataPackager, __VA_ARGS__)
#define ZEK_DEFINE_RECORD(X, ...) \
  ZEK_DEFINE_COMMAND_RECORD(X, __VA_ARGS__) ZEK_DEFINE_DATA_RECORD(X, __VA_ARGS__)
#define ZEK_DEFINE_DATA_FIRST_RECORD(X, ...) ZEK_DEFINE_RECORD(X, __VA_ARGS__)

#define ZEK_DEFINE_COMMAND_BASE(X)                       \
  X::X(std::uint16_t commandId) : BasePart(commandId) {} \
  ZEK_DEFINE_FORM(X, CCmdPackager)

#define ZEK_DEFINE_COMMAND(X)                                                                 \
  ZEK_DEFINE_COMMAND_BASE(X)                                                                  \
  X::X() : X(kCommandId) {}                                                                   \
  bool X::X##_Process(CCmdPackager* package, ::zek::wire::Callback callback,                  \
                      ::platform::UserWord user1, ::platform::UserWord user2) {               \
    return ::zek::wire::processAs(X(), package, callback, user1, user2);                      \
  }                                                                                           \
  bool X::X##_ProcessSocket(CCommandSocket* socket, CCmdPackager* package,                    \
                            ::zek::wire::SocketCallback callback, ::platform::UserWord user1, \
                            ::platform::UserWord user2) {                                     \
    return ::zek::wire::processAs(X(), socket, package, callback, user1, user2);              \
  }

namespace zek::wire {

/// The work of a command's two handlers, given a new command of its class, for the handlers that
/// call it by its base; those defined here call `processAs`.
ZEKCOMMON_API bool process(CCmdHead&& command, CCmdPackager* package, Callback callback,
                           platform::UserWord user1, platform::UserWord user2);
ZEKCOMMON_API bool process(CCmdHead&& command, CCommandSocket* socket, CCmdPackager* package,
                           SocketCallback callback, platform::UserWord user1,
                           platform::UserWord user2);

/// Logs that `command` could not be read from its package, or not wholly, and gives false.
ZEKCOMMON_API bool refuseUnread(const CCmdHead& command);
ZEKCOMMON_API bool refuseUnread(const CCmdHead& command, CCommandSocket* socket);

/// `process` for a new command of class `X`, written out in each handler. The handler makes the
/// command, so the compiler sees there that it is an `X` and calls `X`'s own `Read` without looking
/// it up among the virtuals (commands keep `Read` protected, so it cannot be named here); the
/// handler then makes no further call before the host's callback.
template <class X>
bool processAs(X&& made, CCmdPackager* package, Callback callback, platform::UserWord user1,
               platform::UserWord user2) {
  CCmdHead& command = made;
  if (!command.Read(package) || package->GetUnreadSize() != 0) return refuseUnread(command);
  if (callback) callback(&command, user1, user2);
  return true;
}

template <class X>
bool processAs(X&& made, CCommandSocket* socket, CCmdPackager* package, SocketCallback callback,
               platform::UserWord user1, platform::UserWord user2) {
  CCmdHead& command = made;
  if (!command.Read(package) || package->GetUnreadSize() != 0) {
    return refuseUnread(command, socket);
  }
  if (callback) callback(socket, &command, user1, user2);
  return true;
}

}  // namespace zek::wire
