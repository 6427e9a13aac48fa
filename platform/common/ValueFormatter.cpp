#include "platform/ValueFormatter.h"

#include <algorithm>
#include <iterator>

#include "platform/Format.h"
#include "platform/Process.h"

namespace platform {
namespace {

constexpr std::size_t kLongestValue = 1023;

/// Broken debug information could chain pointers for ever.
constexpr int kDeepestPointer = 64;

template <class T>
std::optional<T> valueAt(const void* address) {
  T value;
  return readMemory(address, &value, sizeof value) ? std::optional(value) : std::nullopt;
}

template <class T>
std::string formatAt(const char* pattern, const void* address) {
  const std::optional<T> value = valueAt<T>(address);
  return value ? format(pattern, *value) : "";
}

/// The whole address, also where it is wider than 32 bits: cut to 32 it would point elsewhere.
std::string addressText(std::uintptr_t address) {
  return format("0x%08llx", static_cast<unsigned long long>(address));
}

std::string pointerAt(const void* address) {
  const auto pointer = valueAt<std::uintptr_t>(address);
  return pointer ? addressText(*pointer) : "";
}

/// How far a text is read: up to its end, or this many bytes, whichever comes first. One fewer
/// are shown.
constexpr std::size_t kTextChecked = 32;

/// The beginning of the text that the `Word` at `address` points to, in quotes. A short text may
/// lie just before memory that cannot be read, so its bytes beyond the end are not needed.
template <class Word>
std::optional<std::string> textBehind(const void* address) {
  const auto* const text = reinterpret_cast<const char*>(
      static_cast<std::uintptr_t>(valueAt<Word>(address).value_or(0)));
  char bytes[kTextChecked];
  std::size_t length = 0;
  if (readMemory(text, bytes, sizeof bytes)) {
    length = std::find(bytes, std::end(bytes), '\0') - bytes;
  } else {
    // Some of those bytes cannot be read: the text is shown when it ends before them.
    for (; length < sizeof bytes; ++length) {
      if (!readMemory(text + length, &bytes[length], 1)) return std::nullopt;
      if (bytes[length] == '\0') break;
    }
  }
  return '"' + std::string(bytes, std::min(length, kTextChecked - 1)) + '"';
}

std::string formatUserType(const std::string& name, int depth, const void* address) {
  if (depth == 1) return "(" + name + " *) " + pointerAt(address);
  // A pointer to a pointer shows the variable's own address, as a plain object does.
  return "(" + name + (depth == 0 ? ") " : " **) ") +
         addressText(reinterpret_cast<std::uintptr_t>(address));
}

std::string formatBuiltIn(const TypeQuery& types, std::uint32_t type, int depth,
                          const void* address) {
  const auto length = types.length(type);
  if (!length) return "";
  if (depth == 0) {
    const auto basicType = types.basicType(type);
    return basicType ? formatBaseTypeValue(*basicType, *length, address) : "";
  }
  const auto text = depth == 1 && length == 1u ? textBehind<std::uintptr_t>(address) : std::nullopt;
  return pointerAt(address) + (text ? " " + *text : "");
}

std::string formatWord(std::uint32_t basicType, const void* address) {
  if (basicType == TypeQuery::kInteger) return formatAt<std::int32_t>("%d", address);
  if (basicType == TypeQuery::kFloat) return formatAt<float>("%f", address);
  if (basicType == TypeQuery::kCharacter) {
    if (const auto text = textBehind<std::uint32_t>(address)) return *text;
  }
  return formatAt<std::uint32_t>("%x", address);
}

}  // namespace

std::string formatSymbolValue(const TypeQuery& types, std::uint32_t type, const void* address) {
  int depth = 0;
  for (; types.tag(type) == TypeQuery::kPointer; ++depth) {
    const auto pointee = types.pointee(type);
    if (!pointee || depth == kDeepestPointer) return "";
    type = *pointee;
  }

  switch (types.tag(type).value_or(0)) {
    case TypeQuery::kUserType: {
      const auto name = types.name(type);
      return name ? formatUserType(*name, depth, address).substr(0, kLongestValue) : "";
    }
    case TypeQuery::kEnum:
      return formatAt<std::int32_t>("%d", address);
    case TypeQuery::kFunction:
      return pointerAt(address);
    case TypeQuery::kBaseType:
      return formatBuiltIn(types, type, depth, address);
    default:
      return "";
  }
}

std::string formatBaseTypeValue(std::uint32_t basicType, std::uint64_t length,
                                const void* address) {
  switch (length) {
    case 1:
      return formatAt<std::uint8_t>("%x", address);
    case 2:
      return formatAt<std::uint16_t>("%x", address);
    case 4:
      return formatWord(basicType, address);
    case 8:
      return basicType == TypeQuery::kFloat ? formatAt<double>("%lf", address)
                                            : formatAt<std::uint64_t>("%I64X", address);
    default:
      return "";
  }
}

}  // namespace platform
