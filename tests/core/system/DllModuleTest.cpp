#include "zek/core/DllModule.h"

#include <gmock/gmock.h>

#include "core_support/LogCapture.h"
#include "process/RunProbe.h"

namespace zek {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ne;
using testing::StartsWith;

/// The text, and then the system's reason.
auto givesAReasonAfter(const std::string& text) {
  return AllOf(StartsWith(text), Ne(text));
}

TEST(DllModule, LogsWhatItCannotFind) {
  test::LogCapture log;
  const Handle<DllModule> module = DllModule::createInstance();
  EXPECT_EQ(module->getProcAddress(L"sampleMessages"), nullptr);
  EXPECT_FALSE(module->load(L"absent.dll"));

  ASSERT_TRUE(module->load(L"sampleplugin.dll"));
  EXPECT_STREQ(module->getFileName(), L"sampleplugin.dll");
  EXPECT_NE(module->getProcAddress(L"sampleMessages"), nullptr);
  EXPECT_EQ(module->getProcAddress(L"absent"), nullptr);
  EXPECT_THAT(log.errors(),
              ElementsAre(givesAReasonAfter("Unable to load absent.dll.  "),
                          givesAReasonAfter("The procedure entry point absent could not be located "
                                            "in the dynamic link library sampleplugin.dll. ")));
  module->unload();
  EXPECT_TRUE(module->getFileName().isEmpty());
}

TEST(DllModule, LeavesItsLibraryLoadedWhenItGoes) {
  EXPECT_EQ(test::runProbe("drop-module").output, "still loaded");
}

}  // namespace
}  // namespace zek
