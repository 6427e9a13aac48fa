#pragma once

#include <cstdint>
#include <optional>

namespace zek {

/// The start of 1970, in seconds since the start of the calendar.
inline constexpr std::int64_t kUnixEpoch = 62167132800;

/// `month` is 1 to 12.
int daysInMonth(int year, int month);

/// As `getZoneBias`, but nothing for a bias that does not fit.
std::optional<int> parseZoneBias(const wchar_t* zone);

}  // namespace zek
