#pragma once

#include <algorithm>

#include "corvane/Skeletons.h"
#include "zek/common/framework/CmdPlatform.h"

/// The room for one image in a command.
inline constexpr int kCameraImageCapacity = 56448;

namespace zek::wire {

/// The first `count` bytes of an image. Each byte is a field of its own, so those that arrived
/// before a package ends short are kept, as any other field read before a failure is.
inline auto leadingBytes(std::uint8_t (&image)[kCameraImageCapacity], const std::int32_t& count) {
  return custom([&image, &count](auto& transfer) {
    if (count < 0 || count > kCameraImageCapacity) return false;
    Packager& package = transfer.GetPackage();
    if constexpr (std::remove_reference_t<decltype(transfer)>::kReads) {
      const int arrived = std::min(count, package.GetUnreadSize());
      return package.Read(image, arrived) && arrived == count;
    } else {
      return package.Write(image, count);
    }
  });
}

}  // namespace zek::wire

/// Starts the depth camera.
class ZEKCOMMON_API CCmdStartKinect : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStartKinect, CCmdPlatform, 0x1070)

  bool Flag1 = false;
  ZEK_FIELDS(Flag1)
};

/// Answers the start of the depth camera.
class ZEKCOMMON_API CCmdStartKinectResponse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStartKinectResponse, CCmdPlatform, 0x1071)

  std::int32_t Integer1 = 0, Integer2 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Integer1, Integer2, Text1)
};

/// Asks for the screen.
class ZEKCOMMON_API CCmdScreenSynRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdScreenSynRequest, CCmdPlatform, 0x1818)
};

/// Carries the screen, in at most 10 MiB.
class ZEKCOMMON_API CCmdScreenSynResponse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdScreenSynResponse, CCmdPlatform, 0x1819)

  zek::Buffer Data;
  ZEK_FIELDS(Data)
};

/// A camera's event.
class ZEKCOMMON_API CCmdCameraEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdCameraEvent, CCmdPlatform, 0x181A)

  std::uint8_t Byte1 = 0;
  ZEK_FIELDS(Byte1)
};

/// Opens a camera.
class ZEKCOMMON_API CCmdOpenCamera : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdOpenCamera, CCmdPlatform, 0x1821)

  std::uint8_t Byte1 = 0;
  ZEK_FIELDS(Byte1)
};

/// Answers the opening of a camera.
class ZEKCOMMON_API CCmdOpenCameraReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdOpenCameraReply, CCmdPlatform, 0x1822)

  std::uint8_t Byte1 = 0;
  ZEK_FIELDS(Byte1)
};

/// Up to two skeletons and two images. Of each array only as much travels as its count says. The
/// arrays start zeroed, so that bytes beyond a count never hold what the memory held before.
class ZEKCOMMON_API CCmdSkeletons : public CCmdHead {
 public:
  ZEK_COMMAND(CCmdSkeletons, CCmdHead, 0x19B0)

  std::int32_t SkeletonCount = 0;
  Corvane::Skeletons Skeletons[2];
  std::uint32_t Value1 = 0;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0, Integer4 = 0, Integer5 = 0, Integer6 = 0,
               Integer7 = 0;
  std::uint8_t Block1[kCameraImageCapacity] = {};
  std::int32_t Block1Count = 0;
  std::uint8_t Block2[kCameraImageCapacity] = {};
  std::int32_t Block2Count = 0;
  std::int16_t Short1 = 0, Short2 = 0, Short3 = 0, Short4 = 0, Short5 = 0, Short6 = 0, Short7 = 0,
               Short8 = 0, Short9 = 0, Short10 = 0, Short11 = 0, Short12 = 0;
  ZEK_FIELDS(SkeletonCount, Value1, Integer1, Integer2, Integer3, Integer4, Integer5, Short1,
             Short2, Short3, Short4, Short5, Short6, Short7, Short8, Short9, Short10, Short11,
             Short12,
             wire::custom([this](auto& transfer) { return this->TransferJoints(transfer); }),
             Block2Count, wire::leadingBytes(Block2, Block2Count), Integer6, Integer7, Block1Count,
             wire::leadingBytes(Block1, Block1Count))

 private:
  /// A negative count travels as it is, without any joints.
  bool TransferJoints(auto& transfer) {
    if (SkeletonCount > std::ssize(Skeletons)) return false;
    for (int index = 0; index < SkeletonCount; ++index) {
      for (auto& joint : Skeletons[index].Joints) {
        if (!transfer(joint.Value1, joint.Value2, joint.Flag)) return false;
      }
    }
    return true;
  }
};

/// Switches the remote camera.
class ZEKCOMMON_API CCmdRemoteCamera : public CCmdHead {
 public:
  ZEK_COMMAND(CCmdRemoteCamera, CCmdHead, 0x19B1)

  bool Flag1 = true;
  ZEK_FIELDS(Flag1)
};

/// A mask image, of which the first `ByteCount` bytes travel.
class ZEKCOMMON_API CCmdMaskImage : public CCmdHead {
 public:
  ZEK_COMMAND(CCmdMaskImage, CCmdHead, 0x19B2)

  std::int32_t Integer1 = 0, Integer2 = 0;
  std::uint8_t Image[kCameraImageCapacity] = {};
  std::int32_t ByteCount = 0;
  std::uint32_t Value1 = 0;
  ZEK_FIELDS(Integer1, Integer2, ByteCount, Value1, wire::leadingBytes(Image, ByteCount))
};
