#include "inputhub/RemoteAlgorithm.h"

#include "inputhub/VirtualRemote.h"
#include "remote/Samples.h"

namespace Corvane {
namespace {

/// The pitches beyond which the roll is held, and a large step of the yaw is not counted.
constexpr float kRollHoldingPitch = 45;
constexpr float kYawDoubtingPitch = 60;

/// The samples from the last one at or before `beginTime`, without the newest and the oldest.
TArray<SSensorData> SamplesSince(const TArray<SSensorData>& samples, std::int64_t beginTime) {
  if (samples.Num() < 2) return {};
  int first = samples.Num() - 1;
  while (first > 1 && samples[first].time > beginTime) --first;
  return {samples.begin() + first, samples.end() - 1};
}

/// Steps that are summed and counted.
struct Tally {
  void Add(float step) {
    sum += step;
    ++count;
  }
  float Average() const { return count > 0 ? sum / static_cast<float>(count) : 0; }

  float sum = 0;
  int count = 0;
};

}  // namespace

float FRemoteAlgorithm::ACTION_BEGIN_FORCE = 1.25f;
float FRemoteAlgorithm::ACTION_MIN_FORCE = 1.3f;
float FRemoteAlgorithm::ACTION_MAX_FORCE = 3.9f;
float FRemoteAlgorithm::YAW_MUTATION_PITCH_VALUE = 70;
float FRemoteAlgorithm::YAW_INTERVEL_LR_CHANGE_LIMIT = 270;
float FRemoteAlgorithm::YAW_INTERVEL_UD_CHANGE_LIMIT = 45;
float FRemoteAlgorithm::RESPOND_TIMER = 0.2f;
float FRemoteAlgorithm::ACTIONEND_TIMER = 0.4f;
int FRemoteAlgorithm::RESPOND_TYPE = kRespondOnForceDrop;

void FRemoteAlgorithm::ReSetAllInfo() {
  SetActionRespondInfo(kRespondOnForceDrop, 1.5f, 0.2f, 0.4f);
}

void FRemoteAlgorithm::SetActionRespondInfo(int type, float beginForce, float respondTimer,
                                            float endTimer) {
  RESPOND_TYPE = type;
  ACTION_BEGIN_FORCE = beginForce;
  RESPOND_TIMER = respondTimer;
  ACTIONEND_TIMER = endTimer;
}

void FRemoteAlgorithm::SetCoordinateSystem(const FVector3& x, const FVector3& y,
                                           const FVector3& z) {
  xAxis_ = x;
  yAxis_ = y;
  zAxis_ = z;
}

void FRemoteAlgorithm::OnTick(float seconds) {
  if (!owner_ || !owner_->IsConnected()) {
    hasBegun_ = hasResponded_ = isResultReady_ = false;
    state_ = State::kEnded;
    return;
  }
  UpdateAirMouse();
  UpdateRotatorFromFirstRot();
  UpdateActionAnalyse(seconds);
}

void FRemoteAlgorithm::UpdateAirMouse() {
  SSensorData euler, rate;
  owner_->GetCurEuler(&euler);
  owner_->GetCurData(nullptr, &rate);
  const float sine = std::sin(2 * kPi - euler.z), cosine = std::cos(2 * kPi - euler.z);
  airMouseSpeed_ = {-(cosine * rate.z + sine * rate.x), -(cosine * rate.x - sine * rate.z)};
}

void FRemoteAlgorithm::UpdateRotatorFromFirstRot() {
  const auto turn = [](const FVector3& axis, float radians) {
    return FQuaternion::Rotation(axis, ToRotatorUnits(ToDegrees(radians)));
  };
  SSensorData euler;
  owner_->GetCurEuler(&euler);
  const FQuaternion first = FQuaternion().FromRotator(firstRotation_);
  gesture_ =
      (first * turn(yAxis_, euler.z) * turn(xAxis_, euler.y) * turn(zAxis_, -euler.x)).ToRotator();
}

void FRemoteAlgorithm::UpdateActionAnalyse(float seconds) {
  UpdateData(seconds);
  UpdateActionProcess(seconds);
  UpdateActionResult(seconds);
}

void FRemoteAlgorithm::UpdateData(float) {
  owner_->GetDataCache(angles_);
  if (angles_.Num() < 2) return;

  SSensorData previous;
  for (SSensorData& angles : angles_) {
    angles = SampleOf(VectorOf(angles) * kDegreesPerRadian, angles.time);
    if (std::abs(angles.y) > YAW_MUTATION_PITCH_VALUE) angles.x = previous.x;
    if (std::abs(angles.y) > kRollHoldingPitch) angles.z = previous.z;
    previous = angles;
  }

  owner_->GetDataCache(&forces_, nullptr, nullptr, 0);
  for (int i = 0; i < forces_.Num(); ++i) {
    // Less the share of gravity that lies along the remote.
    const float pitch = i < angles_.Num() ? angles_[i].y / kDegreesPerRadian : 0;
    forces_[i] = SampleOf(VectorOf(forces_[i]) / kGravity - FVector3(0, std::sin(pitch), 0),
                          forces_[i].time);
  }
}

void FRemoteAlgorithm::UpdateActionProcess(float seconds) {
  if (state_ == State::kIdle) {
    if (!CheckActionBegin(seconds)) return;
    ResetActionInfo();
    state_ = State::kBegun;
  } else if (state_ == State::kEnded) {
    hasBegun_ = false;
    state_ = State::kIdle;
    return;
  } else {
    state_ = State::kInAction;
  }

  if (!hasResponded_ && CheckActionRespond(seconds)) {
    hasResponded_ = true;
    state_ = State::kResponded;
  } else if (CheckActionEnd(seconds)) {
    hasResponded_ = false;
    state_ = State::kEnded;
  }
  respondTimer_ -= seconds;
  endTimer_ -= seconds;
}

bool FRemoteAlgorithm::CheckActionBegin(float) {
  if (forces_.Num() < 2 || std::abs(forces_.Last().y) < ACTION_BEGIN_FORCE) return false;
  beginTime_ = forces_[forces_.Num() - 2].time;
  hasBegun_ = true;
  return true;
}

bool FRemoteAlgorithm::CheckActionRespond(float) {
  bool responds = respondTimer_ < 0;
  if (forces_.Num() >= 2) {
    const float before = std::abs(forces_[forces_.Num() - 2].y);
    const float now = std::abs(forces_.Last().y);
    if (RESPOND_TYPE == kRespondOnPeak) responds |= before >= ACTION_BEGIN_FORCE && before >= now;
    if (RESPOND_TYPE == kRespondOnForceDrop) responds |= now <= ACTION_BEGIN_FORCE;
  }
  if (responds && !forces_.IsEmpty()) respondTime_ = forces_.Last().time;
  return responds;
}

bool FRemoteAlgorithm::CheckActionEnd(float) {
  if (forces_.IsEmpty() || std::abs(forces_.Last().y) >= ACTION_MIN_FORCE) return false;
  endTime_ = forces_.Last().time;
  return true;
}

void FRemoteAlgorithm::ResetActionInfo() {
  hasResponded_ = false;
  respondTimer_ = RESPOND_TIMER;
  endTimer_ = ACTIONEND_TIMER;
  result_ = {};
}

void FRemoteAlgorithm::UpdateActionResult(float) {
  if (state_ == State::kResponded) CalculateResult();
}

void FRemoteAlgorithm::RequestActionResult(float) {
  if (!isResultReady_) CalculateResult();
  isResultReady_ = false;
}

void FRemoteAlgorithm::CalculateResult() {
  RecordActionDataByBeginTime();
  // Without enough samples for a turn, the last swing's turn stands.
  Result result = result_;
  float unused = 0;
  const ERemoteAction yaw = UpdateYaw(0, result.yawAverage, result.yawSum);
  const ERemoteAction pitch = UpdatePitch(0, result.pitchAverage, result.pitchSum, unused, unused);
  if (yaw != kTooFewSamples) {
    const float turn = std::abs(result.yawAverage) + std::abs(result.pitchAverage);
    result.yawShare = turn > 0 ? std::abs(result.yawAverage) / turn : 0;
    result.pitchShare = turn > 0 ? std::abs(result.pitchAverage) / turn : 0;
    if (yaw == kYawPositive) result.yawShare = -result.yawShare;
    if (pitch == kPitchDown) result.pitchShare = -result.pitchShare;
  }
  if (!actionAngles_.IsEmpty()) result.pitch = actionAngles_.Last().y;

  FVector3 force;
  UpdateX(force.X, unused);
  UpdateY(force.Y, unused);
  UpdateZ(force.Z, unused);
  result.power = force.X + force.Y + force.Z;
  accumulatedPower_ = static_cast<float>(actionForces_.Num()) * result.power;
  result_ = result;
  isResultReady_ = true;
}

void FRemoteAlgorithm::RecordActionDataByBeginTime() {
  actionAngles_ = SamplesSince(angles_, beginTime_);
  actionForces_ = SamplesSince(forces_, beginTime_);
}

FRemoteAlgorithm::ERemoteAction FRemoteAlgorithm::UpdateYaw(float, float& average, float& sum) {
  if (actionAngles_.Num() < 2) return kTooFewSamples;
  Tally turn;
  for (int i = 1; i < actionAngles_.Num(); ++i) {
    const SSensorData& from = actionAngles_[i - 1];
    const SSensorData& to = actionAngles_[i];
    const float step = to.x - from.x;
    if (std::abs(step) > YAW_INTERVEL_LR_CHANGE_LIMIT) {
      turn.Add(from.x > 0 && to.x < 0 ? step + 360 : from.x < 0 && to.x > 0 ? step - 360 : step);
    } else if (std::abs(step) < YAW_INTERVEL_UD_CHANGE_LIMIT ||
               std::abs(from.y) < kYawDoubtingPitch) {
      turn.Add(step);
    }
  }
  average = turn.Average();
  sum = turn.sum;
  return sum > 0 ? kYawPositive : kYawNotPositive;
}

FRemoteAlgorithm::ERemoteAction FRemoteAlgorithm::UpdatePitch(float, float& average, float& sum,
                                                              float& maxAbs, float& last) {
  if (actionAngles_.Num() < 2) return kTooFewSamples;
  Tally up, down;
  maxAbs = 0;
  for (int i = 1; i < actionAngles_.Num(); ++i) {
    const float step = actionAngles_[i].y - actionAngles_[i - 1].y;
    if (step != 0) (step > 0 ? up : down).Add(step);
    maxAbs = std::max(maxAbs, std::abs(actionAngles_[i].y));
  }
  const bool rose = up.sum > -down.sum;
  average = (rose ? up : down).Average();
  sum = (rose ? up : down).sum;
  last = actionAngles_.Last().y;
  return rose ? kPitchUp : kPitchDown;
}

/// The first sample is the one from before the action.
void FRemoteAlgorithm::MeasureForce(float SSensorData::*axis, float& mean, float& max) const {
  Tally force;
  max = 0;
  for (int i = 1; i < actionForces_.Num(); ++i) {
    force.Add(std::abs(actionForces_[i].*axis));
    max = std::max(max, std::abs(actionForces_[i].*axis));
  }
  mean = force.Average();
}

FRemoteAlgorithm::FRemoteAlgorithm(FVirtualRemote* owner) : owner_(owner) {}

bool FRemoteAlgorithm::IsActionBegin() {
  return hasBegun_;
}

bool FRemoteAlgorithm::IsActionRespond() {
  return hasResponded_;
}

float FRemoteAlgorithm::GetPower() {
  return result_.power;
}

float FRemoteAlgorithm::GetAccumulatePower() {
  return accumulatedPower_;
}

float FRemoteAlgorithm::GetActionRespondPitch() {
  return result_.pitch;
}

float FRemoteAlgorithm::GetLR_AveAngle() {
  return result_.yawAverage;
}

float FRemoteAlgorithm::GetLR_SumAngle() {
  return result_.yawSum;
}

float FRemoteAlgorithm::GetUD_AveAngle() {
  return result_.pitchAverage;
}

float FRemoteAlgorithm::GetUD_SumAngle() {
  return result_.pitchSum;
}

void FRemoteAlgorithm::GetAirMouseSpeed(FVector2& speed) {
  speed = airMouseSpeed_;
}

void FRemoteAlgorithm::Get3DGesture(FRotator& gesture) {
  gesture = gesture_;
}

void FRemoteAlgorithm::SetFirstRot(const FRotator& rotation) {
  firstRotation_ = rotation;
}

void FRemoteAlgorithm::UpdateX(float& mean, float& max) {
  MeasureForce(&SSensorData::x, mean, max);
}

void FRemoteAlgorithm::UpdateY(float& mean, float& max) {
  MeasureForce(&SSensorData::y, mean, max);
}

void FRemoteAlgorithm::UpdateZ(float& mean, float& max) {
  MeasureForce(&SSensorData::z, mean, max);
}

void FRemoteAlgorithm::ForecastMax(float&, float&, float&) {}

}  // namespace Corvane
