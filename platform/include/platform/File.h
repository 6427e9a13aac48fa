#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The flags and permissions of `openFile`, with the numbers of the Windows C library.
enum OpenFlag : int {
  kReadOnly = 0,
  kWriteOnly = 1,
  kReadWrite = 2,
  kAppend = 0x8,
  kCreate = 0x100,
  kTruncate = 0x200,
  kExclusive = 0x400,
};
enum Permission : int { kReadable = 1, kWritable = 2 };

/// A binary stream on a file, never on a folder, that others may open too; null on failure.
std::FILE* openFile(const std::filesystem::path& path, int flags, int permissions);

/// The calling thread's `errno`, as the Windows C library numbers it.
int fileError();

/// Makes an empty file; false when there is one already.
bool createNewFile(const std::filesystem::path& path);

/// Makes an empty file with a new name in the user's temporary folder.
std::optional<std::filesystem::path> createTempFile();

/// The times are in seconds since 1970, UTC.
struct FileStatus {
  std::int64_t size, created, modified;
};
std::optional<FileStatus> fileStatus(const std::filesystem::path& path);

struct FolderEntry {
  std::wstring name;
  bool isFolder;
  /// Hidden, system or temporary; on Linux, a name that begins with a dot.
  bool isHidden;
  /// Has the archive attribute; on Linux, is a regular file.
  bool isArchived;
};

/// The entries whose paths begin with `prefix`, which is usually a folder and a slash.
/// "." and ".." are left out.
std::vector<FolderEntry> listEntries(std::wstring_view prefix);

/// A file that only one object, in any process, can hold. It is deleted with that object.
class LockFile {
 public:
  /// Tries once.
  explicit LockFile(std::filesystem::path path);
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  ~LockFile();

  bool isHeld() const { return handle_ != kNoHandle; }

 private:
  static constexpr std::intptr_t kNoHandle = -1;

  std::filesystem::path path_;
  std::intptr_t handle_ = kNoHandle;
};

}  // namespace platform
