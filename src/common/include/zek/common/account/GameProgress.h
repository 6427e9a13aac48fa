#pragma once

#include "zek/common/framework/Wire.h"

/// A player's progress in one game. Each kind of game has a subclass that sets `Kind`.
struct ZEKCOMMON_API FGameObject {
  ZEK_RECORD(FGameObject, virtual)

  enum : std::int32_t {
    kTraining = 1,
    kMission = 2,
    kMatch = 3,
    kRush = 10,
    kMusic = 11,
    kBrain = 12,
    kKinect = 14,
    kNewbie = 15
  };

  /// For the host's own subclasses: here it does nothing.
  virtual void SetBetterScore(float score);

  /// Whether the game id is 1 to 99, and not 5.
  virtual bool IsValid();

  /// For the host's own subclasses: here it gives 0.
  virtual int CaculateGameScore(float score);

  /// The stars for a score, 0 to 3.
  virtual int EvaluateGameScore(float score);

  std::int32_t Kind = 0, GameId = 0, BaseInteger = 1;
  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6;
  float BestScore = -1, Float2 = 0;
  ZEK_FIELDS(Kind, GameId, BaseInteger, Text1, Text2, Text3, Text4, Text5, Text6, BestScore, Float2)
};

/// Progress in a training game. Its cool-down is the wait before the game can be played again,
/// which grows with each play; times are in seconds.
struct ZEKCOMMON_API FGameTraining : FGameObject {
  ZEK_RECORD(FGameTraining, override)

  FGameTraining() { Kind = kTraining; }

  /// Starts afresh from the base part; only its kind and `Integer1` stay.
  FGameTraining& operator=(const FGameObject& game);

  /// Sets the cool-down by the play count, and, unless that gives 0, what is left of it since the
  /// last play. A cool-down of 0 leaves the remaining one as it was.
  void SetCDTimeByPlayTimes();

  /// The last step may end below 0.
  void TickCD(float elapsed);

  std::int32_t Integer1 = 1;
  /// The slot that stored texts keep the last play time in, or below 0 for none.
  std::int32_t Integer2 = -1;
  std::int32_t Integer3 = 0, Integer4 = 0, Integer5 = 0;
  bool Flag1 = false;
  std::int32_t Integer6 = -1, Integer7 = 0;
  bool Flag2 = true;
  zek::WideString LastPlayTime = L"2013-1-1 00:00:00";
  std::int32_t PlayCount = 0, CoolDown = 0;
  float RemainingCoolDown = 0;
  ZEK_FIELDS(wire::base<FGameObject>(*this), Integer1, Integer2, Integer3, Integer4, Integer5,
             Flag1, Integer6, Integer7, Flag2, LastPlayTime, PlayCount, CoolDown, RemainingCoolDown)
};

/// Progress in a camera game, with a cool-down as a training game has.
struct ZEKCOMMON_API FGameKinect : FGameObject {
  ZEK_RECORD(FGameKinect, override)

  FGameKinect() { Kind = kKinect; }

  /// Starts afresh from the base part; only its kind stays.
  FGameKinect& operator=(const FGameObject& game);

  /// Clears the cool-down, and leaves the base part.
  void Reset();

  /// As those of a training game.
  void SetCDTimeByPlayTimes();
  void TickCD(float elapsed);

  zek::WideString LastPlayTime = L"2013-1-1 00:00:00";
  std::int32_t PlayCount = 0, CoolDown = 0;
  float RemainingCoolDown = 0;
  ZEK_FIELDS(wire::base<FGameObject>(*this), LastPlayTime, PlayCount, CoolDown, RemainingCoolDown)
};

/// Progress in a mission.
struct ZEKCOMMON_API FGameMission : FGameObject {
  ZEK_RECORD(FGameMission, override)

  FGameMission() { Kind = kMission; }

  /// Takes the base part, but keeps its own kind and fields.
  FGameMission& operator=(const FGameObject& game);

