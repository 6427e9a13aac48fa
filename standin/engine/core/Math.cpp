#include "corvane/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Corvane {
namespace {

constexpr double kRadiansPerUnit = 2 * std::numbers::pi / kTurn;

const std::array<float, kTriTableSize> sines = [] {
  // One quarter is mirrored into the rest, so that right angles give exactly 0 and 1.
  constexpr int kHalf = kTriTableSize / 2;
  std::array<float, kTriTableSize> table{};
  for (int i = 1; i <= kHalf / 2; ++i) {
    const auto sine = static_cast<float>(std::sin(4 * i * kRadiansPerUnit));
    table[i] = table[kHalf - i] = sine;
    table[kHalf + i] = table[kTriTableSize - i] = -sine;
  }
  return table;
}();

float Sine(std::uint32_t angle) {
  return sines[(angle >> 2) % kTriTableSize];
}

float Cosine(std::uint32_t angle) {
  return Sine(angle + kTurn / 4);
}

/// The signed angle of the direction (x, y); 0 when it has none.
std::int32_t AngleOf(double y, double x) {
  const double angle = std::atan2(y, x) / kRadiansPerUnit;
  return std::isnan(angle) ? 0 : static_cast<std::int32_t>(std::lround(angle));
}

FVector3 Cross(const FVector3& a, const FVector3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

}  // namespace

const float* const __TriTable = sines.data();
const FVector3 FVector3::Zero;

float FVector3::Size() const {
  return std::sqrt(Dot(*this));
}

float FVector3::Size2D() const {
  return std::sqrt(X * X + Y * Y);
}

FVector3 FVector3::SafeNormal() const {
  const float size = Size();
  return size > 0 ? *this / size : Zero;
}

FRotator FVector3::ToRotator() const {
  return {AngleOf(Z, Size2D()), AngleOf(Y, X), 0};
}

FMatrix FRotator::ToMatrix() const {
  const float sp = Sine(Pitch), cp = Cosine(Pitch);
  const float sy = Sine(Yaw), cy = Cosine(Yaw);
  const float sr = Sine(Roll), cr = Cosine(Roll);
  return {{cp * cy, cp * sy, sp},
          {sr * sp * cy - cr * sy, sr * sp * sy + cr * cy, -sr * cp},
          {-(cr * sp * cy + sr * sy), sr * cy - cr * sp * sy, cr * cp}};
}

FMatrix::FMatrix(const FVector3& row0, const FVector3& row1, const FVector3& row2,
                 const FVector3& translation)
    : M{{row0.X, row0.Y, row0.Z, 0},
        {row1.X, row1.Y, row1.Z, 0},
        {row2.X, row2.Y, row2.Z, 0},
        {translation.X, translation.Y, translation.Z, 1}} {}

FMatrix FMatrix::Translation(const FVector3& offset) {
  return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, offset};
}

FMatrix FMatrix::Scale(const FVector3& scale) {
  return {{scale.X, 0, 0}, {0, scale.Y, 0}, {0, 0, scale.Z}};
}

FMatrix FMatrix::operator*(const FMatrix& next) const {
  FMatrix product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int i = 0; i < 4; ++i) sum += M[row][i] * next.M[i][column];
      product.M[row][column] = sum;
    }
  }
  return product;
}

FVector3 FMatrix::TransformVector3(const FVector3& v) const {
  return GetRow(0) * v.X + GetRow(1) * v.Y + GetRow(2) * v.Z + GetRow(3);
}

FQuaternion FQuaternion::Rotation(const FVector3& axis, int angle) {
  const double half = angle * kRadiansPerUnit / 2;
  const FVector3 v = axis.SafeNormal() * static_cast<float>(std::sin(half));
  return {v.X, v.Y, v.Z, static_cast<float>(std::cos(half))};
}

FQuaternion FQuaternion::StaticFromRotator(const FRotator& rotator) {
  return Rotation({-1, 0, 0}, rotator.Roll) * Rotation({0, -1, 0}, rotator.Pitch) *
         Rotation({0, 0, 1}, rotator.Yaw);
}

FQuaternion FQuaternion::StaticSlerp(const FQuaternion& from, const FQuaternion& to, float alpha) {
  const double dot = from.X * to.X + from.Y * to.Y + from.Z * to.Z + from.W * to.W;
  const double angle = std::acos(std::min(std::abs(dot), 1.0));
  const auto weight = [angle](double share) {
    return static_cast<float>(angle < 1e-4 ? share : std::sin(share * angle) / std::sin(angle));
  };
  const float a = weight(1.0 - alpha);
  const float b = dot < 0 ? -weight(alpha) : weight(alpha);
  return {a * from.X + b * to.X, a * from.Y + b * to.Y, a * from.Z + b * to.Z,
          a * from.W + b * to.W};
}

FRotator FQuaternion::ToRotator() const {
  const double x = X, y = Y, z = Z, w = W;
  // The rotated X axis, and those parts of the other two that tell the roll.
  const double forwardX = w * w + x * x - y * y - z * z;
  const double forwardY = 2 * (x * y + w * z);
  const double forwardZ = 2 * (x * z - w * y);
  const double level = std::hypot(forwardX, forwardY);
  const std::int32_t pitch = AngleOf(forwardZ, level);
  // Straight up or down, yaw and roll turn about one axis: the yaw takes it all.
  if (level < 1e-5) return {pitch, AngleOf(2 * (w * z - x * y), w * w - x * x + y * y - z * z), 0};
  return {pitch, AngleOf(forwardY, forwardX),
          AngleOf(-2 * (y * z + w * x), w * w - x * x - y * y + z * z)};
}

FQuaternion FQuaternion::operator*(const FQuaternion& next) const {
  const FVector3 first{X, Y, Z}, second{next.X, next.Y, next.Z};
  const FVector3 v = first * next.W + second * W + Cross(second, first);
  return {v.X, v.Y, v.Z, W * next.W - first.Dot(second)};
}

FVector3 FQuaternion::RotateVector(const FVector3& v) const {
  const FVector3 axis{X, Y, Z};
  const FVector3 twice = Cross(axis, v) * 2;
  return v + twice * W + Cross(axis, twice);
}

}  // namespace Corvane
