#include "inputhub/RemotePlugins.h"

namespace Corvane {
namespace {

// The receiver's callbacks read the first on the wrapper's thread.
std::atomic<FMpPlugin*> gMpPlugin = nullptr;
std::atomic<FTencentMinistationPlugin*> gTencentPlugin = nullptr;

/// Forgets the instance if it is this one.
template <class Plugin>
void Forget(std::atomic<Plugin*>& instance, Plugin* plugin) {
  instance.compare_exchange_strong(plugin, nullptr);
}

}  // namespace

FMpPlugin* GetMpPlugin() {
  if (!gMpPlugin) gMpPlugin = new FMpPlugin;
  return gMpPlugin;
}

FMpPlugin::~FMpPlugin() {
  Forget(gMpPlugin, this);
}

FTencentMinistationPlugin* GetTencentMinistationPlugin() {
  if (!gTencentPlugin) gTencentPlugin = new FTencentMinistationPlugin;
  return gTencentPlugin;
}

FTencentMinistationPlugin::~FTencentMinistationPlugin() {
  Forget(gTencentPlugin, this);
}

}  // namespace Corvane
