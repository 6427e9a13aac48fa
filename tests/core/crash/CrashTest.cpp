#include <gmock/gmock.h>

#include <algorithm>
#include <type_traits>

#include "core_support/LogCapture.h"
#include "process/RunProbe.h"
#include "support/Peer.h"
#include "zek/core/CallStack.h"
#include "zek/core/Exception.h"

namespace zek {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// Whether the text holds these pieces, in this order.
MATCHER_P(HasInOrder, pieces, "has in order " + testing::PrintToString(pieces)) {
  std::size_t position = 0;
  return std::ranges::all_of(pieces, [&](const char* piece) {
    position = arg.find(piece, position);
    return position++ != std::string::npos;
  });
}
using Pieces = std::vector<const char*>;

/// Runs a copy of the probe, since reports land beside the program.
class CrashTest : public testing::Test {
 protected:
  CrashTest() {
    copy_file(test::probePath(), program);
    if (test::onWindows()) {
      copy_file(test::probePath().replace_filename("zekcore.dll"), folder / "zekcore.dll");
    }
  }

  test::ProbeResult run(const std::string& arguments) {
    // A fault skips destructors, and a sanitizer must leave it to the guard.
    return test::runProbe(arguments,
                          {{"ASAN_OPTIONS", "handle_segv=0:detect_leaks=0"},
                           {"TSAN_OPTIONS", "handle_segv=0:report_signal_unsafe=0"},
                           {"ZEK_SUPPORT_ADDRESS", "help@example.org"}},
                          program);
  }

  /// The contents of the crash files with this extension.
  std::vector<std::string> crashFiles(const char* extension) const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().extension() != extension) continue;
      EXPECT_THAT(entry.path().stem().string(), ContainsRegex("^crash@2...-..-.. ..\\...\\...$"));
      std::string& contents = files.emplace_back(test::readFile(entry.path()));
      std::erase(contents, '\r');
    }
    return files;
  }

  std::string onlyReport() const {
    const std::vector<std::string> reports = crashFiles(".log");
    EXPECT_EQ(reports.size(), 1u);
    return reports.empty() ? "" : reports[0];
  }

  const test::TempFolder folder;
  const std::filesystem::path program = folder / test::probePath().filename();
};

TEST_F(CrashTest, ALoopGoesOnAfterTwoFaultsAndReportsTheFirst) {
  const test::ProbeResult result = run("crash-in-task null");
  EXPECT_TRUE(result.succeeded);
  EXPECT_EQ(result.output, "c0000005\nc0000005\nwent on, let go");
  EXPECT_THAT(result.errors, HasInOrder(Pieces{"This application has halted", "crash@", ".log\n",
                                               "log file to help@example.org to", "etc.)\n"}));
  EXPECT_THAT(result.errors, Not(HasInOrder(Pieces{"halted", "halted"})));

  const std::string report = onlyReport();
  // The code segment of a 32-bit program on 64-bit Windows, or of a 64-bit one.
  const char* const codeSegment = sizeof(void*) == 4 ? "\ncd=0023" : "\ncd=0033";
  EXPECT_THAT(report, StartsWith("\nProcess info:\nCmd line: "));
  EXPECT_THAT(report, HasInOrder(Pieces{"crash-in-task null", "\nPlatform: ",
                                        "\n\nException: ACCESS_VIOLATION\n\nRegisters:\neax=",
                                        "\neip=", codeSegment, "\n\nStacktrace:\n#1  0x",
                                        "writeThrough (", "\n#2  0x", "failBy (",
                                        "\n\nLoaded modules:\n0x", "zekcore", " bytes)\n"}));
  if (!test::onWindows()) {
    EXPECT_THAT(crashFiles(".dmp"), IsEmpty());
    return;
  }
  EXPECT_THAT(report, HasInOrder(Pieces{"writeThrough (pointer=0x00000000, number=-5) at ",
                                        "Crashes.cpp:"}));
  EXPECT_THAT(crashFiles(".dmp"), testing::ElementsAre(StartsWith("MDMP")));
}

TEST_F(CrashTest, ALoopGoesOnAfterAThrow) {
  EXPECT_EQ(run("crash-in-task throw").output, "e06d7363\ne06d7363\nwent on, let go");
  EXPECT_THAT(onlyReport(), HasSubstr("Exception: UNKNOWN_ERROR"));
}

TEST_F(CrashTest, ALoopGoesOnAfterItsStackOverflowed) {
  EXPECT_EQ(run("crash-in-task overflow").output, "c00000fd\nc00000fd\nwent on, let go");
  EXPECT_THAT(onlyReport(), HasInOrder(Pieces{"STACK_OVERFLOW", "recurse", "Loaded modules:"}));
}

