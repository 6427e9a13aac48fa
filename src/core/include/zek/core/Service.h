#pragma once

#include "zek/core/Api.h"

/// Running as a Windows service. A result is 1 for success and 0 for failure, which on Linux is
/// all there is.
namespace zek {

ZEKCORE_API int isService(const wchar_t* name);

/// These two say on standard output how it went. A `startMode` of 1 starts the service with the
/// machine, and a null `account` is the local system's.
ZEKCORE_API int serviceInstall(int startMode, const wchar_t* name, const wchar_t* displayName,
                               const wchar_t* programPath, const wchar_t* account,
                               const wchar_t* password);
ZEKCORE_API int serviceRemove(const wchar_t* name);

/// Runs the process as the service until that has stopped. `workerFunction` is a Windows thread
/// function that does the service's work. 0 at once when the service manager did not start the
/// process.
ZEKCORE_API int serviceInitialize(const wchar_t* name, void* workerFunction);

/// The handle of a Windows event to set whenever the service is told to stop; null for none.
ZEKCORE_API void setShutdownEvent(void* event);

/// Stops the service from within.
ZEKCORE_API void stopService();

/// Reports the service as stopped with this exit code.
ZEKCORE_API void exitService(unsigned long exitCode);

/// Suspend and resume the worker's thread.
ZEKCORE_API void pauseService();
ZEKCORE_API void resumeService();

}  // namespace zek
