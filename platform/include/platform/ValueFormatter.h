#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Short texts for the values of a crashed thread's variables. A value that cannot be shown gives
/// the empty text, and no address is trusted.
namespace platform {

/// What the debug information of one module says about its types, which it knows by number.
class TypeQuery {
 public:
  /// The numbers are those of the Windows debug help library.
  enum Tag : std::uint32_t { kUserType = 11, kEnum, kFunction, kPointer, kArray, kBaseType };
  enum BasicType : std::uint32_t { kCharacter = 2, kInteger = 6, kFloat = 8 };

  virtual std::optional<std::uint32_t> tag(std::uint32_t type) const = 0;
  virtual std::optional<std::string> name(std::uint32_t type) const = 0;
  virtual std::optional<std::uint64_t> length(std::uint32_t type) const = 0;
  virtual std::optional<std::uint32_t> pointee(std::uint32_t type) const = 0;
  virtual std::optional<std::uint32_t> basicType(std::uint32_t type) const = 0;

 protected:
  ~TypeQuery() = default;
};

/// At most 1023 bytes.
std::string formatSymbolValue(const TypeQuery& types, std::uint32_t type, const void* address);

std::string formatBaseTypeValue(std::uint32_t basicType, std::uint64_t length, const void* address);

}  // namespace platform
