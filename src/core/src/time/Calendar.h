#pragma once

#include <optional>

namespace zek {

/// `month` is 1 to 12.
int daysInMonth(int year, int month);

/// As `getZoneBias`, but nothing for a bias that does not fit.
std::optional<int> parseZoneBias(const wchar_t* zone);

}  // namespace zek
