#pragma once

#include <map>

#include "zek/core/Unknown.h"
#include "zek/core/Uuid.h"

namespace zek {

/// How long one tick may spend on the messages of a port.
inline constexpr unsigned int kDrainTimeMs = 50;

template <class T>
T* findIn(const std::map<Uuid, Handle<T>>& table, const Uuid& clientId) {
  const auto entry = table.find(clientId);
  return entry != table.end() ? entry->second.get() : nullptr;
}

/// Visits the objects in key order until `visit` gives false. It may change the table in any way.
template <class T, class Visitor>
void visitEach(const std::map<Uuid, Handle<T>>& table, const Visitor& visit) {
  for (auto entry = table.begin(); entry != table.end();) {
    const auto [clientId, object] = *entry;
    if (!visit(object.get())) return;
    entry = table.upper_bound(clientId);
  }
}

}  // namespace zek
