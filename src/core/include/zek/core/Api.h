#pragma once

#include "platform/Export.h"

#ifdef zekcore_EXPORTS
#define ZEKCORE_API PLATFORM_EXPORT
#else
#define ZEKCORE_API PLATFORM_IMPORT
#endif
