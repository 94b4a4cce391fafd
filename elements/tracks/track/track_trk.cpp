// The own TRK track file: header lines, the summary slot, the profile and
// one point line (with its follow-up lines) per point.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/numerostrk.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/codepage.h"
#include "foundation/text/dustring.h"
#include "foundation/text/palabrasstr.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "elements/waypoints/wptformato.h"

namespace {

// Keys whose value starts at the fourth character.
DString ValorTRK(const DString& line, int desde = 2) {
  DString v = line.SubString(desde);
  v.Trim();
  return v;
}

// "hh:mm:ss" of a non-negative count of seconds; hours may pass 99.
void HorasTRK(DString& out, double segs) {
  const long long s = llround(segs < 0 ? 0 : segs);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  out << buf;
}

const char* TextoIdiomaTRK(int n) { return Texto_Idioma("VeduzIZU", n, ""); }


}  // namespace

int TTrack::GetCatNcampo(TEnumCampo f) const {
  if (f < 401 || f > 407) return -1;
  const auto& c = summary.categorias;
  for (int i = c.Base(); i < c.Base() + c.Numero(); ++i)
    if (c.Existe(i) && c[i].campo == f) return i;
  return -1;
}

void TTrack::GeneraPerfil_TRK(DString& text) const {
  text.SetPrecision_Floats(6);
  text << mass << ',' << int(age) << ',' << int(sex) << ',' << vo2max << ',' << profile_description;
}

bool TTrack::LeePerfil_TRK(const DString& text) {
  DString copia = text;
  TPalabrasStr w;
  const int n = copia.IsEmpty() ? 0 : w.Lee(copia, ",", -1, false, true);
  if (n < 1) return false;
  mass = numeros_trk::Numero(w[0]);
  if (n >= 3) {
    age = numeros_trk::Entero(w[1]);
    sex = numeros_trk::Entero(w[2]);
  }
  if (n >= 4) vo2max = numeros_trk::Numero(w[3]);
  if (n >= 5) profile_description = w[4].c_str();
  return true;
}

