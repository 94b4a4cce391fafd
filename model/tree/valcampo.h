#pragma once
// TValCampo: the value of one data field as elements hand it out and take it
// back. It owns its texts and its file path only; the image and the object
// pointer belong to others (valcampo.cpp).

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TDibIG;

class TValCampo {
 public:
  // What the value holds.
  enum EKind : int32_t {
    kNoSet = 0,
    kNumber = 1,
    kText = 2,
    kNamedItem = 4,
    kPointer = 8,
    kInteger = 16,
  };

  TDibIG* icon = nullptr;  // never owned
  TStringNomFitx file;
  TRectIG iconRect{0, 0, 0, 0};  // empty: the whole image
  void* pointer = nullptr; // never owned
  int32_t kind = kNoSet;
  double number = 0.0;
  DString text;
  DString extraText1;
  DString extraText2;
  int32_t unit = 0;        // 0 and -1: no unit set
  int32_t alarmState = 0;
  bool valid = true;
  bool extraFlag = false;
  TColorIG textColor{TColorIG::kNull};
  TColorIG textColor2{TColorIG::kNull};
  TColorIG backColor{TColorIG::kNull};
  DString extraText3;
  int32_t changeFlags = 0;

  TValCampo();
  // Copies as operator= does: file and iconRect are not copied.
  TValCampo(const TValCampo& other);
  // A combo-box item; kind stays 0.
  TValCampo(double value, const char* caption, TDibIG* image);
  TValCampo& operator=(const TValCampo& other);
  ~TValCampo() = default;

  void Init0();
  void SetDouble(double v);
  void SetString(const char* s);
  void SetPtr(void* p);
  void SetInteger(int i);
  double AsDouble() const { return number; }
  int AsInteger() const;
  DString AsString() const;

  static void OrdenaValCampo(VectorP<TValCampo>& list);
  // Back to the internal unit of the field's magnitude.
  void Cambia_Unidades_SI(TEnumCampo field);
};

// Merges other into acc for a multiple selection; whether they still agree.
bool Fusiona_ValCampos(TValCampo& acc, const TValCampo& other);
