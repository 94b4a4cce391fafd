// The export of a field table as CSV: exact lines for a track and for a
// waypoint file, the output coordinate system, and the failures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/coords/proyeccion.h"
#include "foundation/files/fichero_qor.h"
#include "model/fields/campos.h"
#include "model/tree/elementogpsvec.h"
#include "model/tree/elemsio.h"
#include "model/tree/messagebox.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/model/tree/campos_fixture.h"
#include "tests/temp_folder.h"

namespace {

constexpr TEnumCampo kHora = 2, kAltura = 6, kPosicion = 24, kNombre = 2700;
const std::string kBOM = "\xEF\xBB\xBF";

// A waypoint: a name and a position.
class TWpt : public TElementoGPS {
 public:
  TPuntoCoord pos;
  TWpt(TElementoGPS* parent, const char* name, double x, double y) : TElementoGPS(togBaliza, parent) {
    nom = name;
    pos.Set_x(x);
    pos.Set_y(y);
  }
  TPuntoCoord* CoordPtr(int) override { return &pos; }
};

class TWptFile : public TElementoGPSvec {
 public:
  TWptFile() : TElementoGPSvec(togBalizas, nullptr, true) {}
  void Anyade(const char* name, double x, double y) { hijos.Anyade(new TWpt(this, name, x, y), -1); }
};

struct Box {
  std::string text;
  int flags = -1;
  int shown = 0;
};
Box* box = nullptr;
int RecordBox(const char* text, const char*, int flags) {
  ++box->shown;
  box->text = text;
  box->flags = flags;
  return TElemsIO::kIDOK;
}

TCampos Campos(std::initializer_list<TEnumCampo> fields) {
  TCampos c;
  for (TEnumCampo f : fields) c << f;
  return c;
}

class Csv : public CamposTest {
 protected:
  void SetUp() override {
    CamposTest::SetUp();
    ASSERT_TRUE(dir.ok());
    box = &shownBox;
    Set_Application_MessageBox(&RecordBox);
    // Positions whose degrees the stored units hold exactly (sums of
    // powers of two of 45 degrees), so the text is known to the digit.
    track.AnyadePunto(1700000000, 2.8125, 42.1875, 100);
    track.AnyadePunto(1700000005, 4.21875, 42.890625, 105);
    track.AnyadePunto(1700000010, 5.625, 43.59375, 110);
    wpts.Anyade("Peak, north", 2.8125, 42.1875);
    wpts.Anyade("Hut", 5.625, 43.59375);
  }
  void TearDown() override {
    ProyeccionGlobal.Vacia();
    Set_Application_MessageBox(nullptr);
    box = nullptr;
    CamposTest::TearDown();
  }

  std::string Export(TElementoGPS& e, const TCampos& fields, bool expectOk = true) {
    TCampos f(fields);
    EXPECT_EQ(ElemsIO.Guarda_Elemento_CSV(TStringNomFitx((dir / "t.csv").c_str()), e, f), expectOk);
    return dir.Read("t.csv");
  }

  TempFolder dir;
  Box shownBox;
  TTrackPrueba track;
  TWptFile wpts;
};

TEST_F(Csv, ATrackGivesOneLinePerPointWithoutAFinalComma) {
  EXPECT_EQ(Export(track, Campos({kHora, kPosicion, kAltura})),
            kBOM +
                "22:13:20,2.8125000,42.1875000,100\r\n"
                "22:13:25,4.2187500,42.8906250,105\r\n"
                "22:13:30,5.6250000,43.5937500,110\r\n");
  EXPECT_EQ(track.escrituras, 0);
  EXPECT_EQ(shownBox.shown, 0);
}

TEST_F(Csv, AWaypointFileGivesOneLinePerChildEachValueFollowedByAComma) {
  // The comma of the name would split its column: it becomes a blank.
  EXPECT_EQ(Export(wpts, Campos({kNombre, kPosicion})), kBOM +
                                                            "Peak  north,2.8125000,42.1875000,\r\n"
                                                            "Hut,5.6250000,43.5937500,\r\n");
}

TEST_F(Csv, AnEmptyFieldSetWritesOneEmptyLinePerRow) {
  EXPECT_EQ(Export(track, TCampos()), kBOM + "\r\n\r\n\r\n");
  EXPECT_EQ(Export(wpts, TCampos()), kBOM + "\r\n\r\n");
  TWptFile empty;
  EXPECT_EQ(Export(empty, Campos({kNombre})), kBOM);
}

TEST_F(Csv, PositionsAreInTheOutputCoordinateSystem) {
  // UTM zone 30: the central meridian, 3 degrees west, has easting 500000.
  ASSERT_TRUE(ProyeccionGlobal.Set_Proyeccion(kProyUTM));
  TWptFile one;
  one.Anyade("M", -3.0, 40.0);
  const std::string line = Export(one, Campos({kPosicion})).substr(kBOM.size());
  char* end = nullptr;
  const double x = std::strtod(line.c_str(), &end);
  ASSERT_EQ(*end, ',');
  const double y = std::strtod(end + 1, &end);
  EXPECT_NEAR(x, 500000.0, 0.01);
  EXPECT_NEAR(y, 4428000.0, 1000.0);  // 40 degrees north, whatever the datum
  EXPECT_EQ(std::string(end), ",\r\n");
}

TEST_F(Csv, AFileThatCannotBeWrittenIsReportedAndKeepsWhatWasThere) {
  TCampos fields = Campos({kNombre});
  EXPECT_FALSE(ElemsIO.Guarda_Elemento_CSV(TStringNomFitx((dir / "none/t.csv").c_str()), wpts, fields));
  EXPECT_EQ(shownBox.shown, 1);
  EXPECT_EQ(shownBox.flags, TElemsIO::kMB_ICONERROR);
  EXPECT_FALSE(shownBox.text.empty());

  // A table that cannot replace the old file is a failure, not a success.
  std::ofstream(dir / "t.csv") << "old";
  TFicheroQOR::PruebaFalloSafeSave = [](int step) { return step == 2; };
  const std::string after = Export(wpts, fields, false);
  TFicheroQOR::PruebaFalloSafeSave = nullptr;
  EXPECT_EQ(after, "old");
  EXPECT_EQ(shownBox.shown, 2);
}

}  // namespace
