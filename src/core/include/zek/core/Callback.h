#pragma once

#include <bit>
#include <cstddef>
#include <type_traits>

#include "zek/core/Unknown.h"

namespace zek {

/// Something to call with an `A` that gives an `R`.
template <class R, class A>
class CallbackBase : public virtual Unknown {
 public:
  virtual R invoke(A argument) = 0;

  /// A text that is equal for callbacks that stand for the same function and object.
  virtual WideString getKey() const = 0;
};

/// Calls a plain function, which may take the argument as a more derived type `B`.
///
/// The callbacks make their keys when they are made, not when first asked, so that threads that
/// share a callback only ever read its key.
template <class R, class A, class B>
class CallbackFunction : public CallbackBase<R, A> {
 public:
  explicit CallbackFunction(R (*function)(B)) : function_(function) {
    key_.format(L"%p", reinterpret_cast<void*>(function));
  }

  R invoke(A argument) override { return function_(static_cast<B>(argument)); }
  WideString getKey() const override { return key_; }

 private:
  R (*function_)(B);
  WideString key_;
};

/// Calls a member function of an object that it does not own.
template <class R, class A, class C, class B>
class CallbackClassReference : public CallbackBase<R, A> {
 public:
  CallbackClassReference(C* object, R (C::*method)(B)) : object_(object), method_(method) {
    // A virtual function is known only by its slot, and two bases can use the same slot: the
    // address of the base that the call goes to tells them apart.
    struct MethodPointer {
      void* codeOrSlot;
      std::ptrdiff_t baseOffset;
    };
    const auto parts = std::bit_cast<MethodPointer>(method);
    key_.format(L"%p@%p", reinterpret_cast<char*>(object) + parts.baseOffset, parts.codeOrSlot);
  }

  R invoke(A argument) override { return (object_->*method_)(static_cast<B>(argument)); }
  WideString getKey() const override { return key_; }

 private:
  WideString key_;
  C* object_;
  R (C::*method_)(B);
};

/// A counted, comparable handle to a function or to an object's member function. It does not own
/// the object: remove a handler from its registry before the object goes.
template <class R, class A>
class CallbackHandler {
 public:
  CallbackHandler() = default;

  template <class B>
  CallbackHandler(R (*function)(B)) : callback_(new CallbackFunction<R, A, B>(function)) {}

  template <class C, class B>
  CallbackHandler(std::type_identity_t<C>* object, R (C::*method)(B))
      : callback_(new CallbackClassReference<R, A, C, B>(object, method)) {}

  /// An empty handler does nothing and gives a default `R`.
  R operator()(A argument) const {
    // The call may drop this very handler.
    const Handle<CallbackBase<R, A>> callback = callback_;
    return callback ? callback->invoke(argument) : R();
  }

  explicit operator bool() const { return !callback_.isNull(); }
  WideString getKey() const { return callback_ ? callback_->getKey() : WideString(); }
  bool operator==(const CallbackHandler& other) const { return getKey() == other.getKey(); }

 private:
  Handle<CallbackBase<R, A>> callback_;
};

}  // namespace zek
