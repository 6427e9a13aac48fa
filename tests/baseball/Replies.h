#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "corvane/MiniGame.h"
#include "corvane/Root.h"
#include "zek/common/gameserver/SeasonResults.h"

namespace test {

/// Hands the running game a server's reply as a host does, less some bytes at its end.
inline void deliver(const CCmdHead& reply, int bytesLost = 0) {
  CCmdPackager whole, received;
  ASSERT_TRUE(reply.Write(&whole));
  const int size = whole.GetDataSize() - bytesLost;
  std::vector<char> bytes(size);
  ASSERT_TRUE(whole.Read(bytes.data(), size) && received.Write(bytes.data(), size));
  received.SetCmdID(whole.GetCmdID());

  Corvane::FGameEvent event;
  event.Name = L"DEAMONSOCKETEVENT";
  event.Payload = &received;
  Corvane::GRoot.GetGame()->OnEvent(event);
}

}  // namespace test
