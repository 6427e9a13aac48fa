#include "zek/core/FileSystem.h"

#include <algorithm>
#include <limits>

#include "platform/Text.h"
#include "src/time/Calendar.h"
#include "zek/core/File.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

constexpr std::size_t kLongestDirectory = 1023;
/// The most that a digest asks of an archive at a time.
constexpr int kDigestPiece = 32768;

std::filesystem::path pathOf(const WideString& text) {
  return platform::toPath(text.view());
}

/// -1 for a file that is too large.
int sizeOf(const platform::FileStatus& status) {
  return status.size <= std::numeric_limits<int>::max() ? static_cast<int>(status.size) : -1;
}

/// How often a file is to be reported.
int countMatches(const std::wstring& name, const wchar_t** extensions) {
  if (!extensions || !*extensions) return 1;
  const std::size_t dot = name.rfind(L'.');
  if (dot == name.npos) return 0;
  const WideString extension = name.c_str() + dot + 1;
  int matches = 0;
  for (; *extensions; ++extensions) matches += extension.compareNoCase(*extensions) == 0;
  return matches;
}

void scan(const auto& found, const WideString& path, const wchar_t** extensions, bool recursive) {
  std::vector<WideString> folders;
  for (const platform::FolderEntry& entry : platform::listEntries(path.view())) {
    if (entry.isHidden) continue;
    const WideString entryPath = path + entry.name.c_str();
    if (entry.isFolder) {
      if (recursive) folders.push_back(entryPath + L"/");
    } else if (entry.isArchived) {
      for (int times = countMatches(entry.name, extensions); times > 0; --times) {
        if (!found(entryPath)) return;
      }
    }
  }
  for (const WideString& folder : folders) scan(found, folder, extensions, recursive);
}

}  // namespace

int getFileSize(const wchar_t* path) {
  const auto status = platform::fileStatus(pathOf(path));
  if (status) return sizeOf(*status);
  Log::error(L"  %s", getLastErrorString().getBuffer());
  return -1;
}

bool isFileExists(const wchar_t* path) {
  return platform::fileStatus(pathOf(path)).has_value();
}

bool getFileInfo(const wchar_t* path, int& size, Time& created, Time& modified) {
  const auto status = platform::fileStatus(pathOf(path));
  size = status ? sizeOf(*status) : -1;
  created = status ? Time(status->created + kUnixEpoch) : Time();
  modified = status ? Time(status->modified + kUnixEpoch) : Time();
  return status.has_value();
}

WideString getCurrentDirectory() {
  std::error_code error;
  const std::wstring path = platform::fromPath(std::filesystem::current_path(error));
  if (error) Log::error(L"GetCurrentDirectory : %s", getLastErrorString().getBuffer());
  return path.size() <= kLongestDirectory ? WideString(path) : WideString();
}

bool setCurrentDirectory(const wchar_t* path) {
  std::error_code error;
  std::filesystem::current_path(pathOf(path), error);
  if (error) Log::error(L"SetCurrentDirectory : %s", getLastErrorString().getBuffer());
  return !error;
}

void createDirectory(const WideString& path, const WideString& base) {
  std::error_code ignored;
  for (int start = 0; start < path.getLength();) {
    const int slash = path.find(L'/', start);
    create_directory(pathOf(base + path.getSubString(0, slash)), ignored);
    start = slash < 0 ? path.getLength() : slash + 1;
  }
}

void scanDirectories(const WideString& path, std::vector<WideString>& out) {
  for (const platform::FolderEntry& entry : platform::listEntries(path.view())) {
    if (entry.isFolder && !entry.isHidden) out.emplace_back(entry.name);
  }
}

void scanFiles(const CallbackHandler<bool, const WideString&>& found, const WideString& path,
               const wchar_t** extensions, bool recursive) {
  scan(found, path, extensions, recursive);
}

void scanFiles(std::list<WideString>& out, const WideString& path, const wchar_t** extensions,
               bool recursive) {
  const auto keep = [&](const WideString& file) {
    out.push_back(file);
    return true;
  };
  scan(keep, path, extensions, recursive);
}

bool calcArchiveMd5(Archive* archive, MD5Checksum& digest) {
  if (!archive) return false;
  // The size is asked before the archive is moved, so that an archive without one is left where
  // it was.
  const int position = archive->getPosition();
  int left = archive->getArchiveSize();
  if (position < 0 || left < 0 || archive->setPosition(0) != 0) return false;

  MD5Context md5;
  MD5Init(&md5);
  std::uint8_t block[kDigestPiece];
  while (left > 0) {
    const int count = archive->read(block, std::min<int>(left, sizeof block));
    if (count <= 0) break;
    MD5Update(&md5, block, count);
    left -= count;
  }
  archive->setPosition(position);
  if (left == 0) MD5Final(&digest, &md5);
  return left == 0;
}

bool calcFileMd5(const wchar_t* path, MD5Checksum& digest) {
  const Handle<File> file = File::createInstance();
  return file->open(path, platform::kReadOnly, File::kReadWriteMode) &&
         calcArchiveMd5(file, digest);
}

}  // namespace zek
