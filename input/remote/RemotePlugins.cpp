#include "inputhub/RemotePlugins.h"

namespace Corvane {
namespace {

// The receiver's callbacks read the first on the wrapper's thread.
std::atomic<FMpPlugin*> gMpPlugin = nullptr;
std::atomic<FTencentMinistationPlugin*> gTencentPlugin = nullptr;

}  // namespace

FMpPlugin* GetMpPlugin() {
  if (!gMpPlugin) gMpPlugin = new FMpPlugin;
  return gMpPlugin;
}

FMpPlugin::~FMpPlugin() {
  gMpPlugin = nullptr;
}

FTencentMinistationPlugin* GetTencentMinistationPlugin() {
  if (!gTencentPlugin) gTencentPlugin = new FTencentMinistationPlugin;
  return gTencentPlugin;
}

FTencentMinistationPlugin::~FTencentMinistationPlugin() {
  gTencentPlugin = nullptr;
}

}  // namespace Corvane
