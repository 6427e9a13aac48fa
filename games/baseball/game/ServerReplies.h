#pragma once

#include "corvane/String.h"

class CCmdPackager;

namespace Corvane {

/// What the servers have answered so far.
struct FServerReplies {
  /// Takes note of a reply about a game's start, its result or its match; others are ignored.
  /// A saved result replaces the game account's BS4 record.
  void Receive(CCmdPackager& package);

  bool StartReplyReceived = false;
  /// Empty when the game may start.
  FString StartText;
  bool SaveReplyReceived = false;
  bool SaveFailed = false;
  bool Pack93Received = false;
  bool Pack95Received = false;
};

}  // namespace Corvane
