#pragma once

#include "corvane/String.h"
#include "platform/Debugger.h"

namespace Corvane {

inline bool SameText(const FString& a, const FString& b) {
  return a.CompareNoCase(b) == 0;
}

inline FString NumberText(int number) {
  return FString::Printf(L"%d", number);
}

/// A text of the game's language file.
FString LocalText(const FString& key);

/// The path of a file in the game's data folder.
FString DataFile(const FString& name);

/// Writes a line to the debugger, for those who tune the game.
template <class... Arguments>
void DebugLine(const wchar_t* format, const Arguments&... arguments) {
  platform::writeToDebugger(FString::Printf(format, arguments...).GetBuffer());
}

}  // namespace Corvane
