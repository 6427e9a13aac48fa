#pragma once

#include <cstdio>
#include <optional>

#include "platform/File.h"
#include "zek/core/Archive.h"

namespace zek {

/// A file on disk, of less than 2 GiB. Failures are logged.
class ZEKCORE_API File : public Archive {
 public:
  /// The flags that replace a file's content, and the usual mode.
  static constexpr int kOverwrite = platform::kReadWrite | platform::kCreate | platform::kTruncate;
  static constexpr int kReadWriteMode = platform::kReadable | platform::kWritable;

  static Handle<File> createInstance();

  /// The text for the C library's present error number.
  static const wchar_t* getLastError();

  File(const File&) = delete;
  File& operator=(const File&) = delete;

  /// `flags` are `platform::OpenFlag`s, and `mode` is a new file's `platform::Permission`s.
  bool open(const WideString& name, int flags, int mode);
  void close();

  bool isInvalid() const { return stream_ == nullptr; }
  bool eof() const;

  /// Empty while it is closed.
  const WideString& getFileName() const { return name_; }

  int available() const override;
  int peek(void* buffer, int size) const override;
  int read(void* buffer, int size) override;
  int write(const void* buffer, int size) override;
  int getArchiveSize() const override;
  int getPosition() const override;
  int setPosition(int position) override;

 protected:
  File() = default;
  ~File() override;

 private:
  /// With `retry` they try a few times before they report a failure.
  int tell(bool retry) const;
  int seek(long offset, int origin, bool retry) const;

  void turnTo(bool writing) const;
  int readBytes(void* buffer, int size) const;

  WideString name_;
  std::FILE* stream_ = nullptr;
  mutable bool isWriting_ = false;
};

/// A new file in the user's temporary folder. Unless it is closed first, it is deleted with this
/// object.
class ZEKCORE_API TempFile : public File {
 public:
  /// Null on failure.
  static Handle<TempFile> createTempFile();

  /// Makes an empty file and gives its name; empty on failure.
  static WideString getTempFileName();

 protected:
  TempFile() = default;
  ~TempFile() override;
};

/// A lock between processes, held as a file. It is no lock between threads that share one object.
class ZEKCORE_API FileMutex : public virtual Unknown {
 public:
  static constexpr unsigned int kForever = 0xFFFFFFFF;

  static Handle<FileMutex> createInstance(const WideString& name);

  /// Tries at least once, for up to `timeout` milliseconds. True also when it was locked already.
  bool lock(unsigned int timeout);

  /// Also deletes the file.
  void unlock() { file_.reset(); }
  bool isLocked() const { return file_.has_value(); }

 protected:
  explicit FileMutex(const WideString& name) : name_(name) {}

 private:
  WideString name_;
  std::optional<platform::LockFile> file_;
};

}  // namespace zek
