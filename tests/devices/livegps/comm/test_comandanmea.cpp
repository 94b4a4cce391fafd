// The live position sentence: hemispheres, rounding of the minutes, the
// satellites' default and the checksum; and the handheld stand-in.
#include <gtest/gtest.h>

#include <string>

#include "devices/livegps/comm/comandanmea.h"
#include "devices/livegps/comm/commpda.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/system/datosgps/datosgps.h"
#include "foundation/text/stringerr.h"

namespace test_comandanmea {

std::string Gga(double x, double y, float alt, int sats, double segs) {
  TDatosGPSActual fix(false);
  fix.pos.Set_x(x);
  fix.pos.Set_y(y);
  fix.pos.SetAltura(alt);
  fix.satsUsed = sats;
  fix.time = TTemps64_UTC(segs);
  TComandaNMEA c;
  if (!c.Pon_Punt_Tiempo_Real("GGA", fix, 5)) return "";
  return c.Cuerpo().c_str();
}

TEST(ComandaNMEA, GgaBody) {
  struct Caso {
    double x, y;
    float alt;
    int sats;
    double segs;
    const char* esperado;
  } casos[] = {
      {2.5, 41.25, 150.0f, 7, 45296.5, "GPGGA,123456.50,4115.00000,N,00230.00000,E,1,07,1.0,150.0,M,0.0,M,,"},
      {-70.75, -33.5, 520.0f, -1, 0, "GPGGA,000000.00,3330.00000,S,07045.00000,W,1,05,1.0,520.0,M,0.0,M,,"},
      // 59.9999999 minutes round up into the next degree.
      {0.9999999999, 10, -9999.0f, 12, 86399, "GPGGA,235959.00,1000.00000,N,00100.00000,E,1,12,1.0,0.0,M,0.0,M,,"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Gga(c.x, c.y, c.alt, c.sats, c.segs), c.esperado);
}

TEST(ComandaNMEA, SentenceAndRefusals) {
  TDatosGPSActual fix(false);
  fix.pos.Set_x(2.5);
  fix.pos.Set_y(41.25);
  TComandaNMEA c;
  DString s;
  c.Forma_Str_Enviar(s);
  EXPECT_STREQ(s.c_str(), "");  // nothing built yet
  EXPECT_FALSE(c.Pon_Punt_Tiempo_Real("RMC", fix, 5));
  ASSERT_TRUE(c.Pon_Punt_Tiempo_Real("GGA", fix, 5));
  c.Forma_Str_Enviar(s);
  char suma[3];
  snprintf(suma, sizeof suma, "%02X", TComandaNMEA_Base::Checksum(c.Cuerpo().c_str()));
  EXPECT_EQ(std::string(s.c_str()), "$" + std::string(c.Cuerpo().c_str()) + "*" + suma + "\r\n");
  EXPECT_EQ(TComandaNMEA_Base::Checksum("GPGGA"), 'G' ^ 'P' ^ 'G' ^ 'G' ^ 'A');
}

TEST(CommPDA, NotAvailableOnThisSystem) {
  TStringErr_i err;
  EXPECT_FALSE(TCommPDA::Envia_PDA_Proc(TStringNomFitx("/d/a.pol"), nullptr, eDirPDA_Polares, err, false));
  EXPECT_NE(std::string(err.c_str()).find("not available on this system"), std::string::npos);
}

}  // namespace test_comandanmea
