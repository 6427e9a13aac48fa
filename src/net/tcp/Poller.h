#pragma once

#include "zek/core/Log.h"
#include "zek/net/TcpEpoll.h"

namespace zek {

/// A new poller that runs in `system`. A failure is logged and gives null.
inline Handle<TcpEpoll> startPoller(System* system) {
  Handle<TcpEpoll> poller = TcpEpoll::createInstance();
  if (poller->start(system)) return poller;
  Log::error(L"Start TcpEpoll error\uFF01");
  return nullptr;
}

}  // namespace zek
