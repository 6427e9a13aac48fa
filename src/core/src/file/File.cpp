#include "zek/core/File.h"

#include <cerrno>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/Clock.h"
#include "platform/Text.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

constexpr int kRetries = 3;
constexpr std::chrono::milliseconds kLockPause(20);

}  // namespace

Handle<File> File::createInstance() {
  return new File;
}

File::~File() {
  close();
}

bool File::open(const WideString& name, int flags, int mode) {
  // The name may be this file's own, which closing empties.
  const WideString wanted = name;  // NOLINT(performance-unnecessary-copy-initialization)
  close();
  if (wanted.isEmpty()) return false;
  stream_ = platform::openFile(platform::toPath(wanted.view()), flags, mode);
  if (!stream_) {
    Log::error(L"Open file error! %s File:%s", getLastError(), wanted.getBuffer());
    return false;
  }
  name_ = wanted;
  return true;
}

void File::close() {
  if (stream_ && std::fclose(std::exchange(stream_, nullptr)) != 0) {
    Log::error(L"Close file error! %s File:%s", getLastError(), name_.getBuffer());
  }
  name_ = WideString();
}

bool File::eof() const {
  return stream_ && std::feof(stream_);
}

int File::tell(bool retry) const {
  if (!stream_) return -1;
  for (int attempts = retry ? kRetries : 1; attempts > 0; --attempts) {
    const long position = std::ftell(stream_);
    if (position >= 0 && position <= std::numeric_limits<int>::max())
      return static_cast<int>(position);
  }
  Log::error(L"Get file position error! %s File:%s", getLastError(), name_.getBuffer());
  return -1;
}

int File::seek(long offset, int origin, bool retry) const {
  if (!stream_) return -1;
  for (int attempts = retry ? kRetries : 1; attempts > 0; --attempts) {
    if (std::fseek(stream_, offset, origin) == 0) return 0;
  }
  Log::error(L"Set file position(%d,%d) error! %s File:%s", static_cast<int>(offset), origin,
             getLastError(), name_.getBuffer());
  return -1;
}

/// The C library needs a seek between reading and writing.
void File::turnTo(bool writing) const {
  if (std::exchange(isWriting_, writing) != writing) std::fseek(stream_, 0, SEEK_CUR);
}

int File::getPosition() const {
  return tell(true);
}

int File::setPosition(int position) {
  return seek(position, SEEK_SET, false) == 0 ? position : -1;
}

int File::getArchiveSize() const {
  const int position = tell(true);
  if (position < 0 || seek(0, SEEK_END, true) != 0) return -1;
  const int size = tell(true);
  return seek(position, SEEK_SET, true) == 0 ? size : -1;
}

int File::available() const {
  const int size = getArchiveSize();
  return size < 0 ? -1 : size - getPosition();
}

int File::readBytes(void* buffer, int size) const {
  if (!stream_) return -1;
  turnTo(false);
  return size > 0 ? static_cast<int>(std::fread(buffer, 1, size, stream_)) : 0;
}

int File::peek(void* buffer, int size) const {
  const int position = tell(true);
  if (position < 0) return -1;
  const int count = readBytes(buffer, size);
  return seek(position, SEEK_SET, true) == 0 ? count : -1;
}

int File::read(void* buffer, int size) {
  return readBytes(buffer, size);
}

int File::write(const void* buffer, int size) {
  if (!stream_) return -1;
  if (size <= 0) return 0;
  turnTo(true);
  const int count = static_cast<int>(std::fwrite(buffer, 1, size, stream_));
  if (count == 0 && errno == EINVAL) {
    Log::error(L"Write file error! errno(%d) %s File:%s", EINVAL, getLastError(),
               name_.getBuffer());
  }
  return count;
}

WideString TempFile::getTempFileName() {
  const auto path = platform::createTempFile();
  if (path) return WideString(platform::fromPath(*path));
  Log::error(L"%s", getLastErrorString().getBuffer());
  return {};
}

Handle<TempFile> TempFile::createTempFile() {
  Handle<TempFile> file = new TempFile;
  if (file->open(getTempFileName(), platform::kReadWrite | platform::kCreate, kReadWriteMode))
    return file;
  Log::error(L"Create temp file error!");
  return nullptr;
}

TempFile::~TempFile() {
  if (isInvalid()) return;
  const std::filesystem::path path = platform::toPath(getFileName().view());
  close();
  std::error_code ignored;
  remove(path, ignored);
}

Handle<FileMutex> FileMutex::createInstance(const WideString& name) {
  return new FileMutex(name);
}

bool FileMutex::lock(unsigned int timeout) {
  const unsigned int start = platform::millisecondTick();
  while (!isLocked() && !file_.emplace(platform::toPath(name_.view())).isHeld()) {
    file_.reset();
    if (timeout != kForever && platform::millisecondTick() - start >= timeout) return false;
    std::this_thread::sleep_for(kLockPause);
  }
  return true;
}

}  // namespace zek
