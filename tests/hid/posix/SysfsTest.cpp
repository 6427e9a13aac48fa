#include "support/Sysfs.h"

#include <gmock/gmock.h>

#include "platform/Text.h"
#include "support/Folders.h"

namespace {

using testing::StartsWith;

void addUsbHid(const test::TempFolder& root, const std::string& port, const std::string& node,
               const char* interfaceCount) {
  const auto usb = root / "bus/usb/devices" / port;
  const auto hid = usb / (port + ":1.1") / "0003:0613:103A.0001";
  test::writeFile(usb / "idVendor", "0613\n");
  test::writeFile(usb / "idProduct", "103a\n");
  test::writeFile(usb / "bcdDevice", "0200\n");
  test::writeFile(usb / "bNumInterfaces", interfaceCount);
  test::writeFile(hid.parent_path() / "bInterfaceNumber", "01\n");
  test::writeFile(hid / "uevent", "DRIVER=hid-generic\nHID_ID=0003:00000613:0000103A\n");
  test::writeFile(hid / "report_descriptor", "\x75\x08\x95\x20\x81\x02\x91\x02");
  create_directories(root / "class/hidraw" / node);
  create_directory_symlink(hid, root / "class/hidraw" / node / "device");
}

TEST(Sysfs, PresentsDevicesAsWindowsDoes) {
  const test::TempFolder root;
  EXPECT_TRUE(platform::listHidrawNodes(root.path()).empty());

  addUsbHid(root, "1-1", "hidraw10", " 1\n");
  addUsbHid(root, "1-2", "hidraw2", " 2\n");
  create_directories(root / "class/hidraw/hidraw3");
  create_directories(root / "bus/usb/devices/1-1:1.1");

  const auto nodes = platform::listHidrawNodes(root.path());
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_THAT(platform::toUtf8(nodes[0].path),
              StartsWith(R"(\\?\hid#vid_0613&pid_103a&mi_01#hidraw2#)"));
  EXPECT_THAT(platform::toUtf8(nodes[1].path),
              StartsWith(R"(\\?\hid#vid_0613&pid_103a#hidraw10#)"));
  EXPECT_EQ(nodes[0].version, 0x0200);
  EXPECT_EQ(nodes[0].layout.inputLength, 33);
  EXPECT_THAT(
      platform::listUsbInstanceIds(root.path()),
      testing::ElementsAre(LR"(USB\VID_0613&PID_103A\1-1)", LR"(USB\VID_0613&PID_103A\1-2)"));
}

}  // namespace
