// The text and file forms of a track's extra-field table: the TRK "X" line
// and "x" values, the IGC "I" record and its columns, the binary table, and
// the running means and maxima.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "elements/tracks/camposxtra.h"
#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/units.h"
#include "foundation/text/stringerr.h"
#include "model/fields/atributos.h"
#include "model/fields/campos_igc.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumTipoMagnitudes kMagVario{4};
constexpr int kMaxPalabrasXtra = 100;
constexpr int kMaxCamposBin = 1000;
constexpr int kMaxAnchoIGC = 60;

// A whole word as a signed decimal integer.
bool EnteroXtra(const DString& w, long& n) {
  const char* s = w.c_str();
  if (!*s) return false;
  char* end = nullptr;
  n = std::strtol(s, &end, 10);
  return end != s && *end == '\0';
}

// Two decimal digits.
bool DosDigitos(const char* s, int& n) {
  if (s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
  n = (s[0] - '0') * 10 + (s[1] - '0');
  return true;
}

}  // namespace

void TCampoPuntVol::Recalculando_nuevoDato(float value, float weight) {
  if (value > maximo_visto) maximo_visto = value;
  if (value > 1.0f) {
    suma_ponderada += value * weight;
    suma_pesos += weight;
  }
}

bool TCampoPuntVol::Lee_Campo_I(const char* group) {
  campo = -1;
  if (std::strlen(group) < 7) return false;
  int a, b;
  const bool ok = DosDigitos(group, a) && DosDigitos(group + 2, b);
  if (ok) {
    col_ini = a;
    col_fin = b;
  }
  char code[4] = {group[4], group[5], group[6], 0};
  campo = Busca_Campo_IGC3(code);
  return ok;
}

void TCampoPuntVol::Pon_Campo_I(DString& text, const char* code) const {
  char cols[16];
  std::snprintf(cols, sizeof cols, "%02d%02d", int(col_ini), int(col_fin));
  DString c;
  Set_Campo_IGC3(campo, c);
  if (c == "XXX" && code && *code) c = code;
  text << cols << c.c_str();
}

void TCampoPuntVol::Set_Valor_Str(double value, DString& line) const {
  const int ancho = col_fin - col_ini + 1;
  if (col_ini < 1 || ancho < 1 || ancho > kMaxAnchoIGC) return;
  const TEnumTipoMagnitudes mag = Magnitud_Campo(campo);
  TUnidades u;
  if (campo != 14) value = u.Convierte(value, mag, u.Unidad_Internacional(mag), u.Unidad_Standard_IGC(mag));
  char buf[80];
  if (mag == kMagVario) {
    const double a = std::trunc(std::fabs(value * 10.0));
    const int digitos = ancho - 1;
    // A value wider than its columns is written as the largest that fits:
    // the digits past them would be cut and the value read back wrong.
    const double tope = std::pow(10.0, digitos) - 1;
    std::snprintf(buf, sizeof buf, "%c%0*.0f", value < 0 ? '-' : '+', digitos, std::fmin(a, tope));
    if (digitos == 0) buf[1] = 0;
  } else {
    const double t = std::trunc(value);
    const double tope = std::pow(10.0, t < 0 ? ancho - 1 : ancho) - 1;
    const double v = t < 0 ? std::fmax(t, -tope) : std::fmin(t, tope);
    std::snprintf(buf, sizeof buf, "%0*.0f", ancho, v);
  }
  DString out;
  out = line.SubString(0, col_ini - 1);
  while (out.strlen() < col_ini - 1) out << " ";
  out << buf;
  line = out.SubString(0, col_fin);
}

bool TCampoPuntVol::Lee_Valor_Str(double& value, const DString& line) const {
  value = 0.0;
  const int ancho = col_fin - col_ini + 1;
  if (campo == -1 || col_ini < 1 || line.strlen() < col_ini || ancho < 1 || ancho > kMaxAnchoIGC) return false;
  const DString s = line.SubString(col_ini - 1, col_fin);
  value = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(value)) value = 0.0;
  const TEnumTipoMagnitudes mag = Magnitud_Campo(campo);
  TUnidades u;
  value = u.Convierte(value, mag, u.Unidad_Standard_IGC(mag), u.Unidad_Internacional(mag));
  if (mag == kMagVario) value /= 10.0;
  return true;
}

