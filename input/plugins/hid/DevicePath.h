#pragma once

#include <string_view>

namespace Corvane {

/// The player that a receiver's interface serves, from the "&mi_00" or "&mi_01" in its path.
/// 0 for any other interface, and -1 for a path that is too short to tell.
constexpr int PlayerOfInterface(std::wstring_view path) {
  constexpr std::size_t kNumberPosition = 29;
  if (path.size() < kNumberPosition + 2) return -1;
  const std::wstring_view number = path.substr(kNumberPosition, 2);
  if (number == L"00") return 1;
  return number == L"01" ? 2 : 0;
}

}  // namespace Corvane
