#pragma once

#include "zek/common/framework/CmdPlatform.h"

/// Describes a mobile device that connects.
class ZEKCOMMON_API CCmdConnectMobileInfo : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdConnectMobileInfo, CCmdPlatform, 0x1810)

  std::int32_t Integer1 = 0;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Integer1, Text1, Text2)
};

/// Sets a remote's control mode. Peers send the byte first.
class ZEKCOMMON_API CCmdControlMode : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdControlMode, CCmdPlatform, 0x1813)

  std::int32_t Integer1 = 0;
  std::uint8_t Byte1 = 0;
  ZEK_FIELDS(Byte1, Integer1)
};

/// A remote's key event.
class ZEKCOMMON_API CCmdKeyEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdKeyEvent, CCmdPlatform, 0x1814)

  std::uint8_t Byte1 = 0, Byte2 = 0, Byte3 = 0;
  ZEK_FIELDS(Byte1, Byte2, Byte3)
};

/// A remote's mouse event.
class ZEKCOMMON_API CCmdMouseEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMouseEvent, CCmdPlatform, 0x1815)

  std::uint8_t Byte1 = 0, Byte2 = 0;
  std::uint16_t Word1 = 0, Word2 = 0;
  ZEK_FIELDS(Byte1, Byte2, Word1, Word2)
};

/// A remote's touch event.
class ZEKCOMMON_API CCmdTouchEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdTouchEvent, CCmdPlatform, 0x1816)

  std::uint8_t Byte1 = 0, Byte2 = 0, Byte3 = 0;
  std::uint16_t Word1 = 0, Word2 = 0;
  ZEK_FIELDS(Byte1, Byte2, Byte3, Word1, Word2)
};

/// One sample of a remote's G-sensor. An axis travels as a byte, rounded down to a step of 1/32
/// from -4. Peers expect -4 for any value that is not between -4 and 4.
class ZEKCOMMON_API CCmdSensorEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSensorEvent, CCmdPlatform, 0x1817)

  void initGSensorData(float x, float y, float z);
  float getGSensorX() const { return convertByte2GSensor(XByte); }
  float getGSensorY() const { return convertByte2GSensor(YByte); }
  float getGSensorZ() const { return convertByte2GSensor(ZByte); }

  std::uint8_t Byte1 = 0, XByte = 0, YByte = 0, ZByte = 0;
  ZEK_FIELDS(Byte1, XByte, YByte, ZByte)

 protected:
  unsigned char convertGSensor2Byte(float value) const;
  float convertByte2GSensor(unsigned char byte) const;
};

/// A change in a remote's connection.
class ZEKCOMMON_API CCmdConnectEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdConnectEvent, CCmdPlatform, 0x181D)

  std::uint8_t Byte1 = 0, Byte2 = 0;
  ZEK_FIELDS(Byte1, Byte2)
};

/// A phone connects.
class ZEKCOMMON_API CCmdConnectPhone : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdConnectPhone, CCmdPlatform, 0x1823)

  std::uint8_t Byte1 = 0, Byte2 = 0;
  ZEK_FIELDS(Byte1, Byte2)
};

/// A remote's rhythm key event.
class ZEKCOMMON_API CCmdRhythmKeyEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRhythmKeyEvent, CCmdPlatform, 0x1825)

  std::uint8_t Byte1 = 0, Byte2 = 0, Byte3 = 0;
  ZEK_FIELDS(Byte1, Byte2, Byte3)
};
