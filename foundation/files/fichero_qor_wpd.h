#pragma once
// Files on portable devices ("WPD:/" + device + "/" + storage + "/" path).
// A device file is read sequentially through the device's stream; device
// files are created or replaced only by CopyToDevice (the file utilities
// use it whenever a copy goes to a device path).

#include <cstdint>

#include "foundation/files/fichero_qor_istream.h"
#include "foundation/files/mtp_devices.h"

class TFicheroQOR_wpd : public TFicheroQOR_iStream {
 public:
  ~TFicheroQOR_wpd() override;
  // "WPD:" and a separator, in exact case.
  static bool Smell(const TStringNomFitx& path);
  // Registers the back end with the stream class (order 30).
  static void Registra();

  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) override;
  // Reads the unread rest before the stream is released: the device expects
  // its transfers to be finished.
  bool Cierra(TStringErr* err) override;

  static bool Verifica_Existencia(const TStringNomFitx& path, bool folder);
  static bool Verifica_Existencia_Archivo(const TStringNomFitx& path) { return Verifica_Existencia(path, false); }
  static bool Verifica_Existencia_Carpeta(const TStringNomFitx& path) { return Verifica_Existencia(path, true); }
  static bool CopyToDevice(const TStringNomFitx& src, const TStringNomFitx& dst, TMonitorProc* monitor,
                           TStringErr& err);
  static bool Delete_File(const TStringNomFitx& path);
  static int64_t Obten_Espacio_Disponible(const TStringNomFitx& path);
  static int64_t GetFileSize(const TStringNomFitx& path);
  static bool Crea_Carpeta(const TStringNomFitx& path, TStringErr& err);
  static bool IsRemovableUnit(const TStringNomFitx& path);
  static bool GetDevice_FName(const TStringNomFitx& path, DString& name);
  static bool GetUnitPath(const TStringNomFitx& path, TStringNomFitx& unitPath);
};
