#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <variant>

#include "zek/core/Api.h"
#include "zek/core/String.h"

namespace zek {

/// A JSON tree, copied deeply. Numbers keep their kind. No conversion throws: a value that does
/// not fit logs a warning and gives the nearest answer. One thread at a time may use a tree.
class ZEKCORE_API JsonValue {
 public:
  enum ValueType {
    nullValue,
    intValue,
    uintValue,
    doubleValue,
    boolValue,
    stringValue,
    arrayValue,
    objectValue,
  };

  using Members = std::map<WideString, JsonValue>;

  /// Zero, false, or an empty string or container.
  JsonValue(ValueType type = nullValue);

  /// Only an unsigned 64-bit integer becomes a `uintValue`. Types count by their width, not their
  /// name: where a `long` has 64 bits, an `unsigned long` is such an integer too, since
  /// zero-extended into a signed one a value beyond 2^63 would turn negative.
  template <class T>
  requires std::is_arithmetic_v<T> JsonValue(T number)
      : payload_(std::in_place_type<StoredAs<T>>, number) {}

  JsonValue(const WideString& text);
  JsonValue(const wchar_t* text);
  JsonValue(const JsonValue& other);
  // Every alternative of the payload moves without throwing.
  JsonValue(JsonValue&& other) noexcept;  // NOLINT(bugprone-exception-escape)
  ~JsonValue();

  /// The source may lie anywhere inside this value: it is copied or taken before this value lets
  /// go of what it held.
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;

  void swap(JsonValue& other) noexcept;

  /// Becomes null.
  void clear();

  ValueType type() const { return static_cast<ValueType>(payload_.index()); }
  bool isNull() const { return type() == nullValue; }
  bool isBool() const { return type() == boolValue; }
  bool isString() const { return type() == stringValue; }
  bool isArray() const { return type() == arrayValue; }
  bool isObject() const { return type() == objectValue; }
  bool isNumber() const { return type() >= intValue && type() <= doubleValue; }

  /// Whether this is a whole number within the type's range.
  bool isInt8() const;
  bool isUInt8() const;
  bool isInt16() const;
  bool isUInt16() const;
  bool isInt32() const;
  bool isUInt32() const;
  bool isInt64() const;
  bool isUInt64() const;

  /// An integer that is too wide keeps its low bits, and a string is read as a decimal number.
  std::int8_t asInt8() const;
  std::uint8_t asUInt8() const;
  std::int16_t asInt16() const;
  std::uint16_t asUInt16() const;
  std::int32_t asInt32() const;
  std::uint32_t asUInt32() const;
  std::int64_t asInt64() const;
  std::uint64_t asUInt64() const;
  float asFloat() const;
  double asDouble() const;

  /// False for every string, "true" included.
  bool asBool() const;

  /// An array or object gives its compact JSON text, and null the empty string.
  WideString asString() const;

  /// The conversion above that has the width and kind of `T`: a `long` of 64 bits is read whole.
  template <class T>
  requires std::is_arithmetic_v<T>
  operator T() const {
    if constexpr (std::same_as<T, bool>) {
      return asBool();
    } else if constexpr (std::floating_point<T>) {
      return sizeof(T) == sizeof(float) ? asFloat() : static_cast<T>(asDouble());
    } else if constexpr (sizeof(T) == 1) {
      return static_cast<T>(std::is_signed_v<T> ? asInt8() : asUInt8());
    } else if constexpr (sizeof(T) == 2) {
      return static_cast<T>(std::is_signed_v<T> ? asInt16() : asUInt16());
    } else if constexpr (sizeof(T) == 4) {
      return std::is_signed_v<T> ? static_cast<T>(asInt32()) : static_cast<T>(asUInt32());
    } else {
      return std::is_signed_v<T> ? static_cast<T>(asInt64()) : static_cast<T>(asUInt64());
    }
  }
  operator WideString() const { return asString(); }

  /// The entry, made if it is missing. A value of another type first becomes an empty array or
  /// object. Arrays are sparse: any index is a key, and only that one entry is made.
  JsonValue& operator[](int index);
  JsonValue& operator[](const WideString& key);
  JsonValue& operator[](const wchar_t* key);

  /// The entry, or a shared null.
  const JsonValue& operator[](int index) const;
  const JsonValue& operator[](const WideString& key) const;
  const JsonValue& operator[](const wchar_t* key) const;

  /// The number of entries of an array or object, otherwise 0.
  int size() const;

  /// True for null and for an array or object without entries.
  bool empty() const;

  /// An object's members in the order of their code units; none for other types.
  const Members& getMembers() const;

  /// Values of different types compare by their texts, but a null on the left equals only null.
  bool operator==(const JsonValue& other) const;
  /// A function of the library's own, since hosts link against it.
  bool operator!=(const JsonValue& other) const;
  bool operator==(const WideString& text) const { return *this == JsonValue(text); }
  bool operator==(const wchar_t* text) const { return *this == JsonValue(text); }

  template <class T>
  requires std::is_arithmetic_v<T>
  bool operator==(T number) const { return *this == JsonValue(number); }

 private:
  /// The writer walks an array's entries in order, which spares it a search for each position.
  friend class JsonWriter;

  using Elements = std::map<int, JsonValue>;

  template <class T>
  using StoredInteger =
      std::conditional_t<std::is_unsigned_v<T> && sizeof(T) == 8, std::uint64_t, std::int64_t>;

  template <class T>
  using StoredAs =
      std::conditional_t<std::same_as<T, bool>, bool,
                         std::conditional_t<std::floating_point<T>, double, StoredInteger<T>>>;

  template <class T>
  bool fits() const;
  template <class T>
  T asInteger(const wchar_t* typeName) const;
  double asReal(const wchar_t* typeName) const;

  /// The alternatives are in the order of `ValueType`, and the pointers are never null.
  std::variant<std::monostate, std::int64_t, std::uint64_t, double, bool, WideString,
               std::unique_ptr<Elements>, std::unique_ptr<Members>>
      payload_;
};

}  // namespace zek
