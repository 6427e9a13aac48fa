#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "inputhub/InputPlugin.h"

// The plug-ins for USB controllers. The input manager loads them; a host needs this header only
// for the operations that they add to the interface, whose order it may rely on.

namespace Corvane {

class HidDeviceSlot;
struct HidFamily;

/// Serves a family of HID devices, each read by a thread of its own.
class INPUTHUB_API FHidPlugin : public FInputPluginBase {
 public:
  FHidPlugin(const FHidPlugin&) = delete;
  FHidPlugin& operator=(const FHidPlugin&) = delete;
  ~FHidPlugin() override;

  const wchar_t* GetPluginName() override;
  EDeviceName GetDeviceName() override;
  void SetDeviceName(EDeviceName) override;
  int InitPlugin() override;
  int ReleasePlugin() override;
  unsigned char GetDeviceStatus(tagDEVICEIDENTITY& identity) override;
  void GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) override;
  void GetCurrentInput(int slot, DEVICEINPUT* out) override;
  void GetAllCurrentInputs(DEVICEINPUT* four) override;
  void GetCurrentInputByIdentity(tagDEVICEIDENTITY& identity, DEVICEINPUT* out) override;
  int EnumDevices(tagDEVICEINPUTSEQ* out, int max) override;
  void FillDeviceSeqs(tagDEVICEINPUTSEQ* four) override;
  int ConnectDevice(tagDEVICEIDENTITY& identity, int slot) override;
  int OpenDevices() override;
  int IsDeviceOpen(const wchar_t* name) override;
  int GetReadyDeviceCount() override;
  int GetOpenDeviceCount() override;
  int GetDeviceData16(unsigned char slot, void* buffer, int* size) override;
  int GetDeviceData16ByName(const wchar_t* name, void* buffer, int* size) override;
  int GetDeviceData6(unsigned char slot, void* buffer, int* size) override;
  int GetDeviceData6ByName(const wchar_t* name, void* buffer, int* size) override;
  int OnDeviceChangeMessage(unsigned int message, platform::MessageParam param) override;
  int IsDeviceLost(tagDEVICEIDENTITY& identity) override;

 protected:
  /// `makeSlot` makes the slot of that number.
  FHidPlugin(const HidFamily& family,
             const std::function<std::unique_ptr<HidDeviceSlot>(int)>& makeSlot);

  /// These give null when there is no such slot.
  HidDeviceSlot* SlotAt(int slot) const;
  HidDeviceSlot* FindSlot(std::wstring_view name) const;
  HidDeviceSlot* FindSlotExactly(std::wstring_view name) const;
  const wchar_t* NameOfSlot(int slot) const;

  const HidFamily& family_;
  std::array<std::unique_ptr<HidDeviceSlot>, kDeviceSlots> slots_;
};

/// CyWee motion controllers. As in the other families, a controller counts as lost only while it
/// is not ready: one that was always lost could never become a player's.
class INPUTHUB_API FHidCyWeeWin32Plugin : public FHidPlugin {
 public:
  FHidCyWeeWin32Plugin();

  /// Slots 0 and 1 are the devices that `FillDeviceSeqs` last put there: the input manager reads a
  /// player's samples by the place of the record, which the arranging may have moved.
  void GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) override;
  void FillDeviceSeqs(tagDEVICEINPUTSEQ* four) override;
  int ConnectDevice(tagDEVICEIDENTITY&, int) override;
  int DisConnectDevice(tagDEVICEIDENTITY& identity) override;
  void CloseDevice(tagDEVICEIDENTITY& identity) override;

  virtual const wchar_t* GetSlotName(int slot);
  /// Moves the connected devices to the first two records, each where it was the last time.
  virtual void ArrangeDeviceSeqs(tagDEVICEINPUTSEQ* four);
  virtual int PlayerFromDevicePath(const wchar_t* path);
  /// Puts every open controller into mode 1, 2 or 3.
  virtual void SetDeviceMode(int, int mode);
  virtual int GetVendorId();
  virtual int GetProductId();

 private:
  tagDEVICEINPUTSEQ previous_[2] = {};
};

/// FlyDigi gamepads. They are opened shared, so one pad fills all four slots.
class INPUTHUB_API FHidFlyDigiWin32Plugin : public FHidPlugin {
 public:
  FHidFlyDigiWin32Plugin();

  virtual const wchar_t* GetSlotName(int slot);
  virtual void Slot53(int) {}
  virtual int Slot54(int) { return 0; }
  virtual void Slot55(int, int) {}
  virtual int GetVendorId();
  virtual int GetProductId();
};

/// YaoJia gamepads, which are ready as long as they report once in 60 ticks.
class INPUTHUB_API FHidYaoJiaWin32Plugin : public FHidPlugin {
 public:
  FHidYaoJiaWin32Plugin();

  int ConnectDevice(tagDEVICEIDENTITY& identity, int slot) override;
  void TickPlugin() override;
  int IsDeviceLost(tagDEVICEIDENTITY& identity) override;

  virtual const wchar_t* GetSlotName(int slot);
  virtual void Slot53(int) {}
  virtual int Slot54(int) { return 0; }
  virtual int GetVendorId();
  virtual int GetProductId();
};

/// Zii gamepads, whose receiver shows one interface per pad. Their reports are scrambled with the
/// setting ZII_REPORT_KEY; when that is malformed, the plug-in logs it and opens no pad.
class INPUTHUB_API FHidZiiEx2Plugin : public FHidPlugin {
 public:
  FHidZiiEx2Plugin();

  int OpenDevices() override;
  void RumbleDevice(tagDEVICEIDENTITY& identity, int strength) override;
  void RumbleAsyncDevice(tagDEVICEIDENTITY& identity, unsigned long milliseconds) override;
  int OnDeviceChangeMessage(unsigned int message, platform::MessageParam param) override;

  virtual void Slot52(int) {}
  /// 1 or 2 for a receiver's first or second interface, else 0; -1 when the path is too short.
  virtual int PlayerFromDevicePath(const wchar_t* path);
};

}  // namespace Corvane
