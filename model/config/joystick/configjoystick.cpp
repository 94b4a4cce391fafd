#include "model/config/joystick/configjoystick.h"

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/config/config.h"

constinit TConfigJoystick ConfigsJoystick[4] = {TConfigJoystick(0), TConfigJoystick(1), TConfigJoystick(2),
                                      TConfigJoystick(3)};

// ---- TDataJoystick ----

void TDataJoystick::ResetBots() {
  for (int i = 0; i < cjbNumComandas; i++) BotPulsado[i] = BotBajado[i] = BotSoltado[i] = false;
}

bool TDataJoystick::Is_Bot_Pressed(TComandasJoystickBots button) const {
  return button >= 0 && button < cjbNumComandas && BotPulsado[button];
}

// ---- TConfigJoystick ----

DString TConfigJoystick::Seccion() const {
  DString s("Joystick");
  if (NumJoystick > 0) s << NumJoystick;
  return s;
}

static DString ClaveJoystick(const char* prefijo, int n) {
  DString k(prefijo);
  k << n;
  return k;
}

static DString TextoEntero(int v) {
  DString t;
  t << v;
  return t;
}

void TConfigJoystick::Init() {
  if (Leido || !Config) return;
  const DString seccion = Seccion();
  for (int i = 0; i < kNumEjes; i++) {
    const DString clave = ClaveJoystick("Axis", i + 1), def = TextoEntero(Ejes[i]);
    TstringConfig valor(true, seccion.c_str(), clave.c_str(), *Config, def.c_str());
    Ejes[i] = DString(valor.c_str()).atoi();
  }
  for (int i = 0; i < kNumBots; i++) {
    const DString clave = ClaveJoystick("Button", i + 1), def = TextoEntero(Bots[i]);
    TstringConfig valor(true, seccion.c_str(), clave.c_str(), *Config, def.c_str());
    Bots[i] = DString(valor.c_str()).atoi();
  }
  TboolConfig activado(true, seccion.c_str(), "Activated", *Config, true);
  Activo = activado;
  Leido = true;
}

bool TConfigJoystick::Activado() {
  Init();
  return Activo;
}

void TConfigJoystick::SetActivado(bool activo) {
  Activo = activo;
  Graba();
}

void TConfigJoystick::Graba() {
  if (!Config) return;
  const DString seccion = Seccion();
  // Empty and opposite defaults: a missing key always differs, so every key
  // ends up in the section.
  for (int i = 0; i < kNumEjes; i++) {
    const DString clave = ClaveJoystick("Axis", i + 1);
    TstringConfig valor(true, seccion.c_str(), clave.c_str(), *Config, "");
    valor = TextoEntero(Ejes[i]);
  }
  for (int i = 0; i < kNumBots; i++) {
    const DString clave = ClaveJoystick("Button", i + 1);
    TstringConfig valor(true, seccion.c_str(), clave.c_str(), *Config, "");
    valor = TextoEntero(Bots[i]);
  }
  TboolConfig activado(true, seccion.c_str(), "Activated", *Config, !Activo);
  activado = Activo;
}

void TConfigJoystick::GetListaComandas(VectorS<DString>& list) {
  list.Vacia();
  list << IdiomaDefGPS.secVeduzIZU[163] << IdiomaDefGPS.sec3D[2] << IdiomaDefGPS.sec3D[42]
       << IdiomaDefGPS.sec3D[43] << IdiomaDefGPS.sec3D[3] << DString("Left  paraglider break")
       << DString("Right paraglider break") << DString("Joy_Pan_horiz_screen") << DString("Joy_Pan_updown_screen")
       << DString("Joy_Zoom_inout_screen") << DString("Joy_Pan_altitide");
}

void TConfigJoystick::GetListaComandasBots(VectorS<DString>& list) {
  list.Vacia();
  list << IdiomaDefGPS.secVeduzIZU[163] << IdiomaDefGPS.secBalizas[4] << IdiomaDefGPS.sec3D[44]
       << IdiomaDefGPS.sec3D[45] << IdiomaDefGPS.sec3D[43] << IdiomaDefGPS.sec3D[46] << IdiomaDefGPS.sec3D[47];
}

int TConfigJoystick::Busca(TComandasJoystick comanda) const {
  for (int i = 0; i < kNumEjes; i++)
    if (Ejes[i] == comanda) return i;
  return -1;
}

bool TConfigJoystick::ComandaActivada(TComandasJoystick comanda) const { return Busca(comanda) >= 0; }

double TConfigJoystick::Get(TComandasJoystick comanda, const double* ejes, int n) const {
  const int i = Busca(comanda);
  if (i < 0 || i >= n || !ejes) return 0;
  return ejes[i];
}

void TConfigJoystick::TransfData(const double* ejes, int /*n*/, double factor, TDataJoystick& data) const {
  data.x = factor * Get(cjPanHoriz, ejes, kNumEjes);
  data.y = factor * Get(cjPanVert, ejes, kNumEjes);
  data.Altitud = factor * Get(cjPanAltitud, ejes, kNumEjes);
  data.Zoom = factor * Get(cjZoom, ejes, kNumEjes);
  data.Giro = factor * Get(cjGiro, ejes, kNumEjes);
  data.Inclinacion = factor * Get(cjInclinacion, ejes, kNumEjes);
}

void TConfigJoystick::TransfDataB(int botones, int botonesPrevios, int numBotones, TDataJoystick& data) const {
  // Only the first three buttons ever give events, whatever the joystick has.
  if (numBotones > 6) numBotones = 6;
  if (numBotones >= 4) numBotones = 3;
  data.ResetBots();
  const unsigned ahora = static_cast<unsigned>(botones), antes = static_cast<unsigned>(botonesPrevios);
  for (int i = 0; i < numBotones; i++) {
    const unsigned bit = 1u << i;
    const int c = Bots[i];
    // A stored command off the table indexes nothing.
    if (c < 0 || c >= cjbNumComandas) continue;
    if (ahora & bit) {
      data.BotPulsado[c] = true;
      if (!(antes & bit)) data.BotBajado[c] = true;
    } else if (antes & bit) {
      data.BotSoltado[c] = true;
    }
  }
}
