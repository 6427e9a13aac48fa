#include "support/HidNames.h"

#include <cstdio>

#include "platform/Text.h"

namespace platform {
namespace {

std::string field(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::wstring makeHidPath(unsigned vendor, unsigned product, std::optional<unsigned> interfaceNumber,
                         std::string_view instance) {
  std::string path = R"(\\?\hid#)" + field("vid_%04x", vendor) + field("&pid_%04x", product);
  if (interfaceNumber) path += field("&mi_%02x", *interfaceNumber);
  return fromUtf8(path + '#' + std::string(instance) + "#{4d1e55b2-f16f-11cf-88cb-001111000030}");
}

std::wstring makeUsbInstanceId(unsigned vendor, unsigned product, std::string_view instance) {
  return fromUtf8(field("USB\\VID_%04X", vendor) + field("&PID_%04X\\", product) +
                  std::string(instance));
}

}  // namespace platform
