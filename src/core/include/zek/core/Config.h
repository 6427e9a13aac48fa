#pragma once

#include "zek/core/Api.h"
#include "zek/core/String.h"

/// Settings from a UTF-8 text of `[section]` headers, `key = value` lines and `#` comments. Case
/// does not matter. The search starts at the section's header and runs to the end of the text, so
/// it also finds the keys of later sections. A missing file, key or value gives `fallback`.
namespace zek {

class Archive;

ZEKCORE_API WideString getConfigString(Archive* archive, const WideString& section,
                                       const WideString& key, const WideString& fallback);
ZEKCORE_API WideString getConfigString(const WideString& path, const WideString& section,
                                       const WideString& key, const WideString& fallback);

/// A value that is not a number gives 0.
ZEKCORE_API int getConfigInteger(Archive* archive, const WideString& section, const WideString& key,
                                 int fallback);
ZEKCORE_API int getConfigInteger(const WideString& path, const WideString& section,
                                 const WideString& key, int fallback);

/// Every value but "true" gives false.
ZEKCORE_API bool getConfigBoolean(Archive* archive, const WideString& section,
                                  const WideString& key, bool fallback);
ZEKCORE_API bool getConfigBoolean(const WideString& path, const WideString& section,
                                  const WideString& key, bool fallback);

}  // namespace zek
