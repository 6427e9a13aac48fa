#pragma once

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Environment.h"
#include "zek/common/framework/CommandSocket.h"
#include "zek/net/StreamScrambler.h"

namespace host {

/// What is wrong with a malformed scrambler key, told without the key itself: the peers share it,
/// and a near miss would give most of the real one away.
inline std::string scramblerKeyProblem(std::string_view key) {
  // Characters are counted as the user typed them, a UTF-8 sequence as one.
  std::size_t characters = 0;
  std::size_t firstNonDigit = 0;
  for (const unsigned char c : key) {
    if ((c & 0xC0) == 0x80) continue;
    ++characters;
    if (firstNonDigit == 0 && !std::isxdigit(c)) firstNonDigit = characters;
  }
  if (characters != 8) return "it has " + std::to_string(characters) + " characters";
  if (firstNonDigit != 0) {
    return "its character " + std::to_string(firstNonDigit) + " is not a hexadecimal digit";
  }
  return "all of them are 0";
}

/// A malformed key would fail every connection, so it ends the program before there is one.
inline void checkScramblerKey() {
  if (!zek::StreamScrambler::configuredKey()) {
    const std::string key = platform::getEnvironment("ZEK_SCRAMBLER_KEY").value_or("");
    throw std::runtime_error(
        "ZEK_SCRAMBLER_KEY must be 8 hexadecimal digits, not all of them 0, but " +
        scramblerKeyProblem(key) + " (the key is not shown, since the peers share it)");
  }
}

/// A server with a malformed limit would not listen, so the setting ends the program first, in its
/// own words.
inline void checkServerSettings() {
  checkScramblerKey();
  if (!CCommandSocket::configuredPacketLimit()) {
    throw std::runtime_error(
        "ZEK_COMMAND_PACKET_LIMIT must be a whole number of bytes from 1 to 2147483647");
  }
  if (!CCommandSocket::configuredIdleLimitMs()) {
    throw std::runtime_error(
        "ZEK_COMMAND_IDLE_SECONDS must be a whole number of seconds from 1 to 4294967");
  }
  if (!CCommandSocket::configuredBufferMemory()) {
    throw std::runtime_error(
        "ZEK_COMMAND_BUFFER_MEMORY must be a whole number of bytes from 1 to 2147483647");
  }
  if (!CCommandSocket::configuredBufferDisk()) {
    throw std::runtime_error(
        "ZEK_COMMAND_BUFFER_DISK must be a whole number of bytes from 1 to 2147483647");
  }
}

/// Whether the text is an http or https address, and nothing that a shell or a browser would
/// read as more.
inline bool isWebAddress(std::string text) {
  if (std::ranges::any_of(text, [](unsigned char c) { return c <= ' '; })) return false;
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::ranges::any_of(std::initializer_list<std::string_view>{"http://", "https://"},
                             [&](std::string_view scheme) {
                               return text.size() > scheme.size() && text.starts_with(scheme);
                             });
}

/// The helper leaves a page out when its address is malformed, which nobody would notice until
/// the button did nothing; so such a setting ends the program before the helper starts.
inline void checkWebAddressSettings() {
  for (const char* name :
       {"ZEK_HELPER_UPDATE_HOST", "ZEK_HELPER_MAKER_SITE", "ZEK_HELPER_EMULATOR_SITE"}) {
    const std::optional<std::string> value = platform::getEnvironment(name);
    if (value && !value->empty() && !isWebAddress(*value)) {
      throw std::runtime_error(std::string(name) + " must be an http or https address, not '" +
                               *value + "'");
    }
  }
}

}  // namespace host
