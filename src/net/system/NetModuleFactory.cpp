#include "zek/net/NetModule.h"
#include "zek/net/NetTcpSystem.h"
#include "zek/net/NetUdpSystem.h"
#include "zek/net/NetXtcpSystem.h"

namespace zek {

Handle<NetModule> createNetModule(const WideString& kind, unsigned short port) {
  if (kind.compareNoCase(L"udp") == 0)
    return NetUdpModule::createInstance(static_cast<short>(port));
  if (kind.compareNoCase(L"tcp") == 0) return NetTcpModule::createInstance(port);
  return NetXtcpModule::createInstance(port);
}

}  // namespace zek
