#pragma once

#include "corvane/CoreApi.h"

namespace Corvane {

/// The root of the engine's classes. It has neither data nor virtual operations.
class QXCORE_API FFundament {};

}  // namespace Corvane