TCamposPuntVol& TCamposPuntVol::operator=(const TCamposPuntVol& other) {
  if (this == &other) return *this;
  campos = other.campos;
  total_bits = other.total_bits;
  n_campos_trk = other.n_campos_trk;
  return *this;
}

void TCamposPuntVol::Elimina(int i) {
  if (i < 0 || i >= Numero()) return;
  const int cols = (*this)[i].col_fin - (*this)[i].col_ini + 1;
  campos.Elimina(campos.Base() + i);
  for (int k = i; k < Numero(); ++k) {
    (*this)[k].col_ini -= cols;
    (*this)[k].col_fin -= cols;
  }
}

void TCamposPuntVol::Guarda_BIN(TFicheroQOR& f) const {
  f << int(Numero());
  for (int i = 0; i < Numero(); ++i) f << int((*this)[i].campo);
}

bool TCamposPuntVol::Lee_BIN(TFicheroQOR& f) {
  campos.Vacia();
  total_bits = 0;
  int32_t n = 0;
  if (!f.LeeBytes(&n, sizeof n) || n < 0 || n > kMaxCamposBin) return false;
  for (int i = 0; i < n; ++i) {
    int32_t campo;
    if (!f.LeeBytes(&campo, sizeof campo)) {
      campos.Vacia();
      return false;
    }
    TCampoPuntVol c;
    c.campo = campo;
    campos.Anyade(c, -1);
  }
  return true;
}

void TCamposPuntVol::GuardaCabecera_TRK(TFicheroQOR& f) {
  DString text;
  for (int i = 0; i < Numero(); ++i) {
    const TEnumCampo campo = (*this)[i].campo;
    const char* id = campo >= 10000 ? IDCampoRegistrado(campo) : nullptr;
    // The comma after the id keeps the next field's number a word of its
    // own; glued to the id it was lost with it.
    if (id)
      text << "'" << id << "',";
    else
      text << int(campo) << ",";
  }
  if (!text.IsEmpty()) {
    DString line;
    line << "X  " << text.c_str() << "\r\n";
    f << line.c_str();
  }
  n_campos_trk = Numero();
}

void TCamposPuntVol::Lee_Cabecera_Trk(const DString& line) {
  DString resto = line.SubString(2);
  resto.Trim();
  VectorS<DString> palabras{10, 10};
  resto.Separa_En_Palabras(",", palabras, kMaxPalabrasXtra);
  for (int i = 0; i < palabras.Numero(); ++i) {
    DString w = palabras[palabras.Base() + i];
    w.Trim();
    if (w.IsEmpty()) continue;
    if (w.c_str()[0] == '\'') {
      // A field registered at run time, by its id text: known in this run,
      // or registered again so that the point values keep their places.
      // Older files glued the next field's number to the closing quote.
      const char* cierre = std::strchr(w.c_str() + 1, '\'');
      const int largo = cierre ? int(cierre - w.c_str()) : w.strlen();
      const DString id = w.SubString(1, largo);
      if (!id.IsEmpty()) {
        TEnumCampo f = (id.c_str()[0] >= '0' && id.c_str()[0] <= '9') ? 0 : BuscaCampoRegistrado(id.c_str());
        if (f == 0) f = RegistraCampo(id.c_str(), id.c_str(), TEnumTipoMagnitudes{}, 33, -1, true);
        if (f != 0) Anyade(f, 3);
      }
      if (!cierre) continue;
      w = DString(cierre + 1);
      w.Trim();
      if (w.IsEmpty()) continue;
    }
    long n;
    if (EnteroXtra(w, n) && n >= INT32_MIN && n <= INT32_MAX) Anyade(TEnumCampo(n), 3);
  }
  CalculaParams_ExtraDataBin(true);
}

void TCamposPuntVol::GuardaDatosExtraBin(const uint8_t* block, DString& text, bool heap) const {
  for (int i = 0; i < Numero(); ++i) {
    double v;
    if (!block || !(*this)[i].ExtractDatosExtraBin(block, v, heap)) v = (*this)[i].sin_valor;
    if (i > 0) text << ",";
    text << v;
  }
}

