#pragma once

#include <map>

#include "zek/common/account/GameProgress.h"

/// Asks to drop the scores of a player who is no VIP. `trainings` does not travel.
struct ZEKCOMMON_API CmdDropScoreNotVIPRequest {
  ZEK_DATA_RECORD(CmdDropScoreNotVIPRequest, virtual)
  CmdDropScoreNotVIPRequest() = default;
  ZEK_KEEPS_ITSELF(CmdDropScoreNotVIPRequest)

  bool flag = false;
  std::map<std::int32_t, FGameTraining> trainings;
  ZEK_FIELDS(flag)
};

/// Gives the training records after the drop. A record that is cut short fails the read, rather
/// than letting the reply pass for whole.
struct ZEKCOMMON_API CmdDropScoreNotVIPReply {
  ZEK_DATA_RECORD(CmdDropScoreNotVIPReply, virtual)
  CmdDropScoreNotVIPReply() = default;
  ZEK_KEEPS_ITSELF(CmdDropScoreNotVIPReply)

  bool flag = false;
  std::map<std::int32_t, FGameTraining> trainings;
  ZEK_FIELDS(flag, wire::keyedBy(trainings, &FGameTraining::GameId, wire::kEmptiedBeforeCount))
};

/// Gives the rank of a training score.
struct ZEKCOMMON_API CmdTrainGameScoreRankReply {
  ZEK_DATA_RECORD(CmdTrainGameScoreRankReply)

  float number = 0;
  ZEK_FIELDS(number)
};

/// Gives a camera game's new record. `Write` is not const, and stands beside the record's own
/// rather than in its place: callers link against it so. It hides the record's own by name, on
/// purpose; bringing that in beside it would make the name stand for two functions.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
struct ZEKCOMMON_API CmdUpdateKinectGameReply : FGameKinect {
  ZEK_DATA_RECORD(CmdUpdateKinectGameReply, nonconst)

  ZEK_FIELDS(wire::base<FGameKinect>(*this))
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

/// Gives the new training records. `Write` is not const: callers link against it so. It reports a
/// record that did not fit, where a peer would report only the count; and a record that is cut
/// short fails the read in the same way.
struct ZEKCOMMON_API CmdUpdateTrainGameMapReply {
  ZEK_DATA_RECORD(CmdUpdateTrainGameMapReply, nonconst)
  CmdUpdateTrainGameMapReply() = default;
  ZEK_KEEPS_ITSELF(CmdUpdateTrainGameMapReply)

  std::map<std::int32_t, FGameTraining> trainings;
  ZEK_FIELDS(wire::keyedBy(trainings, &FGameTraining::GameId))
};
