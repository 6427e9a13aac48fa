#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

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

/// What `iconv_open` gives when it fails.
bool isHandle(iconv_t handle) {
  return handle != reinterpret_cast<iconv_t>(-1);
}

/// The calling thread's handle for one page and direction. Opening one costs far more than most
/// conversions, so each is opened on first use and kept while the thread lives.
iconv_t handleFor(int codePage, bool toPage) {
  struct Entry {
    int codePage;
    bool toPage;
    iconv_t handle;
  };
  struct Handles {
    ~Handles() {
      for (const Entry& entry : entries) {
        if (isHandle(entry.handle)) iconv_close(entry.handle);
      }
    }
    std::vector<Entry> entries;
  };
  thread_local Handles handles;

  for (const Entry& entry : handles.entries) {
    if (entry.codePage != codePage || entry.toPage != toPage) continue;
    // Back to the initial state, whatever the last conversion left.
    if (isHandle(entry.handle)) iconv(entry.handle, nullptr, nullptr, nullptr, nullptr);
    return entry.handle;
  }
  const std::string page = iconvName(codePage);
  const iconv_t handle =
      toPage ? iconv_open(page.c_str(), "UTF-8") : iconv_open("UTF-8", page.c_str());
  handles.entries.push_back({codePage, toPage, handle});
  return handle;
}

/// One conversion through iconv.
class Converter {
 public:
  Converter(int codePage, bool toPage) : handle_(handleFor(codePage, toPage)) {}
  Converter(const Converter&) = delete;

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
  bool isOpen() const { return isHandle(handle_); }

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
  return Converter(codePage, true).run(toUtf8(text), [](std::string_view& rest) {
    std::size_t length = 1;
    while (length < rest.size() && (rest[length] & 0xC0) == 0x80) ++length;
    rest.remove_prefix(length);
    // Windows puts one mark for each half of a surrogate pair.
    return length == 4 ? "??" : "?";
  });
}

std::wstring fromCodePage(int codePage, std::string_view text) {
  if (codePage == kUtf8Page) return fromUtf8(text);
  return fromUtf8(Converter(codePage, false).run(text, [&](std::string_view& rest) {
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
