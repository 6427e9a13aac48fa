#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/ProcessorTime.h"
#include "support/Ratio.h"
#include "zek/core/Json.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::string_view kRecord =
    R"({"id":123456,"name":"A player's name\n","ratio":0.7071067811865476,"online":true,)"
    R"("scores":[10,-20,3000,4.5],"home":{"city":"Somewhere","zip":null}},)";

std::size_t recordsIn(std::size_t size) {
  return size / kRecord.size();
}

std::wstring document(std::size_t size) {
  std::wstring text = L"[";
  for (std::size_t i = 0; i < recordsIn(size); ++i) text.append(kRecord.begin(), kRecord.end());
  return text + L"0]";
}

// Parsing and writing never wait, so every side here counts the processor time of its thread,
// which leaves out the slices that other programs take meanwhile; Python counts it the same way.

bench::Sample secondsToParse(std::size_t size, double minimumSeconds = 0.02) {
  const auto text = std::make_shared<const std::wstring>(document(size));
  return bench::processorSecondsPerCall(
      [text] {
        zek::JsonValue value;
        zek::Json::parseValue(text->c_str(), value);
      },
      minimumSeconds);
}

bench::Sample secondsToWrite(std::size_t size) {
  const auto value = std::make_shared<zek::JsonValue>();
  zek::Json::parseValue(document(size).c_str(), *value);
  return bench::processorSecondsPerCall([value] { zek::Json::convertToString(*value, false); });
}

/// The parses that Python times for one sample, about as many as ours make in a tenth of a second.
constexpr int kParsesPerSample = 10;

/// Like `secondsToParse`, this includes freeing the tree: the mean of `kParsesPerSample` parses.
/// One Python process answers every sample of a set, as ours runs in one process, so that neither
/// side pays for a process made afresh; it inherits the calling thread's processor, and times its
/// parses by its thread's processor time. Zero when Python does not run.
bench::Sample secondsForPythonToParse(std::size_t size) {
  const std::string script = "import json, sys, time, timeit\ntext = '[' + r'''" +
                             std::string(kRecord) + "''' * " + std::to_string(recordsIn(size)) +
                             " + '0]'\njson.loads(text)\nfor line in sys.stdin:\n"
                             "    print(timeit.timeit(lambda: json.loads(text), 'import gc; "
                             "gc.enable()', time.thread_time, number=" +
                             std::to_string(kParsesPerSample) + ") / " +
                             std::to_string(kParsesPerSample) + ", flush=True)\n";
  struct Python {
    pid_t pid = -1;
    FILE* requests = nullptr;
    FILE* answers = nullptr;

    ~Python() {
      if (requests) std::fclose(requests);
      if (answers) std::fclose(answers);
      if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
  };
  // A Python that has gone gives 0 rather than ending the program on its closed pipe.
  std::signal(SIGPIPE, SIG_IGN);
  const auto python = std::make_shared<Python>();
  int toPython[2], fromPython[2];
  if (::pipe(toPython) != 0) return bench::constant(0);
  if (::pipe(fromPython) != 0) {
    ::close(toPython[0]);
    ::close(toPython[1]);
    return bench::constant(0);
  }
  python->pid = ::fork();
  if (python->pid == 0) {
    ::dup2(toPython[0], 0);
    ::dup2(fromPython[1], 1);
    for (const int end : {toPython[0], toPython[1], fromPython[0], fromPython[1]}) ::close(end);
    ::execlp("python3", "python3", "-c", script.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(toPython[0]);
  ::close(fromPython[1]);
  python->requests = ::fdopen(toPython[1], "w");
  python->answers = ::fdopen(fromPython[0], "r");
  return [python] {
    double seconds = 0;
    if (python->pid <= 0 || !python->requests || !python->answers) return seconds;
    if (std::fputs("\n", python->requests) < 0 || std::fflush(python->requests) != 0)
      return seconds;
    return std::fscanf(python->answers, "%lf", &seconds) == 1 ? seconds : 0;
  };
}

/// The time per byte of `large` against that of `small`.
bench::Sides perByte(bench::Sample (*seconds)(std::size_t), std::size_t large, std::size_t small) {
  const bench::Sample big = seconds(large);
  const double share = static_cast<double>(large) / static_cast<double>(small);
  return {[big, share] { return big() / share; }, seconds(small)};
}

const bench::Ratio linearParse(
    "JSON parsing processor time per byte: 16 MB / 1 MB, one thread each", bench::atMost(2), [] {
      return perByte([](std::size_t size) { return secondsToParse(size); }, 16 * kMegabyte,
                     kMegabyte);
    });

const bench::Ratio linearWrite(
    "JSON writing processor time per byte: 16 MB / 1 MB, one thread each", bench::atMost(2),
    [] { return perByte(secondsToWrite, 16 * kMegabyte, kMegabyte); });

const bench::Ratio againstPython(
    "JSON, processor time to parse 1 MB and free the tree: ours / Python's json module, one thread "
    "each, by turns on one processor",
    bench::atMost(2), [] {
      // Python runs on the processor that this thread keeps for the set, by turns with our parses;
      // the rows after it get back the processors that they had.
      cpu_set_t processors;
      const bool known = ::sched_getaffinity(0, sizeof processors, &processors) == 0;
      bench::pinToProcessor(0);
      const auto unpin = bench::atEnd([known, processors] {
        if (known) ::sched_setaffinity(0, sizeof processors, &processors);
      });
      // As long as Python's sample, about ten parses.
      const double pythonSeconds = 0.1;
      const bench::Sample python = secondsForPythonToParse(kMegabyte);
      return bench::Sides{secondsToParse(kMegabyte, pythonSeconds),
                          [python, unpin] { return python(); }};
    });

}  // namespace
