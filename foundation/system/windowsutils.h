#pragma once
// WindowsUtils: what the program asks of the operating system it runs on,
// under the names its callers know. Here the system is Linux: the version
// record holds the kernel's numbers (major.minor.patch as major, minor and
// build) with the NT platform id and the workstation product type, and the
// texts name the distribution from os-release. No Windows family, edition
// or version name is ever given, so every "is Windows X" test is false.

#include <cstdint>

class DString;
class TStringNomFitx;

// The fields of the platform's extended version record that the program
// reads; the service-pack fields and the suite mask stay 0.
struct TVersionSistema {
  static constexpr uint32_t kTamanyo = 284;
  static constexpr uint32_t kPlataformaNT = 2;
  static constexpr uint8_t kEstacionTrabajo = 1;
  uint32_t tamanyo = kTamanyo;
  uint32_t mayor = 0, menor = 0, build = 0;
  uint32_t plataforma = 0;
  uint16_t servicePackMayor = 0, servicePackMenor = 0, suiteMask = 0;
  uint8_t tipoProducto = 0;
};

// The processor architecture of the system information record, numbered as
// the platform numbers it.
struct TInfoSistema {
  static constexpr uint16_t kX86 = 0, kARM = 5, kItanium = 6, kAMD64 = 9, kARM64 = 12, kDesconocida = 0xFFFF;
  uint16_t arquitectura = kDesconocida;
};

class WindowsUtils {
 public:
  // The tree the system is read from: "/" for the program; tests point it at
  // a fake tree (see platform/sysinfo.h). Empties the cached records.
  static void SetRaizSistema(const char* root);

  // Fills both records afresh. The platform id is 2 and the product type
  // workstation whatever is read; the architecture comes from the kernel's
  // machine name. True when the kernel release and os-release were read; a
  // failure leaves what was filled before it.
  static bool GetOSInfo(TVersionSistema& version, TInfoSistema& info);
  // The following append to text and answer false, appending nothing, when
  // GetOSInfo fails.
  // The distribution's NAME ("Debian GNU/Linux").
  static bool GetOSType(DString& text);
  // Its VERSION ("12 (bookworm)"), then " 64-bit" or " 32-bit" by the
  // kernel's word size (nothing when it is unknown).
  static bool GetOSEdition(DString& text);
  // " (build N)", N the kernel's patch level.
  static bool GetOSBldVersion(DString& text);
  // Type, a blank, edition, a blank and build: the build and width texts
  // bring blanks of their own, as callers expect.
  static bool GetOSDisplayString(DString& text);
  // Replaces text with the distribution's VERSION_ID ("12"), empty when it
  // has none, and answers true; false, text unchanged, when GetOSInfo fails.
  static bool GetOSVersion(DString& text);
  // False: this is not Windows.
  static bool Es_Win8() { return false; }
  static bool Es_Win10() { return false; }
  // A 32-bit process on a 64-bit kernel; false for the program's 64-bit build.
  static bool Es_64bits();
};

// Fills the process-wide cached records once; a failed attempt is made again
// at the next call.
void Obten_Datos_Windows_Version();
// False: the cached platform id is always 2, read or not.
bool Es_Win9xMe();
// False: this is not Windows.
bool Es_WinXP();

// Writes the small icon the desktop shows for the file (its MIME type's icon
// in the icon theme) as a BMP file. False when no icon is found (no GUI
// application, a call off its thread, a theme without one) or the BMP
// cannot be written.
bool GetBMPIconoFile(const TStringNomFitx& file, const TStringNomFitx& bmp);
