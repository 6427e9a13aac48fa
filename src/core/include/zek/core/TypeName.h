#pragma once

#include <typeinfo>

#include "zek/core/Api.h"
#include "zek/core/String.h"

namespace zek {

/// A class's name as messages show it, such as "class zek::Event".
ZEKCORE_API WideString classTypeName(const std::type_info& type);

}  // namespace zek
