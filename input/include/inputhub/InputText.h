#pragma once

#include "inputhub/Api.h"
#include "inputhub/DeviceRecords.h"

namespace Corvane {

/// Writes six address bytes as "Bluetooth-01:02:03:04:05:06".
INPUTHUB_API void appBthAddrToDeviceIdentity(unsigned char* address, tagDEVICEIDENTITY& out);

/// Reads such a text into six bytes, last pair first, so a round trip reverses the address.
/// Any other text gives zeros.
INPUTHUB_API void appDeviceIdentityToBthAddr(tagDEVICEIDENTITY& identity, unsigned char* out);

/// These convert from and to the system's code page, cutting the text to fit. They give the bytes
/// written, with the terminator; without `out`, the bytes needed.
INPUTHUB_API int appInputAnsiToUnicode(wchar_t* out, const char* in, int outBytes);
INPUTHUB_API int appInputUnicodeToAnsi(char* out, const wchar_t* in, int outBytes);

}  // namespace Corvane
