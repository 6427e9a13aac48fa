#include "platform/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/StreamMode.h"
#include "platform/Text.h"

namespace platform {
namespace {

int nativeFlags(int flags) {
  const int access = flags & kReadWrite ? O_RDWR : flags & kWriteOnly ? O_WRONLY : O_RDONLY;
  return access | O_CLOEXEC | (flags & kAppend ? O_APPEND : 0) | (flags & kCreate ? O_CREAT : 0) |
         (flags & kTruncate ? O_TRUNC : 0) | (flags & kExclusive ? O_EXCL : 0);
}

}  // namespace

std::FILE* openFile(const std::filesystem::path& path, int flags, int permissions) {
  // As on Windows, a file can always be read.
  const int descriptor =
      open(path.c_str(), nativeFlags(flags), permissions & kWritable ? 0666 : 0444);
  if (descriptor < 0) return nullptr;

  struct stat status = {};
  const bool isFolder = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
  std::FILE* file = isFolder ? nullptr : fdopen(descriptor, streamMode(flags));
  if (file) return file;
  const int error = isFolder ? EACCES : errno;
  close(descriptor);
  errno = error;
  return nullptr;
}

int fileError() {
  constexpr int kUnknown = -1;
  switch (errno) {
    case EDEADLK:
      return 36;
    case ENAMETOOLONG:
      return 38;
    case ENOLCK:
      return 39;
    case ENOSYS:
      return 40;
    case ENOTEMPTY:
      return 41;
    case EILSEQ:
      return 42;
    default:
      return errno <= ERANGE ? errno : kUnknown;
  }
}

std::optional<std::filesystem::path> createTempFile() {
  constexpr std::string_view kExtension = ".tmp";
  std::error_code error;
  std::string name =
      (std::filesystem::temp_directory_path(error) / "XXXXXX").string().append(kExtension);
  const int descriptor = error ? -1 : mkostemps(name.data(), kExtension.size(), O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  close(descriptor);
  return name;
}

std::optional<FileStatus> fileStatus(const std::filesystem::path& path) {
  struct statx status = {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
    return std::nullopt;
  const statx_timestamp& created =
      status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_ctime;
  return FileStatus{static_cast<std::int64_t>(status.stx_size), created.tv_sec,
                    status.stx_mtime.tv_sec};
}

std::vector<FolderEntry> listEntries(std::wstring_view prefix) {
  const std::filesystem::path pattern = toPath(prefix);
  const std::wstring start = fromPath(pattern.filename());
  std::vector<FolderEntry> entries;
  std::error_code error;
  std::filesystem::directory_iterator entry(pattern.has_parent_path() ? pattern.parent_path() : ".",
                                            error);
  for (; entry != end(entry); entry.increment(error)) {
    const std::wstring name = fromPath(entry->path().filename());
    if (!name.starts_with(start)) continue;
    entries.push_back(
        {name, entry->is_directory(error), name.starts_with(L'.'), entry->is_regular_file(error)});
  }
  return entries;
}

LockFile::LockFile(std::filesystem::path path) : path_(std::move(path)) {
  const int descriptor = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return;
  // The last holder may have deleted the file between the two calls; a lock on that is worthless.
  struct stat status = {};
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &status) == 0 &&
      status.st_nlink > 0) {
    handle_ = descriptor;
  } else {
    close(descriptor);
  }
}

LockFile::~LockFile() {
  if (!isHeld()) return;
  unlink(path_.c_str());
  close(static_cast<int>(handle_));
}

}  // namespace platform
