// The attributes of data fields: the fixed tables checked row by row
// against tablas_campos.txt over every built-in number, then the rules that
// tables cannot express.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/fields/atributos.h"
#include "model/fields/registro.h"
#include "tests/model/fields/fields_fixture.h"

namespace atributos_test {

constexpr int kUltimoFijo = 4002;

// The rows of tablas_campos.txt.
struct Rows {
  std::map<int, std::string> names;  // long names; state-dependent ones left out
  std::set<int> stateNames;
  std::map<int, std::string> abbreviations;
  std::map<int, int> magnitudes, widths, icons, hints;
};

// Splits at "; " outside double quotes.
std::vector<std::string> Items(const std::string& s) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    if (!quoted && s.compare(i, 2, "; ") == 0) {
      out.emplace_back();
      ++i;
      continue;
    }
    out.back() += s[i];
  }
  return out;
}

std::vector<int> Numbers(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  std::string n;
  while (std::getline(in, n, ',')) out.push_back(std::stoi(n));
  return out;
}

// An item "field text": the text the field shows with the test's language
// file ("Vuelos 26" for a reference). False for a name that depends on state.
bool Text(const std::string& item, int& field, std::string& text) {
  static const std::regex ref(R"re(^(\d+) (\S+) (\d+)(?: followed by "(.*)")?$)re");
  static const std::regex literal(R"re(^(\d+) "(.*?)"(?: / .*)?$)re");
  static const std::regex other(R"re(^(\d+) \((below|empty text)\)$)re");
  std::smatch m;
  if (std::regex_match(item, m, ref)) {
    field = std::stoi(m[1]);
    text = m[2].str() + " " + m[3].str() + m[4].str();
    return true;
  }
  if (std::regex_match(item, m, literal)) {
    field = std::stoi(m[1]);
    text = m[2];
    return true;
  }
  if (!std::regex_match(item, m, other)) ADD_FAILURE() << "unreadable row item: " << item;
  field = std::stoi(m[1]);
  text.clear();
  return m[2] == "empty text";
}

const Rows& TheRows() {
  static const Rows rows = [] {
    Rows r;
    std::ifstream in(VORNALIS_FIELD_TABLES);
    EXPECT_TRUE(in.good()) << VORNALIS_FIELD_TABLES;
    std::string line;
    std::smatch m;
    static const std::regex head(R"re(^(\w+)[^:]*: (.*)$)re");
    static const std::regex magnitude(R"re(^magnitude (\d+)(?: \(.*\))?: (.*)$)re");
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      if (std::regex_match(line, m, magnitude)) {
        for (int f : Numbers(m[2])) r.magnitudes[f] = std::stoi(m[1]);
        continue;
      }
      EXPECT_TRUE(std::regex_match(line, m, head)) << line;
      const std::string kind = m[1], body = m[2];
      for (const std::string& item : Items(body)) {
        int field = 0;
        std::string text;
        std::smatch p;
        if (kind == "names" || kind == "abbreviation") {
          const bool fixed = Text(item, field, text);
          if (kind == "abbreviation")
            r.abbreviations[field] = text;
          else if (fixed)
            r.names[field] = text;
          else
            r.stateNames.insert(field);
        } else if (kind == "hint" && std::regex_match(item, p, std::regex(R"re(^(\d+) (\d+)$)re"))) {
          r.hints[std::stoi(p[1])] = std::stoi(p[2]);
        } else if (kind == "width" && std::regex_match(item, p, std::regex(R"re(^(\d+) for (.*)$)re"))) {
          for (int f : Numbers(p[2])) r.widths[f] = std::stoi(p[1]);
        } else if (kind == "icon" && std::regex_match(item, p, std::regex(R"re(^(-?\d+): (.*)$)re"))) {
          for (int f : Numbers(p[2])) r.icons[f] = std::stoi(p[1]);
        } else {
          ADD_FAILURE() << "unreadable row item: " << kind << " " << item;
        }
      }
    }
    return r;
  }();
  return rows;
}

// Collects the mismatches of a sweep over every built-in number, so that a
// wrong table shows its first rows rather than thousands of failures.
class Mismatches {
 public:
  void Check(int field, const std::string& what, const std::string& got, const std::string& expected) {
    if (got == expected) return;
    if (++count_ <= 20) text_ += "\n  field " + std::to_string(field) + " " + what + ": \"" + got + "\", expected \"" +
                                 expected + "\"";
  }
  void Check(int field, const std::string& what, int got, int expected) {
    Check(field, what, std::to_string(got), std::to_string(expected));
  }
  ~Mismatches() { EXPECT_EQ(count_, 0) << text_; }

 private:
  int count_ = 0;
  std::string text_;
};

std::string Str(const DString& t) { return t.c_str(); }

// A language line changed for one test.
class LineaTemporal {
 public:
  LineaTemporal(TIdiomaSeccion& s, int n, const char* text) : s_(s), n_(n), old_(s[n]) { s.Modifica_Linea(n, text); }
  ~LineaTemporal() { s_.Modifica_Linea(n_, old_); }

