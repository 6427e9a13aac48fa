#pragma once

#include "platform/Export.h"

#ifdef nolviamotion_EXPORTS
#define NOLVIAMOTION_API PLATFORM_EXPORT
#else
#define NOLVIAMOTION_API PLATFORM_IMPORT
#endif

/// \file
/// A relay between the receiver and the app in the Android emulator. Every client of a TCP port on
/// 127.0.0.1 gets the receiver's reports, and the newest client's bytes go to the receiver. The
/// port is published in the emulator's download folder. Diagnostics go to standard output.

enum NolviaMotionStatus { kMotionRunning, kMotionNoReceiver, kMotionNoClient };

extern "C" {

/// Does nothing while the driver is running.
NOLVIAMOTION_API void appStartNolviaMotionDriver();

/// Waits for the driver's threads. Does nothing unless it is running.
NOLVIAMOTION_API void appStopNolviaMotionDriver();

/// A `NolviaMotionStatus`. A driver that is not running has no receiver.
NOLVIAMOTION_API int appGetNolviaMotionDriverError();
}
