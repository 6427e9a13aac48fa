#pragma once

#include <cstdint>

#include "corvane/Array.h"
#include "corvane/Math.h"
#include "corvane/String.h"

namespace Corvane {

class WWindow;

enum EEventType : int {
  ET_Mouse = 1,
  ET_Keyboard = 2,
  ET_Controller = 4,
  ET_GUI = 8,
  ET_Game = 16,
  ET_Touch = 32,
};

/// Something that happened. Its type tells which of the classes below it is.
class QXCORE_API FEvent {
 public:
  EEventType GetType() const { return type_; }

  /// This event as an `Event`, or null when it is of another type.
  template <class Event>
  const Event* As() const {
    return type_ == Event::kType ? static_cast<const Event*>(this) : nullptr;
  }

 protected:
  explicit FEvent(EEventType type) : type_(type) {}

 private:
  EEventType type_;
};

/// The cursor moved, or one of its keys changed.
class QXCORE_API FMouseEvent : public FEvent {
 public:
  static constexpr EEventType kType = ET_Mouse;
  FMouseEvent() : FEvent(kType) {}

  FVector2 Position;
  int Key = 0;
};

/// A key of the keyboard changed.
class QXCORE_API FKeyboardEvent : public FEvent {
 public:
  static constexpr EEventType kType = ET_Keyboard;
  FKeyboardEvent() : FEvent(kType) {}

  int Code = 0;
  int Down = 0;
};

enum EKeyAction : int { KA_Press = 1, KA_Release = 2 };

/// A key of a player's remote changed.
class QXCORE_API FControllerEvent : public FEvent {
 public:
  static constexpr EEventType kType = ET_Controller;
  FControllerEvent() : FEvent(kType) {}

  /// An `EKeyAction`.
  int Action = 0;
  int Key = 0;
  int Player = 0;
  int Device = 0;
};

enum EGUIAction : int {
  GA_FocusLost = 1,
  GA_FocusGained = 2,
  GA_MouseEnter = 3,
  GA_MouseLeave = 4,
  GA_ButtonDown = 6,
  GA_ButtonPress = 7,
  GA_AnimFinished = 13,
};

/// Something happened to a window.
class QXCORE_API FGUIEvent : public FEvent {
 public:
  static constexpr EEventType kType = ET_GUI;
  FGUIEvent() : FEvent(kType) {}
  FGUIEvent(WWindow* source, int action) : FEvent(kType), Source(source), Action(action) {}

  WWindow* Source = nullptr;
  /// An `EGUIAction`.
  int Action = 0;
};

/// A named event, with a payload whose form goes with the name.
class QXCORE_API FGameEvent : public FEvent {
 public:
  static constexpr EEventType kType = ET_Game;
  FGameEvent() : FEvent(kType) {}

  /// Two numbers of the sender's choice; neither has to do with `GetType`.
  int Type = 0;
  int SubType = 0;
  FString Name;
  /// The sender's; valid only during the call that hands the event over.
  void* Payload = nullptr;
  TArray<std::uint8_t> PayloadBytes;
};

enum ETouchPhase : int { TP_None = 0, TP_Began = 1, TP_Ended = 2, TP_Moved = 3 };

/// A touch on a phone's screen. What the values mean is up to the phone.
class QXCORE_API FTouchEvent : public FEvent {
 public:
  static constexpr EEventType kType = ET_Touch;
  FTouchEvent() : FEvent(kType) {}

  int Phase = TP_None;
  int Integers[4] = {};
  float Floats[3] = {};
};

}  // namespace Corvane
