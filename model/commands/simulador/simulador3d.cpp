#include "model/commands/simulador/simulador3d.h"

#include <algorithm>
#include <cmath>

#include "elements/objeto3d/objeto3d.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/altserver.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geocoords.h"
#include "foundation/maths/matrices.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "foundation/system/joystick/joystick.h"
#include "model/config/config.h"
#include "model/config/joystick/configjoystick.h"
#include "model/tree/cachebmp.h"

namespace {

constexpr double kGrado = 3.14159265358979323846 / 180.0;
constexpr double kVelocidadInicial = 13.8889;  // 50 km/h
constexpr double kGravedad = 9.8;

int ModoSimulador() { return Config ? int(Config->ModoSimulador3D) : 1; }
float AjusteFloat(TfloatConfig TConfig::*m, float def) { return Config ? float(Config->*m) : def; }

bool AlturaSuelo(TAltServer* ground, const TPuntoCoord& p, double& g) { return ground && ground->GetAlturaSuelo(p, g); }

}  // namespace

TSimulador3D::TSimulador3D() : TElementoGPS(togSimulador3D, nullptr), modelo(std::make_unique<TObjeto3D>()) {}

TSimulador3D::~TSimulador3D() = default;

void TSimulador3D::Empieza(const TTempsUTC& t, const TPuntoCoord& pos, double heading) {
  tiempo = t;
  posicion = pos;
  rumbo = heading;
  velocidad = velocidad_vertical = radio_giro = aceleracion = pendiente = alabeo = 0;
  modo_vertical = 0;
  activo = true;
}

void TSimulador3D::Empieza_3Dp(const TTempsUTC& t, IDC_Vornalis& view) {
  activo = true;
  if (!modelo_cargado) Load_3DI_icon();
  TPuntoCoord pos = view.GetCoordCenter();
  double g = 0;
  if (AlturaSuelo(view.servidor_alturas, pos, g)) {
    if (ModoSimulador() == 1) {
      if (pos.GetAltura() < g + 100) pos.SetAltura(float(g + 500));
    } else {
      pos.SetAltura(float(g));
    }
  }
  Empieza(t, pos, view.GetRumboVista() + 3.14159265358979323846 / 2);
  velocidad = kVelocidadInicial;
}

void TSimulador3D::GetNextPoint(const TDifTemps& dt, TPuntoCoord& pos, double& travelled) {
  const double s = dt.segs;
  velocidad = std::max(0.0, velocidad + aceleracion * s);
  const double viento = AjusteFloat(&TConfig::VelocidadViento, 0) * s;
  const double rumbo_viento = AjusteFloat(&TConfig::RumboViento, 0);
  travelled = velocidad * s;
  pos = posicion;
  TPuntoUTM u;
  if (!posicion.A_UTM(u, -1)) return;
  u.x += viento * std::cos(rumbo_viento) + travelled * std::cos(rumbo);
  u.y += viento * std::sin(rumbo_viento) + travelled * std::sin(rumbo);
  u.altura = posicion.GetAltura();
  pos = u;
  pos.SetAltura(posicion.GetAltura());
}

void TSimulador3D::Avanza(TTempsUTC& t, TAltServer* ground) {
  double dt = (t - tiempo).segs;
  // A clock jump, or one backwards, is no step.
  if (dt < 0 || dt > 100) dt = 0;
  tiempo = t;
  double travelled = 0;
  TPuntoCoord pos;
  GetNextPoint(TDifTemps(dt), pos, travelled);
  if (modo_vertical == 1) velocidad_vertical = velocidad * pendiente;
  pos.SetAltura(float(pos.GetAltura() + velocidad_vertical * dt));
  if (radio_giro != 0) rumbo += travelled / radio_giro;
  double g = 0;
  if (AlturaSuelo(ground, pos, g)) {
    if (ModoSimulador() == 1) {
      const double minimo = g + AjusteFloat(&TConfig::Minimum_Altitide_RivezoRud, 5.0f);
      if (pos.GetAltura() < minimo) pos.SetAltura(float(minimo));
    } else if (pos.GetAltura() <= g + 10) {
      pos.SetAltura(float(g));
      velocidad_vertical = 0;
    } else {
      velocidad_vertical -= kGravedad * dt;
    }
  }
  posicion = pos;
}

void TSimulador3D::Trata_Eje_Joystick(int command, double v) {
  switch (command) {
    case 1: {
      const double angulo = v * 10 * kGrado;
      radio_giro = std::fabs(angulo) < 0.001 ? 0 : -4 / std::sin(angulo);
      alabeo = 0;
      if (ModoSimulador() == 1) {
        alabeo = angulo;
        if (velocidad > 30) radio_giro *= velocidad / 30;
      }
      break;
    }
    case 2: aceleracion += 4 * (1 - v) / 2; break;
    case 3: aceleracion -= 10 * (1 - v) / 2; break;
    case 4:
      modo_vertical = 1;
      pendiente = v * 40 * kGrado;
      break;
    case 5: freno_izquierdo = v; break;
    case 6: freno_derecho = v; break;
    default: break;
  }
}

