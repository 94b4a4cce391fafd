#pragma once
// The portable devices (MTP) the program reaches, over libmtp. A device path
// is "WPD:/" + the device's name + "/" + storage + "/" folders and file ('\'
// is accepted as separator too): the device name matches with case, the
// names below it without. Objects are named by id texts: "DEVICE" for the
// device's root, "S<storage>" for a storage, "<storage>:<object>" below.
//
// The device side (what libmtp answers) is a set of virtual operations that
// tests replace with a device layer of their own; the list of devices, path
// resolution, folder listing, drive entries and storage queries are built on
// them here, the same for every layer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"

class TMonitorProc;
class IStreamQOR;
template <class T>
class VectorS;

// One child of a device object, as a listing gives it.
struct TmtpObjeto {
  DString id;
  DString nombre;         // display name
  bool conNombre = true;  // false when the name could not be read
  bool carpeta = false;   // folders, storages and the root
};

class TmtpAdevice {
 public:
  DString deviceId;  // the device layer's id, stable while it stays attached
  DString fName;     // the name paths address it by
  bool seen = false;  // reported by the last scan

  virtual ~TmtpAdevice() = default;

  // ---- The device side ----
  // The device's friendly name; empty when it has none.
  virtual DString NombreAmigable() = 0;
  // The children of an object, in the device's order; false when they
  // cannot be listed.
  virtual bool Hijos(const DString& parentId, std::vector<TmtpObjeto>& out) = 0;
  // The display name of an object; false, name unchanged, when unreadable.
  virtual bool GetObjectDisplayName(const DString& id, DString& name) = 0;
  virtual bool IsFolder(const DString& id) = 0;
  // "DEVICE" for a storage; false for the root and for unreadable objects.
  virtual bool GetParentID(const DString& id, DString& parent) = 0;
  // Bytes of a file; -1 when unknown.
  virtual int64_t GetFileSize(const DString& id) = 0;
  // Free bytes of a storage; -1 when unknown.
  virtual int64_t Obten_Espacio_Disponible(const DString& storageId) = 0;
  // 0 undefined, 1 fixed ROM, 2 removable ROM, 3 fixed RAM, 4 removable RAM;
  // 0 on failure too.
  virtual int32_t GetStorageType(const DString& storageId) = 0;
  // Deletes one object (never what it holds).
  virtual bool BorraObjeto(const DString& id) = 0;
  // A new file object `name` under the folder, holding the local file. The
  // monitor (may be null) is started with the file's size and advanced as
  // bytes go; a stop request ends the copy with false. Texts starting "!"
  // end in a line break and carry the layer's result code.
  virtual bool CopyToDevice(const TStringNomFitx& src, const DString& folderId, const DString& name,
                            TMonitorProc* monitor, TStringErr& err) = 0;
  // A folder `name` under the parent (which must exist).
  virtual bool Crea_Carpeta(const DString& parentId, const DString& name, TStringErr& err) = 0;
  // The object's data for reading, from its start; null with a text on
  // failure. The caller releases it.
  virtual IStreamQOR* AbreStream(const DString& id, TStringErr& err) = 0;

  // ---- Built on it ----
  // A drive root ("E:\") that the platform also lists as a device.
  bool IsNormalDrive() const;
  // Deletes a file or an empty folder; a folder that holds anything is left
  // alone (devices delete what a folder holds with it).
  bool Delete_File(const DString& id);
  // Resolves a path below the device ("Card/Music/a.mp3") from the root:
  // at each level the first child whose name matches without case. False
  // with "fileNot Found" or "Error in content EnumObjects".
  bool FullPathTo_FileID(const TStringNomFitx& below, DString& id, TStringErr& err);
  // The storage holding the object (the ancestor right below the root);
  // empty for the root itself and when a parent cannot be read.
  DString GetUnitID(const DString& id);
  // "WPD:/" + root name + "/" + storage name; false with "error get
  // UnitPath" when a name cannot be read.
  bool GetUnitPath(const DString& unitId, TStringNomFitx& path, TStringErr& err);
  // True when the root holds exactly one storage and its name is not a
  // drive's ("C:"); name gets it.
  bool VerificaAlmacenamientoInterno(DString& name);
  // Appends "WPD:/" + name + "/" + storage + "/" per storage (drive-like
  // storages and drive-root devices left out) to the list, and "," + entry
  // to the log text.
  void GetLogicalDriveStringsB(VectorS<DString>& list, DString& log);
};

class TmtpDevices {
 public:
  virtual ~TmtpDevices() = default;

  // ---- The device side ----
  // Makes the device layer ready; false with a text.
  virtual bool Init(TStringErr& err) = 0;
  // The ids of the attached devices, in the layer's order; false when the
  // layer cannot tell.
  virtual bool IdsDispositivos(std::vector<DString>& ids) = 0;
  // Opens the device of that id; null when it cannot be opened.
  virtual std::unique_ptr<TmtpAdevice> AbreDispositivo(const DString& id) = 0;

  // ---- Built on it ----
  // Brings the list up to date: devices still attached stay (and stay
  // open), new ones are opened and appended, the others are deleted. A
  // device that cannot be opened is left out and tried again next time.
  // Any device pointer handed out before is valid only while its device
  // stays attached.
  bool Scan();
  // Rescans and resolves a device path. Null without a text for a path that
  // is no device path or names only a device ("WPD:/Phone"); null with
  // "Device not found " or the device's text otherwise.
  TmtpAdevice* FullPathTo_FileID(const TStringNomFitx& path, DString& id, TStringErr& err);
  // Among the last scan's devices: by exact name (the first of equal ones),
  // by id.
  TmtpAdevice* BuscaDev_per_fName(const char* name);
  TmtpAdevice* BuscaDev_per_ID(const DString& id);
  // The listed device of that id, or the device opened and appended.
  TmtpAdevice* GetDevice_per_ID(const DString& id);
  // Rescans and appends every device's drive entries; false (reported with
  // code 33001) only when Init fails. The monitor's text is cleared.
  bool GetLogicalDriveStringsB(VectorS<DString>& list, DString& log, TMonitorProc* monitor);
  // Devices the layer reported at the last scan; devices in the list.
  uint32_t NumeroReportados() const { return reportados_; }
  int Numero() const;

 private:
  mutable std::recursive_mutex mutex_;
  std::vector<std::unique_ptr<TmtpAdevice>> devs_;
  uint32_t reportados_ = 0;
};

// The listing of one device folder.
class TmtpDeviceIter {
 public:
  TStringNomFitx folder;
  DString pattern;  // the name part of a path with wildcards; not applied here

  // A device folder path, optionally ending in a name with wildcards
  // ("WPD:/Phone/Card/*.gpx"): resolves the folder and lists its children.
  bool Init(const TStringNomFitx& path, TStringErr& err);
  // Lists the children of an object of a device.
  bool Init2(TmtpAdevice* dev, const DString& parentId, TStringErr& err);
  // The next child: the folder joined with its name; false at the end, and
  // at a child whose name cannot be read.
  bool GetNext(TStringNomFitx& path, bool& isFolder);

 private:
  std::vector<TmtpObjeto> hijos_;
  size_t siguiente_ = 0;
};

// The global device list (libmtp unless another was installed).
TmtpDevices& MtpDevices();
// Installs a device layer; null goes back to libmtp. Not owned.
void SetMtpDevices(TmtpDevices* layer);

// Splits a device path after its prefix into its parts (empty parts
// dropped); false when the path is not one.
bool MtpPartesPath(const TStringNomFitx& path, std::vector<std::string>& parts);
