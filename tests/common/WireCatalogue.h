#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "zek/common/framework/CmdAnalyser.h"
#include "zek/common/framework/CmdAnalyserSocket.h"

/// Every command and record of the protocol, for checks that apply to them all.
namespace test {

struct CommandType {
  std::string_view name;
  std::uint16_t id;
  CCmdAnalyser::Handler process;
  CCmdAnalyserSocket::Handler processSocket;
};

/// One type on one packager; commands are among these too.
struct WireForm {
  using Payload = std::vector<std::uint8_t>;

  std::string_view name;

  /// What a new object writes.
  Payload (*writeNew)();

  /// Reads into a new object and, if that succeeds, writes the object to `rewritten`.
  bool (*read)(std::span<const std::uint8_t> payload, Payload* rewritten);
};

std::span<const CommandType> allCommands();
std::span<const WireForm> allWireForms();

}  // namespace test
