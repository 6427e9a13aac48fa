#include <cmath>
#include <limits>
#include <utility>

#include "Decimal.h"
#include "zek/core/Json.h"
#include "zek/core/JsonValue.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

/// The largest 64-bit integers round up, so 2^63 and 2^64 count as inside.
template <class T>
bool liesInRange(double number) {
  return number >= static_cast<double>(std::numeric_limits<T>::min()) &&
         number <= static_cast<double>(std::numeric_limits<T>::max());
}

/// Narrow types keep the low bits of a 32-bit integer. What that cannot hold saturates.
template <class T>
T wholeToInteger(double whole) {
  using Limits = std::numeric_limits<T>;
  if (std::isnan(whole)) return 0;
  if (sizeof(T) < sizeof(std::int32_t) && liesInRange<std::int32_t>(whole)) {
    return static_cast<T>(static_cast<std::int32_t>(whole));
  }
  if (whole <= static_cast<double>(Limits::min())) return Limits::min();
  if (whole >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<T>(whole);
}

}  // namespace

template <class T>
bool JsonValue::fits() const {
  if (type() == intValue) return std::in_range<T>(std::get<intValue>(payload_));
  if (type() == uintValue) return std::in_range<T>(std::get<uintValue>(payload_));
  const double* const number = std::get_if<doubleValue>(&payload_);
  return number && liesInRange<T>(*number) && std::trunc(*number) == *number;
}

template <class T>
T JsonValue::asInteger(const wchar_t* typeName) const {
  switch (type()) {
    case nullValue:
      return 0;
    case intValue:
      if (!fits<T>()) Log::warning(L"intValue out of %s range", typeName);
      return static_cast<T>(std::get<intValue>(payload_));
    case uintValue:
      if (!fits<T>()) Log::warning(L"uintValue out of %s range", typeName);
      return static_cast<T>(std::get<uintValue>(payload_));
    case doubleValue: {
      const double whole = std::trunc(std::get<doubleValue>(payload_));
      if (!liesInRange<T>(whole)) Log::warning(L"double out of %s range", typeName);
      return wholeToInteger<T>(whole);
    }
    case boolValue:
      return std::get<boolValue>(payload_);
    case stringValue:
      return static_cast<T>(readInteger(std::get<stringValue>(payload_)));
    default:
      Log::warning(L"Value is not convertible to %s", typeName);
      return 0;
  }
}

double JsonValue::asReal(const wchar_t* typeName) const {
  switch (type()) {
    case nullValue:
      return 0;
    case intValue:
      return static_cast<double>(std::get<intValue>(payload_));
    case uintValue:
      return static_cast<double>(std::get<uintValue>(payload_));
    case doubleValue:
      return std::get<doubleValue>(payload_);
    case boolValue:
      return std::get<boolValue>(payload_);
    case stringValue: {
      double number = 0;
      readReal(std::get<stringValue>(payload_), number);
      return number;
    }
    default:
      Log::warning(L"Value is not convertible to %s.", typeName);
      return 0;
  }
}

#define ZEK_DEFINE_INTEGER_KIND(Name, T) \
  bool JsonValue::is##Name() const {     \
    return fits<T>();                    \
  }                                      \
  T JsonValue::as##Name() const {        \
    return asInteger<T>(L"" #Name);      \
  }

ZEK_DEFINE_INTEGER_KIND(Int8, std::int8_t)
ZEK_DEFINE_INTEGER_KIND(UInt8, std::uint8_t)
ZEK_DEFINE_INTEGER_KIND(Int16, std::int16_t)
ZEK_DEFINE_INTEGER_KIND(UInt16, std::uint16_t)
ZEK_DEFINE_INTEGER_KIND(Int32, std::int32_t)
ZEK_DEFINE_INTEGER_KIND(UInt32, std::uint32_t)
ZEK_DEFINE_INTEGER_KIND(Int64, std::int64_t)
ZEK_DEFINE_INTEGER_KIND(UInt64, std::uint64_t)

float JsonValue::asFloat() const {
  return static_cast<float>(asReal(L"float"));
}

double JsonValue::asDouble() const {
  return asReal(L"double");
}

bool JsonValue::asBool() const {
  return !isString() && asReal(L"bool") != 0;
}

WideString JsonValue::asString() const {
  switch (type()) {
    case nullValue:
      return {};
    case intValue:
      return convertToString(std::get<intValue>(payload_));
    case uintValue:
      return convertToString(std::get<uintValue>(payload_));
    case doubleValue:
      return convertToString(std::get<doubleValue>(payload_));
    case boolValue:
      return convertToString(std::get<boolValue>(payload_));
    case stringValue:
      return std::get<stringValue>(payload_);
    default:
      return Json::convertToString(*this, false);
  }
}

}  // namespace zek
