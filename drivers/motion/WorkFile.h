#pragma once

#include <cstdint>

namespace motion {

/// Writes the port into "NolviaWork.xml" in the emulator's download folder, where the app looks for
/// it. Whatever else the file holds stays.
void PublishPort(std::uint16_t port);

}  // namespace motion
