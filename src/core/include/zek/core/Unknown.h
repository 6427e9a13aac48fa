#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "zek/core/Api.h"
#include "zek/core/String.h"

/// Declares the run-time class `X`, which can then be created by name and by id. It goes in a
/// public section of the class, and `ZEK_DEFINE_CLASS(X)` in its source file.
#define ZEK_CLASS(X)                                                   \
 private:                                                              \
  static ::zek::Unknown::Handle_T<::zek::Unknown> rtCreateInstance_(); \
                                                                       \
 public:                                                               \
  static const ::zek::WideString g_className_;                         \
  static const unsigned int g_classId_;                                \
  static const bool g_setUpCreator_;                                   \
  static const ::zek::WideString& getClassName_();                     \
  static unsigned int getClassId_();                                   \
  static ::zek::Unknown::Handle_T<X> createInstance();                 \
  const wchar_t* getClassTimestamp() const override;                   \
  const ::zek::WideString& getClassName() const override;              \
  unsigned int getClassId() const override;                            \
  ::zek::Unknown::Handle_T<::zek::Unknown> rtCreateInstance() override;

/// Defines what `ZEK_CLASS(X)` declares, and registers `X` for as long as its library is loaded.
#define ZEK_DEFINE_CLASS(X) ZEK_DEFINE_NESTED_CLASS(X, X)

