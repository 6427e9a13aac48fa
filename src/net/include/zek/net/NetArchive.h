#pragma once

#include <cstdint>

#include "zek/core/Archive.h"
#include "zek/core/ArchiveFactory.h"
#include "zek/core/String.h"
#include "zek/net/SimpleSocket.h"

namespace zek {

/// A file read from a server: read-only, forward-only, opened at a start position, with the size
/// that the server announced. The "http" and "ftp" URL schemes open one. Every operation gives -1
/// while it is not open. One thread at a time may use it, and `open` and `read` block it.
class ZEKNET_API NetArchive : public Archive {
 public:
  NetArchive(const NetArchive&) = delete;
  NetArchive& operator=(const NetArchive&) = delete;

  const wchar_t* getClassTimestamp() const override;

  /// Connects and asks for the file: `url` is the text after the scheme and "://", without the
  /// arguments. A failure is logged.
  virtual bool open(const WideString& url, int position) = 0;
  virtual void close() = 0;

  /// Size less position. While the size is not known it is positive until the body has ended.
  int available() const override;
  /// Never finds anything.
  int peek(void* buffer, int size) const override;
  /// Waits for `size` bytes, or as many as the file has left. 0 at the end of the file, and -1
  /// when the connection ends before the announced size.
  int read(void* buffer, int size) override;
  /// Nothing is written.
  int write(const void* buffer, int size) override;
  int getArchiveSize() const override;
  int getPosition() const override;
  /// The start is chosen by `open`, so this only gives the position.
  int setPosition(int position) override;

  const WideString& getUrl() const { return url_; }
  const WideString& getHost() const { return host_; }
  unsigned short getPort() const { return port_; }
  const WideString& getPath() const { return path_; }
  const WideString& getUserName() const { return userName_; }
  const WideString& getPassword() const { return password_; }

  /// Keeps the text and splits it with `analyUrl`.
  void setUrl(const WideString& url);
  void setAuth(const WideString& userName, const WideString& password);

  /// Splits "host[:port][/path]". Port 0 means none given; without a "/" the path is the whole
  /// text.
  static void analyUrl(const WideString& url, WideString& host, unsigned short& port,
                       WideString& path);

 protected:
  NetArchive() = default;

  bool isOpen() const { return connection_ && !connection_->isInvalid(); }

  /// Reads the time-out for the connections from ZEK_ARCHIVE_TIMEOUT; false, with an error
  /// logged, when the setting is malformed.
  bool loadTimeout();
  /// A new socket that gives up on a silent peer after the time-out.
  Handle<SimpleSocket> makeSocket() const;
  /// A new connection in place of the old one, which closes.
  SimpleSocket& renewConnection();
  void releaseConnection() { connection_ = nullptr; }
  SimpleSocket* getConnection() const { return connection_.get(); }

  /// The size is known from now on.
  void setArchiveSize(int size);
  /// No size was announced: the file lasts until the connection ends.
  void setSizeUnknown() { sizeKnown_ = false; }
  void setStart(int position);
  /// Stores the parts of a URL that `analyUrl` split.
  void setTarget(const WideString& host, unsigned short port, const WideString& path);

  /// Whether a text could add a line to a request or a command: such text is refused before
  /// connecting.
  static bool hasLineBreak(const WideString& text);

 private:
  Handle<SimpleSocket> connection_;
  WideString url_;
  WideString host_;
  unsigned short port_ = 0;
  WideString path_;
  int archiveSize_ = 0;
  int position_ = 0;
  WideString userName_;
  WideString password_;
  bool sizeKnown_ = true;
  bool ended_ = false;
  unsigned int timeoutSeconds_ = 0;
};

/// Opens "http://host[:port]/path?position=N".
class ZEKNET_API HttpFileFactory : public ArchiveFactory {
 public:
  HttpFileFactory() : ArchiveFactory(L"http") {}

  Handle<Archive> open(const WideString& location) override;
};

/// Opens "ftp://host[:port]/path?position=N" with an anonymous login.
class ZEKNET_API FtpFileFactory : public ArchiveFactory {
 public:
  FtpFileFactory() : ArchiveFactory(L"ftp") {}

  Handle<Archive> open(const WideString& location) override;
};

}  // namespace zek
