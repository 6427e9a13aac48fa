#pragma once

namespace zek {

/// Stands for a member, an object or a stream whose type only the callee knows.
struct Void {};

template <class T>
Void* toVoid(T* object) {
  return static_cast<Void*>(static_cast<void*>(object));
}

template <class T>
const Void* toVoid(const T* object) {
  return static_cast<const Void*>(static_cast<const void*>(object));
}

/// The `T` that `toVoid` was given.
template <class T>
T& fromVoid(Void* object) {
  return *static_cast<T*>(static_cast<void*>(object));
}

template <class T>
const T& fromVoid(const Void* object) {
  return *static_cast<const T*>(static_cast<const void*>(object));
}

}  // namespace zek