/// The same for a class `Q` that is nested in another: it is registered under its bare name `X`.
#define ZEK_DEFINE_NESTED_CLASS(Q, X)                               \
  ::zek::Unknown::Handle_T<Q> Q::createInstance() {                 \
    return new Q;                                                   \
  }                                                                 \
  ::zek::Unknown::Handle_T<::zek::Unknown> Q::rtCreateInstance_() { \
    return new Q;                                                   \
  }                                                                 \
  ::zek::Unknown::Handle_T<::zek::Unknown> Q::rtCreateInstance() {  \
    return new Q;                                                   \
  }                                                                 \
  const ::zek::WideString& Q::getClassName_() {                     \
    return g_className_;                                            \
  }                                                                 \
  const ::zek::WideString& Q::getClassName() const {                \
    return g_className_;                                            \
  }                                                                 \
  unsigned int Q::getClassId_() {                                   \
    return g_classId_;                                              \
  }                                                                 \
  unsigned int Q::getClassId() const {                              \
    return g_classId_;                                              \
  }                                                                 \
  const wchar_t* Q::getClassTimestamp() const {                     \
    return Q::kTimestamp;                                           \
  }                                                                 \
  const ::zek::WideString Q::g_className_(L"" #X);                  \
  const unsigned int Q::g_classId_ = ::zek::classIdOf(#X);          \
  const bool Q::g_setUpCreator_ = ::zek::registerClass<Q>(&Q::rtCreateInstance_);

namespace zek {

class InputStream;
class OutputStream;

/// The version of the class definitions. Each library carries the one it was compiled with.
inline constexpr const wchar_t* kClassTimestamp = L"Mon Dec  9 15:18:39 2019";

/// The id of the class with this UTF-8 name; never 0. The sum is weak, but ids travel on the wire.
constexpr unsigned int classIdOf(std::string_view name) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    sum += std::uint32_t{static_cast<unsigned char>(name[i])} << (i % 6 * 5);
  }
  return sum != 0 ? sum : 0xFFFFFFFF;
}

/// The root of every zek object, inherited virtually: a reference count and a run-time class.
/// Handles to one object may be copied and dropped on any thread.
class ZEKCORE_API Unknown {
 public:
  template <class T>
  class Handle_T;
  class ClassType;
  class RtFactory;

  static const WideString g_className_;
  static const unsigned int g_classId_;
  static const bool g_setUpCreator_;
  static const WideString& getClassName_();
  static unsigned int getClassId_();
  static Handle_T<Unknown> createInstance();

  /// A copy has owners of its own, so the count is never copied.
  Unknown(const Unknown&) {}
  Unknown& operator=(const Unknown&) { return *this; }

  virtual const wchar_t* getClassTimestamp() const;
  virtual const WideString& getClassName() const;
  virtual unsigned int getClassId() const;

  /// A new, default object of this object's run-time class.
  virtual Handle_T<Unknown> rtCreateInstance();

 protected:
  /// Declared here, not with the constructor, so that it keeps its place among the virtuals.
  virtual ~Unknown();

 public:
  virtual void importFrom(InputStream& stream);
  virtual void exportTo(OutputStream& stream) const;

  int getReferenceCount() const { return references_; }
  ClassType getClassType();

  /// A copy made through the stream form; null when the class is not a run-time class.
  Handle_T<Unknown> clone() const;

 protected:
  /// The timestamp of a run-time class. One with another version declares this name again.
  static constexpr const wchar_t* kTimestamp = kClassTimestamp;

  Unknown() = default;

 private:
  static Handle_T<Unknown> rtCreateInstance_();

  void addRef() const { references_.fetch_add(1, std::memory_order_relaxed); }
  void release() const;

  mutable std::atomic<std::int32_t> references_ = 0;
};

/// Owns one reference to a zek object, or is null.
template <class T>
class Unknown::Handle_T {
 public:
  Handle_T() = default;

  Handle_T(T* object) : object_(object) {
    if (object_) static_cast<const Unknown*>(object_)->addRef();
  }

  Handle_T(const Handle_T& other) : Handle_T(other.object_) {}
  Handle_T(Handle_T&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

  /// Null unless the other's object is a `T`.
  template <class Other>
  Handle_T(const Handle_T<Other>& other) : Handle_T(dynamic_cast<T*>(other.get())) {}

  /// Takes the other's reference when its object is a `T`, and is null, leaving the other as it
  /// was, when it is not.
  template <class Other>
  Handle_T(Handle_T<Other>&& other) noexcept : object_(dynamic_cast<T*>(other.get())) {
    if (object_) other.object_ = nullptr;
  }

  /// The old object is released last, so its destructor already sees the new value.
  Handle_T& operator=(Handle_T other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  ~Handle_T() {
    if (object_) static_cast<const Unknown*>(object_)->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  operator T*() const { return object_; }
  bool isNull() const { return object_ == nullptr; }

 private:
  template <class>
  friend class Handle_T;

  T* object_ = nullptr;
};

/// The short name of a handle.
template <class T>
using Handle = Unknown::Handle_T<T>;

/// A value that names a run-time class.
class ZEKCORE_API Unknown::ClassType {
 public:
  ClassType() = default;
  ClassType(const Unknown* object);
  ClassType(const WideString& name);

  const WideString& getClassName() const { return name_; }
  unsigned int getClassId() const { return id_; }

  /// Takes the object's class; null gives the empty name and id 0.
  void setClass(const Unknown* object);

  Handle<Unknown> createInstance() const;

 private:
  WideString name_;
  unsigned int id_ = 0;
};

/// The process-wide registry of run-time classes. Any thread may use it.
class ZEKCORE_API Unknown::RtFactory {
 public:
  using Creator = Handle<Unknown> (*)();

  RtFactory() = delete;

  /// Registers the class that `creator` makes; false when its name or id is taken.
  static bool setupCreator(Creator creator);
  static void unsetupCreator(const WideString& name);

  /// A new object, or null when no such class is registered.
  static Handle<Unknown> createClassInstance(const WideString& name);
  static Handle<Unknown> createClassInstance(unsigned int classId);

  /// Replaces `names` by the registered names, ascending.
  static void getRtClassNames(std::vector<WideString>& names);
};

/// Registers `X` until the calling library unloads.
template <class X>
bool registerClass(Unknown::RtFactory::Creator creator) {
  static const struct Registration {
    bool succeeded;

    ~Registration() {
      if (succeeded) Unknown::RtFactory::unsetupCreator(X::g_className_);
    }
  } registration{Unknown::RtFactory::setupCreator(creator)};
  return registration.succeeded;
}

/// Does nothing. Passing it a library's registration flags makes the loader load that library
/// first.
ZEKCORE_API int nothing(...);

}  // namespace zek
