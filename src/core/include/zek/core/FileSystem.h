#pragma once

#include <list>
#include <vector>

#include "zek/core/Archive.h"
#include "zek/core/Callback.h"
#include "zek/core/MD5.h"
#include "zek/core/Time.h"

namespace zek {

/// -1 on failure, which is logged.
ZEKCORE_API int getFileSize(const wchar_t* path);

/// True for a folder too.
ZEKCORE_API bool isFileExists(const wchar_t* path);

/// A failure gives size -1 and default times.
ZEKCORE_API bool getFileInfo(const wchar_t* path, int& size, Time& created, Time& modified);

ZEKCORE_API WideString getCurrentDirectory();
ZEKCORE_API bool setCurrentDirectory(const wchar_t* path);

/// Makes each folder of `path`, which "/" separates, behind the prefix `base`. Failures are
/// ignored.
ZEKCORE_API void createDirectory(const WideString& path, const WideString& base);

// The scans take a `path` that ends with a separator, and pass over hidden entries.

/// Appends the names of the sub-folders.
ZEKCORE_API void scanDirectories(const WideString& path, std::vector<WideString>& out);

/// Reports each file's path once for every extension that it matches, in any case. `extensions`
/// have no dots and end with a null; without any, every file matches. False from `found` ends the
/// scan of that one folder.
ZEKCORE_API void scanFiles(const CallbackHandler<bool, const WideString&>& found,
                           const WideString& path, const wchar_t** extensions, bool recursive);
ZEKCORE_API void scanFiles(std::list<WideString>& out, const WideString& path,
                           const wchar_t** extensions, bool recursive);

/// The digest of all the bytes. The archive's position stays.
ZEKCORE_API bool calcArchiveMd5(Archive* archive, MD5Checksum& digest);
ZEKCORE_API bool calcFileMd5(const wchar_t* path, MD5Checksum& digest);

}  // namespace zek
