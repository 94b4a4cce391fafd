#pragma once
// The user's own devices: those the user declared as his. Each has an
// identifier (the text before its first "*"), a name, a device type and
// whether it synchronises through the cloud service.
//
// This holds the list as the settings keep it; the one file per device in
// the cloud configurations folder belongs to the device link.

#include <cstdint>

#include "foundation/runtime/settings/varconfig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TVecMisGPSs {
 public:
  struct TMyGPSinfo {
    DString Nombre;
    DString Id;
    int32_t Tipo = -1;
    bool Oru = false;
    bool operator==(const TMyGPSinfo& o) const {
      return Nombre == o.Nombre && Id == o.Id && Tipo == o.Tipo && Oru == o.Oru;
    }
    // "Id|Nombre|Tipo|Oru"; false for fewer than two fields.
    bool LeeLineaFitx(const DString& line);
  };

  explicit TVecMisGPSs(TConfiguracion& store);
  virtual ~TVecMisGPSs() = default;
  TVecMisGPSs(const TVecMisGPSs&) = delete;
  TVecMisGPSs& operator=(const TVecMisGPSs&) = delete;

  // Loads the list once.
  virtual void ReadValV() const;
  int Numero() const;
  int Base() const { return 0; }
  bool Existe(int i) const;
  const TMyGPSinfo& operator[](int i) const;
  int BuscaId(const DString& id) const;
  bool ContainsId(const DString& id) const { return BuscaId(id) >= 0; }
  static void FormatDeviceId(const DString& id, DString& out);
  // One entry per device: "Nombre (Id),\r\n".
  DString GetListaStr() const;

  // "General"/"MyGPSs": records "Id|Nombre|Tipo|Oru" separated by ",".
  TstringConfig Setting;

 private:
  mutable VectorP<TMyGPSinfo> lista_{10, 10, true};
  mutable bool cargado_ = false;
};

// The settings object's hooks that make and free the list.
void InstalaMisGPSsEnConfig();