 private:
  TIdiomaSeccion& s_;
  int n_;
  DString old_;
};

using FieldTables = FieldsTest;

TEST_F(FieldTables, NamesFollowTheRows) {
  const Rows& rows = TheRows();
  // The language-file count of named numbers, the two tables together.
  EXPECT_EQ(rows.names.size() + rows.stateNames.size(), 855u);
  Mismatches bad;
  for (int f = 0; f <= kUltimoFijo + 500; ++f) {
    if (rows.stateNames.count(f) || (f >= 2851 && f <= 2861)) continue;
    const auto it = rows.names.find(f);
    bad.Check(f, "name", Name(f), it != rows.names.end() ? it->second : "Error (" + std::to_string(f) + ")");
  }
}

TEST_F(FieldTables, NumbersFollowTheRows) {
  const Rows& rows = TheRows();
  const auto valor = [](const std::map<int, int>& m, int f, int otherwise) {
    const auto it = m.find(f);
    return it != m.end() ? it->second : otherwise;
  };
  Mismatches bad;
  for (int f = 0; f <= kUltimoFijo + 500; ++f) {
    bad.Check(f, "magnitude", Magnitud_Campo(f), valor(rows.magnitudes, f, 0));
    bad.Check(f, "width", Espesor_Campo(f), valor(rows.widths, f, 50));
    bad.Check(f, "icon", IDicon_Campo(f), valor(rows.icons, f, 0));
  }
}

TEST_F(FieldTables, HintsAndAbbreviationsFollowTheRows) {
  const Rows& rows = TheRows();
  Mismatches bad;
  DString t, other;
  for (int f = 0; f <= kUltimoFijo; ++f) {
    const auto hint = rows.hints.find(f);
    bad.Check(f, "hint", Str(Hint_Campo(f, t)),
              hint != rows.hints.end() ? "VeduzIZU " + std::to_string(hint->second) : Str(Nombre_Campo_Ex(f, other, false)));
    const auto abbr = rows.abbreviations.find(f);
    bad.Check(f, "abbreviation", Str(Abreviacion_Campo(f, t)),
              abbr != rows.abbreviations.end() ? abbr->second : Name(f, 1));
  }
  EXPECT_EQ(Name(3103), "");
  EXPECT_EQ(Str(Abreviacion_Campo(3103, t)), "Max");
}

TEST_F(FieldTables, NamesThatDependOnTheProgramsState) {
  EXPECT_EQ(Name(10), "VeduzIZU 102");
  EXPECT_EQ(Name(101), "Vuelos 9");
  EXPECT_EQ(Name(111), "Vuelos 158");
  EXPECT_EQ(Name(153, 0), "Vuelos 167");
  EXPECT_EQ(Name(153, 1), "VeduzIZU 7");
  EXPECT_EQ(Name(153, 2), "VeduzIZU 7");
  EXPECT_EQ(Name(367), "Error (367)");  // no kinds of POI configured

  Config->ProgrammType = 0;
  Config->Use_Flight_for_Track = false;
  Config->DistToNext_Poi_Types.Anyade("fuel");
  Config->DistToNext_Poi_Types.Anyade("water");
  EXPECT_EQ(Name(10), "VeduzIZU 23");
  EXPECT_EQ(Name(62), "VeduzIZU 23");
  EXPECT_EQ(Name(111), "Vuelos 13");
  EXPECT_EQ(Name(367), "DistTo: fuel");
  EXPECT_EQ(Name(368), "DistTo: water");
  EXPECT_EQ(Name(369), "Error (369)");
}

TEST_F(FieldTables, FormsModifiersAndTheNumberedFamily) {
  LineaTemporal two(IdiomaDefGPS.secVuelos, 26, "Lo&ng|Short");  // field 35
  LineaTemporal three(IdiomaDefGPS.secVuelos, 14, "L|S|T");     // field 108
  LineaTemporal family(IdiomaDefGPS.secMenu, 2, "Fi&le|x");
  struct Case {
    TEnumCampo field;
    int form;
    const char* name;
  } cases[] = {
      {35, 0, "Long"},
      {35, 1, "Long"},
      {35, 2, "Short"},
      {108, 0, "L"},
      {108, 1, "S"},
      {108, 2, "T"},
      // The family ends at once: no "&" removed, no form chosen.
      {2855, 2, "Fi&le|x5"},
      {2861, 0, "Fi&le|x11"},
      {376 | CAMPO_MODIFICADOR_28, 0, "Menu 358 VeduzIZU 87"},
      {376 | CAMPO_MODIFICADOR_29, 0, "Menu 358 Menu 1587"},
      {376 | CAMPO_MODIFICADOR_28 | CAMPO_MODIFICADOR_29, 0, "Menu 358 Menu 1587 VeduzIZU 87"},
      {35 | CAMPO_MODIFICADOR_28, 2, "Short VeduzIZU 87"},
      // Bits 24 to 27 are part of the number.
      {376 | (1 << 24), 0, "Error (16777592)"},
      {4500, 0, "Error (4500)"},
      // Bit 31 is cleared like the modifiers.
      {static_cast<TEnumCampo>(0x80000000u | 6), 0, "VeduzIZU 20"},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(c.field, c.form), c.name) << c.field << " form " << c.form;
}

