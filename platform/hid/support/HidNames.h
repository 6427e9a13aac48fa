#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Device names in the form that Windows gives them, which the plug-ins parse. `instance` tells
/// devices of one kind apart.
namespace platform {

/// Only the interfaces of a composite device have a number.
std::wstring makeHidPath(unsigned vendor, unsigned product, std::optional<unsigned> interfaceNumber,
                         std::string_view instance);

std::wstring makeUsbInstanceId(unsigned vendor, unsigned product, std::string_view instance);

}  // namespace platform
