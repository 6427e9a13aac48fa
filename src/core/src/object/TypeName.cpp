#include "zek/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/Text.h"

namespace zek {

WideString typeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  return platform::fromUtf8(readable ? readable.get() : type.name()).c_str();
}

WideString classTypeName(const std::type_info& type) {
  return L"class " + typeName(type);
}

}  // namespace zek
