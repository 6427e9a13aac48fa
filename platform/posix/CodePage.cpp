#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>

#include "platform/Text.h"

namespace platform {
namespace {

constexpr int kDefaultPage = 936;
constexpr int kUtf8Page = 65001;

int resolve(int codePage) {
  return codePage == 0 ? kDefaultPage : codePage;
}

std::string iconvName(int codePage) {
  if (codePage == 20866) return "KOI8-R";
  if (codePage == 50225) return "ISO-2022-KR";
  if (codePage >= 28591 && codePage <= 28605) return "ISO-8859-" + std::to_string(codePage - 28590);
  return "CP" + std::to_string(resolve(codePage));
}

/// One conversion through iconv.
class Converter {
 public:
  Converter(const std::string& from, const std::string& to)
      : handle_(iconv_open(to.c_str(), from.c_str())) {}
  Converter(const Converter&) = delete;
  ~Converter() {
    if (isOpen()) iconv_close(handle_);
  }

  /// `skip` steps over a character that cannot be converted, and gives the text to put instead.
  template <class Skip>
  std::string run(std::string_view text, Skip skip) {
    if (!isOpen()) return {};
    while (!feed(text)) {
      std::string_view standIn = skip(text);
      feed(standIn);
    }
    // Some pages hold a letter back for an accent, or end in a shift sequence.
    convertSome(nullptr, nullptr);
    return std::move(result_);
  }

 private:
  bool isOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  /// Converts up to the first bad character; true when there was none.
  bool feed(std::string_view& text) {
    char* in = const_cast<char*>(text.data());
    std::size_t left = text.size();
    while (left > 0 && convertSome(&in, &left)) continue;
    text = {in, left};
    return text.empty();
  }

  bool convertSome(char** in, std::size_t* left) {
    char block[1024];
    char* out = block;
    std::size_t room = sizeof block;
    const bool sound =
        iconv(handle_, in, left, &out, &room) != static_cast<std::size_t>(-1) || errno == E2BIG;
    result_.append(block, out);
    return sound;
  }

  iconv_t handle_;
  std::string result_;
};

}  // namespace

std::string toCodePage(int codePage, std::wstring_view text) {
  if (codePage == kUtf8Page) return toUtf8(text);
  return Converter("UTF-8", iconvName(codePage)).run(toUtf8(text), [](std::string_view& rest) {
    std::size_t length = 1;
    while (length < rest.size() && (rest[length] & 0xC0) == 0x80) ++length;
    rest.remove_prefix(length);
    // Windows puts one mark for each half of a surrogate pair.
    return length == 4 ? "??" : "?";
  });
}

std::wstring fromCodePage(int codePage, std::string_view text) {
  if (codePage == kUtf8Page) return fromUtf8(text);
  return fromUtf8(Converter(iconvName(codePage), "UTF-8").run(text, [&](std::string_view& rest) {
    rest.remove_prefix(rest.size() > 1 && isLeadByte(codePage, rest.front()) ? 2 : 1);
    return "?";
  }));
}

bool isLeadByte(int codePage, unsigned char byte) {
  switch (resolve(codePage)) {
    case 932:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
      return byte >= 0x81 && byte <= 0xFE;
    default:
      return false;
  }
}

}  // namespace platform
