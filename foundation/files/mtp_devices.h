#pragma once
// The portable devices (MTP) the program reaches, over libmtp. Paths name
// them "WPD:/" + device friendly name + "/" + storage + "/" folders and file
// ('\' is accepted as separator too). Objects are named by id texts:
// "DEVICE" for a device, "S<storage>" for a storage, "<storage>:<object>".
// The device list is one global object; tests install a layer of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"

class TMonitorProc;
class IStreamQOR;

class TmtpAdevice {
 public:
  DString fName;  // friendly name
  virtual ~TmtpAdevice() = default;
  virtual int64_t GetFileSize(const DString& id) = 0;
  virtual bool IsFolder(const DString& id) = 0;
  virtual bool Delete_File(const DString& id) = 0;
  // Creates a new object named name in the folder from the local file.
  virtual bool CopyToDevice(const TStringNomFitx& src, const DString& folderId, const DString& name,
                            TMonitorProc* monitor, TStringErr& err) = 0;
  virtual bool Crea_Carpeta(const DString& parentId, const DString& name, TStringErr& err) = 0;
  // Free bytes of a storage.
  virtual int64_t Obten_Espacio_Disponible(const DString& id) = 0;
  // Id of the storage that holds the object.
  virtual DString GetUnitID(const DString& id) = 0;
  // 4 = removable memory.
  virtual int32_t GetStorageType(const DString& unitId) = 0;
  // The device path of a storage.
  virtual bool GetUnitPath(const DString& unitId, TStringNomFitx& path, TStringErr& err) = 0;
  // The object's data for reading, from its start; null with a text on
  // failure. The caller releases it.
  virtual IStreamQOR* AbreStream(const DString& id, TStringErr& err) = 0;
};

class TmtpDevices {
 public:
  virtual ~TmtpDevices() = default;
  // Rescans the devices and resolves a device path; null ("Device not
  // found " or the layer's text in err) when the device or object is unknown.
  virtual TmtpAdevice* FullPathTo_FileID(const TStringNomFitx& path, DString& id, TStringErr& err) = 0;
  // Among the last scan's devices.
  virtual TmtpAdevice* BuscaDev_per_fName(const char* name) = 0;
};

// The global device list (libmtp unless another was installed).
TmtpDevices& MtpDevices();
// Installs a device layer; null goes back to libmtp. Not owned.
void SetMtpDevices(TmtpDevices* layer);

// Splits a device path after its prefix into its parts; false when the
// path is not one.
bool MtpPartesPath(const TStringNomFitx& path, std::vector<std::string>& parts);
