#pragma once

#include <map>

namespace zek {

/// An ordered map.
template <class Key, class Value>
using Dictionary = std::map<Key, Value>;

}  // namespace zek
