#pragma once
// Bluetooth devices through BlueZ ("org.bluez" on the system bus). Where
// there is no system bus, no BlueZ or no adapter, nothing is available and
// every operation answers false. Calls block for a few seconds at most.
// Main thread.

#include <string>
#include <vector>

namespace platform {

struct BluetoothDevice {
  std::string address;  // "00:11:22:33:44:55"
  std::string name;     // the device's alias
  bool paired = false;
  bool connected = false;
};

// BlueZ runs and has an adapter.
bool BluetoothAvailable();
// The devices BlueZ knows, in its order; false when not available.
bool BluetoothDevices(std::vector<BluetoothDevice>& out);
// The device of that address (letter case ignored); false when none.
bool BluetoothFind(const std::string& address, BluetoothDevice& out);
// Starts a scan on every adapter; false when none started.
bool BluetoothStartDiscovery();
// Pairs (an already paired device counts as paired), connects or
// disconnects the device of that address.
bool BluetoothPair(const std::string& address);
bool BluetoothConnect(const std::string& address);
bool BluetoothDisconnect(const std::string& address);

}  // namespace platform
