#pragma once

#include "corvane/Math.h"
#include "inputhub/Api.h"
#include "inputhub/RemoteTypes.h"

namespace Corvane {

class FVirtualRemote;

/// Finds swings in one remote's samples. An action begins with a strong force along the remote,
/// responds at the moment that a game should react to, and ends when the force has gone; the
/// results are those of the response. Forces are in g and angles in degrees. For the game thread.
class INPUTHUB_API FRemoteAlgorithm {
 public:
  /// The net direction of a turn.
  enum ERemoteAction { kTooFewSamples, kPitchUp, kPitchDown, kYawNotPositive, kYawPositive };

  /// The values of `RESPOND_TYPE`. With any other, only the timer responds.
  enum { kRespondOnForceDrop, kRespondOnPeak };

  // Shared by all players; change them between ticks.
  static float ACTION_BEGIN_FORCE;
  static float ACTION_MIN_FORCE;
  static float ACTION_MAX_FORCE;
  /// Beyond this pitch the yaw means nothing, and is held.
  static float YAW_MUTATION_PITCH_VALUE;
  /// A larger step of the yaw went through ±180°.
  static float YAW_INTERVEL_LR_CHANGE_LIMIT;
  /// A step of the yaw from this size on is not trusted at a steep pitch.
  static float YAW_INTERVEL_UD_CHANGE_LIMIT;
  static float RESPOND_TIMER;
  static float ACTIONEND_TIMER;
  static int RESPOND_TYPE;

  /// Sets a begin force of 1.5, which is not the 1.25 that the library starts with.
  static void ReSetAllInfo();
  static void SetActionRespondInfo(int type, float beginForce, float respondTimer, float endTimer);

  explicit FRemoteAlgorithm(FVirtualRemote* owner);

  void OnTick(float seconds);

  bool IsActionBegin();
  bool IsActionRespond();
  float GetPower();
  float GetAccumulatePower();
  float GetActionRespondPitch();
  float GetLR_AveAngle();
  float GetLR_SumAngle();
  float GetUD_AveAngle();
  float GetUD_SumAngle();

  /// The sample times of the latest response and end, and what is left of the end timer, which
  /// starts at `ACTIONEND_TIMER` with each action. No step decides on them.
  std::int64_t GetRespondTime() const { return respondTime_; }
  std::int64_t GetEndTime() const { return endTime_; }
  float GetEndTimer() const { return endTimer_; }

  /// The signed shares of left-right and up-down in the turn; both 0 without any turn.
  float GetLR_Ratio() const { return result_.yawShare; }
  float GetUD_Ratio() const { return result_.pitchShare; }

  void GetAirMouseSpeed(FVector2& speed);

  /// The first rotation, turned about the three axes as the remote is.
  void Get3DGesture(FRotator& gesture);
  void SetCoordinateSystem(const FVector3& x, const FVector3& y, const FVector3& z);
  void SetFirstRot(const FRotator& rotation);

  // The steps of `OnTick`, for callers that arrange them themselves. An unnamed time is not used.
  void UpdateAirMouse();
  void UpdateRotatorFromFirstRot();
  void UpdateActionAnalyse(float seconds);
  void UpdateData(float);
  void UpdateActionProcess(float seconds);
  bool CheckActionBegin(float);
  bool CheckActionRespond(float);
  bool CheckActionEnd(float);
  void ResetActionInfo();

  /// `CalculateResult`, if the action has just responded.
  void UpdateActionResult(float);

  /// `CalculateResult`, unless a result is waiting that has not been asked for.
  void RequestActionResult(float);
  void CalculateResult();
  void RecordActionDataByBeginTime();

  /// The turns of the recorded action. With too few samples the outputs stay as they are.
  ERemoteAction UpdateYaw(float, float& average, float& sum);
  ERemoteAction UpdatePitch(float, float& average, float& sum, float& maxAbs, float& last);

  /// The size of the recorded action's force along one axis.
  void UpdateX(float& mean, float& max);
  void UpdateY(float& mean, float& max);
  void UpdateZ(float& mean, float& max);

  /// Forecasts nothing: the outputs stay as they are.
  void ForecastMax(float&, float&, float&);

 private:
  enum class State { kIdle, kBegun, kInAction, kResponded, kEnded };

  struct Result {
    float yawShare = 0, pitchShare = 0;
    float yawAverage = 0, yawSum = 0;
    float pitchAverage = 0, pitchSum = 0;
    float pitch = 0;
    float power = 0;
  };

  void MeasureForce(float SSensorData::*axis, float& mean, float& max) const;

  FVirtualRemote* owner_;
  FVector2 airMouseSpeed_;
  FRotator gesture_, firstRotation_;
  FVector3 xAxis_{1, 0, 0}, yAxis_{0, 1, 0}, zAxis_{0, 0, 1};

  /// The owner's histories as angles and forces, and their parts since the action began.
  TArray<SSensorData> angles_, forces_, actionAngles_, actionForces_;

  State state_ = State::kIdle;
  bool hasBegun_ = false, hasResponded_ = false, isResultReady_ = false;
  float respondTimer_ = 0, endTimer_ = 0;
  std::int64_t beginTime_ = 0, respondTime_ = 0, endTime_ = 0;
  Result result_;
  float accumulatedPower_ = 0;
};

}  // namespace Corvane
