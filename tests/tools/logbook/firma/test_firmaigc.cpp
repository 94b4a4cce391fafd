// The program's own IGC security record over the bytes of a file.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/logbook/firma/firmaigc.h"

namespace test_firmaigc {

void Alimenta(TDatosFirmaIGC_md5_FicheroQOR& f, const char* texto) { f.Anyade(texto, int(std::strlen(texto))); }

TEST(FirmaIGC, RecordIsTagAndUpperCaseDigestAndStaysOpen) {
  TDatosFirmaIGC_md5_FicheroQOR f;
  Alimenta(f, "AXXX001\r\nHFDTE050126\r\n");
  const DString g = f.Fin('G');
  ASSERT_EQ(std::strlen(g.c_str()), 41u);
  EXPECT_EQ(std::strncmp(g.c_str(), "GAA23DE96", 9), 0);
  for (const char* c = g.c_str() + 9; *c; ++c) EXPECT_TRUE(std::strchr("0123456789ABCDEF", *c)) << g.c_str();
  EXPECT_STREQ(f.Fin('G').c_str(), g.c_str());  // asking twice gives the same record
  EXPECT_EQ(f.Fin('X').c_str()[0], 'X');
  EXPECT_STREQ(f.Fin('X').c_str() + 1, g.c_str() + 1);

  // Bytes fed in several calls give what one call gives; bytes after the
  // record change it.
  TDatosFirmaIGC_md5_FicheroQOR trozos;
  Alimenta(trozos, "AXXX001\r\n");
  Alimenta(trozos, "HFDTE050126\r\n");
  EXPECT_STREQ(trozos.Fin('G').c_str(), g.c_str());
  Alimenta(f, "B1200");
  EXPECT_STRNE(f.Fin('G').c_str(), g.c_str());
}

TEST(FirmaIGC, OneChangedByteChangesTheRecordAndResetStartsAgain) {
  TDatosFirmaIGC_md5_FicheroQOR a, b;
  Alimenta(a, "B1200004530000N00100000EA0010000100");
  Alimenta(b, "B1200004530000N00100000EA0010000101");
  EXPECT_STRNE(a.Fin('G').c_str(), b.Fin('G').c_str());
  TDatosFirmaIGC_md5_FicheroQOR vacio;
  a.Reset();
  EXPECT_STREQ(a.Fin('G').c_str(), vacio.Fin('G').c_str());
}

}  // namespace test_firmaigc
