#include "inputhub/InputPlugin.h"

#include <algorithm>

namespace Corvane {

IInputPlugin::~IInputPlugin() = default;

void IInputPlugin::GetLocalAddr(unsigned char* buffer, int size) {
  // A zero address, and nothing beyond the size that the caller gives.
  if (buffer) std::fill_n(buffer, std::min(size, 4), 0);
}

}  // namespace Corvane
