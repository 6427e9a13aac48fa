#pragma once

#include <memory>

#include "zek/core/Unknown.h"

namespace zek {

/// Shared ownership of an object that is not a zek object.
template <class T>
class SharedPtr {
 public:
  SharedPtr() = default;
  SharedPtr(T* object) : reference_(new Reference(object)) {}

  T* get() const { return reference_ ? reference_->object.get() : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !isNull(); }
  bool isNull() const { return get() == nullptr; }

 private:
  struct Reference : Unknown {
    explicit Reference(T* owned) : object(owned) {}

    std::unique_ptr<T> object;
  };

  Handle<Reference> reference_;
};

}  // namespace zek
