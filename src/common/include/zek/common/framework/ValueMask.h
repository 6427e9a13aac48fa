#pragma once

#include "zek/common/Api.h"
#include "zek/core/String.h"

/// \file
/// Keeping a number in memory masked, under a mask that every process draws afresh, so that it
/// is meaningless outside the process that masked it. Any thread may call these.

/// Inverts the bits of the mask; `g_UnConfuseData` is the same operation.
ZEKCOMMON_API int g_ConfuseData(int value);
ZEKCOMMON_API int g_UnConfuseData(int value);

/// The payment channels: mobile payment, QR code and TV payment.
extern ZEKCOMMON_API const zek::WideString g_DeviceType_Mobile, g_DeviceType_QRCode,
    g_DeviceType_TV;
