// The lines a track point stands for in the own TRK file, and one point line
// of an OziExplorer PLT file. The file around them is the track's.

#include <cmath>
#include <cstdlib>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/numerostrk.h"
#include "elements/tracks/camposxtra.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/trackrutabase.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/palabrasstr.h"

namespace {

constexpr TEnumCampo kTrkCampoPulso = 376;
constexpr TEnumCampo kTrkCampoCadencia = 377;
constexpr TEnumCampo kTrkCampoRueda = 378;

bool TrkCabeceraVacia(const TDatosTramoTrack& d) {
  return d.color.EsNULL() && d.nombre.IsEmpty() && d.ancho <= 0 && d.ancho_real <= 0.0f && d.tipo_linea < 0 &&
         d.habilitado;
}

int16_t TrkInt16(int v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

}  // namespace

void TPuntVol::Crea_Str_TRK(DString& text, EProyeccion sistema, bool, const TStringNomFitx& path, int decimals) {
  text.Vacia();
  text << "T  ";
  coord.Graba_Str(text, " ", sistema);
  // The coordinates leave their own precision set.
  text.SetPrecision_Floats(decimals);
  text << ' ';
  {
    TTempsUTC t;
    if (TempsValid()) t.SetSegs1970(tiempo.Segs1970());
    DString fecha;
    t.A_str_dd_mmm_aa__hora_mseg(fecha);
    text << fecha;
  }
  text << ((flags & kContinua) ? " s " : " N ");
  const float alt = Altura();
  if (alt < -1000.0f)
    text << "-9999";
  else
    text << double(alt);
  text << ' ' << double(vel_suelo) << ' ' << double(vel) << ' ' << double(vel_viento) << ' ' << int(dir_viento) << ' '
       << double(vario) << ' ' << double(GetTemperatura(3)) << ' ' << Satelites() << ' ' << double(altura_suelo)
       << ' ';
  const int rumbo = RumboByte();
  text << (rumbo == 255 ? -1 : rumbo * 2);
  double v = -1;
  Get_Campo_Global2_xtra(kTrkCampoPulso, v);
  text << ' ' << int(v);
  v = -1;
  Get_Campo_Global2_xtra(kTrkCampoCadencia, v);
  text << ' ' << int(v);
  v = -1;
  Get_Campo_Global2_xtra(kTrkCampoRueda, v);
  text << ' ' << v;

  TTrackRutaBase* t = Track();
  if ((flags & kXtraExiste) && t) {
    const TCamposPuntVol& campos = *t->CamposExtraPuntos();
    DString valores;
    valores.SetPrecision_Floats(2);
    bool primero = true;
    for (int i = 0; i < campos.Numero(); ++i) {
      // The field header leaves out fields registered at run time.
      if (campos[i].campo >= 10000) continue;
      double x = -1;
      Get_Campo_Global2_xtra(campos[i].campo, x);
      if (!primero) valores << ',';
      primero = false;
      valores << x;
    }
    if (!valores.IsEmpty()) text << "\r\nx " << valores;
  }

  if (datos_tramo && !TrkCabeceraVacia(*datos_tramo)) {
    DString nombre = datos_tramo->nombre;
    nombre.Sustituye('\r', ' ');
    nombre.Sustituye('\n', ' ');
    text << "\r\nt " << static_cast<unsigned int>(datos_tramo->color.valor) << '|' << nombre << '|'
         << int(datos_tramo->ancho) << '|' << int(datos_tramo->tipo_linea) << '|' << double(datos_tramo->ancho_real)
         << '|' << (datos_tramo->habilitado ? 1 : 0);
  }

  if (baliza && !baliza->EsInioFin()) {
    if (TContenedor* c = baliza->contenedor.get()) {
      for (int i = c->fitxers.Base(); i < c->fitxers.Base() + c->fitxers.Numero(); ++i) {
        if (!c->fitxers.Existe(i)) continue;
        TStringNomFitx fichero = c->fitxers[i].fichero;
        if (!path.IsEmpty()) fichero.Quita_Path_ifposible(path);
        text << "\r\na " << fichero << ",0";
      }
    }
    DString w;
    baliza->Grava_Linea_WPT_w(w);
    if (!w.IsEmpty()) text << "\r\n" << w;
  }
}

bool TPuntVol::Lee_de_TRK(DString& line, EProyeccion sistema) {
  TPalabrasStr w;
  const int n = w.Lee(line, " ", 100);
  if (n <= 5) return false;
  // Out-of-range numbers would overflow the fixed-point position; a word
  // that is no number is no coordinate.
  const double limite = sistema == kProyGeo ? 360.0 : 1.0e8;
  for (int i = 2; i <= 3; ++i) {
    const char c0 = w[i][0];
    if (!((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.')) return false;
    const double v = w[i].atof();
    if (!std::isfinite(v) || std::fabs(v) > limite) return false;
  }
  TPuntoCoord p;
  // A zone the grid cannot place leaves no position, or one off the globe.
  if (!p.Lee_Str(w, 1, sistema) || p.EsNULL() || std::fabs(p.Get_y()) > 90.0) return false;
  coord = p;
  coord.SetAltura(kSinAltura);

  TTempsUTC t;
  const bool fechaOk = t.Lee_Fecha_mmm_aa(w[4].c_str());
  const bool horaOk = t.Lee_Hora(w[5].c_str());
  const double segs = fechaOk && horaOk ? t.Segs1970() : 0.0;
  if (segs >= 1.0) {
    SetTime(TTemps64_UTC(segs));
  } else {
    tiempo.Set_NULL();
    flags &= ~kTiempoValido;
  }

  if (n > 6 && w[6][0] == 'N')
    flags &= ~kContinua;
  else
    flags |= kContinua;
  if (n > 7) SetAltura(numeros_trk::Float(w[7]));
  if (n > 8) {
    vel_suelo = numeros_trk::Float(w[8]);
    if (vel_suelo < -1.0f) vel_suelo = -1.0f;
  }
  if (n > 9) vel = numeros_trk::Float(w[9]);
  if (n > 10) vel_viento = numeros_trk::Float(w[10]);
  if (n > 11) dir_viento = numeros_trk::Entero(w[11]);
  if (n > 12) vario = numeros_trk::Float(w[12]);
  if (n > 13) SetTemperaturaK(numeros_trk::Float(w[13]), 3);
  if (n > 14) SetSatelites(numeros_trk::Entero(w[14]));
  if (n > 15) altura_suelo = numeros_trk::Float(w[15]);
  if (n > 16) {
    const int r = numeros_trk::Entero(w[16]);
    SetRumboByte(r < 0 ? 255 : r / 2);
  }
  if (n > 17) {
    const int h = numeros_trk::Entero(w[17]);
    if (h != 0 && h != -1) Modifica_Campo_Global2_xtra(kTrkCampoPulso, h);
  }
  if (n > 18) {
    const int c = numeros_trk::Entero(w[18]);
    if (c != 0 && c != -1) Modifica_Campo_Global2_xtra(kTrkCampoCadencia, c);
  }
  if (n > 19) {
    const double r = numeros_trk::Numero(w[19]);
    if (r > 0.1) Modifica_Campo_Global2_xtra(kTrkCampoRueda, r);
  }
  flags |= kXYValido;
  return true;
}

bool TPuntVol::Lee_de_TRK_Extra(const DString& line, DString& err) {
  const char key = line[0];
  if (key == 't') {
    DString resto = line.SubString(2);
    TPalabrasStr w;
    const int n = resto.IsEmpty() ? 0 : w.Lee(resto, "|", -1, true);
    if (n < 1) return true;
    if (!datos_tramo) datos_tramo = new TDatosTramoTrack;
    TDatosTramoTrack& d = *datos_tramo;
    // "4294967295" (no colour) is beyond the int range: read it unsigned.
    d.color = TColorIG(static_cast<uint32_t>(std::strtoul(w[0].c_str(), nullptr, 10) & 0xFFFFFFFFul));
    if (w[0][0] == '-') d.color = TColorIG(numeros_trk::Entero(w[0]));
    if (n > 1) d.nombre = w[1].c_str();
    if (n > 2) d.ancho = TrkInt16(numeros_trk::Entero(w[2]));
    if (n > 3) d.tipo_linea = TrkInt16(numeros_trk::Entero(w[3]));
    if (n > 4) d.ancho_real = numeros_trk::Float(w[4]);
    if (n > 5) d.habilitado = numeros_trk::Numero(w[5]) != 0.0;
    return true;
  }
  if (key != 'x') return true;
  AllocDatosExtraBin();
  TTrackRutaBase* t = Track();
  if (!t) {
    err = "Error in: TPuntVol::Lee_de_TRK_Extra, trk=NULL";
    return false;
  }
  const TCamposPuntVol& campos = *t->CamposExtraPuntos();
  DString resto = line.SubString(2);
  TPalabrasStr w;
  const int n = resto.IsEmpty() ? 0 : w.Lee(resto, ",");
  if (n != campos.Numero()) {
    err = "Error in x-X section";
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const double v = numeros_trk::Numero(w[i]);
    const TCampoPuntVol& c = campos[i];
    uint8_t* block = GetPtr_DatosExtraCamposBin();
    if (block && c.bit_width > 0) c.ModificaDatosExtraBin(block, v, (flags & kXtraEnHeap) != 0);
  }
  return true;
}

bool TPuntVol::Lee_de_OZI(const DString& line, bool feet, int datum, int version) {
  DString copia = line;
  TPalabrasStr w;
  // Fields keep their places: an empty break code must not shift the
  // altitude into its slot.
  const int n = copia.IsEmpty() ? 0 : w.Lee(copia, ",", -1, true);
  if (n < 2) return false;
  DString f0 = w[0].c_str(), f1 = w[1].c_str();
  f0.Trim();
  f1.Trim();
  if (f0.IsEmpty() || f1.IsEmpty()) return false;
  const double lat = f0.atof(), lon = f1.atof();
  if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 || std::fabs(lon) > 360.0) return false;
  TPuntoCoord p;
  p = TPuntoGrados(lon, lat);
  if (datum >= 0) p.Convierte_Datum(datum, -1);
  coord = p;
  flags |= kXYValido;
  if (version == 10) {
    SetAltura(kSinAltura);
    return true;
  }
  float alt = kSinAltura;
  if (n > 3) {
    DString a = w[3].c_str();
    a.Trim();
    if (!a.IsEmpty()) {
      const double v = numeros_trk::Numero(a);
      // -777 is the format's own mark for no altitude.
      if (v != -777.0) {
        const double m = feet ? v * 0.3048 : v;
        if (m >= -300.0 && m < 3.0e38) alt = float(m);
      }
    }
  }
  SetAltura(alt);
  if (n > 4) {
    DString d = w[4].c_str();
    d.Trim();
    const double dias = numeros_trk::Numero(d);
    if (!d.IsEmpty() && dias > 25569.0 && dias < 2958466.0) {
      TTemps64_UTC t;
      t.Set_Temps_Pascal(dias);
      SetTime(t);
    }
  }
  flags |= kContinua;
  if (n > 2) {
    DString c = w[2].c_str();
    c.Trim();
    if (!c.IsEmpty() && numeros_trk::Numero(c) != 0.0) flags &= ~kContinua;
  }
  return true;
}
