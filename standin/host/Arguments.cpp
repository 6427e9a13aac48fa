#include "Arguments.h"

#include <algorithm>
#include <charconv>

namespace host {

int parseNumber(std::string_view what, std::string_view text, int lowest, int highest) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || number < lowest || number > highest) {
    throw UsageError(std::string(what) + " must be a number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + std::string(text) + "'");
  }
  return number;
}

std::optional<std::string> Arguments::takeOption(std::string_view name) {
  const auto option = std::ranges::find(words_, name);
  if (option == words_.end()) return std::nullopt;
  if (option + 1 == words_.end()) throw UsageError(std::string(name) + " needs a value");
  if (std::find(option + 2, words_.end(), name) != words_.end()) {
    throw UsageError(std::string(name) + " is given more than once");
  }
  std::string value = option[1];
  words_.erase(option, option + 2);
  return value;
}

int Arguments::takeNumber(std::string_view name, int fallback, int lowest, int highest) {
  const std::optional<std::string> text = takeOption(name);
  return text ? parseNumber(name, *text, lowest, highest) : fallback;
}

std::string Arguments::takeWord(std::string_view what) {
  if (words_.empty()) throw UsageError(std::string(what) + " is missing");
  std::string word = words_.front();
  words_.erase(words_.begin());
  return word;
}

void Arguments::expectEnd() const {
  if (!words_.empty()) throw UsageError("unexpected argument '" + words_.front() + "'");
}

}  // namespace host
