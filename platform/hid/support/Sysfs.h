#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ReportDescriptor.h"

/// Devices as Linux lists them below `root`, which is "/sys".
namespace platform {

struct HidrawNode {
  /// The node's name in "/dev".
  std::string name;
  std::wstring path;
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
  std::uint16_t version = 0;
  ReportLayout layout;
};

std::vector<HidrawNode> listHidrawNodes(const std::filesystem::path& root);
std::vector<std::wstring> listUsbInstanceIds(const std::filesystem::path& root);

}  // namespace platform