TEST_F(FieldTables, RegisteredFields) {
  RegistraCampo("a", "First", TEnumTipoMagnitudes(1), -1, -1, true);
  RegistraCampo("b", "Second", TEnumTipoMagnitudes(1), -1, -1, true);
  RegistraCampo("c", "Third", TEnumTipoMagnitudes(0), -1, -1, true);
  const TEnumCampo f = RegistraCampo("Wpt:depth", "Depth&Co", TEnumTipoMagnitudes(46), -1, -1, true);
  ASSERT_EQ(f, 10003);
  EXPECT_EQ(Name(f), "DepthCo");
  DString t;
  EXPECT_STREQ(Nombre_Campo_Ex(f, t, true).c_str(), "DepthCo  [Wpt:depth]");
  EXPECT_STREQ(Hint_Campo(f, t).c_str(), "DepthCo  [Wpt:depth]");
  Set_Modo_Prototipo(true);
  EXPECT_STREQ(Nombre_Campo_Ex(f, t, true).c_str(), "DepthCo  [Wpt:depth] [10003]");
  EXPECT_STREQ(Nombre_Campo_Ex(6, t, true).c_str(), "VeduzIZU 20 [6]");
  EXPECT_STREQ(Nombre_Campo_Ex(6, t, false).c_str(), "VeduzIZU 20");
  EXPECT_EQ(Magnitud_Campo(f), 46);
  EXPECT_EQ(Espesor_Campo(f), 50);
  EXPECT_EQ(IDicon_Campo(f), 0);
  EXPECT_EQ(Name(10009), "Error (10009)");
  EXPECT_EQ(Magnitud_Campo(10009), 0);
}

TEST_F(FieldTables, UnitsAndDecimals) {
  struct Case {
    TEnumCampo field;
    int unit;
  } units[] = {{223, 27}, {313, 0}, {828, 101}};
  for (const Case& c : units) EXPECT_EQ(Unidad_Campo(c.field), c.unit) << c.field;
  // Every other field: the user's unit of its magnitude, by default metres
  // for an altitude, shown without decimals.
  EXPECT_EQ(Unidad_Campo(6), 10);
  EXPECT_EQ(Decimales_Display_Campo(6), 0);
  EXPECT_EQ(Decimales_Display_Campo(1001), 0);
  EXPECT_EQ(Decimales_Display_Campo(7), 1);  // no magnitude
  EXPECT_EQ(Decimales_Display_Campo(4500), 1);
}

TEST_F(FieldTables, RowHeightsInThePropertyTable) {
  const TEnumCampo scale = RegistraCampo("colours", "Colour scale", TEnumTipoMagnitudes(102), -1, -1, true);
  struct Case {
    TEnumCampo field;
    int height, second;
  } cases[] = {
      {113, 80, -1},   {702, 80, -1},  {849, 80, -1},  {1110, 40, -1},  {2305, 40, -1}, {scale, 180, 180},
      {1109, 30, -1},  {837, 200, -1}, {2203, 200, -1}, {2208, 130, -1}, {2403, 130, -1}, {844, 200, -1},
      {170, 32, -1},   {2508, 32, -1}, {2502, 32, -1}, {3302, 150, -1}, {398, 200, -1},  {399, 200, -1},
      {314, 100, -1},  {149, 32, -1},  {903, 40, -1},  {3, 18, -1},     {4500, 18, -1},
  };
  for (const Case& c : cases) {
    int h = 0, h2 = 0;
    AlturaProps_Campo(c.field, h, h2);
    EXPECT_EQ(h, c.height) << c.field;
    EXPECT_EQ(h2, c.second) << c.field;
  }
}

TEST_F(FieldTables, FileKindOfFileNameFields) {
  const TEnumCampo alarm = RegistraCampo("Opt:TiempoReal:Nombre_Fitx_Alarma2", "Alarm", TEnumTipoMagnitudes(29), -1,
                                         -1, true);
  const TEnumCampo leg = RegistraCampo("Opt:Tracks:TrackLegChangeAlarmFitx", "Leg", TEnumTipoMagnitudes(29), -1,
                                       -1, true);
  // The section must lie after the start of the id.
  const TEnumCampo atStart = RegistraCampo("TiempoReal:Nombre_Fitx_Alarma2", "Alarm", TEnumTipoMagnitudes(29), -1,
                                           -1, true);
  const TEnumCampo keyOnly = RegistraCampo("Opt:General:Nombre_Fitx_Alarma2", "Alarm", TEnumTipoMagnitudes(29), -1,
                                           -1, true);
  struct Case {
    TEnumCampo field;
    int kind;
  } cases[] = {{2851, 59}, {2861, 59}, {2850, 44}, {3107, 48}, {alarm, 48},
               {leg, 48},  {atStart, 44}, {keyOnly, 44}, {100, 44}};
  for (const Case& c : cases) EXPECT_EQ(Tipo_Archivo_Campo(c.field), c.kind) << c.field;
}

}  // namespace atributos_test
