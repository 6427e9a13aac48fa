#pragma once

#include "platform/Export.h"

#ifdef zeknet_EXPORTS
#define ZEKNET_API PLATFORM_EXPORT
#else
#define ZEKNET_API PLATFORM_IMPORT
#endif

namespace zek {

/// What `getClassTimestamp` gives for the sockets, archives, events and messages of this library.
inline constexpr const wchar_t* kNetClassTimestamp = L"Mon Dec  9 15:18:38 2019";

}  // namespace zek
