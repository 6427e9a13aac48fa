#pragma once

#include <map>
#include <vector>

#include "zek/common/account/FeatureRecords.h"
#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of the achievements to the server.
class ZEKCOMMON_API CCmdAchievementPackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdAchievementPackRequest, CCmdPackWrapper, 0x1990)
};

/// Carries a sub-packet of the achievements back.
class ZEKCOMMON_API CCmdAchievementPackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdAchievementPackReply, CCmdPackWrapper, 0x1991)
};

using AchievementMap = std::map<std::int32_t, AccountAchievementData>;

/// The list entry of an `AchievementMap`, whose keys are the achievements' own numbers. A record or
/// number cut short fails the read of the sub-packet that holds it, where peers would count what
/// came as a whole list and go on.
inline auto byAchievementNumber(AchievementMap& achievements) {
  return zek::wire::keyedBy(achievements, &AccountAchievementData::AchievementNumber);
}

/// Asks to start a game.
struct ZEKCOMMON_API AchievementPack_StartGame_Request {
  ZEK_COMMAND_RECORD(AchievementPack_StartGame_Request, virtual)
  AchievementPack_StartGame_Request() = default;
  ZEK_KEEPS_ITSELF(AchievementPack_StartGame_Request)

  std::int32_t Value = 0;
  AchievementMap Achievements;
  ZEK_FIELDS(Value, byAchievementNumber(Achievements))
};

/// Gives a game's achievements and behaviours. Peers send the text before each of the two counts.
struct ZEKCOMMON_API AchievementPack_StartGame_Reply {
  ZEK_COMMAND_RECORD(AchievementPack_StartGame_Reply, virtual)
  AchievementPack_StartGame_Reply() = default;
  ZEK_KEEPS_ITSELF(AchievementPack_StartGame_Reply)

  zek::WideString Text;
  AchievementMap Achievements;
  std::vector<AccountBehaviourData> Behaviours;
  ZEK_FIELDS(Text, wire::count(Achievements), Text, wire::count(Behaviours),
             wire::items(byAchievementNumber(Achievements)), wire::items(Behaviours))
};

/// Asks to record an achievement.
struct ZEKCOMMON_API AchievementPack_SendAchievement_Request {
  ZEK_COMMAND_RECORD(AchievementPack_SendAchievement_Request, virtual)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Text)
};

/// Answers the request to record an achievement.
struct ZEKCOMMON_API AchievementPack_SendAchievement_Reply {
  ZEK_COMMAND_RECORD(AchievementPack_SendAchievement_Reply, virtual)
  AchievementPack_SendAchievement_Reply() = default;
  ZEK_KEEPS_ITSELF(AchievementPack_SendAchievement_Reply)

  zek::WideString Text;
  AchievementMap Achievements;
  ZEK_FIELDS(Text, byAchievementNumber(Achievements))
};

/// Asks to end a game.
struct ZEKCOMMON_API AchievementPack_EndGame_Request {
  ZEK_COMMAND_RECORD(AchievementPack_EndGame_Request, virtual)
  AchievementPack_EndGame_Request() = default;
  ZEK_KEEPS_ITSELF(AchievementPack_EndGame_Request)

  std::int32_t Value = 0;
  AchievementMap Achievements;
  ZEK_FIELDS(Value, byAchievementNumber(Achievements))
};

/// Answers the request to end a game.
struct ZEKCOMMON_API AchievementPack_EndGame_Reply {
  ZEK_COMMAND_RECORD(AchievementPack_EndGame_Reply, virtual)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Announces achievements.
struct ZEKCOMMON_API AchievementPack_Notice_Reply {
  ZEK_COMMAND_RECORD(AchievementPack_Notice_Reply, virtual)
  AchievementPack_Notice_Reply() = default;
  ZEK_KEEPS_ITSELF(AchievementPack_Notice_Reply)

  zek::WideString Text;
  AchievementMap Achievements;
  ZEK_FIELDS(Text, byAchievementNumber(Achievements))
};

/// Asks for all achievements.
struct ZEKCOMMON_API AchievementPack_GetAllAchievement_Request {
  ZEK_COMMAND_RECORD(AchievementPack_GetAllAchievement_Request)
  AchievementPack_GetAllAchievement_Request() = default;
  ZEK_KEEPS_ITSELF(AchievementPack_GetAllAchievement_Request)

  std::vector<std::int32_t> Values;
  AchievementMap Achievements;
  ZEK_FIELDS(wire::count(Values), wire::count(Achievements),
             wire::items(byAchievementNumber(Achievements)), wire::items(Values))
};

/// Gives all achievements.
struct ZEKCOMMON_API AchievementPack_GetAllAchievement_Reply {
  ZEK_COMMAND_RECORD(AchievementPack_GetAllAchievement_Reply)
  AchievementPack_GetAllAchievement_Reply() = default;
  ZEK_KEEPS_ITSELF(AchievementPack_GetAllAchievement_Reply)

  zek::WideString Text;
  AchievementMap Achievements;
  ZEK_FIELDS(Text, byAchievementNumber(Achievements))
};
