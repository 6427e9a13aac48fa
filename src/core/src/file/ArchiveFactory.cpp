#include "zek/core/ArchiveFactory.h"

#include <mutex>
#include <utility>

#include "zek/core/CommandLine.h"
#include "zek/core/File.h"
#include "zek/core/MemoryFile.h"

namespace zek {
namespace {

/// Its list runs through the factories themselves, newest first.
struct Registry {
  std::mutex lock;
  ArchiveFactory* newest = nullptr;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

int positionIn(const WideString& arguments) {
  return parseArgumentInt(arguments, L"position", 0);
}

const ArchiveFactory::Registration<OsFileSystemFactory> fileScheme;
const ArchiveFactory::Registration<MemoryFileSystemFactory> memoryScheme;

}  // namespace

/// Takes the factory out of the list, if it is there. The registry's lock is held.
void ArchiveFactory::unlink(ArchiveFactory* factory) {
  for (ArchiveFactory** link = &registry().newest; *link; link = &(*link)->next_) {
    if (*link != factory) continue;
    *link = std::exchange(factory->next_, nullptr);
    return;
  }
}

bool ArchiveFactory::setUpArchiveFactory(ArchiveFactory* factory) {
  const std::lock_guard guard(registry().lock);
  if (!factory) return true;
  // One that is listed already moves to the front, rather than link to itself.
  unlink(factory);
  factory->next_ = std::exchange(registry().newest, factory);
  return true;
}

bool ArchiveFactory::tearDownArchiveFactory(ArchiveFactory* factory) {
  const std::lock_guard guard(registry().lock);
  unlink(factory);
  return true;
}

ArchiveFactory* ArchiveFactory::getArchiveFactory(const WideString& archiveType) {
  const std::lock_guard guard(registry().lock);
  ArchiveFactory* factory = registry().newest;
  while (factory && factory->archiveType_ != archiveType) factory = factory->next_;
  return factory;
}

Handle<Archive> ArchiveFactory::openArchive(const WideString& url) {
  const WideString separator = L"://";
  const int end = url.find(separator);
  const bool hasScheme = end > 0;
  ArchiveFactory* factory =
      getArchiveFactory(hasScheme ? url.getSubString(0, end) : WideString(L"file"));
  if (!factory) return nullptr;
  return factory->open(hasScheme ? url.getSubString(end + separator.getLength()) : url);
}

void ArchiveFactory::parseUrl(const WideString& url, WideString& path, WideString& arguments) {
  // Either result may be the URL itself, so work on a copy, which shares its characters.
  const WideString whole = url;  // NOLINT(performance-unnecessary-copy-initialization)
  const int mark = whole.find(L'?');
  path = whole.getSubString(0, mark);
  arguments = mark < 0 ? WideString() : whole.getSubString(mark + 1);
}

Handle<Archive> OsFileSystemFactory::open(const WideString& location) {
  WideString path, arguments;
  parseUrl(location, path, arguments);
  const Handle<File> file = File::createInstance();
  if (!file->open(path, platform::kReadOnly, File::kReadWriteMode)) return nullptr;
  if (!arguments.isEmpty()) file->setPosition(positionIn(arguments));
  return file;
}

Handle<Archive> MemoryFileSystemFactory::open(const WideString& location) {
  const Handle<MemoryFile> file = MemoryFile::createInstance();
  const WideString separator = L"<<";
  const int mark = location.find(separator);
  if (mark < 0) return file;

  InputStream source(openArchive(location.getSubString(mark + separator.getLength())));
  if (source.isNull()) return nullptr;
  OutputStream copy(file);
  copy << source;

  WideString path, arguments;
  parseUrl(location.getSubString(0, mark), path, arguments);
  file->setPosition(positionIn(arguments));
  return file;
}

}  // namespace zek
