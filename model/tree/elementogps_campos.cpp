// Field slots of the element: what a field's value is, which values it may
// take, whether it can be edited, and the helpers built on them; the
// element that only holds a list of values; stepping between siblings.
// Property painting keeps the empty answers until it lands.

#include <cmath>
#include <cstdint>

#include "foundation/bitmaps/colourtext.h"
#include "foundation/coords/distancias.h"
#include "foundation/maths/geocoords.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/elementogps.h"
#include "model/tree/elementogpsvalcampolist.h"
#include "model/tree/escalasnorm.h"
#include "model/tree/messagebox.h"
#include "model/tree/valcampo.h"

namespace {

// Fields the base answers.
constexpr TEnumCampo kCampoDistancia = 713;
constexpr TEnumCampo kCampoDemora = 741;
constexpr TEnumCampo kCampoDemoraRelativa = 743;
constexpr TEnumCampo kCampoNombre = 2700;
constexpr TEnumCampo kCampoNom = 2701;
constexpr TEnumCampo kCampoNomFichero = 2707;
constexpr TEnumCampo kCampoColorConDefecto = 709;
constexpr TEnumCampo kCampoContenedor = 2711;
constexpr TEnumCampo kCampoIdioma = 2724;

// Toward zero, held to the 64-bit range (0 for a not-a-number).
long long TruncaCampo(double x) {
  if (!(x == x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<long long>(x);
}

// The children of e's parent and e's position among them (-1 when the
// parent does not list it); false without a parent.
bool HermanosDe(TElementoGPS& e, VectorP<TElementoGPS>& hijos, int& pos) {
  TElementoGPS* padre = e.GetPadre();
  if (!padre) return false;
  padre->ObtenHijos_Adv(hijos, nullptr);
  pos = hijos.Busca_Numero(&e);
  return true;
}

}  // namespace

// ---- Field slots ----

bool TElementoGPS::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  const int m = Magnitud_Campo(f);
  if (m == 13) {  // map scale
    TValCampo actual;
    Retorna_Val_Campo_Global1(f, actual, true, false);
    int chosen = 0;
    Crea_Lista_Escalas_Norm(view, list, chosen, actual.number, false);
    return true;
  }
  if (m == 14) {  // colour
    if (f == kCampoColorConDefecto)
      list.Anyade(new TValCampo(16777215, IdiomaDefGPS.secVeduzIZU[54], nullptr), -1);
    const int n = num_colores_predeterminados < kMaxColoresPredeterminadosUsados ? num_colores_predeterminados
                                                                                  : kMaxColoresPredeterminadosUsados;
    for (int i = 0; i < n; ++i) {
      const uint32_t c = predeterminados[i].valor;
      list.Anyade(new TValCampo(c, "", GetColorIcon(c)), -1);
    }
    return true;
  }
  if (f == kCampoContenedor) {
    TElementoGPS* padre = GetPadre();
    TElementoGPS* abuelo = padre ? padre->GetPadre() : nullptr;
    if (abuelo) {
      VectorP<TElementoGPS> hijos(10, 10, false);
      abuelo->ObtenHijos_Adv(hijos, nullptr);
      for (int i = hijos.Base(); i < hijos.Base() + hijos.Numero(); ++i) {
        if (!hijos.Existe(i)) continue;
        TElementoGPS& h = hijos[i];
        if (h.Tipo_Obj() != padre->Tipo_Obj()) continue;
        // The address only tells the entries apart within this list; it is
        // never stored.
        auto* v = new TValCampo(static_cast<double>(reinterpret_cast<uintptr_t>(&h)), h.nom.nom_fitx_ext(), nullptr);
        v->SetPtr(&h);
        list.Anyade(v, -1);
      }
      return true;
    }
  }
  if (f == kCampoIdioma) {
    for (int j = 0; j < IdiomaDefGPS.Numero_Idiomas(); ++j) {
      DString name = IdiomaDefGPS.Nombre_Idioma(j);
      name.Caracter_Final('|');
      name.Elimina_Caracter_Todos('&');
      if (!name.IsEmpty()) list.Anyade(new TValCampo(j, name, nullptr), -1);
    }
    return true;
  }
  return false;
}

TvarConfig* TElementoGPS::GetConfig(TEnumCampo) const { return nullptr; }

bool TElementoGPS::Retorna_Val_Campo_Global1(TEnumCampo f, TValCampo& v, bool inSI, bool withUnit) {
  TParamsRetValCampo p(inSI, withUnit, false, true);
  return Retorna_Val_Campo_Global2(f, v, p);
}

bool TElementoGPS::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  switch (f) {
    case kCampoDistancia:
    case kCampoDemora:
    case kCampoDemoraRelativa: {
      const TPuntoCoord* c = CoordPtr(-1);
      if (!c) return false;
      TPuntoCoord r;
      if (!GetCoordProximityCenter(r)) return false;
      if (f == kCampoDistancia) {
        v.number = Distancia(r, *c, DISTANCIA_POR_DEFECTO);
        if (v.number < 0) {  // one of the points is empty
          v.text = "?";
          return true;
        }
      } else if (f == kCampoDemora) {
        v.number = Demora_Coords(r, *c, false);
      } else {
        const float b = Demora_Coords(r, *c, false);
        float h = 0;
        const bool hayRumbo = GetCurrentBearing(h);
        v.number = Diferencia_Rumbos(h, b);
        if (!hayRumbo) return false;
      }
      Prepara_String_Campo(f, v, p);
      return true;
    }
    case kCampoNombre:
      Nom__Elemento(v.text);
      return true;
    case kCampoNom:
      v.text = nom;
      return true;
    case kCampoNomFichero:
      v.text = nom.nom_fitx_ext();
      return true;
    default:
      return false;
  }
}

