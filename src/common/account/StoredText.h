#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zek/core/String.h"
#include "zek/core/Time.h"

/// Reading the texts in which hosts store the account's lists and times.
namespace stored {

/// The entries that `closer` ends, without it. Empty entries and an unclosed rest are left out.
inline std::vector<std::wstring> entriesOf(const zek::WideString& text, wchar_t closer) {
  std::vector<std::wstring> entries;
  std::wstring_view rest = text.getBuffer();
  for (std::size_t end; (end = rest.find(closer)) != rest.npos; rest.remove_prefix(end + 1)) {
    if (end > 0) entries.emplace_back(rest.substr(0, end));
  }
  return entries;
}

/// A text that is no time counts as the distant past.
inline zek::Time timeOf(const zek::WideString& text) {
  zek::Time time;
  time.convertFromString(text);
  return time;
}

/// Negative for a time that has passed.
inline std::int64_t secondsUntil(const zek::WideString& time) {
  return (timeOf(time) - zek::Time::now()).getTotalSeconds();
}

}  // namespace stored
