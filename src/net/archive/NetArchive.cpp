#include "zek/net/NetArchive.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/Environment.h"

#include "archive/Text.h"
#include "zek/core/CommandLine.h"
#include "zek/core/Log.h"
#include "zek/net/HttpFile.h"

namespace zek {
namespace {

constexpr unsigned int kDefaultTimeoutSeconds = 30;
constexpr unsigned int kLongestTimeoutSeconds = 86'400;

/// The factories' common part: the start position comes from the "position" argument.
template <class File>
Handle<Archive> openFile(const WideString& location) {
  WideString url, arguments;
  ArchiveFactory::parseUrl(location, url, arguments);
  const int position =
      arguments.isEmpty() ? 0 : parseArgumentInt(arguments.getBuffer(), L"position", 0);
  Handle<File> file = File::createInstance();
  if (!file->open(url, position)) return nullptr;
  return file;
}

}  // namespace

const wchar_t* NetArchive::getClassTimestamp() const {
  return kNetClassTimestamp;
}

int NetArchive::available() const {
  if (!isOpen()) return -1;
  if (!sizeKnown_) return ended_ ? 0 : INT_MAX;
  return archiveSize_ - position_;
}

int NetArchive::peek(void* /*buffer*/, int /*size*/) const {
  return isOpen() ? 0 : -1;
}

int NetArchive::read(void* buffer, int size) {
  if (!isOpen()) return -1;
  // The connection would wait for bytes that the file does not have.
  if (sizeKnown_) size = std::min(size, std::max(archiveSize_ - position_, 0));
  if (size <= 0) return 0;
  const int count = connection_->read(buffer, size);
  if (count > 0) {
    position_ += count;
    return count;
  }
  if (count < 0 || sizeKnown_) return -1;
  ended_ = true;
  return 0;
}

int NetArchive::write(const void* /*buffer*/, int /*size*/) {
  return isOpen() ? 0 : -1;
}

int NetArchive::getArchiveSize() const {
  return isOpen() ? archiveSize_ : -1;
}

int NetArchive::getPosition() const {
  return isOpen() ? position_ : -1;
}

int NetArchive::setPosition(int /*position*/) {
  return getPosition();
}

void NetArchive::setUrl(const WideString& url) {
  url_ = url;
  analyUrl(url, host_, port_, path_);
}

void NetArchive::setAuth(const WideString& userName, const WideString& password) {
  userName_ = userName;
  password_ = password;
}

void NetArchive::analyUrl(const WideString& url, WideString& host, unsigned short& port,
                          WideString& path) {
  port = 0;
  path = url;
  const wchar_t* text = url.getBuffer();
  int end = 0;
  while (text[end] != 0 && text[end] != L':' && text[end] != L'/') ++end;
  host = url.getSubString(0, end);
  int slash = end;
  if (text[end] == L':') {
    port = static_cast<unsigned short>(archive::leadingNumber(text + end + 1));
    slash = url.find(L'/', end);
  }
  if (slash >= 0 && text[slash] == L'/') path = url.getSubString(slash);
}

bool NetArchive::loadTimeout() {
  const auto text = platform::getEnvironment("ZEK_ARCHIVE_TIMEOUT");
  unsigned int seconds = kDefaultTimeoutSeconds;
  if (text) {
    const char* const end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, seconds);
    if (error != std::errc() || stop != end || seconds < 1 || seconds > kLongestTimeoutSeconds) {
      Log::error(L"ZEK_ARCHIVE_TIMEOUT must be a whole number of seconds from 1 to %u.",
                 kLongestTimeoutSeconds);
      return false;
    }
  }
  timeoutSeconds_ = seconds;
  return true;
}

Handle<SimpleSocket> NetArchive::makeSocket() const {
  Handle<SimpleSocket> socket = SimpleSocket::createInstance();
  socket->setTimeout(timeoutSeconds_);
  return socket;
}

SimpleSocket& NetArchive::renewConnection() {
  connection_ = makeSocket();
  return *connection_;
}

void NetArchive::setArchiveSize(int size) {
  archiveSize_ = size;
  sizeKnown_ = true;
}

void NetArchive::setStart(int position) {
  position_ = position;
  ended_ = false;
}

void NetArchive::setTarget(const WideString& host, unsigned short port, const WideString& path) {
  host_ = host;
  port_ = port;
  path_ = path;
}

bool NetArchive::hasLineBreak(const WideString& text) {
  return text.find(L'\r') >= 0 || text.find(L'\n') >= 0;
}

Handle<Archive> HttpFileFactory::open(const WideString& location) {
  return openFile<HttpFile>(location);
}

Handle<Archive> FtpFileFactory::open(const WideString& location) {
  return openFile<FtpFile>(location);
}

namespace {

/// A scheme's registration, which notes in `ran` that it took place.
template <class Factory>
struct Scheme : ArchiveFactory::Registration<Factory> {
  explicit Scheme(bool& ran) { ran = true; }
};

bool ftpRegistered = false;
bool httpRegistered = false;

// The "http" scheme goes first at exit, then "ftp".
const Scheme<FtpFileFactory> ftpScheme(ftpRegistered);
const Scheme<HttpFileFactory> httpScheme(httpRegistered);

}  // namespace

}  // namespace zek
