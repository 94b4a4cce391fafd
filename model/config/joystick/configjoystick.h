#pragma once
// How a joystick steers: for each of four ways of steering (the map view,
// the 3D views and the flight simulator), which command each of the six
// axes and four buttons drives, and whether steering is on. Kept in gps.ini,
// sections "Joystick", "Joystick1" … "Joystick3", read once on first use.
// Main thread only.

#include <cstdint>

#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

// What an axis drives; the number is what gps.ini stores.
enum TComandasJoystick : int32_t {
  cjNada = 0,
  cjGiro = 1,           // turn (view heading, simulator turn)
  cjComanda2 = 2,       // read by the simulator only
  cjComanda3 = 3,       // read by the simulator only
  cjInclinacion = 4,    // tilt of the 3D view
  cjFrenoIzq = 5,       // simulator: left brake
  cjFrenoDer = 6,       // simulator: right brake
  cjPanHoriz = 7,       // left-right pan
  cjPanVert = 8,        // up-down pan
  cjZoom = 9,
  cjPanAltitud = 10,
  cjNumComandas = 11
};

// What a button drives.
enum TComandasJoystickBots : int32_t {
  cjbNada = 0,
  cjbBot1 = 1,
  cjbBot2 = 2,
  cjbBot3 = 3,
  cjbBot4 = 4,
  cjbBot5 = 5,  // the 3D view pans back
  cjbBot6 = 6,  // the 3D view pans forward
  cjbNumComandas = 7
};

// One reading turned into commands: x and y pan the view; the button
// arrays are indexed by button command.
class TDataJoystick : public vector2D {
 public:
  TDataJoystick() : vector2D(0, 0) { ResetBots(); }

  void ResetBots();
  // The pressed state of a button command; false for a value off the table.
  bool Is_Bot_Pressed(TComandasJoystickBots button) const;

  double Giro = 0;
  double Inclinacion = 0;
  double Zoom = 0;
  double Altitud = 0;
  bool BotPulsado[cjbNumComandas];  // held down in this reading
  bool BotBajado[cjbNumComandas];   // went down since the previous reading
  bool BotSoltado[cjbNumComandas];  // came up since the previous reading
};

class TConfigJoystick {
 public:
  static constexpr int kNumEjes = 6;
  static constexpr int kNumBots = 4;

  // numero 0 to 3; reads nothing, so the program-wide table is ready
  // before any other start-up code runs.
  constexpr explicit TConfigJoystick(int numero)
      : Ejes{cjGiro, cjInclinacion, cjComanda2, cjNada, cjNada, cjNada},
        Bots{cjbBot5, cjbBot3, cjbBot6, cjbNada},
        NumJoystick(numero) {}

  // Reads the section once per run; later calls return at once. Without a
  // settings object nothing is read and the next call tries again.
  void Init();
  bool Activado();
  // Sets the switch and writes the whole section.
  void SetActivado(bool activo);
  // Writes all eleven keys; a key already holding its value is left alone.
  void Graba();

  // The labels of the commands, in value order.
  static void GetListaComandas(VectorS<DString>& list);
  static void GetListaComandasBots(VectorS<DString>& list);

  // These do not read the store: call Init first.
  bool ComandaActivada(TComandasJoystick comanda) const;
  // The lowest axis (0 to 5) driving the command; -1 when none does.
  int Busca(TComandasJoystick comanda) const;
  // The reading of that axis; 0 when none drives it or it is not below n.
  double Get(TComandasJoystick comanda, const double* ejes, int n) const;
  // The motion values, each the factor times its axis's reading; six
  // readings are always used.
  void TransfData(const double* ejes, int n, double factor, TDataJoystick& data) const;
  // The button events of this reading against the previous one; at most the
  // first three buttons are looked at.
  void TransfDataB(int botones, int botonesPrevios, int numBotones, TDataJoystick& data) const;

  // "Joystick", then the number when above 0.
  DString Seccion() const;

  int32_t Ejes[kNumEjes];
  int32_t Bots[kNumBots];
  bool Leido = false;
  int32_t NumJoystick;
  bool Activo = true;
};

// The four ways of steering: 0 while the 3D camera follows the simulator,
// 1 following any other element, 2 a 3D view following nothing, 3 the 2D map.
extern TConfigJoystick ConfigsJoystick[4];