  /// The library knows no mission: these give nothing.
  zek::WideString GetGoldenDescription() const { return {}; }
  zek::WideString GetSilverDescription() const { return {}; }
  zek::WideString GetCopperDescription() const { return {}; }
  int GetMissionCompleteState() const { return 0; }

  float Value1 = 0, Value2 = 0, Value3 = 0;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(wire::base<FGameObject>(*this), Value1, Value2, Value3, Integer1)
};

/// Progress in a match.
struct ZEKCOMMON_API FGameMatch : FGameObject {
  ZEK_RECORD(FGameMatch, override)

  FGameMatch() { Kind = kMatch; }

  /// Takes the base part, but keeps its own kind and fields.
  FGameMatch& operator=(const FGameObject& game);

  /// The library knows no match: these give nothing.
  zek::WideString GetMatchDescription() const { return {}; }
  bool IsMatchComplete() const { return false; }

  float Float1 = 0;
  bool Flag = false;
  std::int32_t Integer1 = 0;
  char Character = 0;
  ZEK_FIELDS(wire::base<FGameObject>(*this), Float1, Flag, Integer1, Character)
};

/// Progress in a rush. `RushText3` and `Integer6` to `Integer8` do not travel.
struct ZEKCOMMON_API FGameRush : FGameObject {
  ZEK_RECORD(FGameRush, override)

  FGameRush() { Kind = kRush; }

  /// Takes the base part, but keeps its own kind and fields.
  FGameRush& operator=(const FGameObject& game);

  /// Assignment, unlike construction, takes only the fields that travel.
  FGameRush(const FGameRush&) = default;
  FGameRush& operator=(const FGameRush& other);

  /// The library knows no rush: these give nothing.
  zek::WideString GetRushDescription() const { return {}; }
  bool IsComplete() const { return false; }

  float Float1 = 0;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  zek::WideString RushText1 = L"sport", RushText2;
  std::int32_t Integer4 = 0, Integer5 = 0;
  zek::WideString RushText3;
  std::int32_t Integer6 = 0, Integer7 = 0, Integer8 = 0;
  bool Flag1 = false, Flag2 = false, Flag3 = false;
  ZEK_FIELDS(wire::base<FGameObject>(*this), Float1, Integer1, Integer2, RushText2, Flag1, Flag2,
             Flag3, Integer3, Integer5, Integer4, RushText1)
};

/// Progress in a music game.
struct ZEKCOMMON_API FGameMusic : FGameObject {
  ZEK_RECORD(FGameMusic, override)

  FGameMusic() { Kind = kMusic; }

  /// Takes the base part, but keeps its own kind and fields.
  FGameMusic& operator=(const FGameObject& game);

  /// Music games have the ids from 1000, and a scale of their own.
  bool IsValid() override;
  int EvaluateGameScore(float score) override;

  std::int32_t Integer1 = -1, Integer2 = 0;
  std::int32_t ArrayA[4] = {}, ArrayB[4] = {}, ArrayC[2] = {};
  float Float1 = 0, MusicFloat2 = 0;
  ZEK_FIELDS(wire::base<FGameObject>(*this), Integer1, Integer2, ArrayA, ArrayB, ArrayC, Float1,
             MusicFloat2)
};

/// Progress in a brain game.
struct ZEKCOMMON_API FGameBrain : FGameObject {
  ZEK_RECORD(FGameBrain, override)

  FGameBrain() { Kind = kBrain; }

  /// Takes the base part, but keeps its own kind and fields.
  FGameBrain& operator=(const FGameObject& game);

  bool Flag = true;
  zek::WideString Text;
  ZEK_FIELDS(wire::base<FGameObject>(*this), Text, Flag)
};

/// Progress in the beginners' game.
struct ZEKCOMMON_API FGameNewbie : FGameObject {
  ZEK_RECORD(FGameNewbie, override)

  FGameNewbie() { Kind = kNewbie; }

  /// Takes the base part, even its kind.
  FGameNewbie& operator=(const FGameObject& game);

  ZEK_FIELDS(wire::base<FGameObject>(*this))
};
