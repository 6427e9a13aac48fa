#pragma once

#include <vector>

#include "inputhub/Api.h"
#include "inputhub/DeviceRecords.h"
#include "platform/DeviceChange.h"

struct HWND__;

namespace Corvane {

/// The devices that one plug-in can serve, and the players that the input manager knows.
inline constexpr int kDeviceSlots = 4;

/// The answers of `GetDeviceStatus`.
enum EDeviceStatus : unsigned char {
  kStatusAbsent = 1,
  kStatusNotReady = 2,
  kStatusConnected = 4,
};

/// A receiver of samples that a host may offer to a plug-in. None of ours calls it.
class INPUTHUB_API IInputEventSink {
 public:
  virtual void OnInputEvent(const DEVICEINPUT& input) = 0;

 protected:
  ~IInputEventSink() = default;
};

/// Serves one family of controllers in four device slots. For the game thread. An `int` result is
/// 1 or 0 unless it is a count. Hosts rely on the order of the operations.
class INPUTHUB_API IInputPlugin {
 public:
  virtual ~IInputPlugin();

  virtual const wchar_t* GetPluginName() = 0;
  virtual EDeviceName GetDeviceName() = 0;
  virtual void SetDeviceName(EDeviceName family) = 0;
  virtual int InitPlugin() = 0;
  virtual int ReleasePlugin() = 0;
  /// An `EDeviceStatus`.
  virtual unsigned char GetDeviceStatus(tagDEVICEIDENTITY& identity) = 0;

  /// Hands over the slot's queued samples, oldest first.
  virtual void GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) = 0;
  virtual void GetCurrentInput(int slot, DEVICEINPUT* out) = 0;
  virtual void GetAllCurrentInputs(DEVICEINPUT* four) = 0;
  virtual void GetCurrentInputByIdentity(tagDEVICEIDENTITY& identity, DEVICEINPUT* out) = 0;

  /// Lists up to `max` open devices and gives their number; without `out`, only counts them.
  virtual int EnumDevices(tagDEVICEINPUTSEQ* out, int max) = 0;
  /// One record per slot; an empty slot is named "Invalid Slot".
  virtual void FillDeviceSeqs(tagDEVICEINPUTSEQ* four) = 0;

  virtual int ConnectDevice(tagDEVICEIDENTITY&, int /*slot*/);
  virtual int Slot14(int) = 0;
  virtual int DisConnectDevice(tagDEVICEIDENTITY& identity) = 0;
  virtual int Slot16(int) = 0;
  /// Opens the devices that are present. The HID plug-ins always give 0.
  virtual int OpenDevices() = 0;
  virtual int IsDeviceOpen(const wchar_t* name) = 0;
  virtual void Slot19(int) = 0;
  virtual void Slot20(int) = 0;
  virtual void Slot21(int, int, int) = 0;
  virtual void RumbleDevice(tagDEVICEIDENTITY& identity, int strength) = 0;
  virtual void RumbleAsyncDevice(tagDEVICEIDENTITY& identity, unsigned long milliseconds) = 0;
  virtual void Slot24(int, int) = 0;
  virtual void Slot25(int) = 0;
  virtual int GetReadyDeviceCount() = 0;
  virtual int GetOpenDeviceCount() = 0;
  virtual void SetHallWindow(HWND__*);
  virtual void CloseDevice(tagDEVICEIDENTITY& identity) = 0;

  /// These copy up to `*size` bytes of a data block that the device has sent, store their number
  /// in `*size` and give the block's whole length. Until the block has come, they store nothing.
  virtual int GetDeviceData16(unsigned char slot, void* buffer, int* size) = 0;
  virtual int GetDeviceData16ByName(const wchar_t* name, void* buffer, int* size) = 0;
  virtual int GetDeviceData6(unsigned char slot, void* buffer, int* size) = 0;
  virtual int GetDeviceData6ByName(const wchar_t* name, void* buffer, int* size) = 0;

  virtual int OnDeviceChangeMessage(unsigned int /*message*/, platform::MessageParam);
  virtual void SetInputEventSink(IInputEventSink*);
  virtual void TickPlugin();
  virtual void GetLocalAddr(unsigned char* buffer, int size);
  virtual unsigned long GetHardwareVersion(tagDEVICEIDENTITY&);
  virtual int ProcessCommand(const wchar_t* /*command*/, const wchar_t* /*argument*/);
  virtual int SendUserData(tagDEVICEIDENTITY&, unsigned long, const unsigned char* /*data*/,
                           unsigned long /*length*/);
  virtual int IsPluginBusy();
  virtual int SearchDevice(TArray<tagDEVICEINPUTSEQ>&);
  virtual void SetMouseMotionEnable(int);

  virtual void OnReadData(int, float, float, float);
  virtual void OnReadData(int, int);
  /// Events of the brand's own controller.
  virtual void OnReadData(std::vector<NolviaCtlDevData>);
  virtual void OnReadData(char*, char*, char*);
  /// Player 1's acceleration, in metres per second squared.
  virtual void OnReadData(float /*x*/, float /*y*/, float /*z*/);

  virtual int IsDeviceLost(tagDEVICEIDENTITY&);
  /// The socket error of the last connection that failed.
  virtual int GetPluginError();
  virtual void SetPluginMode(int, int, int);
};

/// The base of our plug-ins, with the answers of one that has no use for an operation.
class INPUTHUB_API FInputPluginBase : public IInputPlugin {
 public:
  int EnumDevices(tagDEVICEINPUTSEQ*, int) override { return 0; }
  int Slot14(int) override { return 0; }
  int DisConnectDevice(tagDEVICEIDENTITY&) override { return 0; }
  int Slot16(int) override { return 0; }
  int OpenDevices() override { return 1; }
  int IsDeviceOpen(const wchar_t*) override { return 1; }
  void Slot19(int) override {}
  void Slot20(int) override {}
  void Slot21(int, int, int) override {}
  void RumbleDevice(tagDEVICEIDENTITY&, int) override {}
  void RumbleAsyncDevice(tagDEVICEIDENTITY&, unsigned long) override {}
  void Slot24(int, int) override {}
  void Slot25(int) override {}
  int GetReadyDeviceCount() override { return 0; }
  int GetOpenDeviceCount() override { return 0; }
  void CloseDevice(tagDEVICEIDENTITY&) override {}
  int GetDeviceData16(unsigned char, void*, int*) override { return 0; }
  int GetDeviceData16ByName(const wchar_t*, void*, int*) override { return 0; }
  int GetDeviceData6(unsigned char, void*, int*) override { return 0; }
  int GetDeviceData6ByName(const wchar_t*, void*, int*) override { return 0; }
};

}  // namespace Corvane
