#pragma once
// Members for the multiple-selection tests: a track that streams its name
// and distance, answers one field and records what is asked of it; a leaf
// whose menu and drag answers the test sets; and a small document that
// creates tracks and selections, as the document's factory will.

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "elements/tracks/track/track.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogpslist.h"
#include "model/tree/valcampo.h"

constexpr TEnumCampo kCampoDistancia = 5;

inline std::string Txt(const DString& s) { return s.c_str(); }

class TTrackPrueba : public TTrack {
 public:
  double km = 0;
  std::string textoKm;            // the display text of the distance
  bool fallaStream = false;
  bool aceptaCambio = true;
  bool fallaGuardar = false;
  bool cargaOk = true;
  std::vector<std::string>* guardados = nullptr;  // paths handed to GravateComo
  double extension = 0;           // side of its extent in degrees; 0: none
  std::atomic<int> cambios{0};
  double valorCambio = 0;
  std::thread::id hiloCambio;
  std::function<void()> alCambiar;  // run inside the field change
  std::function<void()> alCargar;
  int cargas = 0;

  explicit TTrackPrueba(TElementoGPS* parent, const char* name = "", double distance = 0,
                        const char* text = "")
      : TTrack(parent), km(distance), textoKm(text) {
    nom = name;
  }

  bool GravaStream(TFicheroStreamElementoGPS& f) override {
    if (fallaStream) {
      f.err = "track refused";
      return false;
    }
    f.file << nom.c_str();
    return f.file.PonTokenBin(&km, sizeof km);
  }
  bool LeeStream(TFicheroStreamElementoGPS& f) override {
    DString n;
    f.file >> n;
    if (!f.file.LeeTokenBin(&km, sizeof km)) return false;
    nom = n.c_str();
    return true;
  }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    if (f != kCampoDistancia || textoKm.empty()) return false;
    v.SetDouble(km);
    v.text = textoKm.c_str();
    return true;
  }
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override {
    hiloCambio = std::this_thread::get_id();
    if (alCambiar) alCambiar();
    ++cambios;
    if (!aceptaCambio || f != kCampoDistancia) {
      err = "refused";
      return false;
    }
    valorCambio = v.number;
    return true;
  }
  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc*, const char*) override {
    if (guardados) guardados->push_back(path.c_str());
    if (fallaGuardar) err = "cannot write";
    return !fallaGuardar;
  }
  bool Load(TStringErr&) override {
    ++cargas;
    if (alCargar) alCargar();
    return cargaOk;
  }
  bool Incre_Extremos(TRectCoord& r) override {
    if (extension <= 0) return false;
    TPuntoCoord a, b;
    a.Set_x(2.0);
    a.Set_y(41.0);
    b.Set_x(2.0 + extension);
    b.Set_y(41.0 + extension);
    r.Incrementa(a);
    r.Incrementa(b);
    return true;
  }
  void Obten_Campos_Props(TCampos& c) override { c << kCampoDistancia; }
  bool Campo_Global_Editable(TEnumCampo f) const override { return f == kCampoDistancia; }
};

// A leaf of any kind with the answers a test gives it.
class THojaPrueba : public TElementoGPS {
 public:
  int mascara = 0;  // copy, cut, paste, delete
  int arrastre = 0;
  bool archivo = false;

  THojaPrueba(TTipoObjetoGPS kind, const char* name, int mask = 0) : TElementoGPS(kind, nullptr), mascara(mask) {
    nom = name;
  }
  int PuedeCopiarCortarPegarBorrar() override { return mascara; }
  int Dragable(int, int) const override { return arrastre; }
  bool IsFile() const override { return archivo; }
};

// The document's factory, as far as the selection uses it: tracks and
// selections; every other kind is one it does not create.
class TDocumentoPrueba : public TDatos_Vornalis {
 public:
  TDocumentoPrueba() { SetDocumento(this); }
  ~TDocumentoPrueba() override { SetDocumento(nullptr); }
  bool Anyade_Objeto(TElementoGPS&, TStringErr& err) override {
    err = "not here";
    return false;
  }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override {
    if (kind == togTrack) return new TTrackPrueba(parent);
    if (kind == togMultipleProps) {
      auto* m = new TElementoGPSMultipleProps;
      m->SetPadre(parent);
      return m;
    }
    return nullptr;
  }
};

// Deletes the members a stream read (the selection never owns them),
// nested selections' first.
inline void BorraLeidos(TElementoGPSMultipleProps& m) {
  for (int i = m.Base(); i < m.Base() + m.Numero(); ++i) {
    TElementoGPS* e = &m[i];
    if (auto* sub = dynamic_cast<TElementoGPSMultipleProps*>(e)) BorraLeidos(*sub);
    delete e;
  }
  m.Vacia();
}
