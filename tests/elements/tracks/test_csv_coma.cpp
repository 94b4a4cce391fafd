// The CSV export where the user's decimal symbol is the comma that
// separates its columns: numbers keep a point, so no column splits.

#include <gtest/gtest.h>

#include <string>

#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogpsvec.h"
#include "model/tree/elemsio.h"
#include "model/tree/valcampo.h"
#include "platform/locale.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/temp_folder.h"

namespace {

// Before any number is written: the locale's symbol is read once.
const bool kComa = (platform::OverrideLocaleDecimalPoint(u','), true);

constexpr TEnumCampo kVelocidad = 4, kAltura = 6;

// An element whose speed is 2.6 m/s.
class TMovil : public TElementoGPS {
 public:
  explicit TMovil(TElementoGPS* parent) : TElementoGPS(togBaliza, parent) {}
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    if (f != kVelocidad) return false;
    v.number = 2.6;
    Prepara_String_Campo(f, v, p);
    return true;
  }
};

TEST(CsvComa, NumbersKeepAPointWhereTheLocaleWritesAComma) {
  ASSERT_TRUE(kComa);
  TempFolder dir;
  const TStringNomFitx name((dir / "t.csv").c_str());

  TElementoGPSvec file(togBalizas, nullptr, true);
  file.hijos.Anyade(new TMovil(&file), -1);
  TValCampo shown;
  // As a panel asks: in the user's unit and with the user's decimal symbol.
  TParamsRetValCampo display(false, false, false, true);
  ASSERT_TRUE(file.hijos[0].Retorna_Val_Campo_Global2(kVelocidad, shown, display));
  ASSERT_NE(std::string(shown.text.c_str()).find(','), std::string::npos) << shown.text.c_str();
  TCampos speed;
  speed << kVelocidad;
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_CSV(name, file, speed));
  std::string line = dir.Read("t.csv").substr(3);
  std::string expected(shown.text.c_str());
  expected[expected.find(',')] = '.';
  EXPECT_EQ(line, expected + ",\r\n");

  TTrackPrueba track;
  track.AnyadePunto(1700000000, 2.8125, 42.1875, 105.25f);
  TCampos altitude;
  altitude << kAltura;
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_CSV(name, track, altitude));
  line = dir.Read("t.csv").substr(3);
  EXPECT_EQ(line.find(','), std::string::npos) << line;
}

}  // namespace
