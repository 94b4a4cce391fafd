#pragma once
// TJoystickPlugIn: the record a map plug-in's joystick export
// (VornaPlugIn_GetJoystickState) fills. 320 bytes, little-endian, read and
// written field by field:
//
//     0 int32   record size, 320
//     4 int32   request: 1 capabilities, 2 current state
//    48 int32   number of buttons (answer to 1)
//    52 int32   number of axes (answer to 1)
//    56 uint32  button mask, bit n for button n (answer to 2)
//    60 6 x f64 axes 1 to 6, about -1 to 1 (answer to 2)
//   188 int32   0
//
// Every other byte is the plug-in's business. The record is handed to the
// plug-in as it is, so the object is nothing but its bytes.

#include <cstdint>

class TJoystickPlugIn {
 public:
  static constexpr int32_t kSize = 320;
  static constexpr int kAxes = 6;
  enum Request : int32_t { kCapabilities = 1, kState = 2 };

  // Size 320, every other byte 0.
  TJoystickPlugIn();

  int32_t Size() const;
  int32_t GetRequest() const;
  void SetRequest(int32_t request);

  // The plug-in's side: writing the answers (fake plug-ins of tests).
  void SetSize(int32_t size);
  void SetNumButtons(int32_t n);
  void SetNumAxes(int32_t n);
  void SetButtons(uint32_t mask);
  void SetAxis(int index, double value);  // index 0 to 5

  // The answers as the program takes them. A plug-in is code from outside:
  // an answer is refused (false, outputs untouched) when the record's size
  // field no longer covers the fields read, when a count is negative, or
  // when an axis is not a finite number.
  bool LeeCapacidades(int32_t& axes, int32_t& buttons) const;
  bool LeeEstado(double axes[kAxes], uint32_t& buttons) const;

  uint8_t* Bytes() { return bytes_; }
  const uint8_t* Bytes() const { return bytes_; }

 private:
  uint8_t bytes_[kSize];
};

static_assert(sizeof(TJoystickPlugIn) == TJoystickPlugIn::kSize, "the record crosses to plug-ins as it is");
