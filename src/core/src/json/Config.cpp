#include "zek/core/Config.h"

#include <algorithm>
#include <limits>

#include "Decimal.h"
#include "MemoryCopy.h"
#include "zek/core/StringHelper.h"
#include "zek/core/TextReader.h"

namespace zek {
namespace {

/// Empty when the key is not found.
WideString findValue(Archive* archive, const WideString& section, const WideString& key) {
  if (!archive) return {};
  archive->setPosition(0);
  TextReader reader(archive, TextReader::Utf8);

  const WideString header = L"[" + section + L"]";
  WideString line;
  do {
    if (!reader.readLine(line)) return {};
  } while (line.trim().compareNoCase(header) != 0);

  while (reader.readLine(line)) {
    // A comment starts with no token and no equals sign, so it matches no key.
    if (readToken(line.trim()).compareNoCase(key) == 0 && line.trim()[0] == L'=') {
      return line.getSubString(1).trim();
    }
  }
  return {};
}

}  // namespace

WideString getConfigString(Archive* archive, const WideString& section, const WideString& key,
                           const WideString& fallback) {
  const WideString value = findValue(archive, section, key);
  return value.isEmpty() ? fallback : value;
}

WideString getConfigString(const WideString& path, const WideString& section, const WideString& key,
                           const WideString& fallback) {
  return getConfigString(openMemoryCopy(path).get(), section, key, fallback);
}

int getConfigInteger(Archive* archive, const WideString& section, const WideString& key,
                     int fallback) {
  using Limits = std::numeric_limits<int>;
  const WideString value = findValue(archive, section, key);
  if (value.isEmpty()) return fallback;
  return static_cast<int>(
      std::clamp<std::int64_t>(readInteger(value), Limits::min(), Limits::max()));
}

int getConfigInteger(const WideString& path, const WideString& section, const WideString& key,
                     int fallback) {
  return getConfigInteger(openMemoryCopy(path).get(), section, key, fallback);
}

bool getConfigBoolean(Archive* archive, const WideString& section, const WideString& key,
                      bool fallback) {
  const WideString value = findValue(archive, section, key);
  return value.isEmpty() ? fallback : value.compareNoCase(L"true") == 0;
}

bool getConfigBoolean(const WideString& path, const WideString& section, const WideString& key,
                      bool fallback) {
  return getConfigBoolean(openMemoryCopy(path).get(), section, key, fallback);
}

}  // namespace zek