void TSimulador3D::Aplica_Joystick(const double axes[6], unsigned buttons, unsigned previous,
                                   TConfigJoystick& config, VectorS<int>& pressed, VectorS<int>& released) {
  aceleracion = 0;
  modo_vertical = config.ComandaActivada(cjInclinacion) ? 1 : 0;
  // Drag: full throttle then tends to 80 m/s.
  if (config.ComandaActivada(cjComanda2)) aceleracion = -0.05 * velocidad;
  freno_izquierdo = freno_derecho = -1;
  config.Init();
  for (int i = 0; i < 3; ++i) Trata_Eje_Joystick(config.Ejes[i], axes[i]);
  if (config.ComandaActivada(cjFrenoIzq) && config.ComandaActivada(cjFrenoDer))
    Trata_Eje_Joystick(cjGiro, freno_izquierdo - freno_derecho);
  for (int b = 0; b < TConfigJoystick::kNumBots; ++b) {
    const int cmd = config.Bots[b];
    const unsigned bit = 1u << b;
    const bool ahora = buttons & bit, antes = previous & bit;
    if (ahora) {
      switch (cmd) {
        case cjbBot4: aceleracion -= 10; break;
        case cjbBot5: posicion.SetAltura(posicion.GetAltura() + 10); break;
        case cjbBot6: posicion.SetAltura(posicion.GetAltura() - 10); break;
        default:
          if (!antes && cmd != cjbNada) pressed.Anyade(cmd, -1);
          break;
      }
    } else if (antes && cmd != cjbNada) {
      released.Anyade(cmd, -1);
    }
  }
}

bool TSimulador3D::Lee_Joystick(TJoystickVorna& joystick, VectorS<int>& pressed, VectorS<int>& released) {
  if (!UsarJoystick()) return false;
  joystick.Init();
  aceleracion = 0;
  double axes[6] = {};
  unsigned buttons = 0, previous = 0;
  joystick_leido = joystick.GetStateEx(axes, 6, buttons, previous);
  if (!joystick_leido) return false;
  // The configuration used while the camera follows the simulator.
  Aplica_Joystick(axes, buttons, previous, ConfigsJoystick[0], pressed, released);
  return true;
}

bool TSimulador3D::CursorFlechas_KeyUp(int key, int) {
  if (key == 37) rumbo += 0.174533;
  if (key == 39) rumbo -= 0.174533;
  return true;
}

void TSimulador3D::Avanza_Zoom(const TPuntoCoord& p, double elevation, double bearing, double distance) {
  TPuntoUTM u;
  if (!p.A_UTM(u, -1)) return;
  const double suelo = distance * std::cos(elevation);
  // Compass bearing: 0 north, clockwise.
  u.x += suelo * std::sin(bearing);
  u.y += suelo * std::cos(bearing);
  TPuntoCoord pos;
  pos = u;
  pos.SetAltura(float(p.GetAltura() + distance * std::sin(elevation) / 3));
  posicion = pos;
}

bool TSimulador3D::GetCoordsView(int, TPuntoCoord& pos, float& heading, bool& flag, float& extent,
                                 EPreferedPosView& pref, int ms, float&) {
  if (!activo) return false;
  pref = static_cast<EPreferedPosView>(pos_preferida);
  extent = -1;
  flag = false;
  double r = std::fmod(AnguloMat_a_Rumbo(rumbo), 2 * 3.14159265358979323846);
  if (r < 0) r += 2 * 3.14159265358979323846;
  heading = float(r);
  if (ms == 0) {
    pos = posicion;
    prediccion.Vacia();
  } else {
    double travelled = 0;
    GetNextPoint(TDifTemps(ms / 1000.0), pos, travelled);
    prediccion = pos;
  }
  return true;
}

void TSimulador3D::Nom__Elemento(DString& out) { out = IdiomaDefGPS.sec3D[9]; }

void TSimulador3D::Load_3DI_icon() {
  modelo_cargado = true;
  TStringNomFitx file(Config ? Config->Nom_Icono_Simulador_3D.c_str() : "helicoptero.3di");
  file.Set_Path_Exe();
  file.cd("symbols", true);
  TStringErr err(eReported);
  if (!modelo->Lee(file, err, nullptr)) Warning_Vornalis(38001, err.c_str(), 2);
}

void TSimulador3D::Pinta(IDCcoord& view) {
  if (!activo) return;
  if (view.vista_3D_real()) {
    if (modelo->Es_Vacio() || !view.idc_opengl) return;
    vector3D at;
    if (!view.Coord_a_Proy(posicion, at)) return;
    const float zScale = AjusteFloat(&TConfig::Z_Proportion, 1.0f);
    modelo->Pinta(at, *view.idc_opengl, float(rumbo), AjusteFloat(&TConfig::Escala_Objetos3D, 1.0f), float(alabeo),
                  std::fabs(zScale) > 1e-7f ? 1.0f / zScale : 0.0f, float(pendiente));
    return;
  }
  if (imagen_fallida) return;
  TStringNomFitx file("Helicoptero2D.png");
  file.Set_Path_Exe();
  file.cd("symbols", true);
  TCacheBMP* cache = CacheBMP();
  TDibIG* dib = cache ? cache->Carga_DIB_nomfitx(file) : nullptr;
  if (!dib) {
    imagen_fallida = true;
    return;
  }
  TPointIG p;
  if (!view.cvar(posicion, p)) return;
  TRectIG out;
  const float zoom = AjusteFloat(&TConfig::Cursor_Size, 1.0f);
  TMatriz3RodAvd2 m(p, dib->Rect(), float(3.14159265358979323846 / 2 - rumbo), zoom, out);
  TAdvStetchDIBitsData params;
  params.flags = 0x21;
  params.colour = TColorIG(0, 0, 0);
  params.matrix = &m;
  view.StretchDIBits_Adv(out, dib->Rect(), *dib, &params);
}
