#pragma once
// Serial ports present on the system, from the kernel's tty class
// (/sys/class/tty) and udev's stable names (/dev/serial/by-id). The reader
// takes the root of the tree it reads so that tests can hand it a fake one;
// the program passes "/".

#include <string>
#include <vector>

namespace platform {

struct SerialPort {
  std::string device;       // "/dev/ttyUSB0"
  std::string by_id;        // "/dev/serial/by-id/usb-…-if00-port0", empty when udev gave none
  std::string description;  // "Prolific Technology Inc. USB-Serial Controller"; may be empty
  // The name that stays the same when the device is plugged in again: the
  // by-id path when there is one, else the device path.
  const std::string& Identity() const { return by_id.empty() ? device : by_id; }
};

// Every serial port, ordered by tty name. A tty is a serial port when its
// sysfs entry has a "device" link (virtual consoles and pseudo terminals
// have none) and, when the driver states the UART type, that type is not 0
// (a legacy port the kernel reserves without hardware behind it). A by-id
// link whose tty has no sysfs entry is listed too. The description is the
// device's manufacturer and product from sysfs, else the by-id name made
// readable, else empty. ok, when given, becomes false only when the tty
// class cannot be read at all.
std::vector<SerialPort> ListSerialPorts(const std::string& root, bool* ok = nullptr);

// "usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0" gives
// "Prolific Technology Inc. USB-Serial Controller": the bus prefix ("usb-",
// "pci-") and the interface and port suffixes ("-if00", "-port0") go,
// underscores become blanks. udev's serial number, when the device has one,
// stays: nothing in the name tells it from the product words.
std::string DescriptionFromById(const std::string& name);

}  // namespace platform
