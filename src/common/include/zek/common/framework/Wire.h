#pragma once

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/Types.h"
#include "zek/common/framework/CmdPackager.h"
#include "zek/common/framework/DataPackager.h"

/// \file
/// How a protocol type is declared. One macro gives it `Write` and `Read`, and `ZEK_FIELDS` lists
/// its members in wire order, for both directions and both packagers:
///
///     class ZEKCOMMON_API CCmdLogin : public CCmdPlatform {
///      public:
///       ZEK_COMMAND(CCmdLogin, CCmdPlatform, 0x1013)
///
///       zek::WideString Text1, Text2;
///       std::vector<std::int32_t> Values;
///       ZEK_FIELDS(Text2, Text1, wire::list(Values, wire::kAppends))
///     };
///
/// The build defines the functions of this library's own types. A type declared elsewhere needs a
/// line of WireDefinitions.h in one source file.

/// The members that travel, in wire order; a type without any needs no list. An entry is one of the
/// adaptors below, or a member that is:
/// - anything that a packager writes, an enumeration (32 bits), a `uuid_node_t` or a `NetAddress`;
/// - a record, which travels as its own list;
/// - an array of any rank, without a count;
/// - a sequence or a map, as a 32-bit count and then the elements, or each key and its value;
/// - a packager, as a 32-bit size and all its bytes. Reading appends them, all or none.
///
/// Both directions stop at the first failure. Reading a container empties it once the count is
/// there, takes a count below 1 as none, and stores only whole entries; of two equal keys the later
/// wins. A command's base part comes first, unless the list places it.
#define ZEK_FIELDS(...)                         \
  template <class Transfer>                     \
  bool TransferFields(Transfer& transfer) {     \
    namespace wire = ::zek::wire;               \
    return transfer.Object(*this, __VA_ARGS__); \
  }

/// A record for the command packager alone, for the data packager alone, and for both. A second
/// argument `virtual` makes the functions virtual, `override` marks those of a record whose base
/// made them virtual, and `nonconst` leaves the `const` off `Write`, for the few records whose
/// callers link against it without. A record for both lists its writers before its readers, the
/// command packager's first, or the data packager's first as `ZEK_DATA_FIRST_RECORD`: callers
/// compiled against tables of functions in those orders.
#define ZEK_COMMAND_RECORD(X, ...) \
  ZEK_WRITE(CCmdPackager, __VA_ARGS__) ZEK_READ(CCmdPackager, __VA_ARGS__)

#define ZEK_DATA_RECORD(X, ...) \
  ZEK_WRITE(CDataPackager, __VA_ARGS__) ZEK_READ(CDataPackager, __VA_ARGS__)

#define ZEK_RECORD(X, ...)              \
  ZEK_WRITE(CCmdPackager, __VA_ARGS__)  \
  ZEK_WRITE(CDataPackager, __VA_ARGS__) \
  ZEK_READ(CCmdPackager, __VA_ARGS__) ZEK_READ(CDataPackager, __VA_ARGS__)

#define ZEK_DATA_FIRST_RECORD(X, ...)   \
  ZEK_WRITE(CDataPackager, __VA_ARGS__) \
  ZEK_WRITE(CCmdPackager, __VA_ARGS__)  \
  ZEK_READ(CDataPackager, __VA_ARGS__) ZEK_READ(CCmdPackager, __VA_ARGS__)

#define ZEK_WRITE(Packager, ...)                                \
  ZEK_RECORD_BEFORE_##__VA_ARGS__ bool Write(Packager* package) \
      ZEK_RECORD_CONST_##__VA_ARGS__ ZEK_RECORD_AFTER_##__VA_ARGS__;
#define ZEK_READ(Packager, ...) \
  ZEK_RECORD_BEFORE_##__VA_ARGS__ bool Read(Packager* package) ZEK_RECORD_AFTER_##__VA_ARGS__;

