#include "platform/File.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "common/StreamMode.h"

namespace platform {
namespace {

std::int64_t joined(DWORD high, DWORD low) {
  return static_cast<std::int64_t>(high) << 32 | low;
}

std::int64_t unixSeconds(const FILETIME& time) {
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kSecondsFrom1601 = 11'644'473'600;
  return joined(time.dwHighDateTime, time.dwLowDateTime) / kTicksPerSecond - kSecondsFrom1601;
}

}  // namespace

std::FILE* openFile(const std::filesystem::path& path, int flags, int permissions) {
  const int mode =
      (permissions & kReadable ? _S_IREAD : 0) | (permissions & kWritable ? _S_IWRITE : 0);
  const int descriptor = _wsopen(path.c_str(), (flags & ~_O_TEXT) | _O_BINARY, _SH_DENYNO, mode);
  if (descriptor < 0) return nullptr;

  std::FILE* file = _fdopen(descriptor, streamMode(flags));
  if (file) return file;
  const int error = errno;
  _close(descriptor);
  errno = error;
  return nullptr;
}

int fileError() {
  return errno;
}

std::optional<std::filesystem::path> createTempFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"", 0, name))
    return std::nullopt;
  return name;
}

std::optional<FileStatus> fileStatus(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return FileStatus{joined(data.nFileSizeHigh, data.nFileSizeLow), unixSeconds(data.ftCreationTime),
                    unixSeconds(data.ftLastWriteTime)};
}

std::vector<FolderEntry> listEntries(std::wstring_view prefix) {
  constexpr DWORD kHidden =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((std::wstring(prefix) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = found.cFileName;
    const auto has = [&](DWORD attributes) { return (found.dwFileAttributes & attributes) != 0; };
    if (name == L"." || name == L"..") continue;
    entries.push_back(
        {name, has(FILE_ATTRIBUTE_DIRECTORY), has(kHidden), has(FILE_ATTRIBUTE_ARCHIVE)});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

LockFile::LockFile(std::filesystem::path path) : path_(std::move(path)) {
  handle_ = reinterpret_cast<std::intptr_t>(CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                        0, nullptr, OPEN_ALWAYS,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr));
}

LockFile::~LockFile() {
  if (!isHeld()) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  DeleteFileW(path_.c_str());
}

}  // namespace platform
