#pragma once

#include "zek/core/Archive.h"

namespace zek {

/// Opens the archives of one URL scheme. A URL is "scheme://path?name=value name=value"; without a
/// scheme it names a file. Any thread may use the static functions.
class ZEKCORE_API ArchiveFactory {
 public:
  /// Keeps a factory of class `Factory` registered for as long as it lives.
  template <class Factory>
  class Registration;

  /// The registry owns no factory, and the latest for a scheme wins. Both always give true.
  static bool setUpArchiveFactory(ArchiveFactory* factory);
  static bool tearDownArchiveFactory(ArchiveFactory* factory);
  static ArchiveFactory* getArchiveFactory(const WideString& archiveType);

  /// Null when the scheme is unknown or the archive does not open.
  static Handle<Archive> openArchive(const WideString& url);

  /// Splits at the first "?".
  static void parseUrl(const WideString& url, WideString& path, WideString& arguments);

  explicit ArchiveFactory(const WideString& archiveType) : archiveType_(archiveType) {}

  const WideString& getArchiveType() const { return archiveType_; }

  /// `location` is the URL without its scheme and "://".
  virtual Handle<Archive> open(const WideString& location) = 0;

 protected:
  /// Factories are static objects of the libraries that register them, never deleted through
  /// this class, so `open` stays the only virtual, as host libraries' factories have it.
  ~ArchiveFactory() = default;

 private:
  static void unlink(ArchiveFactory* factory);

  WideString archiveType_;
  /// The next older registration.
  ArchiveFactory* next_ = nullptr;
};

template <class Factory>
class ArchiveFactory::Registration {
 public:
  Registration() { setUpArchiveFactory(&factory_); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration() { tearDownArchiveFactory(&factory_); }

 private:
  Factory factory_;
};

/// "file://path?position=N": a file on disk, for reading.
class ZEKCORE_API OsFileSystemFactory : public ArchiveFactory {
 public:
  OsFileSystemFactory() : ArchiveFactory(L"file") {}

  Handle<Archive> open(const WideString& location) override;
};

/// "memory://": a new, empty `MemoryFile`. "memory://?position=N<<URL" fills it from that URL, and
/// throws `Exception` when the source fails on the way.
class ZEKCORE_API MemoryFileSystemFactory : public ArchiveFactory {
 public:
  MemoryFileSystemFactory() : ArchiveFactory(L"memory") {}

  Handle<Archive> open(const WideString& location) override;
};

}  // namespace zek
