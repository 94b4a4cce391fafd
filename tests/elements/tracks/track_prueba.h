#pragma once
// A track with the least reader and writer of its own, for tests and
// benchmarks until the track's own formats exist: one text line per point,
// "seconds,x,y,altitude" (time in seconds since 1970, UTC; degrees;
// metres), written by the stream's safe save.

#include <cstdlib>

#include "elements/tracks/track/track.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"

// A point with files attached: it answers a container of its own.
class TPuntVolAdjuntos : public TPuntVol {
 public:
  explicit TPuntVolAdjuntos(TElementoGPS* parent) : TPuntVol(parent) {}
  TElementoGPS* GetContenedor(int) override { return &contenedor_; }

 private:
  TElementoGPS contenedor_{togContenedor, nullptr};
};

class TTrackPrueba : public TTrack {
 public:
  int lecturas = 0;
  int escrituras = 0;

  explicit TTrackPrueba(TElementoGPS* parent = nullptr) : TTrack(parent) {}

  // A point at x, y (degrees) and altitude, at seconds since 1970.
  void AnyadePunto(double segs, double x, double y, float altura, bool adjuntos = false) {
    auto* p = adjuntos ? new TPuntVolAdjuntos(this) : new TPuntVol(this);
    TPuntoCoord c;
    c.Set_x(x);
    c.Set_y(y);
    c.SetAltura(altura);
    p->Set_Pos(c);
    p->SetTime(TTemps64_UTC(segs));
    Anyade_Punto(p);
  }

  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc*, const char*) override {
    ++escrituras;
    TFicheroQOR f;
    if (!f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_NO_BOM | FQ_SAFE_SAVE, &err)) return false;
    DString line;
    for (int i = 0; i < NumPuntos(); ++i) {
      const TPuntVol& p = Punto(i);
      line.Vacia();
      line.SetPrecision_Floats(3, false);
      line << p.tiempo.Segs1970() << ",";
      line.SetPrecision_Floats(7, false);
      line << p.coord.Get_x() << "," << p.coord.Get_y() << ",";
      line.SetPrecision_Floats(1, false);
      line << p.Altura() << "\n";
      f << line.c_str();
    }
    if (!f.CierraEx(true, &err)) return false;
    nom = path;
    return true;
  }

  // The test format has no header-only reading and no options.
  bool LeeEx(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool, const char*) override {
    return Lee(path, err, mon);
  }

  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc*) override {
    ++lecturas;
    TFicheroQOR f;
    if (!f.Abre(path, FQ_READ | FQ_TEXT, &err)) return false;
    Vacia();
    DString line;
    while (f.get_linea_CR(line)) {
      if (line.IsEmpty()) continue;
      double v[4];
      const char* s = line.c_str();
      for (int k = 0; k < 4; ++k) {
        char* end = nullptr;
        v[k] = std::strtod(s, &end);
        if (end == s || (k < 3 && *end != ',') || (k == 3 && *end)) {
          Vacia();
          return err.Set(TStringErr::eGenericError, nullptr, "Malformed track line");
        }
        s = end + 1;
      }
      AnyadePunto(v[0], v[1], v[2], float(v[3]));
    }
    nom = path;
    TeLei();
    return true;
  }
};