bool TTrack::Guarda_TRK(TFicheroQOR& f, TMonitorProc* monitor, TStringErr& err) {
  if (!FreeToCopy()) {
    err = "bits.save_prohibido";
    f.CierraEx(false, nullptr);
    return false;
  }
  f.sepToken = 0;
  const int cp = DUString::default_codepage;
  f.Guarda_BOM(cp);
  const EProyeccion sistema = wpt::SistemaGuardar();
  DString h;
  h.SetPrecision_Floats(1);
  const DString nomCp = TCodePageHelper::CodepageNumToName(cp);
  if (!nomCp.IsEmpty()) h << "B  " << nomCp << "\r\n";
  h << "G  " << Datum_Provider().Nombre_Datum(-1) << "\r\n";
  h << "U  " << int(sistema) << "\r\n";
  // A line end inside a value would start a line of its own on reading.
  const auto linea = [&h](const char* key, const CDString& v) {
    if (v.IsEmpty()) return;
    h << key;
    for (const char* p = v.c_str(); *p; ++p) h << ((*p == '\r' || *p == '\n') ? ' ' : *p);
    h << "\r\n";
  };
  linea("P  ", summary.modelo_gps);
  linea("Q  ", summary.serie_gps);
  linea("N  ", pilot_name);
  linea("I  ", icon_2d);
  linea("b  ", icon_3d);
  linea("D  ", takeoff_name);
  linea("d  ", text_173);
  {
    DString pluma = line_type_text;
    pluma.Sustituye(' ', '*');
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(second_colour.valor));
    h << "C  " << colour.Red() << ' ' << colour.Green() << ' ' << colour.Blue() << ' ' << int(thickness) << ' '
      << double(real_width) << ' ' << int(line_type) << " \"" << pluma << "\" " << hex << "\r\n";
  }
  if (utc_offset_set) {
    h << "L  " << (utc_offset.segs < 0 ? "-" : "");
    HorasTRK(h, std::fabs(utc_offset.segs));
    h << "\r\n";
  }
  h << "V  " << double(min_vario_typed) << ' ' << double(max_vario_typed) << ' ' << int(flight_number) << ' '
    << int(max_altitude_typed) << ' ' << int(header_value_a) << ' ' << int(min_altitude_typed) << ' '
    << double(linear_distance_typed) << ' ' << (energy_typed > 0 ? double(energy_typed) : 0.0) << ' '
    << (header_bool ? 1 : 0) << "\r\n";
  if (!comments.IsEmpty()) {
    // One line per paragraph, LF dropped. A CR breaks the paragraph even
    // inside quotes: kept raw in the line, a reader would take it for a line
    // end and what follows for a line of its own (an unclosed quote then
    // let comment text end the file early).
    DString trozo;
    const auto cierra = [&] {
      if (!trozo.IsEmpty()) h << "M  " << trozo << "\r\n";
      trozo.Vacia();
    };
    for (const char* p = comments.c_str(); *p; ++p) {
      if (*p == '\r')
        cierra();
      else if (*p != '\n')
        trozo << *p;
    }
    cierra();
  }
  linea("Z  ", passenger);
  linea("s  ", title);
  {
    const TTempsUTC ini = Hora__Salida();
    const TTempsUTC fin = Hora__Llegada();
    DString fecha;
    ini.A_str_dd_mmm_aa__hora(fecha);
    h << "E " << (trk_flag ? 1 : 0) << '|' << (header_flag ? 1 : 0) << '|' << fecha << '|';
    const double dur = NumPuntos() > 0 ? fin.Segs1970() - ini.Segs1970() : 0.0;
    HorasTRK(h, std::isfinite(dur) ? dur : 0.0);
    h << '|' << (without_points ? 1 : 0) << '|' << NumPuntos() << "\r\n";
  }
  {
    DString x;
    for (int i = 0; i < extra_fields.Numero(); ++i) {
      // Fields registered at run time have no number that lasts.
      if (extra_fields[i].campo >= 10000) continue;
      x << int(extra_fields[i].campo) << ',';
    }
    if (!x.IsEmpty()) h << "X  " << x << "\r\n";
  }
  linea("j ", competition_id);
  linea("k ", competition_class);
  linea("g ", glider_id);
  linea("e ", glider_type);
  linea("f ", summary.usuario);
  {
    DString c;
    const auto& cats = summary.categorias;
    for (int i = cats.Base(); i < cats.Base() + cats.Numero(); ++i)
      if (cats.Existe(i)) c << int(cats[i].campo) << ':' << int(cats[i].valor) << ' ';
    if (!c.IsEmpty()) h << "c " << c << "\r\n";
  }
  h << "z  ";
  bool ok = f.GuardaBytes(h.c_str(), h.strlen());
  pos_resumen_trk = f.PosActual64();

  DString text;
  summary.track = this;
  summary.fuente = this;
  summary.GeneraResumen_TRK(text);
  text << "\r\nm  ";
  GeneraPerfil_TRK(text);
  text << "\r\n";
  ok = f.GuardaBytes(text.c_str(), text.strlen()) && ok;

  if (monitor) monitor->Start(NumPuntos());
  const TStringNomFitx base = f.NomOriginal();
  for (int i = 0, n = NumPuntos(); i < n && ok; ++i) {
    Punto(i).Crea_Str_TRK(text, sistema, false, base, 6);
    text << "\r\n";
    ok = f.GuardaBytes(text.c_str(), text.strlen());
    if (monitor) monitor->Incre(1);
  }
  if (!ok) {
    DString msg;
    msg << "Error writing " << f.NomOriginal();
    err = msg.c_str();
  }
  // Only a complete file replaces the target.
  const bool cerrado = f.CierraEx(ok, &err);
  if (!ok || !cerrado) return false;
  TeGuarde();
  return true;
}

bool TTrack::Lee_TRK(TFicheroQOR& f, TStringErr& err, TMonitorProc* monitor, bool& soloCabecera) {
  needs_recalc = true;
  fin_texto_trk = false;
  utc_offset_set = false;
  comments.Vacia();
  EProyeccion sistema = EProyeccion(0);
  int datum = -1;
  int palabrasResumen = 0;
  const int64_t total = f.FileSize64();
  tam_fichero_trk = total;
  if (monitor) {
    monitor->total = total;
    monitor->position = 0;
  }
  DString line;
  bool ok = true;
  bool parar = false;
  for (;;) {
    const int64_t offset = f.PosActual64();
    if (!f.get_linea_CR(line)) break;
    ok = Lee_Linea_TRK(line, sistema, palabrasResumen, parar, offset, datum, soloCabecera, err);
    if (monitor) {
      monitor->position = f.PosActual64();
      if (monitor->HayStop()) {
        err = TextoIdiomaTRK(81);
        return false;
      }
    }
    if (parar) break;
  }
  // Attachments are written relative to the file: they lie beside it.
  const TStringNomFitx base = f.NomOriginal();
  for (int i = 0, n = base.IsEmpty() ? 0 : NumPuntos(); i < n; ++i) {
    TRkBaliza* b = Punto(i).GetBaliza();
    TContenedor* c = b ? b->contenedor.get() : nullptr;
    if (!c) continue;
    for (int k = c->fitxers.Base(); k < c->fitxers.Base() + c->fitxers.Numero(); ++k)
      if (c->fitxers.Existe(k)) c->fitxers[k].fichero.Set_Path_del_Fitx(base);
  }
  return ok;
}

