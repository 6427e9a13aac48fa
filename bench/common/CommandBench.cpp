#include <array>
#include <string>

#include "support/Allocations.h"
#include "support/Ratio.h"
#include "zek/common/account/LoginCommands.h"

namespace {

constexpr std::wstring_view kText = L"sixteen letters.";

CCmdLogin filledLogin() {
  CCmdLogin login;
  login.Text1 = login.Text2 = login.Text3 = login.Text4 = login.Text5 = kText.data();
  login.SetAccountName(kText.data());
  return login;
}

#ifdef __linux__
// Only on Linux does the program see the libraries' allocations.
void writeLogin() {
  static const CCmdLogin login = filledLogin();
  CCmdPackager package;
  benchmark::DoNotOptimize(login.Write(&package));
}
#endif

bench::Sample loginSeconds() {
  return bench::secondsPerCall([login = filledLogin()] {
    CCmdPackager package;
    CCmdLogin received;
    benchmark::DoNotOptimize(login.Write(&package) && received.Read(&package));
  });
}

bench::Sample sixTextsSeconds() {
  return bench::secondsPerCall([] {
    std::array<std::wstring, 6> texts;
    for (std::wstring& text : texts) text = kText;
    benchmark::DoNotOptimize(texts);
  });
}

#ifdef __linux__
const bench::Ratio loginWrite("CCmdLogin: allocations / Write", bench::atMost(0),
                              [] { return bench::allocationsPerCall(writeLogin); });
#endif

const bench::Ratio login(
    "CCmdLogin: written to a package and read back / its six texts allocated, copied and freed, "
    "one "
    "thread each",
    bench::atMost(2), [] {
      return bench::Sides{loginSeconds(), sixTextsSeconds()};
    });

}  // namespace
