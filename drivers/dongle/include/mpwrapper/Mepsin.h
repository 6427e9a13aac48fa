#pragma once

/// \file
/// The two functions that mpwrapper2 and mpwrapper3 export, to be bound by name. Once a wrapper has
/// been opened it must stay loaded, since its threads outlast `closeMepsinDev` by a moment.

/// What a wrapper reports, on a thread of its own. Any of these may be null. Players count from 1.
struct MepsinCallbackTable {
  /// Metres a second squared, and radians a second.
  void (*onMotion)(float ax, float ay, float az, float gx, float gy, float gz, int player);
  /// A key went down (1) or came up (0).
  void (*onButton)(int key, int pressed, int player);
  void (*onReply)(int flag, int value);
  void (*onStick)(int x, int y, int player);
};

extern "C" {

/// "openMepsinDev": opens the first receiver of the wrapper's generation, in place of any that is
/// open. The table must last until it is closed.
using OpenMepsinDev = bool(const MepsinCallbackTable* callbacks);

/// "closeMepsinDev": returns at once, and no callback follows.
using CloseMepsinDev = void();
}
