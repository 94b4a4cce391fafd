#include "foundation/maths/datumprovider.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"

TElipsoide Elipsoide_De(double semiejeMayor, double invAplanamiento) {
  TElipsoide el;
  double f = 1.0 / invAplanamiento;
  el.a = semiejeMayor;
  el.e = std::sqrt(2 * f - f * f);
  el.e2 = el.e * el.e;
  el.ep2 = el.e2 / (1 - el.e2);
  double r = std::sqrt(1 - el.e2);
  el.e1 = (1 - r) / (1 + r);
  return el;
}

void Nombre_Datum_Normalizado(const char* nombre, char* out, int size) {
  if (size <= 0) return;
  out[0] = 0;
  if (!nombre) return;
  while (*nombre == ' ' || *nombre == '\t' || *nombre == '_') ++nombre;
  int n = 0;
  for (; *nombre && n < size - 1; ++nombre) out[n++] = *nombre == '_' ? ' ' : *nombre;
  while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == '\t')) --n;
  out[n] = 0;
  static const char* const kSinonimos[][2] = {{"WGS84", "WGS 84"},
                                              {"WGS-84", "WGS 84"},
                                              {"World Geodetic System 1984", "WGS 84"},
                                              {"Europeo 1979", "European 1979"}};
  for (const auto& par : kSinonimos) {
    if (strcasecmp(out, par[0]) == 0 && std::strlen(par[1]) < static_cast<size_t>(size)) {
      std::strcpy(out, par[1]);
      break;
    }
  }
}

int TDatumProvider::Obten_Datum_Str(const char* nombre) const {
  char n[256];
  Nombre_Datum_Normalizado(nombre, n, sizeof n);
  // ESRI's name too: with no datum file to give aliases, a .prj side file
  // of WGS 84 ("GCS_WGS_1984") must still find it.
  return n[0] && (strcasecmp(n, "WGS 84") == 0 || strcasecmp(n, "WGS 1984") == 0) ? 0 : -1;
}

const char* TDatumProvider::Nombre_Datum(int index) const {
  if (index < 0) index = Datum_Configurado();
  return index == 0 ? "WGS 84" : "";
}

int TDatumProvider::Obten_Datum_Geotiff(const char* nombre) const {
  if (!nombre) return -1;
  for (const char* prefijo : {"GCS_", "Datum_", "D_"})
    if (std::strncmp(nombre, prefijo, std::strlen(prefijo)) == 0) nombre += std::strlen(prefijo);
  return Obten_Datum_Str(nombre);
}

namespace {

// WGS 84 alone, until the datum list registers.
class TDatumProviderWGS84 : public TDatumProvider {
 public:
  bool Existe(int index) const override { return index == -1 ? Existe(configurado) : index == 0; }
  bool Elipsoide(int index, TElipsoide& out) const override {
    if (index < 0) index = configurado;
    if (index != 0) return false;
    static const TElipsoide wgs84 = Elipsoide_De(6378137.0, 298.257223563);
    out = wgs84;
    return true;
  }
  int Datum_Configurado() const override { return configurado; }
  void Set_Datum_Configurado(int index) override { configurado = index; }
  bool Transforma_Grados(TPuntoGrados&, int from, int to, TStringErr& err) const override {
    if (!Existe(configurado)) configurado = 0;
    if (from == -1) from = configurado;
    if (to == -1) to = configurado;
    if (from == to) return true;
    err = "Transforma_Grados_Datum: datum not in the list";
    return false;
  }

 private:
  mutable std::atomic<int> configurado{0};
};

TDatumProviderWGS84 g_wgs84;
std::atomic<TDatumProvider*> g_provider{nullptr};

}  // namespace

TDatumProvider& Datum_Provider() {
  TDatumProvider* p = g_provider.load(std::memory_order_acquire);
  return p ? *p : g_wgs84;
}

void Set_Datum_Provider(TDatumProvider* p) { g_provider.store(p, std::memory_order_release); }
TDatumProvider* Datum_Provider_Registrado() { return g_provider.load(std::memory_order_acquire); }

int Datum_Configurado_Valido() {
  TDatumProvider& p = Datum_Provider();
  if (!p.Existe(-1)) p.Set_Datum_Configurado(0);
  return p.Datum_Configurado();
}

double Semieje_Trabajo() {
  TElipsoide e;
  if (!Datum_Provider().Elipsoide(-1, e)) Datum_Provider().Elipsoide(0, e);
  return e.a;
}
