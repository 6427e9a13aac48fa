#pragma once

#include "zek/common/framework/Wire.h"

/// A list entry for ranking tables of six rows and up to five columns. The two dimensions travel
/// first, and then, place by place, the line of each table that has that place. Peers may send
/// smaller dimensions, or end before them; tables cut short fail, where a peer would keep what
/// came.
template <class Line, std::size_t... kColumns>
auto interleavedRankings(Line (&... tables)[6][kColumns]) {
  return zek::wire::custom([&](auto& transfer) {
    constexpr std::int32_t kMostRows = 6, kMostColumns = 5;
    std::int32_t rows = kMostRows, columns = kMostColumns;
    if (!transfer(rows, columns)) return transfer.kReads;
    if (rows > kMostRows || columns > kMostColumns) return false;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (!((column >= std::ssize(tables[row]) || transfer(tables[row][column])) && ...))
          return false;
      }
    }
    return true;
  });
}
