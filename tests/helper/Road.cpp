#include "Road.h"

#include "support/Wait.h"

namespace test {

bool awaitCalls(const standin::HelperDesk& desk, std::size_t count) {
  return waitUntil([&] { return desk.adbCalls().size() >= count; });
}

}  // namespace test
