#include "support/Sysfs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/HidNames.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

/// A device may go at any moment, so whatever cannot be read is empty.
std::string readAttribute(const fs::path& file) {
  std::ostringstream content;
  content << std::ifstream(file, std::ios::binary).rdbuf();
  return content.str();
}

std::optional<unsigned> readHex(const fs::path& file) {
  const std::string text = readAttribute(file);
  unsigned value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return result.ec == std::errc() ? std::optional(value) : std::nullopt;
}

/// The names in a folder, with "hidraw2" before "hidraw10".
std::vector<std::string> listNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  std::ranges::sort(names, {},
                    [](const std::string& name) { return std::pair(name.size(), name); });
  return names;
}

std::optional<HidrawNode> readNode(const fs::path& device, const std::string& name) {
  const std::string properties = readAttribute(device / "uevent");
  const std::size_t ids = properties.find("HID_ID=");
  HidrawNode node;
  if (ids == std::string::npos ||
      std::sscanf(&properties[ids], "HID_ID=%*x:%hx:%hx", &node.vendor, &node.product) != 2) {
    return std::nullopt;
  }

  // On USB, the HID device lies in its interface's folder, and that in the USB device's.
  const bool composite = readAttribute(device / "../../bNumInterfaces") != " 1\n";
  const auto interfaceNumber = composite ? readHex(device / "../bInterfaceNumber") : std::nullopt;
  const std::string descriptor = readAttribute(device / "report_descriptor");

  node.name = name;
  node.path = makeHidPath(node.vendor, node.product, interfaceNumber, name);
  node.version = static_cast<std::uint16_t>(readHex(device / "../../bcdDevice").value_or(0));
  node.layout =
      parseReportDescriptor(std::vector<std::uint8_t>(descriptor.begin(), descriptor.end()));
  return node;
}

}  // namespace

std::vector<HidrawNode> listHidrawNodes(const fs::path& root) {
  const fs::path folder = root / "class/hidraw";
  std::vector<HidrawNode> nodes;
  for (const std::string& name : listNames(folder)) {
    if (auto node = readNode(folder / name / "device", name)) nodes.push_back(std::move(*node));
  }
  return nodes;
}

std::vector<std::wstring> listUsbInstanceIds(const fs::path& root) {
  const fs::path folder = root / "bus/usb/devices";
  std::vector<std::wstring> ids;
  for (const std::string& name : listNames(folder)) {
    const auto vendor = readHex(folder / name / "idVendor");
    const auto product = readHex(folder / name / "idProduct");
    if (vendor && product) ids.push_back(makeUsbInstanceId(*vendor, *product, name));
  }
  return ids;
}

}  // namespace platform