TElementoGPS* TElementoGPS::Retorna_Val_Campo_Elemento(TEnumCampo) { return nullptr; }

void TElementoGPS::InflaSubCampos(TCampos& set) {
  for (int i = set.Base(); i < set.Base() + set.Numero(); ++i) {
    if (!set.Existe(i)) continue;
    TDatosCampo& e = set[i];
    if (!e.SubCampos()) {
      // An entry keeps a set only when the element answered or gave fields.
      TCampos sub;
      if (AnyadeSubCampos(sub, e.field) || sub.Numero() > 0) e.GetCampos() = sub;
    }
    if (TCampos* sub = e.SubCampos()) InflaSubCampos(*sub);
  }
}

bool TElementoGPS::Campo_Global_Editable(TEnumCampo f) const {
  const int m = Magnitud_Campo(f);
  return m == 26 || m == 27;
}

bool TElementoGPS::Campo_Global_PreExecute(TEnumCampo) const { return false; }
void TElementoGPS::Campo_Global_PreExecute_Command(TEnumCampo) const {}

bool TElementoGPS::Hay_Lista_Campo(TEnumCampo f) {
  if (!Campo_Global_Editable(f)) return false;
  VectorP<TValCampo> list(10, 10, true);
  return Get_Lista_Campo(nullptr, f, list);
}

int TElementoGPS::Magnitud_Campo(TEnumCampo f) const { return ::Magnitud_Campo(f); }

int TElementoGPS::GetComandaCampo(TEnumCampo f, DString&) { return GetCommandCampoReg(f); }

bool TElementoGPS::Siguientes_Info(DString& text, bool& hasPrev, bool& hasNext) {
  VectorP<TElementoGPS> hijos(100, 100, false);
  int i = -1;
  if (!HermanosDe(*this, hijos, i)) return false;
  const int n = hijos.Numero();
  if (n < 2 || i < 0) return false;
  text << (i + 1) << "/" << n;
  hasPrev = i > 0;
  hasNext = i < n - 1;
  return true;
}

// ---- Helpers on the field slots ----

