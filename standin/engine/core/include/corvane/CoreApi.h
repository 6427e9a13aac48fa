#pragma once

#include "platform/Export.h"

#ifdef qxcore_EXPORTS
#define QXCORE_API PLATFORM_EXPORT
#else
#define QXCORE_API PLATFORM_IMPORT
#endif
