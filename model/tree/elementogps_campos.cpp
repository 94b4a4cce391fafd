// Field slots of the element (values, lists, editing, property painting)
// and the behaviour of TValCampo. Until the field formatting lands, the
// field slots give the empty answers.

#include "foundation/maths/vectors.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"

// ---- TValCampo ----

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

DString TValCampo::AsString() const { return text; }

void TValCampo::OrdenaValCampo(VectorP<TValCampo>&) {}
void TValCampo::Cambia_Unidades_SI(TEnumCampo) {}
bool Fusiona_ValCampos(TValCampo& acc, const TValCampo&) { return acc.valid; }

// ---- Field slots ----

bool TElementoGPS::Get_Lista_Campo(IDCcoord*, TEnumCampo, VectorP<TValCampo>&) { return false; }
TvarConfig* TElementoGPS::GetConfig(TEnumCampo) const { return nullptr; }
bool TElementoGPS::Retorna_Val_Campo_Global1(TEnumCampo, TValCampo&, bool, bool) { return false; }
bool TElementoGPS::Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) { return false; }
TElementoGPS* TElementoGPS::Retorna_Val_Campo_Elemento(TEnumCampo) { return nullptr; }
void TElementoGPS::InflaSubCampos(TCampos&) {}
bool TElementoGPS::PintaPropiedad(IDC&, const TRectIG&, TColorIG&, TColorIG&, TEnumCampo, TValCampo*, bool) {
  return false;
}
bool TElementoGPS::HayPintaPropiedad(TEnumCampo) { return false; }
bool TElementoGPS::Campo_Global_Editable(TEnumCampo) const { return false; }
bool TElementoGPS::Campo_Global_PreExecute(TEnumCampo) const { return false; }
void TElementoGPS::Campo_Global_PreExecute_Command(TEnumCampo) const {}
bool TElementoGPS::Hay_Lista_Campo(TEnumCampo) { return false; }
int TElementoGPS::Magnitud_Campo(TEnumCampo) const { return 0; }
int TElementoGPS::GetComandaCampo(TEnumCampo, DString&) { return -1; }
bool TElementoGPS::Siguientes_Info(DString&, bool&, bool&) { return false; }
