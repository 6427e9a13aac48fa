#pragma once

#include "plugins/Records.h"

namespace Corvane {

/// What a plug-in's four slots hold at this moment.
class SlotRecords {
 public:
  explicit SlotRecords(IInputPlugin& plugin) : plugin_(plugin) { plugin.FillDeviceSeqs(records_); }

  tagDEVICEIDENTITY& Identity(int slot) { return records_[slot].Identity; }
  bool IsLive(int slot) { return !plugin_.IsDeviceLost(Identity(slot)); }
  bool Holds(int slot, const tagDEVICEINPUTSEQ& player) {
    return TextOf(Identity(slot)) == TextOf(player.Identity);
  }

 private:
  IInputPlugin& plugin_;
  tagDEVICEINPUTSEQ records_[kDeviceSlots] = {};
};

}  // namespace Corvane
