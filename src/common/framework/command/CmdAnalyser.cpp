#include "zek/common/framework/CmdAnalyser.h"

#include "zek/core/Log.h"

using zek::Log;
using zek::wire::kCommandIdCount;

CCmdAnalyser::CCmdAnalyser() : CCmdAnalyser(nullptr, nullptr) {}

CCmdAnalyser::CCmdAnalyser(PackageHandler defaultHandler, PackageHandler errorHandler)
    : defaultHandler_(defaultHandler), errorHandler_(errorHandler) {}

void CCmdAnalyser::Install(std::uint16_t id, Handler handler, zek::wire::Callback callback) {
  if (id >= kCommandIdCount) return;
  if (id >= slots_.size()) slots_.resize(id + 1);
  slots_[id] = {handler, callback};
}

int CCmdAnalyser::Analyse(CCmdPackager& package, UserWord user1, UserWord user2) const {
  const std::uint16_t id = package.GetCmdID();
  const auto fallBack = [&](PackageHandler handler, const wchar_t* complaint) {
    handler ? handler(&package, user1, user2) : Log::error(complaint, id);
  };

  const Slot slot = id < slots_.size() ? slots_[id] : Slot();
  if (id >= kCommandIdCount) {
    Log::error(L"CCmdAnalyser cannot Analyse OverFlow CMD(0x%04x)", id);
  } else if (!slot.handler) {
    fallBack(defaultHandler_, L"CCmdAnalyser cannot Analyse NULL command(0x%04x)");
  } else if (!slot.handler(&package, slot.callback, user1, user2)) {
    fallBack(errorHandler_, L"CCmdAnalyser cannot Analyse ERROR command(0x%04x))");
  }
  return 0;
}

int CCmdAnalyser::Analyse(const void* data, int size, UserWord user1, UserWord user2) const {
  if (!data) {
    Log::error(L"CCmdAnalyser cannot Analyse NULL data");
    return 0;
  }
  CCmdPackager package;
  if (package.Unpack(data, size) <= 0) {
    Log::error(L"cmdPackager Unpack data error");
    return 0;
  }
  return Analyse(package, user1, user2);
}
