#include "game/ServerReplies.h"

#include "corvane/GameShare.h"
#include "zek/common/gameserver/SeasonResults.h"
#include "zek/common/ranking/MatchPack.h"

namespace Corvane {
namespace {

void ReceiveMatchPack(FServerReplies& replies, CCmdPackager& package) {
  // Only its arrival matters, and not the number that it carries.
  CCmdMatchPackReply reply;
  reply.Read(&package);
  if (reply.packType == 93) replies.Pack93Received = true;
  if (reply.packType == 95) replies.Pack95Received = true;
}

void ReceiveSaveReply(FServerReplies& replies, CCmdPackager& package) {
  constexpr int kFailed = -1;
  CCmdGZ_SaveResultReply reply;
  replies.SaveReplyReceived = true;
  // A record cut short would overwrite the account with half of it: it counts as a failed save.
  if (!reply.Read(&package) || reply.BS4Data.Integer1 == kFailed) {
    replies.SaveFailed = true;
  } else if (AccountBS4Data* record = appGetGameShare()->GetGameAccount()->BS4Record) {
    *record = reply.BS4Data;
  }
}

void ReceiveStartReply(FServerReplies& replies, CCmdPackager& package) {
  CCmdGZ_StartGameReply reply;
  // An empty text lets the game start, so a reply that lost its text is no answer at all.
  if (!reply.Read(&package)) return;
  replies.StartText = FString(reply.Text1.view());
  replies.StartReplyReceived = true;
}

}  // namespace

void FServerReplies::Receive(CCmdPackager& package) {
  switch (package.GetCmdID()) {
    case CCmdMatchPackReply::kCommandId:
      return ReceiveMatchPack(*this, package);
    case CCmdGZ_SaveResultReply::kCommandId:
      return ReceiveSaveReply(*this, package);
    case CCmdGZ_StartGameReply::kCommandId:
      return ReceiveStartReply(*this, package);
  }
}

}  // namespace Corvane
