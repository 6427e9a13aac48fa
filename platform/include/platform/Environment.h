#pragma once

#include <optional>
#include <string>

namespace platform {

/// The value of an environment variable as UTF-8, or nothing when it is not set.
std::optional<std::string> getEnvironment(const std::string& name);

/// Sets an environment variable of this process; no value removes it.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

}  // namespace platform
