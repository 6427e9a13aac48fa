#include "Road.h"

#include "platform/Text.h"
#include "support/Wait.h"

namespace test {

testing::AssertionResult awaitCalls(const standin::HelperDesk& desk, std::size_t count) {
  if (waitUntil([&] { return desk.adbCalls().size() >= count; })) {
    return testing::AssertionSuccess();
  }
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "adb was called " << desk.adbCalls().size() << " times:";
  for (const std::string& call : desk.adbCalls()) failure << "\n  " << call;
  failure << "\nThe helper's log:";
  for (const std::wstring& line : desk.log()) failure << "\n  " << platform::toUtf8(line);
  return failure;
}

}  // namespace test
