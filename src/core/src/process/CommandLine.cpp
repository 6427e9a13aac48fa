#include "zek/core/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Library.h"
#include "platform/Text.h"

namespace zek {
namespace {

constexpr wchar_t kBlanks[] = L" \t";

bool endsArgument(wchar_t c, bool quoted) {
  return c == L'\0' || (!quoted && (c == L' ' || c == L'\t'));
}

/// Backslashes are ordinary characters in the first argument, which names a program.
std::wstring readProgramName(const wchar_t*& cursor) {
  std::wstring name;
  for (bool quoted = false; !endsArgument(*cursor, quoted); ++cursor) {
    if (*cursor == L'"') {
      quoted = !quoted;
    } else {
      name += *cursor;
    }
  }
  return name;
}

std::wstring readArgument(const wchar_t*& cursor) {
  std::wstring argument;
  for (bool quoted = false;; ++cursor) {
    const std::size_t backslashes = std::wcsspn(cursor, L"\\");
    cursor += backslashes;
    const bool atQuote = *cursor == L'"';
    argument.append(atQuote ? backslashes / 2 : backslashes, L'\\');
    if (endsArgument(*cursor, quoted)) return argument;

    if (!atQuote || backslashes % 2 == 1) {
      argument += *cursor;
      continue;
    }
    // Two quotes inside quotes give one, and still end the quoting.
    if (quoted && cursor[1] == L'"') argument += *++cursor;
    quoted = !quoted;
  }
}

std::vector<std::wstring> split(const wchar_t* line) {
  const wchar_t* cursor = line ? line : L"";
  std::vector<std::wstring> arguments{readProgramName(cursor)};
  for (;;) {
    cursor += std::wcsspn(cursor, kBlanks);
    if (*cursor == L'\0') return arguments;
    arguments.push_back(readArgument(cursor));
  }
}

}  // namespace

void parseArguments(const wchar_t* line, wchar_t** argv, wchar_t* chars, int* argc,
                    int* charCount) {
  *argc = 1;
  *charCount = 0;
  for (const std::wstring& argument : split(line)) {
    const int size = static_cast<int>(argument.size()) + 1;
    if (argv) *argv++ = chars;
    if (chars) chars = std::copy_n(argument.c_str(), size, chars);
    ++*argc;
    *charCount += size;
  }
  if (argv) *argv = nullptr;
}

void parseArguments(const wchar_t* line, wchar_t**& argv, int& argc) {
  int pointers = 0;
  int characters = 0;
  parseArguments(line, nullptr, nullptr, &pointers, &characters);
  argv = static_cast<wchar_t**>(
      std::malloc(pointers * sizeof(wchar_t*) + characters * sizeof(wchar_t)));
  argc = 0;
  if (!argv) return;
  parseArguments(line, argv, reinterpret_cast<wchar_t*>(argv + pointers), &pointers, &characters);
  argc = pointers - 1;
}

WideString parseArgumentString(const wchar_t* line, const wchar_t* name,
                               const wchar_t* defaultValue) {
  if (!name) return defaultValue;
  for (const std::wstring& argument : split(line)) {
    if (!argument.starts_with(name)) continue;
    const wchar_t* rest = argument.c_str() + std::wcslen(name);
    rest += std::wcsspn(rest, kBlanks);
    if (*rest == L'=') return rest + 1;
  }
  return defaultValue;
}

int parseArgumentInt(const wchar_t* line, const wchar_t* name, int defaultValue) {
  using Limits = std::numeric_limits<int>;
  const std::int64_t value = parseArgumentInt64(line, name, defaultValue);
  return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

std::int64_t parseArgumentInt64(const wchar_t* line, const wchar_t* name,
                                std::int64_t defaultValue) {
  const WideString value = parseArgumentString(line, name, L"");
  return value.getLength() == 0 ? defaultValue : std::wcstoll(value.getBuffer(), nullptr, 10);
}

WideString getAppName() {
  std::wstring name = platform::fromPath(platform::programPath());
  std::ranges::replace(name, L'\\', L'/');
  // A network path keeps its two backslashes.
  if (name.starts_with(L"//")) name.replace(0, 2, L"\\\\");
  return name.c_str();
}

WideString getAppPath() {
  const WideString name = getAppName();
  const std::size_t slash = std::wstring_view(name.getBuffer()).rfind(L'/');
  if (slash == std::wstring_view::npos) return name;
  return name.getSubString(0, static_cast<int>(slash) + 1);
}

}  // namespace zek
