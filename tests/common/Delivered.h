#pragma once

#include <optional>
#include <string_view>

#include "common/Payload.h"
#include "zek/common/framework/CmdAnalyser.h"

namespace test {

/// Analyses a package of the command's id with the command's socket-less `handler`, and gives a
/// copy of what reached the callback, if anything did.
template <class Command, auto handler>
std::optional<Command> delivered(const Bytes& payload) {
  static std::optional<Command> received;
  received.reset();
  CCmdAnalyser analyser;
  analyser.Install(Command::kCommandId, handler,
                   [](CCmdHead* command, platform::UserWord, platform::UserWord) {
                     received = *static_cast<Command*>(command);
                   });
  CCmdPackager package = packageOf(payload);
  package.SetCmdID(Command::kCommandId);
  analyser.Analyse(package, 0, 0);
  return received;
}

template <class Command, auto handler>
std::optional<Command> delivered(std::string_view hexText) {
  return delivered<Command, handler>(fromHex(hexText));
}

}  // namespace test
