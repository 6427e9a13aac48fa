#pragma once

#include <string>

namespace platform {

/// The code of the calling thread's last failed system call: `GetLastError`, or `errno` on Linux.
int lastError();

/// The system's message for such a code or for a Winsock error number, without a closing line
/// break; empty when it has none.
std::wstring errorText(int code);

}  // namespace platform
