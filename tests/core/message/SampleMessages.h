#pragma once

#include <cstdint>

#include "zek/core/Message.h"

namespace test {

/// A value with a member table of its own.
struct Place {
  ZEK_MEMBER_TABLE(Place)

  zek::WideString host;
  std::uint16_t port = 0;
};

/// The smallest message with content.
class Note : public zek::Message {
 public:
  ZEK_MESSAGE(Note, zek::Message)

  static zek::Handle<Note> make(std::int32_t number, std::uint8_t sender = 0);

  std::uint8_t sender = 0;
  std::int32_t number = 0;
};

/// Has a message for a base, a nested table and a handle.
class Box : public Note {
 public:
  ZEK_MESSAGE(Box, Note)

  Place place;
  zek::Handle<zek::Message> inner;
};

/// Writes two counts, then as many bytes as the first says; reads as many as the second says.
/// A negative first count makes the writing throw.
class Faulty : public zek::Message {
 public:
  ZEK_MESSAGE(Faulty, zek::Message)

  static zek::Handle<Faulty> make(std::int32_t bytesToWrite, std::int32_t bytesToRead);

  std::int32_t bytesToWrite = 0;
  std::int32_t bytesToRead = 0;
};

}  // namespace test
