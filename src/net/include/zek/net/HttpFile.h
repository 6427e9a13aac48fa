#pragma once

#include "zek/net/NetArchive.h"

namespace zek {

class TextReader;

/// A file fetched with one HTTP/1.0 GET, directly or through a proxy, with Basic authorization
/// where credentials are set. Redirects are followed, at most `kMaxRedirects` of them.
class ZEKNET_API HttpFile : public NetArchive {
 public:
  static constexpr int kMaxRedirects = 10;

  static Handle<HttpFile> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// True once the answer's headers have been read, with the reader at the body. A start position
  /// that the server does not honour is skipped over.
  bool open(const WideString& url, int position) override;
  void close() override;

  bool isProxy() const { return !proxy_.isEmpty(); }
  const WideString& getProxy() const { return proxy_; }
  const WideString& getProxyHost() const { return proxyHost_; }
  unsigned short getProxyPort() const { return proxyPort_; }
  const WideString& getProxyUserName() const { return proxyUserName_; }
  const WideString& getProxyPassword() const { return proxyPassword_; }

  /// "host[:port]". Port 0 is used as it is.
  void setProxy(const WideString& proxy);
  void setProxyAuth(const WideString& userName, const WideString& password);

 private:
  HttpFile() = default;

  /// What one answer asks of `open` next.
  enum class Answer { kBody, kRedirect, kFailed };

  /// Sends one request on the new connection and reads the answer's headers.
  Answer request(const WideString& proxyTarget, bool firstServer, WideString& lastLine);
  Answer readHeaders(int status, TextReader& reader, WideString& lastLine);
  /// Takes the new host, port and path from a Location header; false for another scheme.
  bool followLocation(const WideString& location);
  /// Reads and drops bytes of the body.
  bool skip(int count);

  WideString proxy_;
  WideString proxyHost_;
  unsigned short proxyPort_ = 0;
  WideString proxyUserName_;
  WideString proxyPassword_;
};

/// A file fetched over FTP in binary mode through a passive data connection, made to the port that
/// the server names on the address of the server itself. Without a user name the login is
/// anonymous.
class ZEKNET_API FtpFile : public NetArchive {
 public:
  /// How often a server may send the client away with 421 before `open` gives up.
  static constexpr int kMaxReconnections = 3;

  static Handle<FtpFile> createInstance();

  ~FtpFile() override;

  const wchar_t* getClassTimestamp() const override;

  /// True once the server has started sending the file. A failure is logged with the server's
  /// reply and leaves the archive closed.
  bool open(const WideString& url, int position) override;
  /// Ends the session with QUIT, without waiting for the reply.
  void close() override;

 private:
  FtpFile() = default;

  /// The code of the next reply, 0 for an empty line and -1 when none can be read.
  int ftp_line(WideString& line);

  /// Reads the greeting and logs in; false unless the server accepted the login.
  bool login(WideString& line);
  /// Reads the data port of a PASV reply, and makes a new data connection for it; the host that
  /// the reply names is not used.
  bool readPassiveAddress(const WideString& line);
  /// Asks for the size and the file, after a restart offset for a start position.
  bool startTransfer(WideString& line);
  /// Logs the reply and closes the data connection.
  bool fail(const WideString& line);

  Handle<SimpleSocket> control_;
  WideString dataHost_;
  unsigned short dataPort_ = 0;
};

}  // namespace zek
