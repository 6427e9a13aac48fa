#pragma once

#include "zek/core/Api.h"

/// Plain geometric values, for use as members of property classes.
namespace zek {

/// A position in a plane.
template <class T>
struct Point_T {
  T x = 0, y = 0;

  bool operator==(const Point_T&) const = default;
};

/// A rectangle, by its edges.
template <class T>
struct Rect_T {
  T left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const Rect_T&) const = default;
};

/// A vector of two dimensions.
struct Vector2 {
  float x = 0, y = 0;

  bool operator==(const Vector2&) const = default;
};

/// A vector of three dimensions.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  bool operator==(const Vector3&) const = default;
};

/// A vector of four dimensions.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  bool operator==(const Vector4&) const = default;
};

/// A rotation; at first the identity.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  bool operator==(const Quaternion&) const = default;
};

/// Four rows of four values.
struct ZEKCORE_API Matrix4 {
  static const Matrix4 IDENTITY;
  static const Matrix4 ZERO;

  float m[4][4];
};

}  // namespace zek