#define ZEK_RECORD_BEFORE_
#define ZEK_RECORD_CONST_ const
#define ZEK_RECORD_AFTER_
#define ZEK_RECORD_BEFORE_virtual virtual
#define ZEK_RECORD_CONST_virtual const
#define ZEK_RECORD_AFTER_virtual
#define ZEK_RECORD_BEFORE_override
#define ZEK_RECORD_CONST_override const
#define ZEK_RECORD_AFTER_override override
#define ZEK_RECORD_BEFORE_nonconst
#define ZEK_RECORD_CONST_nonconst
#define ZEK_RECORD_AFTER_nonconst

/// Copies and moves as the compiler writes them, except that an object moved into itself stays as
/// it was, where a standard container that it holds would be emptied. For the types that hold one:
/// the compiler's member-wise move serves as the assignment to an rvalue, which the ordinary
/// assignment calls once it knows that the two differ.
#define ZEK_KEEPS_ITSELF(X)                                  \
  X(const X&) = default;                                     \
  X(X&&) = default;                                          \
  X& operator=(const X&)& = default;                         \
  X& operator=(X&& other)& {                                 \
    if (this != &other) std::move(*this) = std::move(other); \
    return *this;                                            \
  }                                                          \
  X& operator=(X&&)&& = default;

/// Moves that copy, as copies do, and leave the source as it was.
#define ZEK_MOVES_COPY(X) \
  X(const X&) = default;  \
  X& operator=(const X&) = default;

/// A base of commands, which has no id of its own.
#define ZEK_COMMAND_BASE(X, Base)                   \
  explicit X(std::uint16_t commandId);              \
  bool Write(CCmdPackager* package) const override; \
  bool Read(CCmdPackager* package) override;        \
                                                    \
 public:                                            \
  using BasePart = Base;

/// A command, with the two handlers that a host installs in its analysers under `kCommandId`. They
/// read a package into a local `X` and, if that consumed it wholly, pass it to the callback.
#define ZEK_COMMAND(X, Base, id)                                                                  \
  X();                                                                                            \
  ZEK_COMMAND_BASE(X, Base)                                                                       \
  static constexpr std::uint16_t kCommandId = id;                                                 \
  static bool X##_Process(CCmdPackager* package, ::zek::wire::Callback callback,                  \
                          ::platform::UserWord user1, ::platform::UserWord user2);                \
  static bool X##_ProcessSocket(CCommandSocket* socket, CCmdPackager* package,                    \
                                ::zek::wire::SocketCallback callback, ::platform::UserWord user1, \
                                ::platform::UserWord user2);

class CCmdHead;
class CCommandSocket;

