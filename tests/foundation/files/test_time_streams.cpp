// Times on the file stream: the 32-byte calendar record field by field, the
// exchange operator, and records cut short.

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"

namespace {

TEST(TimeStreams, BinaryRecordFieldByField) {
  TTempsUTC t(2024, 3, 5, 8, 7, 9);
  t.segundo = 9.5f;
  TFicheroQORdatos w(FQ_WRITE | FQ_BINARY, 0);
  w << t;
  const Bytes golden = {0, 0, 0, 0, 0, 0, 0, 0,     // no content
                        5, 0, 0, 0,                 // day
                        3, 0, 0, 0,                 // month
                        0xE8, 0x07, 0, 0,           // year 2024
                        8, 0, 0, 0,                 // hour
                        7, 0, 0, 0,                 // minute
                        0x00, 0x00, 0x18, 0x41};    // 9.5f
  EXPECT_EQ(Hex(Take(w)), Hex(golden));
}

TEST(TimeStreams, ExchangeRoundTripInBothModes) {
  for (int kind : {FQ_BINARY, FQ_TEXT}) {
    SCOPED_TRACE(kind == FQ_TEXT ? "text" : "binary");
    TFicheroQORdatos w(FQ_WRITE | kind, 0);
    w.sepToken = ' ';
    TTempsUTC t(1999, 12, 31, 23, 59, 58);
    TDifTemps d(-3600.25);
    w ^ t ^ d;
    Bytes bytes = Take(w);
    TFicheroQORdatos r(FQ_READ | kind, bytes.data(), static_cast<int32_t>(bytes.size()));
    TTempsUTC t2;
    TDifTemps d2;
    r ^ t2 ^ d2;
    EXPECT_TRUE(t2 == t);
    EXPECT_EQ(t2.segundo, 58.0f);
    EXPECT_EQ(d2.segs, -3600.25);
  }
}

// A file whose last record ends early leaves the time as it was.
TEST(TimeStreams, ShortRecordLeavesTheTimeAlone) {
  TFicheroQORdatos w(FQ_WRITE | FQ_BINARY, 0);
  w << TTemps(2020, 1, 2, 3, 4, 5);
  Bytes bytes = Take(w);
  bytes.pop_back();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  WriteFile(dir("short.bin"), bytes);
  TFicheroQOR r;
  ASSERT_TRUE(r.Abre(dir("short.bin").c_str(), FQ_READ | FQ_BINARY));
  TTemps t(2011, 11, 11, 11, 11, 11);
  const TTemps before = t;
  r >> t;
  EXPECT_TRUE(t == before);
}

}  // namespace
