#include "utility/WebAddresses.h"

#include <algorithm>

#include "corvane/Log.h"
#include "platform/Environment.h"
#include "platform/Text.h"

namespace Corvane {

bool IsWebAddress(const FString& text) {
  const auto starts = [&](const wchar_t* scheme) {
    return FString(text.Left(static_cast<int>(std::wcslen(scheme)))).CompareNoCase(scheme) == 0 &&
           text.Len() > static_cast<int>(std::wcslen(scheme));
  };
  const bool plain = std::ranges::none_of(text.View(), [](wchar_t c) { return c <= L' '; });
  return plain && (starts(L"http://") || starts(L"https://"));
}

std::optional<FString> WebAddressSetting(const char* name) {
  const std::optional<std::string> value = platform::getEnvironment(name);
  if (!value || value->empty()) {
    appLog(L"%hs is not set, so the page is left out", name);
    return std::nullopt;
  }
  FString address(platform::fromUtf8(*value));
  if (!IsWebAddress(address)) {
    appGetLog()->Log(
        kLogError, FString::Printf(L"%hs must be an http or https address, not %s", name, address));
    return std::nullopt;
  }
  while (address.View().ends_with(L'/')) address = address.Left(address.Len() - 1);
  return address;
}

}  // namespace Corvane