TEST_F(CrashTest, AFaultOutsideALoopIsReportedAndEndsTheProcess) {
  EXPECT_FALSE(run("crash-unhandled null").succeeded);
  EXPECT_THAT(onlyReport(), HasInOrder(Pieces{"ACCESS_VIOLATION", "writeThrough"}));
}

TEST_F(CrashTest, AnOptimisedFrameShowsItsStaticAndItsLocalVariables) {
  if (!test::onWindows()) GTEST_SKIP() << "Only Windows' report lists a frame's variables";
  EXPECT_FALSE(run("crash-unhandled optimised").succeeded);
  const std::string report = onlyReport();
  EXPECT_THAT(report, HasInOrder(Pieces{"\n#1  0x", "failOptimised (", ") at ", "Optimised.cpp:"}));
  // A 64-bit call passes the pointer in a register, which the report does not read.
  if (sizeof(void*) == 4) {
    EXPECT_THAT(report, HasSubstr("failOptimised (pointer=0x00000000) at "));
  }
  for (const char* variable :
       {"\n        kept = 33\n", "\n        first = 11\n", "\n        second = 22\n"}) {
    EXPECT_THAT(report, HasSubstr(variable));
  }
}

TEST_F(CrashTest, AThrowOutsideALoopIsReportedAndEndsTheProcess) {
  EXPECT_FALSE(run("crash-unhandled throw").succeeded);
  EXPECT_THAT(onlyReport(), HasInOrder(Pieces{"UNKNOWN_ERROR", "failBy"}));
}

TEST_F(CrashTest, AFaultIsLeftToAnAttachedDebugger) {
  if (test::onWindows()) GTEST_SKIP() << "The debugger is a Linux program";
  test::Peer gdb({"env", "ASAN_OPTIONS=handle_segv=0", "TSAN_OPTIONS=handle_segv=0", "gdb", "-nx",
                  "-batch", "-ex", "run", "-ex", "continue", "-ex", "continue", "--args",
                  program.string(), "crash-in-task", "null"});
  gdb.wait();
  EXPECT_THAT(gdb.output(), HasSubstr("terminated with signal SIGSEGV"));
  EXPECT_THAT(crashFiles(".log"), IsEmpty());
}

TEST(CallStack, StartsAtTheCallerAndNamesItsFunctions) {
  for (const std::string way : {"full", "fast"}) {
    const std::string dump = test::runProbe("call-stack " + way).output;
    EXPECT_THAT(dump, StartsWith("\nCall Stack:\n    "));
    EXPECT_THAT(dump, Not(HasSubstr("getCallStack")));
    // 64-bit Windows does not chain its frame pointers.
    if (way == "fast" && test::onWindows()) continue;
    EXPECT_THAT(dump, HasInOrder(Pieces{"): probe::printCallStack\n", "): probe::callStack\n"}));
  }
}

TEST(CallStack, HasTheSignatureThatHostsLinkAgainst) {
  EXPECT_TRUE(
      (std::is_same_v<decltype(&CallStack::dump), void (CallStack::*)(CallStack::Callback&)>));
}

TEST(CallStack, GoesToTheLogAtDebugLevel) {
  test::LogCapture log;
  DumpCallStack_Log().report("    100%s");
  EXPECT_THAT(log.lines(), testing::ElementsAre("debug:     100%s"));
}

TEST(Exception, SharesAnAttachedCallStackWithItsCopies) {
  CallStack* const stack = CallStack::getCallStack_fast();
  {
    Exception exception(L"here.cpp", 7, L"void f()", -1, L"broken");
    EXPECT_EQ(exception.getCallStack(), nullptr);
    exception.setCallStack(stack);
    EXPECT_EQ(stack->getReferenceCount(), 2);
    {
      const Exception copy = exception;
      EXPECT_EQ(copy.getCallStack(), stack);
      Exception assigned(L"other");
      assigned = copy;
      assigned = *&assigned;
      EXPECT_EQ(stack->getReferenceCount(), 4);
      assigned = Exception(L"plain");
      EXPECT_EQ(assigned.getCallStack(), nullptr);
      EXPECT_EQ(stack->getReferenceCount(), 3);
      Exception moved = std::move(assigned = copy);
      EXPECT_EQ(stack->getReferenceCount(), 4);
    }
    EXPECT_EQ(stack->getReferenceCount(), 2);

    test::LogCapture log;
    exception.report();
    Exception(L"no stack").report();
    const std::vector<std::string> lines = log.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "error: broken");
    EXPECT_EQ(lines[1], "debug: Call Stack:");
    EXPECT_THAT(lines[2], StartsWith("debug:     "));
    EXPECT_EQ(lines.back(), "error: no stack");
    EXPECT_EQ(std::ranges::count(lines, "debug: Call Stack:"), 1);
  }
  EXPECT_EQ(stack->getReferenceCount(), 1);
  stack->destroy();
}

}  // namespace
}  // namespace zek
