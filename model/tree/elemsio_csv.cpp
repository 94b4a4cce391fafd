// The export of a field table as CSV: one line per track point, or one per
// child of any other element, one column per field. There is no header, no
// quoting and no escaping: a comma inside a value becomes a blank, which is
// what keeps the columns apart.

#include "foundation/coords/proyeccion.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/vectors.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps.h"
#include "model/tree/elemsio.h"
#include "model/tree/valcampo.h"

namespace {

constexpr char kSeparador = ',';
constexpr TEnumCampo kCampoPosicion = 24;
constexpr int kMagnitudCoordenada = 18;

// x, the separator and y in the output coordinate system, 7 decimals. Before
// the user chose an output system the position is written in degrees.
void AnyadePosicion(DString& line, const TPuntoCoord& p) {
  double x = p.Get_x(), y = p.Get_y();
  vector2D xy;
  if (ProyeccionGlobal.Coords_a_Proyeccion(p, xy, -1)) {
    x = xy.x;
    y = xy.y;
  }
  line.SetPrecision_Floats(7, false);
  line << x << kSeparador << y;
}

void AnyadeValor(DString& line, TValCampo& v) {
  v.text.Sustituye(kSeparador, ' ');
  line << v.text;
}

// The options of every value: user units, no unit name, and a point for the
// decimals whatever the user's locale, which may use the separator itself.
TParamsRetValCampo OpcionesCSV() {
  TParamsRetValCampo p(false, false, false, true);
  p.localDecimal = false;
  return p;
}

void LineasTrack(TFicheroQOR& f, TElementoGPS& track, const TPuntosTrack& puntos, const TCampos& fields) {
  DString line;
  const int n = puntos.NumPuntosTrack();
  for (int i = 0; i < n; ++i) {
    line.Vacia();
    bool primero = true;
    for (int k = fields.Base(); k < fields.Base() + fields.Numero(); ++k) {
      if (!fields.Existe(k)) continue;
      if (!primero) line << kSeparador;
      primero = false;
      const TEnumCampo campo = fields[k].field;
      if (campo == kCampoPosicion) {
        AnyadePosicion(line, puntos.PosicionPuntoTrack(i));
      } else {
        TValCampo v;
        TParamsRetValCampo p = OpcionesCSV();
        track.Retorna_Val_Campo_Punto(campo, i, v, p);
        AnyadeValor(line, v);
      }
    }
    line << "\r\n";
    f << line.c_str();
  }
}

void LineasHijos(TFicheroQOR& f, TElementoGPS& element, const TCampos& fields) {
  VectorP<TElementoGPS> hijos(100, 100, false);
  element.ObtenHijos_Adv(hijos, nullptr);
  DString line;
  for (int i = hijos.Base(); i < hijos.Base() + hijos.Numero(); ++i) {
    if (!hijos.Existe(i)) continue;
    TElementoGPS& hijo = hijos[i];
    line.Vacia();
    for (int k = fields.Base(); k < fields.Base() + fields.Numero(); ++k) {
      if (!fields.Existe(k)) continue;
      const TEnumCampo campo = fields[k].field;
      const TPuntoCoord* c = hijo.Magnitud_Campo(campo) == kMagnitudCoordenada ? hijo.CoordPtr(-1) : nullptr;
      if (c) {
        AnyadePosicion(line, *c);
      } else {
        TValCampo v;
        TParamsRetValCampo p = OpcionesCSV();
        hijo.Retorna_Val_Campo_Global2(campo, v, p);
        AnyadeValor(line, v);
      }
      line << kSeparador;
    }
    line << "\r\n";
    f << line.c_str();
  }
}

}  // namespace

bool TElemsIO::Guarda_Elemento_CSV(const TStringNomFitx& name, TElementoGPS& element, TCampos& fields) {
  TFicheroQOR f;
  TStringErr error;
  if (!f.Abre(name, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &error)) {
    MessageBoxIO(error, IdiomaDefGPS.secVeduzIZU[1], kMB_ICONERROR);
    error.Reported();
    return false;
  }
  const TPuntosTrack* puntos = element.Tipo_Obj() == togTrack ? dynamic_cast<TPuntosTrack*>(&element) : nullptr;
  if (puntos)
    LineasTrack(f, element, *puntos, fields);
  else
    LineasHijos(f, element, fields);
  // The table replaces the file only once it is whole.
  if (!f.CierraEx(true, &error)) {
    MessageBoxIO(error, IdiomaDefGPS.secVeduzIZU[1], kMB_ICONERROR);
    error.Reported();
    return false;
  }
  return true;
}
