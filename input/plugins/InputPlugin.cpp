#include "inputhub/InputPlugin.h"

#include <algorithm>

namespace Corvane {

IInputPlugin::~IInputPlugin() = default;

void IInputPlugin::GetLocalAddr(unsigned char* buffer, int size) {
  // A zero address, and nothing beyond the size that the caller gives.
  if (buffer) std::fill_n(buffer, std::min(size, 4), 0);
}

int IInputPlugin::ConnectDevice(tagDEVICEIDENTITY&, int /*slot*/) {
  return 1;
}

void IInputPlugin::SetHallWindow(HWND__*) {}

int IInputPlugin::OnDeviceChangeMessage(unsigned int /*message*/, platform::MessageParam) {
  return 1;
}

void IInputPlugin::SetInputEventSink(IInputEventSink*) {}

void IInputPlugin::TickPlugin() {}

unsigned long IInputPlugin::GetHardwareVersion(tagDEVICEIDENTITY&) {
  return 0xFFFFFFFF;
}

int IInputPlugin::ProcessCommand(const wchar_t* /*command*/, const wchar_t* /*argument*/) {
  return 1;
}

int IInputPlugin::IsPluginBusy() {
  return 0;
}

int IInputPlugin::SearchDevice(TArray<tagDEVICEINPUTSEQ>&) {
  return 1;
}

void IInputPlugin::SetMouseMotionEnable(int) {}

void IInputPlugin::OnReadData(int, float, float, float) {}

void IInputPlugin::OnReadData(int, int) {}

void IInputPlugin::OnReadData(std::vector<NolviaCtlDevData>) {}

void IInputPlugin::OnReadData(char*, char*, char*) {}

void IInputPlugin::OnReadData(float /*x*/, float /*y*/, float /*z*/) {}

int IInputPlugin::IsDeviceLost(tagDEVICEIDENTITY&) {
  return 1;
}

int IInputPlugin::GetPluginError() {
  return 0;
}

void IInputPlugin::SetPluginMode(int, int, int) {}

int IInputPlugin::SendUserData(tagDEVICEIDENTITY&, unsigned long, const unsigned char* /*data*/,
                               unsigned long /*length*/) {
  return 0;
}

}  // namespace Corvane
