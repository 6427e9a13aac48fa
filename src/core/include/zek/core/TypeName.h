#pragma once

#include <typeinfo>

#include "zek/core/Api.h"
#include "zek/core/String.h"

namespace zek {

/// A type's name as it is written in source code, such as "unsigned int".
ZEKCORE_API WideString typeName(const std::type_info& type);

/// A class's name as messages show it, such as "class zek::Event".
ZEKCORE_API WideString classTypeName(const std::type_info& type);

}  // namespace zek
