#pragma once

#include "corvane/EngineApi.h"

/// Text in the ANSI code page. Each function writes at most `room` characters of its output's
/// type, the terminator among them, and gives the number written.
namespace Corvane {

CORVANE_API int appAnsiToUnicode(wchar_t* out, const char* text, int room);
CORVANE_API int appUnicodeToAnsi(char* out, const wchar_t* text, int room);

}  // namespace Corvane
