#pragma once

#include "platform/Export.h"

#ifdef zekcommon_EXPORTS
#define ZEKCOMMON_API PLATFORM_EXPORT
#else
#define ZEKCOMMON_API PLATFORM_IMPORT
#endif
