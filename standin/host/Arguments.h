#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// A command line that makes no sense; the text says why.
class UsageError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/// The whole of `text` as a number within bounds. `what` names it in the error.
int parseNumber(std::string_view what, std::string_view text, int lowest, int highest);

/// The words after a command's name. A command takes its options, then its other words, and then
/// calls `expectEnd`. Whatever is wrong throws `UsageError`.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {}

  /// The word after `name`, if that option is given.
  std::optional<std::string> takeOption(std::string_view name);
  int takeNumber(std::string_view name, int fallback, int lowest, int highest);

  /// The next word, which must be there.
  std::string takeWord(std::string_view what);

  void expectEnd() const;

 private:
  std::vector<std::string> words_;
};

}  // namespace host
