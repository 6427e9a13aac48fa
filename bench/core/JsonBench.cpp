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

double secondsToParse(std::size_t size) {
  const std::wstring text = document(size);
  return bench::secondsPerCall([&] {
    zek::JsonValue value;
    zek::Json::parseValue(text.c_str(), value);
  });
}

double secondsToWrite(std::size_t size) {
  zek::JsonValue value;
  zek::Json::parseValue(document(size).c_str(), value);
  return bench::secondsPerCall([&] { zek::Json::convertToString(value, false); });
}

/// Like `secondsToParse`, this includes freeing the tree. Zero when Python does not run.
double secondsForPythonToParse(std::size_t size) {
  const std::string command =
      "python3 - <<'END'\nimport json, timeit\ntext = '[' + r'''" + std::string(kRecord) +
      "''' * " + std::to_string(recordsIn(size)) +
      " + '0]'\nprint(min(timeit.repeat(lambda: json.loads(text), 'import gc; gc.enable()', "
      "number=10)) / 10)\nEND";
  const std::unique_ptr<FILE, int (*)(FILE*)> python(popen(command.c_str(), "r"), pclose);
  double seconds = 0;
  return python && std::fscanf(python.get(), "%lf", &seconds) == 1 ? seconds : 0;
}

const bench::Ratio linearParse("JSON parsing time per byte, 16 MB against 1 MB", bench::atMost(2),
                               [] {
                                 return secondsToParse(16 * kMegabyte) / 16 /
                                        secondsToParse(kMegabyte);
                               });

const bench::Ratio linearWrite("JSON writing time per byte, 16 MB against 1 MB", bench::atMost(2),
                               [] {
                                 return secondsToWrite(16 * kMegabyte) / 16 /
                                        secondsToWrite(kMegabyte);
                               });

const bench::Ratio againstPython("Time to parse 1 MB of JSON, against Python", bench::atMost(2),
                                 [] {
                                   return secondsToParse(kMegabyte) /
                                          secondsForPythonToParse(kMegabyte);
                                 });

}  // namespace
