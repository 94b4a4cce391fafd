#pragma once
// Disks, checksums and the shell: free space, the units of the machine and
// of portable devices, the tests that tell a PC disk from other back ends,
// CRC-32 checks of files, launching documents and programs, showing a file
// in the file manager and a few machine queries. MD5 checks live in
// foundation/files/checksums (they need the digests).
//
// Programs and documents are always started from an argument vector, never
// through a shell: no text here is ever read as a shell command.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"

class TMonitorProc;
class TStringErr;
template <class T>
class VectorS;

// What a checksum operation does with the check value stored after its range.
enum FileCheckAction {
  eFileCheckCompute = 0,  // compute only
  eFileCheckAdd = 1,      // compute, then write the value where reading stopped
  eFileCheckVerify = 2,   // compute, then compare with the stored value that follows
};

// ---- Back ends by prefix ----

bool EsPathFTP(const TStringNomFitx& p);         // "FTP1:"
bool EsPathActiveSync(const TStringNomFitx& p);  // "WCE:"
bool EsPathIStream(const TStringNomFitx& p);     // "ISTREAM:"
bool EsPathDispositivo(const TStringNomFitx& p); // "WPD:\" or "WPD:/"

// Services of other back ends (device storages, handhelds, the FTP
// session), registered at start-up. The four device slots default to the
// portable-device back end; the other empty slots answer as
// "no such unit".
struct TDiskUnitHooks {
  // Free bytes of a portable-device storage; false when unknown.
  bool (*DeviceFreeBytes)(const TStringNomFitx& p, int64_t& bytes) = nullptr;
  bool (*DeviceIsRemovable)(const TStringNomFitx& p) = nullptr;
  // The storage's unit path ("WPD:/device/storage").
  DString (*DeviceUnitPath)(const TStringNomFitx& p) = nullptr;
  // Appends "WPD:/device/storage/" per storage to drives and "," + it to text.
  bool (*DeviceDriveStrings)(VectorS<DString>& drives, DString& text) = nullptr;
  // Free bytes of a handheld, 0xFFFFFFFF when unknown.
  uint32_t (*ActiveSyncFreeBytes)(const TStringNomFitx& p) = nullptr;
  // The FTP session's answer to announcing kb kilobytes (ALLO).
  bool (*FtpAllowDiskSpace)(const TStringNomFitx& p, unsigned int kb) = nullptr;
};
void Set_Disk_Unit_Hooks(const TDiskUnitHooks& hooks);
// The hooks registered (empty slots as registered, before the defaults).
TDiskUnitHooks Get_Disk_Unit_Hooks();
DString GetDeviceUnitPath(const TStringNomFitx& p);

// ---- Space ----

// Free kilobytes of the disk holding path (all free blocks); false for FTP
// paths and failed queries, with kb 0.
bool Disk_Free(const TStringNomFitx& path, long long& kb);
// True when kb is strictly less than the free kilobytes.
bool Allow_Disk_Space(const TStringNomFitx& path, unsigned int kb);

// ---- Units ----

// The volumes' mount points, then the portable-device storages; text gets
// them joined by ",".
bool GetLogicalDriveStringsB(VectorS<DString>& drives, DString& text, TMonitorProc& monitor);
// For a portable-device path, the last drive entry it contains; "" otherwise.
DString GetUnit(const TStringNomFitx& path, TMonitorProc& monitor);
bool IsRemovableUnit(const TStringNomFitx& path);
bool IsConnectableDevice(const TStringNomFitx& path);
bool Verifica_Existencia_Unidad(const TStringNomFitx& path);
// Not FTP, handheld, COM stream or portable device.
bool SmellDiskPC(const TStringNomFitx& path);
bool IsFilePermanentDisk(const TStringNomFitx& path);

// ---- Copy progress ----

// data is a TMonitorProc: total and position in kilobytes, text "KBytes: n/m".
// 1 (cancel) when a stop was requested, else 0.
int CopyProgressRoutine(int64_t total, int64_t transferred, int64_t streamSize, int64_t streamTransferred,
                        uint32_t streamNumber, uint32_t reason, void* source, void* destination, void* data);
void CancelCopy(void*);

// ---- Checksums ----

// CRC-32 (zlib / IEEE 802.3) of the bytes [from, to) of a file (to < 0: its
// end; with eFileCheckVerify less the 4 stored bytes). Add writes the value
// after the range, Verify compares with the 4 bytes stored there. False for
// an unopenable file, an impossible range, a failed read or a mismatch.
bool FileCrc32(const TStringNomFitx& path, unsigned int& crc, FileCheckAction action, TMonitorProc* monitor,
               long long from = 0, long long to = -1);
// The CRC-32 of a block, continued from crc (start with 0).
uint32_t Crc32(uint32_t crc, const void* data, size_t n);

// ---- Launching ----

// Starts programs from an argument vector; wait blocks until the program
// ends. False with errNo when it could not be started. Tests replace it.
using TShellLauncher = bool (*)(const std::vector<std::string>& argv, const std::string& folder, bool wait,
                                int& errNo);
// Null restores the default (posix_spawn).
void Set_Shell_Launcher(TShellLauncher launcher);

// createProcess: runs path as a program with params split into arguments
// (double quotes keep blanks); a path that is no file is taken as a whole
// command line, split the same way, and params are dropped. Otherwise the
// document is opened with "xdg-open" (params are not passed: xdg-open takes
// one document). On failure the carrier gets "Fail running <path> ... le=<errno>".
bool Shell_Execute(const TStringNomFitx& path, const char* params, const char* folder, bool wait, int show,
                   TStringErr* err, bool createProcess);
// "http" addresses as they are, others with "http://" in front.
bool StartWebNavigator(const DString& address);
// Opens the file manager on the folder of an existing file, on an existing
// folder, or on the nearest existing ancestor of a missing path.
bool Show_File_Explorer(const TStringNomFitx& path, TStringErr& err, bool reportMissing);
bool can_Show_File_Explorer(const TStringNomFitx& path);

// ---- Machine ----

bool GetCurrent_Directory(TStringNomFitx& out);
DString GetComputerNameD();
// The first pattern of filter number index of "Tracks|*.trk;*.plt|Routes|*.rte",
// without '*' and '.': index 1 gives "rte".
void GetExtensionFromFilter(const DString& filter, int index, DString& out);
void Sync();
