// Serial port listing from a fake sysfs and udev tree: which ttys count as
// ports, where their descriptions come from, their order, and the real
// listing of this machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serialports.h"
#include "tests/platform/fake_system_tree.h"

namespace {

using platform::SerialPort;

std::string Describe(const std::vector<SerialPort>& ports) {
  std::string s;
  for (const SerialPort& p : ports) s += p.device + "|" + p.by_id + "|" + p.description + "\n";
  return s;
}

TEST(SerialPorts, ByIdNamesMadeReadable) {
  const std::pair<const char*, const char*> cases[] = {
      {"usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0", "Prolific Technology Inc. USB-Serial Controller"},
      {"usb-u-blox_AG_-_www.u-blox.com_u-blox_GNSS_receiver-if00", "u-blox AG - www.u-blox.com u-blox GNSS receiver"},
      {"pci-Some_Card-port1", "Some Card"},
      {"usb-Garmin-ifx", "Garmin-ifx"},  // not an interface number: kept
      {"", ""},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(platform::DescriptionFromById(name), text) << name;
}

TEST(SerialPorts, FakeTreeListsRealPortsWithDescriptions) {
  FakeSystemTree tree;
  ASSERT_TRUE(tree.ok());
  tree.Tty("tty0", "");                                  // virtual console: no device link
  tree.Tty("console", "");
  tree.Tty("ttyS0", "pnp0/00:00", 4);                    // a 16550A
  tree.Tty("ttyS1", "platform/serial8250", 0);           // reserved, no UART
  tree.UsbDevice("usb1/1-1", "Prolific Technology Inc.", "USB-Serial Controller");
  tree.Tty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0");       // a child of the interface
  tree.UsbDevice("usb1/1-2", "u-blox AG", "u-blox AG GNSS receiver");
  tree.Tty("ttyACM0", "usb1/1-2/1-2:1.0");               // the interface itself
  tree.Tty("ttyUSB10", "usb1/1-3/1-3:1.0/ttyUSB10");     // no identity files
  tree.ById("usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0", "ttyUSB0");
  tree.ById("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "ttyUSB10");
  tree.ById("usb-Lonely_Device-if00", "ttyUSB2");        // udev knows it, sysfs not (yet)

  bool ok = false;
  const std::vector<SerialPort> ports = platform::ListSerialPorts(tree.root(), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Describe(ports),
            "/dev/ttyACM0||u-blox AG GNSS receiver\n"
            "/dev/ttyS0||\n"
            "/dev/ttyUSB0|/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0|"
            "Prolific Technology Inc. USB-Serial Controller\n"
            "/dev/ttyUSB2|/dev/serial/by-id/usb-Lonely_Device-if00|Lonely Device\n"
            "/dev/ttyUSB10|/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0|FTDI FT232R USB UART A50285BI\n");
  ASSERT_EQ(ports.size(), 5u);
  EXPECT_EQ(ports[1].Identity(), "/dev/ttyS0");
  EXPECT_EQ(ports[2].Identity(), ports[2].by_id);
}

TEST(SerialPorts, MissingTreesAndThisMachine) {
  FakeSystemTree empty;
  ASSERT_TRUE(empty.ok());
  bool ok = true;
  EXPECT_TRUE(platform::ListSerialPorts(empty.root(), &ok).empty());
  EXPECT_FALSE(ok);  // no tty class at all: the listing could not run

  empty.ById("usb-Only_ById-if00-port0", "ttyUSB0");
  const std::vector<SerialPort> udevOnly = platform::ListSerialPorts(empty.root(), &ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(udevOnly.size(), 1u);
  EXPECT_EQ(udevOnly[0].device, "/dev/ttyUSB0");

  const std::vector<SerialPort> here = platform::ListSerialPorts("/", &ok);
  EXPECT_TRUE(ok);
  for (const SerialPort& p : here) {
    EXPECT_EQ(p.device.rfind("/dev/tty", 0), 0u) << p.device;
    EXPECT_EQ(p.device.find("/dev/tty0"), std::string::npos);  // consoles are never ports
  }
}

}  // namespace
