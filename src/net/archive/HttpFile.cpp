#include "zek/net/HttpFile.h"

#include <climits>

#include "platform/Format.h"
#include "zek/core/Buffer.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"
#include "zek/core/TextReader.h"
#include "zek/core/TextWriter.h"

namespace zek {
namespace {

constexpr unsigned short kDefaultPort = 80;
constexpr int kPartialContent = 206;

/// Whether `line` begins with `prefix`, in any case.
bool startsWith(const WideString& line, const wchar_t* prefix) {
  const int length = WideString(prefix).getLength();
  return line.getLength() >= length && line.getSubString(0, length).compareNoCase(prefix) == 0;
}

/// The text after a header's name, without the blanks before it.
WideString headerValue(const WideString& line, int nameLength) {
  int start = nameLength;
  while (line[start] == L' ' || line[start] == L'\t') ++start;
  return line.getSubString(start);
}

/// A length of decimal digits alone; -1 for anything else, a sign included.
int parseLength(const WideString& text) {
  if (text.isEmpty()) return -1;
  long long value = 0;
  for (const wchar_t* digit = text.getBuffer(); *digit != 0; ++digit) {
    if (*digit < L'0' || *digit > L'9') break;
    value = value * 10 + (*digit - L'0');
    if (value > INT_MAX) return -1;
  }
  return text[0] >= L'0' && text[0] <= L'9' ? static_cast<int>(value) : -1;
}

WideString basicCredentials(const WideString& userName, const WideString& password) {
  const Utf8String bytes = StringHelper::wideToUtf8((userName + L":" + password).getBuffer());
  return base64_encode(bytes.getBuffer(), bytes.getLength());
}

/// "host[:port]" as a Host line or a proxy's target names it.
WideString authority(const WideString& host, unsigned short port) {
  WideString text = host;
  if (port != kDefaultPort) text += platform::format(L":%u", port).c_str();
  return text;
}

/// Reads the next line into `line`; false for the empty line that ends the headers, or the end of
/// the stream.
bool readLine(TextReader& reader, WideString& line) {
  line = WideString();
  reader.readLine(line);
  return !line.isEmpty();
}

/// The path of the request line: a URL without one asks for the root.
WideString requestPath(const WideString& path) {
  return path[0] == L'/' ? path : WideString(L"/");
}

}  // namespace

Handle<HttpFile> HttpFile::createInstance() {
  return new HttpFile;
}

const wchar_t* HttpFile::getClassTimestamp() const {
  return kNetClassTimestamp;
}

void HttpFile::setProxy(const WideString& proxy) {
  proxy_ = proxy;
  WideString path;
  analyUrl(proxy, proxyHost_, proxyPort_, path);
}

void HttpFile::setProxyAuth(const WideString& userName, const WideString& password) {
  proxyUserName_ = userName;
  proxyPassword_ = password;
}

void HttpFile::close() {
  releaseConnection();
}

bool HttpFile::open(const WideString& url, int position) {
  if (hasLineBreak(url)) {
    close();
    Log::error(L"%s : %s", url.getBuffer(), L"Line break in the address");
    return false;
  }
  if (!loadTimeout()) {
    close();
    return false;
  }
  setStart(position);
  setUrl(url);
  // A size that an earlier open announced is not this file's.
  setArchiveSize(0);
  if (getPort() == 0) setTarget(getHost(), kDefaultPort, getPath());
  const WideString firstHost = getHost();
  const unsigned short firstPort = getPort();
  // A proxy is first asked for the address as it was given.
  WideString proxyTarget = getPath()[0] == L'/' ? url : url + L"/";

  WideString lastLine;
  for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
    SimpleSocket& connection = renewConnection();
    const bool connected = isProxy() ? connection.connect(proxyHost_.getBuffer(), proxyPort_)
                                     : connection.connect(getHost().getBuffer(), getPort());
    if (!connected) return false;
    // The server's credentials are not for whatever host a redirect names.
    const bool firstServer = getHost().compareNoCase(firstHost) == 0 && getPort() == firstPort;
    const Answer answer = request(proxyTarget, firstServer, lastLine);
    if (answer == Answer::kBody) return true;
    if (answer == Answer::kFailed) break;
    proxyTarget = authority(getHost(), getPort()) + requestPath(getPath());
  }
  close();
  Log::error(L"%s : %s", url.getBuffer(), lastLine.getBuffer());
  return false;
}

