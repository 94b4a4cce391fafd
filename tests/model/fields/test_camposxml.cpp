// Property definition files: loading from the program folder, matching by
// kind, subtype and GPX extension names, declared fields, the questions the
// elements ask, and a map header's own section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/fields/atributos.h"
#include "model/fields/camposxml.h"
#include "model/fields/registro.h"
#include "tests/model/fields/fields_fixture.h"

namespace camposxml_test {

struct Report {
  int code;
  std::string text;
};

// A program folder of the test's own, and the reports made meanwhile.
class PropertyFiles : public FieldsTest {
 protected:
  void SetUp() override {
    FieldsTest::SetUp();
    oldExe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((dir_ / "Vornalis").c_str());
    TCallbackWarningsVornalis& h = GetCallbackWarningsVornalis();
    oldDisplay_ = h.displayFn;
    oldData_ = h.displayData;
    h.SetDisplay(
        [](void* data, void*, int code, const char* text, int) {
          static_cast<std::vector<Report>*>(data)->push_back({code, text});
        },
        &reports_, nullptr);
  }
  void TearDown() override {
    GetCallbackWarningsVornalis().SetDisplay(oldDisplay_, oldData_, nullptr);
    TStringNomFitx::Set_this_Path_Exe(oldExe_.empty() ? "" : (oldExe_ + "/Vornalis").c_str());
    FieldsTest::TearDown();
  }
  void Write(const char* name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  TempFolder dir_;
  std::vector<Report> reports_;

 private:
  std::string oldExe_;
  TWarningDisplayFn oldDisplay_ = nullptr;
  void* oldData_ = nullptr;
};

std::string Doc(const std::string& definitions) {
  return "<?xml version=\"1.0\"?>\r\n<VornalisPropertiesDef>" + definitions + "</VornalisPropertiesDef>";
}

// Definitions read from text, as a file gives them.
void Read(TCamposXML& defs, const std::string& definitions) {
  TItemXML root;
  TGestorXML xml;
  TStringErr_i err;
  ASSERT_TRUE(xml.Lee_Str(DString(Doc(definitions).c_str()), root, err, nullptr)) << err.c_str();
  ASSERT_TRUE(defs.Anyade_Definiciones(root));
  defs.iniciado = true;
}

std::vector<int> Fields(const TCampos& set) {
  std::vector<int> out;
  for (int i = 0; i < set.Numero(); ++i) out.push_back(set[i].field);
  return out;
}

std::vector<int> Props(TCamposXML& defs, int kind, int subtype, const char* ext) {
  TCampos c;
  if (!defs.Obten_Campos_Props(c, kind, subtype, ext)) return {};
  return Fields(c);
}

TEST_F(PropertyFiles, FilesOfTheProgramFolderAreReadInNameOrderOnce) {
  Write("properties_b.cxml", Doc("<ElementProperties type=\"2\"><Property field=\"701\"/></ElementProperties>"
                                 "<ElementProperties type=\"0\"><Property field=\"108\"/></ElementProperties>"));
  Write("properties.cxml", Doc("<ElementProperties type=\"2\"><Property field=\"703\"/></ElementProperties>"));
  Write("properties_c.cxml", "<VornalisPropertiesDef><ElementProperties type=\"5\">");  // cut short
  Write("other.cxml", Doc("<ElementProperties type=\"7\"><Property field=\"1\"/></ElementProperties>"));
  Write("properties_d.cxml", "<SomethingElse><ElementProperties type=\"6\"/></SomethingElse>");
  TCamposXML defs;
  EXPECT_EQ(Props(defs, 2, 0, nullptr), std::vector<int>({703}));  // the first file wins
  EXPECT_EQ(Props(defs, 0, 0, ""), std::vector<int>({108}));
  EXPECT_EQ(Props(defs, 5, 0, nullptr), std::vector<int>());
  EXPECT_EQ(Props(defs, 6, 0, nullptr), std::vector<int>());
  EXPECT_EQ(Props(defs, 7, 0, nullptr), std::vector<int>());
  EXPECT_TRUE(reports_.empty());
  // Later files are not read.
  Write("properties_a.cxml", Doc("<ElementProperties type=\"9\"><Property field=\"1\"/></ElementProperties>"));
  EXPECT_EQ(Props(defs, 9, 0, nullptr), std::vector<int>());
  defs.DeleteGlobals();
  EXPECT_TRUE(defs.iniciado);
  EXPECT_EQ(Props(defs, 2, 0, nullptr), std::vector<int>());
}

TEST_F(PropertyFiles, NoReadableFileIsReportedOnceAndAnswersNothing) {
  struct Case {
    const char* file;  // null: none
    const char* text;
    bool notFound;
  } cases[] = {
      {nullptr, "", true},
      {"properties.cxml", "<VornalisPropertiesDef><ElementProperties>", false},
  };
  for (const Case& c : cases) {
    reports_.clear();
    std::filesystem::remove(dir_ / "properties.cxml");
    if (c.file) Write(c.file, c.text);
    TCamposXML defs;
    EXPECT_EQ(defs.Get_Campo_Main(2, -1, nullptr), 0);
    EXPECT_EQ(Props(defs, 2, -1, nullptr), std::vector<int>());
    ASSERT_EQ(reports_.size(), 1u) << c.text;
    EXPECT_EQ(reports_[0].code, 39001);
    EXPECT_EQ(reports_[0].text == "properties.cxml not found", c.notFound) << reports_[0].text;
    EXPECT_FALSE(reports_[0].text.empty());
  }
}

TEST_F(PropertyFiles, MatchingByKindSubtypeAndExtensionNames) {
  TCamposXML defs;
  Read(defs,
       "<ElementProperties type=\"2\" stype=\"3\"><Property field=\"1\"/></ElementProperties>"
       "<ElementProperties type=\"2\" gpxextPref=\"cache\"><Property field=\"2\"/></ElementProperties>"
       "<ElementProperties type=\"2\"><Property field=\"3\"/></ElementProperties>"
       "<ElementProperties type=\"2\" gpxextPref=\"a:x;\"><Property field=\"4\"/></ElementProperties>"
       "<ElementProperties type=\"0\" stype=\"\"><Property field=\"5\"/></ElementProperties>");
  struct Case {
    int kind, subtype;
    const char* ext;
    std::vector<int> fields;
  } cases[] = {
      {2, 3, nullptr, {1}},  // subtype 3 first in order
      {2, 4, nullptr, {3}},  // subtype -1 answers every subtype
      {2, 4, "", {3}},
      {2, 4, "a:x;groundspeak:cache;", {2}},  // contained in the second name
      {2, 4, "a:x;", {4}},                   // exact
      {2, 4, "b:y;", {}},                    // extensions: an empty prefix does not serve
      {2, 3, "b:y;", {}},                    // nor one that names none of them
      {0, 12, nullptr, {5}},                 // an empty subtype is any
      {8, -1, nullptr, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Props(defs, c.kind, c.subtype, c.ext), c.fields) << c.kind << "/" << c.subtype << " " << (c.ext ? c.ext : "null");
}

TEST_F(PropertyFiles, PropertiesDeclareFieldsOfTheirOwn) {
  TCamposXML defs;
  Read(defs,
       "<ElementProperties type=\"2\">"
       "  <Property id=\"Wx:depth\" name=\"Depth\" magn=\"1\" show=\"0\"/>"
       "  <Property name=\"No id\" magn=\"3\"/>"
       "  <Property name=\"No id\" magn=\"3\"/>"
       "  <Property id=\"grp\" name=\"Group\" magn=\"5\"><Property field=\"703\"/></Property>"
       "  <Property id=\"cmdgrp\" name=\"Both\" command=\"872\"><Property field=\"701\"/></Property>"
       "  <Property id=\"cmd\" name=\"Button\" command=\"45\"/>"
       "  <Property id=\"Wx:depth\" name=\"Depth\" magn=\"1\"/>"
       "</ElementProperties>");
  TCampos c;
  ASSERT_TRUE(defs.Obten_Campos_Props(c, 2, -1, nullptr));
  ASSERT_EQ(c.Numero(), 7);
  const TCamposRegistrados* r = CamposRegistrados();
  ASSERT_TRUE(r);
  struct Want {
    const char* name;
    int magnitude, kind, command;
  } want[] = {{"Depth", 1, 2, -1},       {"No id", 3, 2, -1},     {"No id", 3, 2, -1}, {"Group", 27, -1, -1},
              {"Both", 26, -1, 872},     {"Button", 26, 2, 45},   {"Depth", 1, 2, -1}};
  for (int i = 0; i < 7; ++i) {
    const TCampoRegistrado* f = r->Busca(c[i].field);
    ASSERT_TRUE(f) << i;
    EXPECT_EQ(std::string(f->name.c_str()), want[i].name) << i;
    EXPECT_EQ(int(f->magnitude), want[i].magnitude) << i;
    EXPECT_EQ(f->objectKind, want[i].kind) << i;
    EXPECT_EQ(f->command, want[i].command) << i;
  }
  EXPECT_EQ(c[0].show, 0);
  EXPECT_EQ(c[6].show, 1);
  EXPECT_EQ(c[0].field, c[6].field);  // one id, one field
  EXPECT_NE(c[1].field, c[2].field);  // each "Auto::" id is its own
  EXPECT_TRUE(CDString(IDCampoRegistrado(c[1].field)).StartsWith("Auto::", true));
  ASSERT_TRUE(c[3].SubCampos());
  EXPECT_EQ(Fields(*c[3].SubCampos()), std::vector<int>({703}));
}

TEST_F(PropertyFiles, MainIconSortAndEditableFlags) {
  TCamposXML defs;
  Read(defs,
       "<ElementProperties type=\"2\">"
       "  <Property field=\"701\" main=\"1\" sort=\"1\" editable=\"1\"/>"
       "  <Property field=\"702\" icon=\"1\">"
       "    <Property field=\"705\" main=\"1\" sort=\"1\"/>"
       "    <Property field=\"706\"/>"
       "  </Property>"
       "  <Property field=\"707\" sort=\"1\"><Property field=\"708\" sort=\"1\" editable=\"1\"/></Property>"
       "  <Property><field>709</field><sort>1</sort><editable>0</editable></Property>"
       "</ElementProperties>"
       "<ElementProperties type=\"0\"><Property field=\"701\"/><Property field=\"710\" editable=\"1\"/>"
       "</ElementProperties>");
  EXPECT_EQ(defs.Get_Campo_Main(2, 0, nullptr), 705);  // the later one, nested included
  EXPECT_EQ(defs.Get_Campo_Icon(2, 0, nullptr), 702);
  EXPECT_EQ(defs.Get_Campo_Icon(0, 0, nullptr), 0);
  EXPECT_EQ(defs.Get_Campo_Main(4, 0, nullptr), 0);

  TCampos sort;
  sort << 1;
  ASSERT_TRUE(defs.Obten_Campos_Props_PorOrdenarWpts(sort, 2, 0, nullptr));
  // 701 flagged; 702 not, so its flagged sub-field 705; 707 flagged (its
  // sub-fields are not looked at); 709 read from child elements.
  EXPECT_EQ(Fields(sort), std::vector<int>({1, 701, 705, 707, 709}));

  struct Edit {
    int field;
    bool editable;
  } edits[] = {{701, true}, {708, true}, {705, false}, {709, false}, {710, true}, {999, false}};
  for (const Edit& e : edits) EXPECT_EQ(defs.Campo_Global_Editable(e.field), e.editable) << e.field;
}

TEST_F(PropertyFiles, CopiesOfTheEntriesAreDeepAndSubFieldsComeFromTopLevelOnly) {
  TCamposXML defs;
  Read(defs,
       "<ElementProperties type=\"2\">"
       "  <Property field=\"702\" sort=\"1\" show=\"4\"><Property field=\"705\"><Property field=\"706\"/>"
       "</Property></Property>"
       "  <Property field=\"703\"/>"
       "</ElementProperties>");
  TCampos c;
  c << 1;
  ASSERT_TRUE(defs.Obten_Campos_Props(c, 2, 0, nullptr));
  ASSERT_EQ(Fields(c), std::vector<int>({1, 702, 703}));
  EXPECT_TRUE(c[1].sortable);
  EXPECT_EQ(c[1].show, 4);
  ASSERT_TRUE(c[1].SubCampos());
  c[1].SubCampos()->Vacia();  // the definition keeps its own
  TCampos again;
  ASSERT_TRUE(defs.Obten_Campos_Props(again, 2, 0, nullptr));
  ASSERT_TRUE(again[0].SubCampos());
  EXPECT_EQ(Fields(*again[0].SubCampos()), std::vector<int>({705}));

  struct Sub {
    int field;
    bool found;
    std::vector<int> fields;
  } subs[] = {{702, true, {705}}, {705, false, {}}, {703, false, {}}, {999, false, {}}};
  for (const Sub& s : subs) {
    TCampos sub;
    EXPECT_EQ(defs.Obten_SubCampos_Props(s.field, sub, 2, 0, nullptr), s.found) << s.field;
    EXPECT_EQ(Fields(sub), s.fields) << s.field;
  }
}

TEST_F(PropertyFiles, QuestionsThatDoNotLoadAnswerNothingBeforeLoading) {
  Write("properties.cxml",
        Doc("<ElementProperties type=\"2\"><Property field=\"702\" editable=\"1\"><Property field=\"705\"/>"
            "</Property></ElementProperties>"));
  TCamposXML defs;
  TCampos sub;
  EXPECT_FALSE(defs.Obten_SubCampos_Props(702, sub, 2, 0, nullptr));
  EXPECT_FALSE(defs.Campo_Global_Editable(702));
  EXPECT_FALSE(defs.iniciado);
  defs.Init();
  EXPECT_TRUE(defs.Obten_SubCampos_Props(702, sub, 2, 0, nullptr));
  EXPECT_TRUE(defs.Campo_Global_Editable(702));
}

TEST_F(PropertyFiles, MapHeaderSectionIsOneDefinitionOfTheMapKind) {
  Write("properties.cxml", Doc("<ElementProperties type=\"8\"><Property field=\"1\"/></ElementProperties>"));
  const std::string header =
      "  <type>2</type>\r\n  <Property field=\"802\" main=\"1\"/>\r\n  <Property field=\"805\"/>\r\n"
      "</Properties>\r\nmap data that follows\r\n";
  TFicheroQORdatos f(FQ_READ | FQ_TEXT, header.data(), int32_t(header.size()));
  TCamposXML defs;
  TStringErr_i err;
  ASSERT_TRUE(defs.Lee_Props_XML(f, err)) << err.c_str();
  EXPECT_EQ(Props(defs, 8, 0, nullptr), std::vector<int>({802, 805}));  // not the program's files
  EXPECT_EQ(defs.Get_Campo_Main(8, 0, nullptr), 802);
  EXPECT_EQ(Props(defs, 2, 0, nullptr), std::vector<int>());

  const std::string bad = "  <Property field=\"802\"/>\r\n</Propertiez>\r\n";
  TFicheroQORdatos g(FQ_READ | FQ_TEXT, bad.data(), int32_t(bad.size()));
  TCamposXML other;
  TStringErr_i err2;
  EXPECT_FALSE(other.Lee_Props_XML(g, err2));
  EXPECT_FALSE(err2.IsEmpty());
  EXPECT_TRUE(other.iniciado);
  EXPECT_EQ(Props(other, 8, 0, nullptr), std::vector<int>());
}

TEST_F(PropertyFiles, TheShippedDefinitionsRead) {
  std::filesystem::copy_file(VORNALIS_PROPERTIES_FILE, dir_ / "properties.cxml");
  TCamposXML defs;
  defs.Init();
  EXPECT_TRUE(reports_.empty());
  ASSERT_GT(defs.tipos.Numero(), 0);
  // Geocaches are named by their cache name.
  const TEnumCampo main = defs.Get_Campo_Main(2, 0, "groundspeak:cache;");
  ASSERT_GE(main, CAMPO_PRIMER_REGISTRADO);
  EXPECT_STREQ(IDCampoRegistrado(main), "EXT/groundspeak:cache/groundspeak:name");
  // A waypoint without extensions keeps its built-in list.
  EXPECT_EQ(Props(defs, 2, 0, nullptr), std::vector<int>());
}

}  // namespace camposxml_test
