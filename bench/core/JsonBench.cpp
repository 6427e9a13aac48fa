#include <memory>
#include <string>

#include "support/ProcessorTime.h"
#include "support/Ratio.h"
#include "support/Served.h"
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

/// The mean processor time of `parses` parses of a document of `size` bytes, each tree freed.
bench::Sample secondsToParse(std::size_t size, int parses) {
  const auto text = std::make_shared<const std::wstring>(document(size));
  return [text, parses] {
    const double start = bench::threadProcessorSeconds();
    for (int parse = 0; parse < parses; ++parse) {
      zek::JsonValue value;
      zek::Json::parseValue(text->c_str(), value);
    }
    return (bench::threadProcessorSeconds() - start) / parses;
  };
}

bench::Sample secondsToWrite(std::size_t size) {
  const auto value = std::make_shared<zek::JsonValue>();
  zek::Json::parseValue(document(size).c_str(), *value);
  return bench::processorSecondsPerCall([value] { zek::Json::convertToString(*value, false); });
}

/// The parses that Python times for one sample, about as many as ours make in a quarter of a
/// second; ours make as many.
constexpr int kParsesPerSample = 10;

// A tree's nodes and texts come from chunks that the trees before it freed, and a parse of 1 MB
// after a tree of 16 MB draws on that tree's chunks. So each side of a parsing row is a process of
// its own, made for each set of turns and parsing only its own document, as Python's is: both sides
// build as many trees before each turn, and neither inherits the heap of the rows before it.
const bench::OwnProcess parseLarge("JSON: parse 16 MB",
                                   [] { return secondsToParse(16 * kMegabyte, 1); });
const bench::OwnProcess parseSmall("JSON: parse 1 MB", [] { return secondsToParse(kMegabyte, 1); });
const bench::OwnProcess parseAgainstPython("JSON: parse 1 MB as Python does", [] {
  return secondsToParse(kMegabyte, kParsesPerSample);
});

/// Like ours, this includes freeing the tree: the mean of `kParsesPerSample` parses. One Python
/// process answers every sample of a set, after a first parse; it times its parses by its
/// thread's processor time. Zero when Python does not run.
bench::Sample secondsForPythonToParse(std::size_t size) {
  const std::string script = "import json, sys, time, timeit\ntext = '[' + r'''" +
                             std::string(kRecord) + "''' * " + std::to_string(recordsIn(size)) +
                             " + '0]'\njson.loads(text)\nfor line in sys.stdin:\n"
                             "    print(timeit.timeit(lambda: json.loads(text), 'import gc; "
                             "gc.enable()', time.thread_time, number=" +
                             std::to_string(kParsesPerSample) + ") / " +
                             std::to_string(kParsesPerSample) + ", flush=True)\n";
  return bench::servedBy({"python3", "-c", script});
}

/// The time per byte of `large` against that of `small`.
bench::Sides perByte(bench::Sample (*seconds)(std::size_t), std::size_t large, std::size_t small) {
  const bench::Sample big = seconds(large);
  const double share = static_cast<double>(large) / static_cast<double>(small);
  return {[big, share] { return big() / share; }, seconds(small)};
}

const bench::Ratio linearParse(
    "JSON parsing processor time per byte: 16 MB / 1 MB, a process of its own each, by turns on "
    "one processor",
    bench::atMost(2), [] {
      const auto pinned = bench::onOneProcessor();
      const bench::Sample large = bench::inProcessOfItsOwn("JSON: parse 16 MB");
      return bench::Sides{[large, pinned] { return large() / 16; },
                          bench::inProcessOfItsOwn("JSON: parse 1 MB")};
    });

const bench::Ratio linearWrite(
    "JSON writing processor time per byte: 16 MB / 1 MB, one thread each", bench::atMost(2),
    [] { return perByte(secondsToWrite, 16 * kMegabyte, kMegabyte); });

const bench::Ratio againstPython(
    "JSON, processor time to parse 1 MB and free the tree: ours / Python's json module, a process "
    "of its own each, by turns on one processor",
    bench::atMost(2), [] {
      const auto pinned = bench::onOneProcessor();
      const bench::Sample python = secondsForPythonToParse(kMegabyte);
      return bench::Sides{bench::inProcessOfItsOwn("JSON: parse 1 MB as Python does"),
                          [python, pinned] { return python(); }};
    });

}  // namespace
