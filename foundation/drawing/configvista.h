#pragma once
// What the map view's scales read from above the drawing library: the
// program's settings and the map controller's moving object. The program
// installs the services at start; while none is installed the settings
// answer their defaults and there is no moving object.
//
// Installed once at start, before any painting thread runs; read by the
// painting threads without a lock.

#include <cstdint>
#include <string>

struct TConfigVista {
  // "3D"
  float Fov_Perspective_Angle = 65.0f;  // degrees, vertical
  float Z_Proportion = 1.0f;
  bool Usar_Texturas_24 = true;          // map textures in 24 bits
  bool MultithreadTextureLoads = false;  // readers upload their cells' textures
  int Use_3D_Fog = 1;
  int Tipo_Fondo_3D = 0;                 // kind of 3D background
  std::string Dibujo_Fondo_3D;           // picture of the 3D background
  uint32_t Color_Degradado_Arriba4 = 0x00963232;  // sky gradient, top (red in the low byte)
  uint32_t Color_Degradado_Abajo4 = 0x00FFCC99;   // sky gradient, bottom
  // "Balizas"
  float Wpt_Icon_Scale = 1.0f;
  // "TiempoReal": the auto zoom rule and its metres per pixel
  int Autozoom_RivezoRud = 0;
  float Autozoom_Scale_0Kmh_2D = 1.0f;
  float Autozoom_Scale_100Kmh_2D = 2.777777f;
  float Autozoom_Scale_0Kmh_3D = 0.5f;
  float Autozoom_Scale_100Kmh_3D = 1.0f;
  int Flight_Mode_Distance2 = 100;  // metres
  float Autozoom_Scale_User = 2.0f;
  // "Windows": night colours, and the window the distance rule fits the distance into
  int Vision_Nocturna = 0;
  int UIWindowsWidth = 0;
  int UIWindowsHeight = 0;
  // "3D": the 3D button's mode; 4 leaves out the haze under the horizon
  int Mode3Dbutton3 = 2;
};

// The moving object the moving map follows: its speed (m/s) and distances
// (m) to go, and the pixels per metre of the map in front at its position;
// -1 for each it has not.
struct TMovilAutoZoom {
  float velocidad = -1;
  float dist_waypoint = -1;
  float dist_destino = -1;
  float dist_tramo = -1;
  float escala_mapa = -1;
};

struct TServiciosVista {
  // The current settings.
  TConfigVista (*Config)() = nullptr;
  // The selected moving object; false when there is none.
  bool (*MovilAutoZoom)(TMovilAutoZoom& out) = nullptr;
};

void SetServiciosVista(const TServiciosVista& s);
const TServiciosVista& ServiciosVista();
// The installed settings, or the defaults.
TConfigVista ConfigVista();
