#include "platform/Environment.h"

#include <windows.h>

#include "platform/Text.h"

namespace platform {

std::optional<std::string> getEnvironment(const std::string& name) {
  const std::wstring wideName = fromUtf8(name);
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(wideName.c_str(), value.data(), size));
  return toUtf8(value);
}

void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
  SetEnvironmentVariableW(fromUtf8(name).c_str(), value ? fromUtf8(*value).c_str() : nullptr);
}

}  // namespace platform
