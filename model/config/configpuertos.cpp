#include "model/config/configpuertos.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "foundation/coords/configcoords.h"
#include "foundation/runtime/settings/configuracion.h"

namespace {

const char kSeccion[] = "Com";

int (*g_posicion)(const char*) = nullptr;
const char* (*g_nombre)(int) = nullptr;

DString Clave(int n) {
  DString k("config");
  k << n;
  return k;
}

int Satura(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

void Set_Protocolos_Puertos(int (*posicionDeNombre)(const char*), const char* (*nombreEn)(int)) {
  g_posicion = posicionDeNombre;
  g_nombre = nombreEn;
}

int Protocolo_Posicion(const char* nombre) { return g_posicion ? g_posicion(nombre ? nombre : "") : -1; }

const char* Protocolo_Nombre(int posicion) {
  const char* n = g_nombre ? g_nombre(posicion) : nullptr;
  return n ? n : "";
}

// ---- TConfigPuerto ----

TConfigPuerto::TConfigPuerto(TConfiguracion* store) : Store(store) {}

bool TConfigPuerto::Lee(int n) {
  if (!Store) return false;
  const DString clave = Clave(n);
  TstringConfig valor(true, kSeccion, clave.c_str(), *Store, "");
  const DString texto(valor.c_str());
  if (texto.IsEmpty()) return false;
  VectorS<DString> w(12, 4);
  texto.Separa_En_Palabras(",", w, -1, true, true);
  if (w.Numero() < 8) return false;
  Puerto = w[1].atoi();
  Protocolo = w[2].atoi();
  Velocidad = w[3].atoi();
  UltimoPuertoEncontrado = Puerto;
  PuertoEntradaAux = w[4].atoi();
  PuertoRepetidor = w[5].atoi();
  Datum = w[6].atoi();
  OffsetAltura = w[7].atof();
  // "1e999" or "nan..." would spoil every altitude and be written as a
  // word that reads 0: no number, like an integer word without digits.
  if (!std::isfinite(OffsetAltura)) OffsetAltura = 0;
  if (w.Numero() >= 10) {
    NomProtocolo = w[8];
    AlturaElipsoidal = w[9].atoi() != 0;
    // Without a name the index decides: it must survive the round trip.
    if (!NomProtocolo.IsEmpty()) Protocolo = 0;
  }
  if (w.Numero() >= 11) VelocidadEntradaAux = w[10].atoi();
  return true;
}

void TConfigPuerto::Guarda(int n) {
  if (!Store) return;
  DString t;
  t.SetPrecision_Floats(1, false);
  t << "1," << Puerto << ',' << Protocolo << ',' << Velocidad << ',' << PuertoEntradaAux << ',' << PuertoRepetidor
    << ',' << Datum << ',' << OffsetAltura << ',' << NomProtocolo << ',' << AlturaElipsoidal;
  const DString clave = Clave(n);
  TstringConfig valor(true, kSeccion, clave.c_str(), *Store, "");
  valor = t;
}

DString TConfigPuerto::Descripcion() const {
  const char* protocolo = NomProtocolo.IsEmpty() ? Protocolo_Nombre(Protocolo) : NomProtocolo.c_str();
  DString s = Formato_Un_Texto(Texto_Idioma("Comunicaciones", 25, "%s on"), protocolo);
  s << ' ';
  switch (Puerto) {
    case kAutomatico: s << Texto_Idioma("VeduzIZU", 100, "Automatic"); break;
    case kUSB: s << "USB"; break;
    case kInternet: s << "Internet"; break;
    // No text of its own: the serial rule would say "COM-103".
    case kSimulado: s << "Simulator"; break;
    default: s << "COM" << static_cast<long long>(Puerto) + 1; break;
  }
  return s;
}

// ---- TConfigPuertos ----

TConfigPuertos::TConfigPuertos(TConfiguracion& store)
    : Num_Puerto_Extra(true, kSeccion, "Num_Puerto_Extra", store, -1),
      ConfigReadOnly(true, kSeccion, "ConfigReadOnly", store, false),
      total_puertos(true, kSeccion, "total_puertos", store, 1),
      store_(&store),
      puertos_(5, 5, true) {}

void TConfigPuertos::Lee() {
  if (total_puertos > kMaxPuertos) total_puertos = kMaxPuertos;
  puertos_.Vacia();
  const int total = total_puertos;
  for (int n = 0; n < total; ++n) {
    auto* p = new TConfigPuerto(store_);
    if (p->Lee(n))
      puertos_.Anyade(p, n);
    else
      delete p;
  }
  if (!puertos_.Existe(0)) puertos_.Anyade(new TConfigPuerto(store_), 0);
}

void TConfigPuertos::Guarda() {
  total_puertos = puertos_.Numero() > kMaxPuertos ? kMaxPuertos : puertos_.Numero();
  const int total = total_puertos;
  for (int n = 0; n < total; ++n) {
    if (puertos_.Existe(n)) {
      puertos_[n].Store = store_;
      puertos_[n].Guarda(n);
    } else {
      // Written even where the key is missing: a side file may hold one.
      const DString clave = Clave(n);
      TstringConfig valor(true, kSeccion, clave.c_str(), *store_, "");
      DString actual;
      if (!valor.GetPrivateProfileStringW(actual) || !actual.IsEmpty()) valor.WritePrivateProfileStringW("");
    }
  }
}

TConfigPuerto& TConfigPuertos::operator[](int n) {
  if (!puertos_.Existe(n)) puertos_.Anyade(new TConfigPuerto(store_), n);
  return puertos_[n];
}

int TConfigPuertos::Anyade(TConfigPuerto& slot, int n) {
  const int usado = puertos_.Anyade(&slot, n);
  Guarda();
  return usado;
}

void TConfigPuertos::Elimina(int n) {
  puertos_.Elimina(n);
  Guarda();
}

void TConfigPuertos::Solo_1_Puerto(TConfigPuerto& slot) {
  auto* copia = new TConfigPuerto(slot);
  puertos_.Vacia();
  puertos_.Anyade(copia, 0);
  total_puertos = 1;
  Guarda();
}

void TConfigPuertos::SetConfigComm(int n, DString& port, DString& protocol, int speed) {
  int numero = 0;
  if (Dstrncmpi(port.c_str(), "com", 3) == 0) numero = Satura(static_cast<int64_t>(CDString(port.c_str() + 3).atoi()) - 1);
  if (Dstrcmpi(port.c_str(), "usb") == 0) numero = TConfigPuerto::kUSB;
  if (puertos_.Existe(n)) {
    TConfigPuerto& p = puertos_[n];
    p.NomProtocolo = protocol;
    p.Puerto = numero;
    p.Velocidad = speed;
    p.Protocolo = Protocolo_Posicion(protocol.c_str());
  }
  Guarda();
}
