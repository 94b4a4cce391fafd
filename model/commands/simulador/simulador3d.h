#pragma once
// A small vehicle the user flies over the map and the 3D terrain: a speed
// along its heading, a vertical speed, a turn radius, wind drift and a
// ground it cannot go through. It is an element of the data tree, so the
// view follows it through the element's camera query. The controller
// advances it on its timer beat with the play clock, feeds it the joystick
// and the arrow keys, and paints it.
//
// Angles are mathematical (0 east, counter-clockwise), in radians;
// distances in metres. Settings are read at each use ("3D", "Iconos",
// "TiempoReal", "General" of gps.ini).

#include <cstdint>
#include <memory>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class IDCcoord;
class IDC_Vornalis;
class TAltServer;
class TConfigJoystick;
class TJoystickVorna;
class TObjeto3D;

class TSimulador3D : public TElementoGPS {
 public:
  TSimulador3D();
  ~TSimulador3D() override;

  void Empieza(const TTempsUTC& t, const TPuntoCoord& pos, double heading);
  // At the view's centre, heading along the view, at 50 km/h; above the
  // ground in the flying mode.
  void Empieza_3Dp(const TTempsUTC& t, IDC_Vornalis& view);
  // One step to t; a step backwards or of more than 100 s counts as 0 s.
  void Avanza(TTempsUTC& t, TAltServer* ground);
  // The ground step over dt, with the acceleration applied to the speed;
  // returns the distance travelled along the heading.
  void GetNextPoint(const TDifTemps& dt, TPuntoCoord& pos, double& travelled);
  void Trata_Eje_Joystick(int command, double value);
  // Applies one reading (six axes and the button masks, now and before)
  // by the commands of a joystick configuration (axes: 1 steering,
  // 2 throttle, 3 brake, 4 pitch, 5 and 6 left and right brakes).
  void Aplica_Joystick(const double axes[6], unsigned buttons, unsigned previous, TConfigJoystick& config,
                       VectorS<int>& pressed, VectorS<int>& released);
  // Reads the joystick when "usar_Joystick" is on, by the configuration
  // of the simulator (the first one); false when off or when the read failed.
  bool Lee_Joystick(TJoystickVorna& joystick, VectorS<int>& pressed, VectorS<int>& released);
  bool CursorFlechas_KeyUp(int key, int);
  // Places it at distance from p: along the compass bearing over the
  // ground distance × cos(elevation), raised by distance × sin(elevation) / 3.
  void Avanza_Zoom(const TPuntoCoord& p, double elevation, double bearing, double distance);

  bool GetCoordsView(int sub, TPuntoCoord& pos, float& heading, bool& flag, float& extent, EPreferedPosView& pref,
                     int ms, float& pixelsPerMetre) override;
  void Nom__Elemento(DString& out) override;
  // In the 3D view the model, placed with heading, bank and climb; in 2D
  // the picture turned with the heading.
  void Pinta(IDCcoord& view);
  // Reads the model named by "Nom_Icono_Simulador_3D" from the symbols
  // folder, once; a failure is logged, and what was read before it is
  // still drawn (nothing for a missing file).
  void Load_3DI_icon();
  bool ModeloCargado() const { return modelo_cargado; }
  const TObjeto3D* Modelo() const { return modelo.get(); }

  bool Activo() const { return activo; }
  const TPuntoCoord& Posicion() const { return posicion; }
  double Velocidad() const { return velocidad; }
  double VelocidadVertical() const { return velocidad_vertical; }
  double RumboMat() const { return rumbo; }
  double Radio() const { return radio_giro; }
  double Aceleracion() const { return aceleracion; }
  double Pendiente() const { return pendiente; }
  double Alabeo() const { return alabeo; }
  int ModoVertical() const { return modo_vertical; }
  double FrenoIzquierdo() const { return freno_izquierdo; }
  double FrenoDerecho() const { return freno_derecho; }
  void SetVelocidad(double v) { velocidad = v; }

 private:
  std::unique_ptr<TObjeto3D> modelo;
  bool imagen_fallida = false;
  TTempsUTC tiempo;
  TPuntoCoord posicion;
  double velocidad = 0;
  double velocidad_vertical = 0;
  double rumbo = 0;
  double radio_giro = 0;
  double aceleracion = 0;
  double pendiente = 0;
  double alabeo = 0;
  bool activo = false;
  bool joystick_leido = false;
  int modo_vertical = 0;
  int32_t pos_preferida = 2;
  TPuntoCoord prediccion;
  double freno_izquierdo = 0, freno_derecho = 0;
  bool modelo_cargado = false;
};
