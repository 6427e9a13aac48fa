#include <iterator>

#include "inputhub/RemotePlugins.h"

namespace Corvane {

FJavaPlugin::FJavaPlugin(ERemoteType type, int deviceCount) : FRemote(type, deviceCount) {}

void FJavaPlugin::OnOtherEvent(int device, const FString& value) {
  if (device >= 0 && device < std::ssize(lowPower_)) lowPower_[device] = value == L"1";
}

int FJavaPlugin::GetLowPower(int device) {
  return device >= 0 && device < std::ssize(lowPower_) ? lowPower_[device].load() : 0;
}

FString FJavaPlugin::GetDongleVersion() const {
  const FScopeLock guard(versionLock_);
  return version_;
}

void FJavaPlugin::SetDongleVersion(const FString& version) {
  const FScopeLock guard(versionLock_);
  version_ = version;
}

FString FJavaPlugin::OpenAudioControl() {
  return {};
}

}  // namespace Corvane
