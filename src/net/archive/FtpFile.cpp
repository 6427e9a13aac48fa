#include "archive/Text.h"
#include "platform/Format.h"
#include "platform/Socket.h"
#include "platform/Text.h"
#include "zek/core/Log.h"
#include "zek/core/TextReader.h"
#include "zek/core/TextWriter.h"
#include "zek/net/HttpFile.h"

namespace zek {
namespace {

constexpr unsigned short kDefaultPort = 21;
constexpr int kNeedPassword = 331;
constexpr int kClosingData = 226;
constexpr int kPassive = 227;
constexpr int kUnavailable = 421;
constexpr int kFileStatus = 213;
constexpr int kPendingRestart = 350;
constexpr int kOpeningData = 150;
constexpr int kDataOpen = 125;
constexpr int kAddressPartLimit = 255;

/// Sends one command line.
void send(SimpleSocket& control, const wchar_t* format, const WideString& argument = {}) {
  TextWriter(&control, TextWriter::Utf8).print(format, argument.getBuffer());
}

}  // namespace

Handle<FtpFile> FtpFile::createInstance() {
  return new FtpFile;
}

FtpFile::~FtpFile() {
  close();
}

const wchar_t* FtpFile::getClassTimestamp() const {
  return kNetClassTimestamp;
}

void FtpFile::close() {
  releaseConnection();
  if (!control_) return;
  if (!control_->isInvalid()) send(*control_, L"QUIT\r\n");
  control_ = nullptr;
}

bool FtpFile::open(const WideString& url, int position) {
  close();
  if (hasLineBreak(url) || hasLineBreak(getUserName()) || hasLineBreak(getPassword())) {
    Log::error(L"ftp > %s", L"Line break in the address or the login");
    return false;
  }
  if (!loadTimeout()) return false;
  setStart(position);
  setUrl(url);
  setArchiveSize(0);
  if (getPort() == 0) setTarget(getHost(), kDefaultPort, getPath());

  WideString line;
  int code = 0;
  for (int reconnections = 0;; ++reconnections) {
    // A previous control connection goes without QUIT.
    control_ = makeSocket();
    if (!control_->connect(getHost().getBuffer(), getPort())) return false;
    if (!login(line)) return fail(line);
    send(*control_, L"TYPE I\r\n");
    ftp_line(line);
    send(*control_, L"PASV\r\n");
    do {
      code = ftp_line(line);
    } while (code == kClosingData);
    if (code != kUnavailable || reconnections == kMaxReconnections) break;
    Log::error(L"FTP timeout -- reconnecting");
  }
  if (code != kPassive || !readPassiveAddress(line)) return fail(line);
  if (!getConnection()->connect(dataHost_.getBuffer(), dataPort_)) {
    releaseConnection();
    return false;
  }
  return startTransfer(line);
}

bool FtpFile::login(WideString& line) {
  ftp_line(line);
  if (getUserName().isEmpty())
    send(*control_, L"USER anonymous\r\n");
  else
    send(*control_, L"USER %s\r\n", getUserName());
  int code = ftp_line(line);
  if (code == kNeedPassword) {
    // Peers expect a bare PASS for an empty password.
    if (getPassword().isEmpty())
      send(*control_, L"PASS\r\n");
    else
      send(*control_, L"PASS %s\r\n", getPassword());
    code = ftp_line(line);
  }
  return code >= 200 && code <= 299;
}

bool FtpFile::readPassiveAddress(const WideString& line) {
  int start = 3;
  while (start < line.getLength() && !archive::isDigit(line[start])) ++start;
  if (start >= line.getLength()) return false;
  int parts[6] = {};
  if (platform::scan(line.getBuffer() + start, L"%d,%d,%d,%d,%d,%d", &parts[0], &parts[1],
                     &parts[2], &parts[3], &parts[4], &parts[5]) != 6) {
    return false;
  }
  for (const int part : parts) {
    if (part < 0 || part > kAddressPartLimit) return false;
  }
  // The answer may name any host, which would have a service inside the user's network read as the
  // file: the data comes from the server that the control connection reached, and only the port
  // is taken from the answer.
  SocketAddress server;
  if (platform::net::peerAddress(control_->getSocket(), server) != 0) return false;
  dataHost_ = WideString(platform::fromUtf8(server.host().toString()).c_str());
  dataPort_ = static_cast<unsigned short>(parts[4] * 256 + parts[5]);
  renewConnection();
  return true;
}

bool FtpFile::startTransfer(WideString& line) {
  send(*control_, L"SIZE %s\r\n", getPath());
  if (ftp_line(line) != kFileStatus) return fail(line);
  setArchiveSize(archive::leadingNumber(line.getBuffer() + 3));
  if (getPosition() != 0) {
    send(*control_, platform::format(L"REST %d\r\n", getPosition()).c_str());
    if (ftp_line(line) != kPendingRestart) {
      // A refused restart is not logged.
      releaseConnection();
      return false;
    }
  }
  send(*control_, L"RETR %s\r\n", getPath());
  const int code = ftp_line(line);
  if (code == kOpeningData || code == kDataOpen) return true;
  return fail(line);
}

bool FtpFile::fail(const WideString& line) {
  // The data connection would leave the archive open, and `read` waiting.
  releaseConnection();
  Log::error(L"ftp > %s", line.getBuffer());
  return false;
}

int FtpFile::ftp_line(WideString& line) {
  if (!control_ || control_->isInvalid()) return -1;
  TextReader reader(control_.get(), TextReader::Utf8);
  while (true) {
    line = WideString();
    if (!reader.readLine(line)) return -1;
    // The lines before the last one of a multi-line reply.
    if (line.getLength() > 3 && (!archive::isDigit(line[0]) || line[3] != L' ')) continue;
    return line.isEmpty() ? 0 : archive::leadingNumber(line.getBuffer());
  }
}

}  // namespace zek
