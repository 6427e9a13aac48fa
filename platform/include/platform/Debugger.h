#pragma once

namespace platform {

/// Shows a text in the output of an attached debugger. False on Linux, which has no such channel.
bool writeToDebugger(const wchar_t* text);

}  // namespace platform
