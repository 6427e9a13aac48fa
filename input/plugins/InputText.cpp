#include "inputhub/InputText.h"

#include <cwchar>
#include <string>

#include "platform/CodePage.h"
#include "platform/Format.h"
#include "plugins/Records.h"

namespace Corvane {
namespace {

constexpr int kSystemCodePage = 0;
constexpr std::wstring_view kBluetoothPrefix = L"Bluetooth-";
constexpr std::size_t kAddressBytes = 6;

/// The length of the longest start of `text`, at most `room`, that splits no character.
std::size_t WholeCharacters(const std::string& text, std::size_t room) {
  std::size_t length = 0;
  while (length < text.size()) {
    const std::size_t next = length + (platform::isLeadByte(kSystemCodePage, text[length]) ? 2 : 1);
    if (next > room) break;
    length = next;
  }
  return length;
}

std::size_t WholeCharacters(const std::wstring& text, std::size_t room) {
  if (text.size() <= room) return text.size();
  const bool splitsPair = room > 0 && (text[room] & 0xFC00) == 0xDC00;
  return room - splitsPair;
}

template <class Char>
int Deliver(std::basic_string<Char> text, Char* out, int outBytes) {
  constexpr int kUnit = sizeof(Char);
  if (out) {
    if (outBytes < kUnit) return 0;
    text.resize(WholeCharacters(text, outBytes / kUnit - 1));
    std::copy_n(text.c_str(), text.size() + 1, out);
  }
  return static_cast<int>(text.size() + 1) * kUnit;
}

}  // namespace

void appBthAddrToDeviceIdentity(unsigned char* address, tagDEVICEIDENTITY& out) {
  StoreText(out.Name, platform::format(L"Bluetooth-%02x:%02x:%02x:%02x:%02x:%02x", address[0],
                                       address[1], address[2], address[3], address[4], address[5]));
}

void appDeviceIdentityToBthAddr(tagDEVICEIDENTITY& identity, unsigned char* out) {
  std::fill_n(out, kAddressBytes, 0);
  const std::wstring text(TextOf(identity));
  if (text.find(kBluetoothPrefix) == std::wstring::npos) return;

  for (std::size_t pair = 0; pair < kAddressBytes; ++pair) {
    const std::size_t position = kBluetoothPrefix.size() + 3 * pair;
    if (position >= text.size()) return;
    out[kAddressBytes - 1 - pair] =
        static_cast<unsigned char>(std::wcstoul(&text[position], nullptr, 16));
  }
}

int appInputAnsiToUnicode(wchar_t* out, const char* in, int outBytes) {
  return Deliver(platform::fromCodePage(kSystemCodePage, in ? in : ""), out, outBytes);
}

int appInputUnicodeToAnsi(char* out, const wchar_t* in, int outBytes) {
  return Deliver(platform::toCodePage(kSystemCodePage, in ? in : L""), out, outBytes);
}

}  // namespace Corvane