bool TCamposPuntVol::LeeDatosExtraBin(uint8_t* block, const DString& text, TStringErr& err, bool heap,
                                      int bytes) const {
  VectorS<DString> palabras{10, 10};
  text.Separa_En_Palabras(",", palabras, kMaxPalabrasXtra, true);
  if (palabras.Numero() != Numero()) return err.Set(TStringErr::eGenericError, nullptr, "Error in x-X section");
  if (!block) return true;
  for (int i = 0; i < Numero(); ++i) {
    const TCampoPuntVol& c = (*this)[i];
    if (c.bit_width == 0) continue;
    if (bytes >= 0 && c.bit_offset / 8 + c.bit_width / 8 > bytes) continue;
    DString w = palabras[palabras.Base() + i];
    w.Trim();
    char* end = nullptr;
    double v = std::strtod(w.c_str(), &end);
    if (end == w.c_str()) v = NAN;  // no value
    c.ModificaDatosExtraBin(block, v, heap);
  }
  return true;
}

void TCamposPuntVol::Set_CampoI_IGC(DString& text) const {
  for (int i = 0; i < Numero(); ++i) {
    if (!IDCampoRegistrado((*this)[i].campo)) continue;
    DString l;
    Guarda_LXVL_FIELD_Campo((*this)[i].campo, l);
    text << l.c_str() << "\r\n";
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "I%02d", Numero());
  text << buf;
  // A reader finds ">nn" in the list of the "LXVL FIELD:" lines above, so
  // only the fields that have such a line are counted; numbered by their
  // place among all entries, a field after a standard one was read as
  // unknown.
  int sustitutos = 0;
  for (int i = 0; i < Numero(); ++i) {
    char code[16] = "";
    const TEnumCampo f = (*this)[i].campo;
    if (f != 0 && IDCampoRegistrado(f)) std::snprintf(code, sizeof code, ">%02d", sustitutos++);
    (*this)[i].Pon_Campo_I(text, code);
  }
}

void TCamposPuntVol::Lee_CampoI_IGC(const DString& line, const VectorS<TEnumCampo>* fields) {
  campos.Vacia();
  total_bits = 0;
  const char* s = line.c_str();
  const int len = line.strlen();
  int n = 0;
  if (len < 3 || !DosDigitos(s + 1, n)) return;
  for (int i = 0; i < n && 3 + 7 * i + 7 <= len; ++i) {
    const char* g = s + 3 + 7 * i;
    char group[8];
    std::memcpy(group, g, 7);
    group[7] = 0;
    TCampoPuntVol c;
    c.Lee_Campo_I(group);
    int k;
    if (group[4] == '>' && fields && DosDigitos(group + 5, k) && k < fields->Numero())
      c.campo = (*fields)[fields->Base() + k];
    c.AplicaParamsBin();
    campos.Anyade(c, -1);
  }
}

bool TCamposPuntVol::Lee_Field_CampoI_IGC(const char* line, VectorS<TEnumCampo>& fields) {
  const TEnumCampo f = Lee_LXVL_FIELD_Campo(line);
  if (f == 0) return false;
  fields.Anyade(f, -1);
  return true;
}

bool TCamposPuntVol::Retorna_MediaMaxim_Campo(TEnumCampo field, TValCampo& v, TParamsRetValCampo& p) const {
  const bool media = (field & CAMPO_MODIFICADOR_29) != 0;
  const bool maximo = (field & CAMPO_MODIFICADOR_28) != 0;
  const TEnumCampo f = field & (CAMPO_MODIFICADOR_28 - 1);
  const TCampoPuntVol* c = GetDatosExtraBinInfo(f);
  if (!c) return false;
  const TEnumTipoMagnitudes mag = Magnitud_Campo(f);
  TValCampo m, x;
  m.number = c->suma_pesos > 0 ? c->suma_ponderada / c->suma_pesos : 0.0;
  x.number = c->maximo_visto;
  TElementoGPS::Prepara_String_Campo_S(f, m, p, mag);
  TElementoGPS::Prepara_String_Campo_S(f, x, p, mag);
  if (media) {
    v.number = m.number;
    v.text = m.text;
  } else if (maximo) {
    v.number = x.number;
    v.text = x.text;
  } else {
    v.number = m.number;
    v.text.Vacia();
    v.text << Texto_Idioma("Menu", 1587, "Mean") << ": " << m.text.c_str() << "\r\n"
           << Texto_Idioma("VeduzIZU", 87, "Maximum") << ": " << x.text.c_str();
  }
  return true;
}

void TCamposPuntVol::Recalculando_Init() {
  for (int i = 0; i < Numero(); ++i) {
    TCampoPuntVol& c = (*this)[i];
    c.suma_ponderada = c.maximo_visto = c.suma_pesos = 0.0f;
  }
}
