#pragma once

#include "platform/Export.h"

#ifdef corvaneengine_EXPORTS
#define CORVANE_API PLATFORM_EXPORT
#else
#define CORVANE_API PLATFORM_IMPORT
#endif