namespace zek::wire {

/// The host's own functions. The command lives only as long as the call.
using Callback = void (*)(CCmdHead* command, platform::UserWord user1, platform::UserWord user2);
using SocketCallback = void (*)(CCommandSocket* socket, CCmdHead* command, platform::UserWord user1,
                                platform::UserWord user2);

/// Departures from the default way of reading, to be joined with `|`.
using Options = unsigned;
/// The container is never emptied.
inline constexpr Options kAppends = 1;
/// A count that is not there is 0.
inline constexpr Options kCountMayBeMissing = 2;
/// The first bad entry ends the container, and reading goes on.
inline constexpr Options kMayEndEarly = 4;
/// The container is emptied only when the count is at least 1.
inline constexpr Options kKeepsOnZeroCount = 8;
/// A negative count fails.
inline constexpr Options kRefusesNegativeCount = 16;
/// A count below 1 fails.
inline constexpr Options kRefusesEmpty = 32;
/// With `kMayEndEarly`, only the end of the package may end the container, and only between
/// entries: an entry that is there but cut short fails.
inline constexpr Options kEntriesWhole = 64;
/// The container is emptied before its count is read, so that a package that ends there leaves
/// none of the old entries.
inline constexpr Options kEmptiedBeforeCount = 128;

inline constexpr Options kOptionalAndAppends = kCountMayBeMissing | kAppends;
inline constexpr Options kMayBeCutShort = kCountMayBeMissing | kMayEndEarly;

/// A container's own way of filing an entry: at the end, or under the key that travels with it.
struct OwnKeys {};
/// A map's keys do not travel, and are read back as 0, 1, 2...
struct NumberedKeys {};

template <class Container, class Keys = OwnKeys>
struct List {
  Container& container;
  Keys keys;
  Options options;
};

/// A sequence or map that is read with options.
template <class Container>
List<Container> list(Container& container, Options options) {
  return {container, {}, options};
}

/// A map of which only the values travel; `key` is their member or function that gives the key.
template <class Map, class Key>
List<Map, Key> keyedBy(Map& map, Key key, Options options = 0) {
  return {map, key, options};
}

/// A map of which only the values travel, to be numbered from 0.
template <class Map>
List<Map, NumberedKeys> numbered(Map& map, Options options = 0) {
  return {map, {}, options};
}

template <class Container>
struct Count {
  Container& container;
  Options options;
};

/// A container's count alone. `items` or `rows` follows later in the list.
template <class Container>
Count<Container> count(Container& container, Options options = 0) {
  return {container, options};
}

template <class Container, class Keys>
struct Items {
  List<Container, Keys> list;
};

/// The entries that belong to an earlier `count`.
template <class Container>
Items<Container, OwnKeys> items(Container& container) {
  return {list(container, 0)};
}

template <class Container, class Keys>
Items<Container, Keys> items(List<Container, Keys> adaptor) {
  return {adaptor};
}

template <class... Columns>
struct Rows {
  std::tuple<Columns&...> columns;
};

/// A table kept as one vector a column, sent row by row after the `count` of the first column.
/// The other columns may be longer, but not shorter.
template <class... Columns>
Rows<Columns...> rows(Columns&... columns) {
  return {{columns...}};
}

template <class Array>
struct Partial {
  Array& array;
  bool zeroesRest;
};

/// An array that the payload may end in; the missing elements keep their values.
template <class Array>
Partial<Array> partial(Array& array) {
  return {array, false};
}

/// An array that the payload may end in; the missing elements become 0.
template <class Array>
Partial<Array> partialZeroed(Array& array) {
  return {array, true};
}

template <class Array>
struct First {
  Array& array;
  const std::int32_t& count;
  Options options;
};

/// The first `count` elements of an array, `count` being a member that travels earlier.
/// A count beyond the array fails, in both directions.
template <class Array>
First<Array> first(Array& array, const std::int32_t& count, Options options = 0) {
  return {array, count, options};
}

struct Bytes {
  Packager& packager;
  Options options;
};

/// A packager whose size is read with options. Without any, a negative size is 0.
inline Bytes bytes(Packager& packager, Options options = 0) {
  return {packager, options};
}

struct Unlimited {
  Buffer& buffer;
};

/// A buffer that is free of the command packager's size limit.
inline Unlimited unlimited(Buffer& buffer) {
  return {buffer};
}

struct Constant {
  std::int32_t value;
};

/// A 32-bit number that is written as given, and read only to be dropped.
inline Constant constant(std::int32_t value) {
  return {value};
}

template <class Base>
struct Part {
  Base& object;
};

/// The fields of a base class, as `base<FGameObject>(*this)`. A record lists its base itself.
template <class Base>
Part<Base> base(Base& object) {
  return {object};
}

template <class Function>
struct Custom {
  Function function;
};

/// Hand-written steps, for a true oddity. They serve both directions too: `function` is passed an
/// object to call with list entries, as in `[&](auto& transfer) { return transfer(Rows, Columns);
/// }`.
template <class Function>
Custom<Function> custom(Function function) {
  return {function};
}

/// An array of containers, each read with the same options.
template <class Array>
auto lists(Array& containers, Options options) {
  return custom([&containers, options](auto& transfer) {
    return std::ranges::all_of(containers, [&](auto& one) { return transfer(list(one, options)); });
  });
}

}  // namespace zek::wire
