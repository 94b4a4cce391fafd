#pragma once
// The settings of section "Coordenadas" that positions and their texts
// read. The settings object lives above this library, so it registers a
// provider here at start-up; until then the defaults below answer. The
// working datum is not here: the datum provider (maths) holds it.

class TConfigCoordenadas {
 public:
  virtual ~TConfigCoordenadas() = default;
  // The coordinate system of displayed positions (a projection code); 1.
  virtual int Sistema() const { return 1; }
  // The degree notation 0 to 4; 1 (degrees and decimal minutes).
  virtual int Modo_Grados_Min_Seg() const { return 1; }
  // 2 shows UTM eastings and northings with two decimals; 0.
  virtual int Precision_Display() const { return 0; }
  // The UTM zone of a projection selected by code 0; 30.
  virtual int Default_UTM_Zone() const { return 30; }
  // The message for minutes or seconds outside 0..60 (a language text).
  virtual const char* Texto_Minutos_Fuera_De_Rango() const { return "Minutes and seconds must be between 0 and 60"; }
};

// The provider in use: the registered one, or the defaults.
const TConfigCoordenadas& Config_Coordenadas();
// Registers p; null goes back to the defaults. The caller keeps p alive
// until it unregisters.
void Set_Config_Coordenadas(const TConfigCoordenadas* p);
// The registered provider; null while the defaults answer.
const TConfigCoordenadas* Config_Coordenadas_Registrada();

// Text `numero` of a language section, through the units environment's
// hook (installed with the language file); `porDefecto` until then.
const char* Texto_Idioma(const char* seccion, int numero, const char* porDefecto = "_???_");
