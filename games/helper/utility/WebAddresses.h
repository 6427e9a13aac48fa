#pragma once

#include <optional>

#include "corvane/String.h"

namespace Corvane {

/// Whether the text is an http or https address, which a browser opens, and not a program.
bool IsWebAddress(const FString& text);

/// A setting that holds a web address, such as "http://example.com", without a slash at its end.
/// Nothing, with a log line, when it is not set or is no such address; the second is an error.
std::optional<FString> WebAddressSetting(const char* name);

/// The settings, which have no default.
constexpr const char* kUpdateHostSetting = "ZEK_HELPER_UPDATE_HOST";
constexpr const char* kMakerSiteSetting = "ZEK_HELPER_MAKER_SITE";
constexpr const char* kEmulatorSiteSetting = "ZEK_HELPER_EMULATOR_SITE";

}  // namespace Corvane
