// Fuzz target of the values of gps.ini that users and other programs edit:
// the text is stored as a GPS port slot, as the last GPS position and read
// as a provider list. A slot read must write a text that reads back the
// same slot, and a written slot text must be a fixed point; a position
// read must write a text that reads back the same position; a provider
// set holds each known type at most once, in ascending order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/settings/configuracion.h"
#include "foundation/text/dstring.h"
#include "fuzz_scratch.h"
#include "model/config/configpuertos.h"
#include "model/config/coordsort.h"
#include "model/config/providers.h"

namespace {

std::string Raw(TConfiguracion& store, const char* key) {
  DString out;
  return store.GetPrivateProfileString2(out, "Com", key) ? std::string(out.c_str()) : std::string("<none>");
}

// The protocol index counts only while the name is empty; a slot read with
// a name holds index 0.
bool MismoSlot(const TConfigPuerto& a, const TConfigPuerto& b) {
  const bool indice = a.NomProtocolo.IsEmpty() ? a.Protocolo == b.Protocolo : b.Protocolo == 0;
  return a.Puerto == b.Puerto && indice && a.Velocidad == b.Velocidad &&
         a.PuertoEntradaAux == b.PuertoEntradaAux && a.PuertoRepetidor == b.PuertoRepetidor && a.Datum == b.Datum &&
         a.NomProtocolo == b.NomProtocolo && a.AlturaElipsoidal == b.AlturaElipsoidal;
}

void Slot(TConfiguracion& store, const std::string& text) {
  if (!store.WritePrivateProfileString2("Com", "config0", text.c_str())) std::abort();
  TConfigPuerto p(&store);
  (void)p.Descripcion();
  if (!p.Lee(0)) return;
  if (!std::isfinite(p.OffsetAltura)) std::abort();
  (void)p.Descripcion();
  p.Guarda(1);
  TConfigPuerto q(&store);
  if (!q.Lee(1) || !MismoSlot(p, q)) std::abort();
  // One decimal is kept; beyond what an int64 holds the text reader
  // saturates, so only offsets a slot can mean are compared.
  if (std::fabs(p.OffsetAltura) < 1e15) {
    if (std::fabs(q.OffsetAltura - p.OffsetAltura) > 0.05 + 1e-9 * std::fabs(p.OffsetAltura)) std::abort();
    // What was written once is a fixed point (the first write may still
    // drop an index that a name makes void).
    q.Guarda(2);
    TConfigPuerto r(&store);
    if (!r.Lee(2) || !MismoSlot(q, r) || r.Protocolo != q.Protocolo || r.OffsetAltura != q.OffsetAltura) std::abort();
    r.Guarda(3);
    if (Raw(store, "config3") != Raw(store, "config2")) std::abort();
  }
}

void Slots(TConfiguracion& store, const std::string& text) {
  store.WritePrivateProfileString2("Com", "total_puertos", text.size() % 2 ? "3" : "14");
  store.WritePrivateProfileString2("Com", "config2", text.c_str());
  TConfigPuertos ports(store);
  ports.Lee();
  if (!ports.Existe(0) || ports.Numero() > TConfigPuertos::kMaxPuertos) std::abort();
  ports.Guarda();
  TConfigPuertos again(store);
  again.Lee();
  for (int n = 0; n < TConfigPuertos::kMaxPuertos; ++n)
    if (ports.Existe(n) != again.Existe(n)) std::abort();
  DString puerto(text.c_str()), protocolo(text.c_str());
  again.SetConfigComm(0, puerto, protocolo, 4800);
}

void Position(TConfiguracion& store, const std::string& text) {
  TcoordConfig c(true, "TiempoReal", "LastGPSPosition", store, "A,41.579224\xBAN,2.538300\xBA" "E");
  c = text.c_str();
  const TPuntoCoord p = c;
  if (p.GetAltura() != -9999.0f) std::abort();
  if (!p.Rellenado()) return;
  c = p;
  const DString written(c.c_str());
  const TPuntoCoord q = c;
  if (q != p) std::abort();
  c = q;
  if (written != c.c_str()) std::abort();
}

void Providers(const std::string& text) {
  const TAvailableProviders set{DString(text.c_str())};
  const std::vector<TAvailableProviders::eProviderType> tipos = set.GetProviderTypes();
  for (size_t i = 0; i < tipos.size(); ++i) {
    if (tipos[i] < 0 || tipos[i] > TAvailableProviders::komoot || !set.IsAvailable(tipos[i])) std::abort();
    if (i > 0 && tipos[i - 1] >= tipos[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::ScratchPath("gps.ini");
  {
    TConfiguracion store(path.c_str(), 0);
    store.Init();
    Slot(store, text);
    Slots(store, text);
    Position(store, text);
  }
  Providers(text);
  std::remove(path.c_str());
  return 0;
}
