#include "corvane/Ansi.h"

#include <string>

#include "platform/CodePage.h"

namespace Corvane {
namespace {

constexpr int kAnsiPage = 0;

template <class Char>
int CopyCut(const std::basic_string<Char>& text, Char* out, int room) {
  if (!out || room <= 0) return 0;
  const auto count = text.copy(out, room - 1);
  out[count] = 0;
  return static_cast<int>(count) + 1;
}

}  // namespace

int appAnsiToUnicode(wchar_t* out, const char* text, int room) {
  return CopyCut(platform::fromCodePage(kAnsiPage, text ? text : ""), out, room);
}

int appUnicodeToAnsi(char* out, const wchar_t* text, int room) {
  return CopyCut(platform::toCodePage(kAnsiPage, text ? text : L""), out, room);
}

}  // namespace Corvane