HttpFile::Answer HttpFile::request(const WideString& proxyTarget, bool firstServer,
                                   WideString& lastLine) {
  std::wstring text =
      isProxy() ? platform::format(L"GET http://%s HTTP/1.0\r\n", proxyTarget.getBuffer())
                : platform::format(L"GET %s HTTP/1.0\r\n", requestPath(getPath()).getBuffer());
  text += platform::format(L"Host: %s\r\n", authority(getHost(), getPort()).getBuffer());
  text += platform::format(L"Range: bytes=%d-\r\n", getPosition());
  if (firstServer && !getUserName().isEmpty() && !getPassword().isEmpty()) {
    text += platform::format(L"Authorization: Basic %s\r\n",
                             basicCredentials(getUserName(), getPassword()).getBuffer());
  }
  if (!proxyUserName_.isEmpty() && !proxyPassword_.isEmpty()) {
    text += platform::format(L"Proxy-Authorization: Basic %s\r\n",
                             basicCredentials(proxyUserName_, proxyPassword_).getBuffer());
  }
  text += L"\r\n";
  TextWriter(getConnection(), TextWriter::Utf8).write(WideString(text.c_str()));

  TextReader reader(getConnection(), TextReader::Utf8);
  readLine(reader, lastLine);
  int status = 0;
  if (platform::scan(lastLine.getBuffer(), L"%*s %d", &status) != 1) return Answer::kFailed;
  if (status >= 400) return Answer::kFailed;
  if (status >= 300) {
    // The end of the headers, or of the stream, before a Location line ends the redirect.
    while (readLine(reader, lastLine)) {
      if (startsWith(lastLine, L"Location:")) {
        return followLocation(headerValue(lastLine, 9)) ? Answer::kRedirect : Answer::kFailed;
      }
    }
    return Answer::kFailed;
  }
  return readHeaders(status, reader, lastLine);
}

HttpFile::Answer HttpFile::readHeaders(int status, TextReader& reader, WideString& lastLine) {
  int length = -1;
  while (readLine(reader, lastLine)) {
    if (!startsWith(lastLine, L"Content-Length:")) continue;
    // Servers may put the length right after the colon, which is as good as after a blank.
    length = parseLength(headerValue(lastLine, 15));
    if (length < 0) return Answer::kFailed;
  }
  const int start = getPosition();
  if (status == kPartialContent) {
    // The server sent what lies behind the start.
    if (length >= 0)
      setArchiveSize(start + length);
    else
      setSizeUnknown();
    return Answer::kBody;
  }
  if (length >= 0)
    setArchiveSize(length);
  else
    setSizeUnknown();
  // The whole file came: what lies before the start is passed over.
  return skip(start) ? Answer::kBody : Answer::kFailed;
}

bool HttpFile::followLocation(const WideString& location) {
  WideString rest = location;
  const int schemeEnd = location.find(L"://");
  if (schemeEnd >= 0) {
    if (location.getSubString(0, schemeEnd).compareNoCase(L"http") != 0) return false;
    rest = location.getSubString(schemeEnd + 3);
  } else if (location[0] == L'/') {
    setTarget(getHost(), getPort(), location);
    return true;
  }
  WideString host, path;
  unsigned short port = 0;
  analyUrl(rest, host, port, path);
  if (host.isEmpty()) return false;
  setTarget(host, port == 0 ? kDefaultPort : port, path);
  return true;
}

bool HttpFile::skip(int count) {
  char block[4096];
  while (count > 0) {
    const int size =
        count < static_cast<int>(sizeof block) ? count : static_cast<int>(sizeof block);
    if (getConnection()->read(block, size) != size) return false;
    count -= size;
  }
  return true;
}

}  // namespace zek
