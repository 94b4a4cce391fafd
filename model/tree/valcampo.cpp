// TValCampo: construction, copying, readers, sorting, merging and the way
// back to internal units.

#include "model/tree/valcampo.h"

#include <cmath>

#include "foundation/maths/units.h"
#include "foundation/maths/vectors.h"
#include "model/fields/atributos.h"

TValCampo::TValCampo() { Init0(); }

TValCampo::TValCampo(const TValCampo& other) {
  Init0();
  *this = other;
}

TValCampo::TValCampo(double value, const char* caption, TDibIG* image) {
  Init0();
  number = value;
  text = caption;
  icon = image;
}

// file and iconRect stay the target's own.
TValCampo& TValCampo::operator=(const TValCampo& other) {
  if (this == &other) return *this;
  icon = other.icon;
  pointer = other.pointer;
  kind = other.kind;
  number = other.number;
  text = other.text;
  extraText1 = other.extraText1;
  extraText2 = other.extraText2;
  unit = other.unit;
  alarmState = other.alarmState;
  valid = other.valid;
  extraFlag = other.extraFlag;
  textColor = other.textColor;
  textColor2 = other.textColor2;
  backColor = other.backColor;
  extraText3 = other.extraText3;
  changeFlags = other.changeFlags;
  return *this;
}

void TValCampo::Init0() {
  kind = kNoSet;
  number = 0.0;
  icon = nullptr;
  pointer = nullptr;
  unit = 0;
  alarmState = 0;
  valid = true;
  extraFlag = false;
  textColor = textColor2 = backColor = TColorIG(TColorIG::kNull);
  changeFlags = 0;
  text.Vacia();
  iconRect.Vacia();
}

void TValCampo::SetDouble(double v) {
  number = v;
  kind = kNumber;
}

void TValCampo::SetString(const char* s) {
  text = s;
  kind = kText;
}

void TValCampo::SetPtr(void* p) {
  pointer = p;
  kind = kPointer;
}

void TValCampo::SetInteger(int i) {
  number = i;
  kind = kInteger;
}

int TValCampo::AsInteger() const { return RoundInt(number); }

// A fresh text writes numbers with one decimal and a point. A not-a-number
// is "not 0" and comes out as "nan".
DString TValCampo::AsString() const {
  if (text.IsEmpty() && number != 0.0) {
    DString t;
    t << number;
    return t;
  }
  return text;
}

// A selection sort: equal texts do not keep their order, which the lists
// that use it never relied on.
void TValCampo::OrdenaValCampo(VectorP<TValCampo>& list) {
  const int first = list.Base();
  const int end = first + list.Numero();
  for (int i = first; i < end; ++i) {
    int least = i;
    for (int j = i + 1; j < end; ++j)
      if (list[j].text < list[least].text) least = j;
    list.Intercambia(i, least);
  }
}

// The number is taken as given in the user's unit of the magnitude, whatever
// `unit` says: the property editor hands values back in that unit.
void TValCampo::Cambia_Unidades_SI(TEnumCampo field) {
  const TEnumTipoMagnitudes m = Magnitud_Campo(field);
  const TEnumUnidades si = Unidades.Unidad_Internacional(m);
  if (si == unit) return;
  number = Unidades.Convierte_a_Metrico(number, m, -1);
  unit = si;
}

bool Fusiona_ValCampos(TValCampo& acc, const TValCampo& other) {
  if (!acc.valid) return false;
  switch (acc.kind) {
    case TValCampo::kInteger:
      if (acc.AsInteger() != other.AsInteger()) acc.valid = false;
      break;
    case TValCampo::kNamedItem:
      if (acc.text != other.text) {
        acc.valid = false;
        acc.text.Vacia();
        acc.icon = nullptr;
      }
      break;
    case TValCampo::kNumber:
      if (std::fabs(acc.number - other.number) > 0.000001) {
        acc.valid = false;
        acc.text.Vacia();
      }
      break;
    default:
      break;
  }
  return acc.valid;
}
