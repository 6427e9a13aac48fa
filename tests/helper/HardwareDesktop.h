#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/DesktopExports.h"
#include "platform/Library.h"
#include "platform/Text.h"

namespace test {

/// The build of zekdesktop that reaches the real system, which the helper ships with.
class HardwareDesktop {
 public:
  HardwareDesktop() : library_(platform::fromPath(HARDWARE_DESKTOP)) {}

  template <class Function>
  Function* find(const char* name) const {
    Function* function = library_.find<Function>(name);
    EXPECT_TRUE(function) << name;
    return function;
  }

  /// Whether the system lists a process of that id, which on Linux an unreaped one still has.
  bool lists(std::uint32_t id) const {
    auto* enumerate =
        find<bool(ZekDesktopProcessVisitor*, void*)>("zekdesktop_enumerate_processes");
    struct Search {
      std::uint32_t id;
      bool found = false;
    } search{id};
    const auto visit = [](const wchar_t*, std::uint32_t listed, void* context) {
      auto& search = *static_cast<Search*>(context);
      search.found = search.found || listed == search.id;
    };
    return enumerate && enumerate(visit, &search) && search.found;
  }

 private:
  platform::Library library_;
};

}  // namespace test
