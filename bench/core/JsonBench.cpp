#include <cstdio>
#include <memory>
#include <string>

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

bench::Sample secondsToParse(std::size_t size) {
  const auto text = std::make_shared<const std::wstring>(document(size));
  return bench::secondsPerCall([text] {
    zek::JsonValue value;
    zek::Json::parseValue(text->c_str(), value);
  });
}

bench::Sample secondsToWrite(std::size_t size) {
  const auto value = std::make_shared<zek::JsonValue>();
  zek::Json::parseValue(document(size).c_str(), *value);
  return bench::secondsPerCall([value] { zek::Json::convertToString(*value, false); });
}

/// Like `secondsToParse`, this includes freeing the tree: the mean of ten parses in one Python
/// process, started afresh for each sample. Zero when Python does not run.
bench::Sample secondsForPythonToParse(std::size_t size) {
  const std::string command =
      "python3 - <<'END'\nimport json, timeit\ntext = '[' + r'''" + std::string(kRecord) +
      "''' * " + std::to_string(recordsIn(size)) +
      " + '0]'\njson.loads(text)\nprint(timeit.timeit(lambda: json.loads(text), 'import gc; "
      "gc.enable()', number=10) / 10)\nEND";
  return [command] {
    const std::unique_ptr<FILE, int (*)(FILE*)> python(popen(command.c_str(), "r"), pclose);
    double seconds = 0;
    return python && std::fscanf(python.get(), "%lf", &seconds) == 1 ? seconds : 0;
  };
}

/// The time per byte of `large` against that of `small`.
bench::Sides perByte(bench::Sample (*seconds)(std::size_t), std::size_t large, std::size_t small) {
  const bench::Sample big = seconds(large);
  const double share = static_cast<double>(large) / static_cast<double>(small);
  return {[big, share] { return big() / share; }, seconds(small)};
}

const bench::Ratio linearParse("JSON parsing time per byte: 16 MB / 1 MB, one thread each",
                               bench::atMost(2),
                               [] { return perByte(secondsToParse, 16 * kMegabyte, kMegabyte); });

const bench::Ratio linearWrite("JSON writing time per byte: 16 MB / 1 MB, one thread each",
                               bench::atMost(2),
                               [] { return perByte(secondsToWrite, 16 * kMegabyte, kMegabyte); });

const bench::Ratio againstPython(
    "JSON, time to parse 1 MB and free the tree: ours / Python's json module, one thread each",
    bench::atMost(2), [] {
      return bench::Sides{secondsToParse(kMegabyte), secondsForPythonToParse(kMegabyte)};
    });

}  // namespace
