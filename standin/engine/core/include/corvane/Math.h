#pragma once

#include <cstdint>

#include "corvane/CoreApi.h"

/// Vectors are rows, so products of matrices and of quaternions read from left to right:
/// `a * b` applies `a` first. Angles are in rotator units.
namespace Corvane {

struct FMatrix;
struct FRotator;

/// Rotator units in a full turn.
inline constexpr int kTurn = 65536;
inline constexpr int kTriTableSize = 16384;

/// The sines of one turn: that of `angle` is at `(angle >> 2) & 16383`.
extern QXCORE_API const float* const __TriTable;

/// A point or a direction in a plane.
struct QXCORE_API FVector2 {
  float X = 0, Y = 0;

  constexpr FVector2() = default;
  constexpr FVector2(float x, float y) : X(x), Y(y) {}

  FVector2 operator+(const FVector2& v) const { return {X + v.X, Y + v.Y}; }
  FVector2 operator-(const FVector2& v) const { return {X - v.X, Y - v.Y}; }
  FVector2 operator*(float scale) const { return {X * scale, Y * scale}; }
  FVector2& operator+=(const FVector2& v) { return *this = *this + v; }
  bool operator==(const FVector2&) const = default;
};

/// A point or a direction in space; Z is up.
struct QXCORE_API FVector3 {
  float X = 0, Y = 0, Z = 0;

  static const FVector3 Zero;

  constexpr FVector3() = default;
  constexpr FVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

  FVector3 operator+(const FVector3& v) const { return {X + v.X, Y + v.Y, Z + v.Z}; }
  FVector3 operator-(const FVector3& v) const { return {X - v.X, Y - v.Y, Z - v.Z}; }
  FVector3 operator-() const { return {-X, -Y, -Z}; }
  FVector3 operator*(float scale) const { return {X * scale, Y * scale, Z * scale}; }
  FVector3 operator/(float divisor) const { return {X / divisor, Y / divisor, Z / divisor}; }
  friend FVector3 operator*(float scale, const FVector3& v) { return v * scale; }
  FVector3& operator+=(const FVector3& v) { return *this = *this + v; }
  FVector3& operator-=(const FVector3& v) { return *this = *this - v; }
  FVector3& operator*=(float scale) { return *this = *this * scale; }
  bool operator==(const FVector3&) const = default;

  float Dot(const FVector3& v) const { return X * v.X + Y * v.Y + Z * v.Z; }
  float Size() const;
  /// The length without Z.
  float Size2D() const;

  /// The vector of length 1 in this direction; the zero vector stays zero.
  FVector3 SafeNormal() const;
  void Normalize() { *this = SafeNormal(); }

  /// The signed pitch and yaw that turn the X axis into this direction; roll is 0.
  FRotator ToRotator() const;
};

/// An orientation: roll, then pitch (the X axis rises), then yaw (from X towards Y).
/// Angles beyond one turn are kept as they are.
struct QXCORE_API FRotator {
  std::int32_t Pitch = 0, Yaw = 0, Roll = 0;

  constexpr FRotator() = default;
  constexpr FRotator(std::int32_t pitch, std::int32_t yaw, std::int32_t roll)
      : Pitch(pitch), Yaw(yaw), Roll(roll) {}

  FRotator operator+(const FRotator& r) const {
    return {Pitch + r.Pitch, Yaw + r.Yaw, Roll + r.Roll};
  }
  FRotator operator-(const FRotator& r) const {
    return {Pitch - r.Pitch, Yaw - r.Yaw, Roll - r.Roll};
  }
  FRotator& operator+=(const FRotator& r) { return *this = *this + r; }
  bool operator==(const FRotator&) const = default;

  /// The matrix whose rows are the rotated X, Y and Z axes, with sines from `__TriTable`.
  FMatrix ToMatrix() const;
};

/// A transform of row vectors, the identity at first. Row 3 is the translation.
struct QXCORE_API FMatrix {
  float M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  FMatrix() = default;
  FMatrix(const FVector3& row0, const FVector3& row1, const FVector3& row2,
          const FVector3& translation = {});

  static FMatrix Translation(const FVector3& offset);
  static FMatrix Scale(const FVector3& scale);

  FVector3 GetRow(int row) const { return {M[row][0], M[row][1], M[row][2]}; }
  FMatrix operator*(const FMatrix& next) const;

  /// `v` times this matrix, translation included.
  FVector3 TransformVector3(const FVector3& v) const;
};

/// A rotation, none at first.
struct QXCORE_API FQuaternion {
  float X = 0, Y = 0, Z = 0, W = 1;

  /// The turn about `axis` by `angle`: about Z it takes X towards Y, about X it takes Y towards Z,
  /// and about Y it takes Z towards X.
  static FQuaternion Rotation(const FVector3& axis, int angle);
  static FQuaternion StaticFromRotator(const FRotator& rotator);

  /// The rotation that lies `alpha` of the shorter way from `from` to `to`.
  static FQuaternion StaticSlerp(const FQuaternion& from, const FQuaternion& to, float alpha);

  /// Makes this the rotation of `rotator`.
  FQuaternion& FromRotator(const FRotator& rotator) { return *this = StaticFromRotator(rotator); }

  /// Signed angles, the pitch within a quarter turn.
  FRotator ToRotator() const;

  FQuaternion operator*(const FQuaternion& next) const;
  FVector3 RotateVector(const FVector3& v) const;
};

}  // namespace Corvane