bool TTrack::Lee_Linea_TRK(DString& line, EProyeccion& sistema, int& palabrasResumen, bool& parar, int64_t offset,
                           int& datum, bool& soloCabecera, TStringErr& err) {
  // A byte-order sign left before the first key.
  if (offset == 0 && line.strncmp("\xEF\xBB\xBF", 3) == 0) line = line.SubString(3);
  const char key = line[0];
  switch (key) {
    case 'U':
      sistema = EProyeccion(ValorTRK(line).atoi() == 1 ? 1 : 0);
      break;
    case 'z': {
      pos_resumen_trk = offset + 3;
      TRectCoord extent;
      summary.track = this;
      if (!summary.LeeResumen_TRK(ValorTRK(line), palabrasResumen, extent) && palabrasResumen < 12) {
        with_positions = false;
        soloCabecera = false;
      }
      break;
    }
    case 'E': {
      DString v = ValorTRK(line);
      TPalabrasStr w;
      const int n = v.IsEmpty() ? 0 : w.Lee(v, "|", 13);
      if (n >= 2) {
        trk_flag = numeros_trk::Entero(w[0]) != 0;
        header_flag = numeros_trk::Entero(w[1]) != 0;
      }
      if (n >= 5) without_points = numeros_trk::Entero(w[4]) != 0;
      if (n >= 6) {
        // A count is only a hint; never reserve more than the file could hold.
        // A point line takes 40 bytes at least.
        const int64_t tope = tam_fichero_trk >= 0 ? tam_fichero_trk / 40 : 1000000;
        const int cuenta = numeros_trk::Entero(w[5]);
        if (cuenta > 100 && cuenta <= tope) points.Num_Maximo(cuenta, false);
      }
      break;
    }
    case 'X': {
      DString v = ValorTRK(line);
      TPalabrasStr w;
      const int n = v.IsEmpty() ? 0 : w.Lee(v, ",", -1, false, true);
      for (int i = 0; i < n; ++i) {
        const CDString c = w[i];
        if (c[0] == '\'' || c[0] == '"') continue;
        const int campo = numeros_trk::Entero(c);
        if (campo > 0 && campo < 10000) extra_fields.Anyade(TEnumCampo(campo), -1);
      }
      ReallocaDatosExtra();
      break;
    }
    case 'M': {
      DString v = line.SubString(3);
      v.Caracter_Final('\n');
      if (!comments.IsEmpty()) comments << "\r\n";
      comments << v;
      break;
    }
    case 'P':
      summary.modelo_gps = ValorTRK(line);
      break;
    case 'Q':
      summary.serie_gps = ValorTRK(line);
      break;
    case 'C': {
      DString v = ValorTRK(line);
      TPalabrasStr w;
      const int n = v.IsEmpty() ? 0 : w.Lee(v, " ,", -1, false, true);
      if (n >= 3) colour = TColorIG(numeros_trk::Entero(w[0]), numeros_trk::Entero(w[1]), numeros_trk::Entero(w[2]));
      if (n >= 4) thickness = numeros_trk::Entero(w[3]);
      if (n >= 5) real_width = numeros_trk::Float(w[4]);
      if (n >= 6) line_type = numeros_trk::Entero(w[5]);
      if (n >= 7) {
        DString pluma = w[6].c_str();
        pluma.Elimina_Caracteres_Todos("\"");
        pluma.Sustituye('*', ' ');
        line_type_text = pluma;
      }
      if (n >= 8) {
        const CDString c = w[7];
        second_colour = TColorIG(static_cast<uint32_t>(
            c.strncmp("0x", 2) == 0 || c.strncmp("0X", 2) == 0 ? c.ahextoi64() : uint64_t(numeros_trk::Entero(c))));
      }
      break;
    }
    case 'G': {
      const DString v = ValorTRK(line);
      datum = Datum_Provider().Obten_Datum_Str(v.c_str());
      if (datum < 0) {
        DString msg;
        msg << TextoIdiomaTRK(56) << v;
        err = msg.c_str();
        parar = true;
        return false;
      }
      break;
    }
    case 't':
    case 'x':
      if (NumPuntos() > 0) {
        DString e;
        if (!Punto(NumPuntos() - 1).Lee_de_TRK_Extra(line, e)) {
          err = e.c_str();
          parar = true;
          return false;
        }
      }
      break;
    case 'T': {
      auto* p = new TPuntVol(this);
      if (!p->Lee_de_TRK(line, sistema)) {
        // The line cannot stand for a point: it is left out.
        delete p;
        err = "There are some aberrant points in this track";
        break;
      }
      if (datum >= 0) p->coord.Convierte_Datum(datum, -1);
      Anyade_Punto(p);
      if (summary.inicio.Es_NULL() && p->TempsValid()) summary.inicio = p->tiempo;
      if (soloCabecera && palabrasResumen >= 4 && (!p->coord.EsNULL() || NumPuntos() >= 21)) {
        with_positions = false;
        summary.posicion_ref = p->coord;
        parar = true;
      }
      break;
    }
    case 'I':
      if (line.strlen() > 3) icon_2d = ValorTRK(line).c_str();
      break;
    case 'b':
      if (line.strlen() > 3) icon_3d = ValorTRK(line).c_str();
      break;
    case 'N':
      if (line.strlen() > 3) pilot_name = ValorTRK(line);
      break;
    case 'D':
      if (line.strlen() > 3) takeoff_name = ValorTRK(line);
      break;
    case 'd':
      if (line.strlen() > 3) text_173 = ValorTRK(line);
      break;
    case 'L': {
      utc_offset_set = true;
      DString v = line.SubString(3);
      v.Trim();
      TDifTemps d;
      if (d.Lee_Hora(v.c_str()) && std::isfinite(d.segs)) utc_offset = d;
      break;
    }
    case 'V': {
      DString v = ValorTRK(line);
      TPalabrasStr w;
      const int n = v.IsEmpty() ? 0 : w.Lee(v, " ", 20);
      if (n >= 2) {
        min_vario_typed = numeros_trk::Float(w[0]);
        max_vario_typed = numeros_trk::Float(w[1]);
      }
      if (n >= 5) {
        flight_number = numeros_trk::Entero(w[2]);
        max_altitude_typed = numeros_trk::Entero(w[3]);
        header_value_a = numeros_trk::Entero(w[4]);
      }
      if (n >= 7) {
        min_altitude_typed = numeros_trk::Entero(w[5]);
        linear_distance_typed = numeros_trk::Float(w[6]);
      }
      if (n >= 9) {
        energy_typed = numeros_trk::Float(w[7]);
        header_bool = numeros_trk::Entero(w[8]) != 0;
      }
      break;
    }
    case 'Z':
      passenger = ValorTRK(line);
      break;
    case 'F':
      fin_texto_trk = true;
      parar = true;
      break;
    case 'j':
      competition_id = ValorTRK(line);
      break;
    case 'k':
      competition_class = ValorTRK(line);
      break;
    case 'g':
      glider_id = ValorTRK(line);
      break;
    case 'e':
      glider_type = ValorTRK(line);
      break;
    case 'f':
      summary.usuario = ValorTRK(line);
      break;
    case 'c': {
      DString v = ValorTRK(line);
      TPalabrasStr w;
      const int n = v.IsEmpty() ? 0 : w.Lee(v, " ");
      for (int i = 0; i < n; ++i) {
        const CDString par = w[i];
        const int dos = par.strchr(':');
        if (dos <= 0) continue;
        const int campo = numeros_trk::Entero(par);
        const int k = GetCatNcampo(TEnumCampo(campo));
        if (k >= 0) summary.categorias[k].valor = numeros_trk::Entero(CDString(par.c_str() + dos + 1));
      }
      const int k = GetCatNcampo(403);
      if (k >= 0) summary.actividad = summary.categorias[k].valor;
      break;
    }
    case 's':
      title = ValorTRK(line);
      break;
    case 'A':
    case 'a':
    case 'w':
      if (NumPuntos() > 0) {
        TPuntVol& p = Punto(NumPuntos() - 1);
        if (key == 'A') break;  // lap attachments come with the laps
        auto* c = static_cast<TContenedor*>(p.CreateContenedor(this));
        if (key == 'w') {
          if (TRkBaliza* b = p.GetBaliza()) b->Lee_Linea_WPT_Ext(line.c_str());
        } else if (c) {
          c->Lee_Linea_WPT_TRK_IGC(line);
        }
      }
      break;
    case 'm':
      LeePerfil_TRK(ValorTRK(line));
      break;
    default:
      break;
  }
  return true;
}