TValCampo& TElementoGPS::operator[](TEnumCampo f) {
  static TValCampo shared;
  // A field the element does not answer must not show the last caller's
  // value.
  shared.Init0();
  TParamsRetValCampo p;
  Retorna_Val_Campo_Global2(f, shared, p);
  return shared;
}

double TElementoGPS::GetPropertyD(TEnumCampo f, TParamsRetValCampo* p) {
  TValCampo v;
  TParamsRetValCampo porDefecto;
  return Retorna_Val_Campo_Global2(f, v, p ? *p : porDefecto) ? v.number : 0.0;
}

bool TElementoGPS::GetValorStringCampo(TEnumCampo f, TValCampo& v) {
  VectorP<TValCampo> list(100, 100, true);
  if (Get_Lista_Campo(nullptr, f, list)) {
    for (int i = list.Base(); i < list.Base() + list.Numero(); ++i) {
      if (!list.Existe(i)) continue;
      // The difference first, then single precision: numbers that tell
      // containers apart are too large for a float each.
      if (std::fabs(static_cast<float>(list[i].number - v.number)) < 0.001f) {
        v.text = list[i].text;
        return true;
      }
    }
  }
  v.text << TruncaCampo(v.number);
  return false;
}

void TElementoGPS::Obten_String_Campos(DString& out, const TCampos& set, bool abbreviations, bool withNames) {
  out.Vacia();
  for (int i = set.Base(); i < set.Base() + set.Numero(); ++i) {
    if (!set.Existe(i)) continue;
    const TEnumCampo f = set[i].field;
    TValCampo v;
    if (!Retorna_Val_Campo_Global1(f, v, false, true)) continue;
    if (withNames) {
      DString name;
      if (abbreviations)
        Abreviacion_Campo(f, name);
      else
        Nombre_Campo(f, name, 0);
      out << name << ": ";
    }
    out << v.text << "  ";
  }
}

bool TElementoGPS::Pregunta_Firma_Editable(bool always) {
  if (EsSoloLectura()) return false;
  const int firma = Tipo_Firma();
  if (firma == 0) return true;
  if (!always && firma == 1) return true;
  DString text;
  text << nom.nom_fitx_ext() << ": " << IdiomaDefGPS.secVuelos[124];
  // A box that could not be shown is no consent to break the signature.
  if (Application_MessageBox(text, IdiomaDefGPS.secVeduzIZU[1], messagebox::kYesNo) != messagebox::kYes)
    return false;
  Cancela_Firma(always ? 1 : 2);
  return true;
}

TElementoGPS* TElementoGPS::Siguiente_Elem(int step) {
  if (step != -1 && step != 1) return nullptr;
  VectorP<TElementoGPS> hijos(100, 100, false);
  int i = -1;
  if (!HermanosDe(*this, hijos, i)) return nullptr;
  const int n = hijos.Numero();
  if (n < 1) return nullptr;
  // An element that is not among the children steps from just before the
  // first.
  int t = i + step;
  if (t == -1)
    t = n - 1;
  else if (t == n)
    t = 0;
  else if (t < 0)
    return nullptr;
  return &hijos[t];
}

// ---- TElementoGPSValCampoList ----

TElementoGPSValCampoList::TElementoGPSValCampoList(const DString& name, TTipoObjetoGPS kind, TElementoGPS* parent)
    : TElementoGPS(kind, parent) {
  nom = name;
}

TElementoGPSValCampoList::~TElementoGPSValCampoList() = default;

int TElementoGPSValCampoList::AddValCampo(TValCampo& v) { return valores.Anyade(&v, -1); }

bool TElementoGPSValCampoList::GetValCampoAtIndex(int i, TValCampo& out) const {
  if (!valores.Existe(i)) return false;
  out = valores[i];
  return true;
}

void TElementoGPSValCampoList::GetValCampos(VectorP<TValCampo>& out) {
  out.Vacia(false);
  for (int i = valores.Base(); i < valores.Base() + valores.Numero(); ++i)
    if (valores.Existe(i)) out.Anyade(&valores[i], -1);
}
