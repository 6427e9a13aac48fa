#pragma once

#include <string>
#include <vector>

/// Each command takes the arguments behind its name, and gives the program's exit status.
namespace probe {

using Arguments = std::vector<std::string>;

/// Reads a local time, and prints its seconds and its text with the zone.
int localTime(const Arguments& arguments);

/// Prints the node of a new identifier and the first random number after a system was made.
int freshValues(const Arguments& arguments);

/// Loads the plug-in, drops the module object, and prints whether the plug-in is still there.
int dropModule(const Arguments& arguments);

/// Writes in colour on its console, and prints the console's state on standard error.
int useConsole(const Arguments& arguments);

/// Runs a system in which a task fails twice, in the named way, and prints what the system hears.
int crashInTask(const Arguments& arguments);

/// Fails in the named way outside any system.
int crashUnhandled(const Arguments& arguments);

/// Has the fault handlers of a server, and faults in the named way while another thread is stuck in
/// an allocation. Ends with status 3 when the handler waited for that thread.
int faultWhileHeapHeld(const Arguments& arguments);

/// Writes through the pointer in an optimised function that has a static variable of 33 and local
/// ones of 11 and 22.
void failOptimised(int* pointer);

/// Prints a call stack that is taken the "full" or the "fast" way.
int callStack(const Arguments& arguments);

/// Locks "lock" in the current temporary folder and makes "held" there. Once that file has gone, it
/// dies without unlocking.
int holdLock(const Arguments& arguments);

/// Fills three memory streams past their limit, one after another, and prints how much the
/// temporary folder holds each time. The first is read to its end, the others are dropped unread.
int spill(const Arguments& arguments);

/// Runs a server that sends itself SIGTERM, and prints its warnings and its end.
int terminateServer(const Arguments& arguments);

}  // namespace probe
