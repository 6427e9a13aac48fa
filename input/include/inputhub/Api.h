#pragma once

#include "platform/Export.h"

#ifdef inputhub_EXPORTS
#define INPUTHUB_API PLATFORM_EXPORT
#else
#define INPUTHUB_API PLATFORM_IMPORT
#endif
