#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_folder.h"
#include "tools/logbook/librovuelos.h"

namespace {

class Logbook : public ::testing::Test {
 protected:
  std::string Template() {
    const std::string f = dir / "template_logbook.dat";
    TStringErr err;
    EXPECT_TRUE(TLibro_de_Vuelos::Crea_Plantilla(f.c_str(), err)) << err.c_str();
    return f;
  }
  void Exec(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  TempFolder dir;
  TLibro_de_Vuelos libro;
  TStringErr err;
};

TEST_F(Logbook, TheTemplateOpensAsAnEmptyLogbookWithoutNotice) {
  const std::string f = Template();
  ASSERT_TRUE(libro.Abre_Fitx(f.c_str(), err)) << err.c_str();
  EXPECT_TRUE(libro.Abierto());
  EXPECT_EQ(libro.Numero_Vuelos(), 0);
  EXPECT_STREQ(libro.Mensaje_Aviso(), "");
  libro.Cierra_();
  EXPECT_FALSE(libro.Abierto());
  EXPECT_EQ(libro.Numero_Vuelos(), -1);
}

TEST_F(Logbook, TheStoredNoticeIsRead) {
  const std::string f = Template();
  Exec(f, "INSERT INTO Info VALUES ('Aviso', 'Club logbook: read only on Sundays');"
          "INSERT INTO Vuelos (Fecha) VALUES ('2024-05-01');");
  ASSERT_TRUE(libro.Abre_Fitx(f.c_str(), err)) << err.c_str();
  EXPECT_STREQ(libro.Mensaje_Aviso(), "Club logbook: read only on Sundays");
  EXPECT_EQ(libro.Numero_Vuelos(), 1);
}

TEST_F(Logbook, FilesThatAreNoLogbookAreRefusedAndNothingIsCreated) {
  const std::string text = dir / "notes.MDB";
  std::ofstream(text) << "not a database at all";
  const std::string other = dir / "other.db";
  Exec(other, "CREATE TABLE t (x);");
  const std::string missing = dir / "missing.MDB";
  for (const std::string& f : {text, other, missing}) {
    TStringErr e;
    EXPECT_FALSE(libro.Abre_Fitx(f.c_str(), e)) << f;
    EXPECT_FALSE(e.IsEmpty()) << f;
    EXPECT_FALSE(libro.Abierto());
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(dir.Read("notes.MDB"), "not a database at all");
}

TEST_F(Logbook, TheTemplateIsNeverWrittenOverAnExistingFile) {
  const std::string f = dir / "template_logbook.dat";
  std::ofstream(f) << "";
  EXPECT_FALSE(TLibro_de_Vuelos::Crea_Plantilla(f.c_str(), err));
  EXPECT_EQ(std::filesystem::file_size(f), 0u);
}

// Flights open through the logbook window's code; without it installed
// the logbook says it cannot.
TEST(LogbookFlights, OpeningAFlightNeedsTheInstalledHook) {
  TLibro_de_Vuelos libro;
  TStringErr e(eReported);
  EXPECT_FALSE(libro.Abre_Vuelo("flights.fbk:3", nullptr, e));
  EXPECT_STREQ(e.c_str(), "Opening flights of the logbook is not available");
  TLibro_de_Vuelos::abreVueloHook = [](TLibro_de_Vuelos&, const TStringNomFitx& ref, TTrack*, TStringErr&) {
    return std::string(ref.c_str()) == "flights.fbk:3";
  };
  EXPECT_TRUE(libro.Abre_Vuelo("flights.fbk:3", nullptr, e));
  EXPECT_FALSE(libro.Abre_Vuelo("flights.fbk:4", nullptr, e));
  TLibro_de_Vuelos::abreVueloHook = nullptr;
}

}  // namespace
