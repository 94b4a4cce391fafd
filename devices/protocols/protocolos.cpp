#include "devices/protocols/protocolos.h"

#include "foundation/coords/configcoords.h"
#include "model/config/configpuertos.h"

namespace {

// What a registered protocol answers here. speeds ends at the first 0;
// none means no speed choice.
struct TFila {
  const char* nombre;
  const char* corto;
  bool publico;
  int speeds[7];
  int porDefecto;
};

#define NMEA_SPEEDS {4800, 9600, 19200, 38400, 57600, 115200}, 4800
#define LOG_IT_SPEEDS {4800, 19200, 38400, 57600}, 57600

// Registration order: a stored protocol index is a position here. Plug-in
// protocols would come between "Kenwood nmea" and the Brauniger one.
const TFila kFilas[] = {
    {"Garmin", "GAR", true, {9600}, 9600},
    {"MLR", "MLR", true, {19200, 38400}, 38400},
    {"Magellan", "MAG", true, {1200, 4800, 9600, 19200, 57600, 115200}, 4800},
    {"NMEA", "NMEA", true, NMEA_SPEEDS},
    {"Sirf", "Sirf", true, NMEA_SPEEDS},
    {"Aircotec TOP Navigator TNCOM", "ATN", true, {9600, 57600}, 9600},
    {"Aircotec Top Navigator PWC", "ATN", true, {19200, 57600, 115200}, 19200},
    {"Aircotec XC Trainer MXP", "ATN", true, {19200, 57600}, 19200},
    {"Log_It", "MLR", true, LOG_IT_SPEEDS},
    {"Renschler SOL", "MLR", true, {19200, 38400}, 38400},
    {"Brauniger IQ-Compeo", "BRA", true, {57600}, 57600},
    {"Flytech 5030", "BRA", true, {57600}, 57600},
    {"Digifly", "DGR", true, {38400}, 38400},
    {"Muzzy Logger", "MLR", true, LOG_IT_SPEEDS},
    {"GPS Tracklogger", "MLR", true, {4800, 19200, 38400, 57600, 115200}, 57600},
    {"APRS", nullptr, true, {1200, 2400, 4800, 9600}, 4800},
    {"MLR nmea mode", "MLR", true, {4800}, 4800},
    {"Kenwood nmea", "NMEA", true, NMEA_SPEEDS},
    {"Brauniger Competition/IQ Vario", "BRA", true, {}, 0},
    {"Silva", "SIL", true, {4800, 9600, 19200}, 4800},
    // The live-position services are chosen by their commands, not by the user.
    {"Vorna-Friends-V", "Friends-V", false, {}, 0},
    {"Vorna-Broadcast", "Brod", false, {}, 0},
    {"Vorna-Friends-tVekServer", "Friends-c", false, {}, 0},
};

#undef NMEA_SPEEDS
#undef LOG_IT_SPEEDS

class TProtocoloFila : public TProtocolo {
 public:
  explicit TProtocoloFila(const TFila& f) : TProtocolo(f.nombre, f.corto), fila_(f) {}
  bool Publico() const override { return fila_.publico; }
  void Obten_Velocidades(VectorS<int>& speeds, int& defaultSpeed, DString&) const override {
    if (!fila_.speeds[0]) return;
    for (int s : fila_.speeds)
      if (s) speeds.Anyade(s, -1);
    defaultSpeed = fila_.porDefecto;
  }

 private:
  const TFila& fila_;
};

// Tries every protocol in turn: it offers no speed, only a note.
class TProtocoloGlobal : public TProtocolo {
 public:
  TProtocoloGlobal() : TProtocolo("Auto-Detect", "Auto") {}
  void Obten_Velocidades(VectorS<int>&, int& defaultSpeed, DString& note) const override {
    note = Texto_Idioma("Comunicaciones", 13, "The speed is found automatically");
    defaultSpeed = 0;
  }
};

int Posicion(const char* nombre) { return Lista_Protocolos().BuscaNom_i(nombre); }

const char* Nombre(int posicion) {
  const TProtocolo* p = Lista_Protocolos()[posicion];
  return p ? p->ProtocolName.c_str() : "";
}

}  // namespace

TProtocolo::TProtocolo(const char* name, const char* shortName)
    : ProtocolName(name ? name : ""), ShortName(shortName ? shortName : "XXX") {}

TProtocolo::~TProtocolo() = default;

void TProtocolo::Obten_Velocidades(VectorS<int>&, int&, DString&) const {}

TListaProtocolos::TListaProtocolos() : lista_(25, 5, true) {}

TListaProtocolos::~TListaProtocolos() = default;

void TListaProtocolos::Init() {
  if (lista_.Numero() > 0) return;
  lista_.Anyade(new TProtocoloGlobal(), -1);
  for (const TFila& f : kFilas) lista_.Anyade(new TProtocoloFila(f), -1);
}

int TListaProtocolos::BuscaNom_i(const char* name) const {
  for (int i = 0; i < lista_.Numero(); ++i)
    if (lista_.Existe(i) && Dstrcmpi(lista_[i].ProtocolName.c_str(), name ? name : "") == 0) return i;
  return -1;
}

TListaProtocolos& Lista_Protocolos() {
  static TListaProtocolos* lista = [] {
    auto* l = new TListaProtocolos();
    l->Init();
    return l;
  }();
  return *lista;
}

void Instala_Protocolos_Puertos() { Set_Protocolos_Puertos(&Posicion, &Nombre); }
