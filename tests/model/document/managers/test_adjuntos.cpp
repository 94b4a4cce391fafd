// The attached-files manager: the rows it shows, editing them, and its two
// global instances.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/text/stringerr.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/document/managers/adjuntos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"
#include "tests/temp_folder.h"

namespace {

// An element that holds its attachments, made on demand unless it cannot
// hold any.
class TElemAdjuntos : public TElementoGPS {
 public:
  std::unique_ptr<TContenedor> cont;
  bool puedeTener = true;
  TElemAdjuntos() : TElementoGPS(togBaliza, nullptr) {}
  TElementoGPS* GetContenedor(int) override { return cont.get(); }
  TElementoGPS* CreateContenedor(TElementoGPS*) override {
    if (!cont && puedeTener) cont = std::make_unique<TContenedor>(this);
    return cont.get();
  }
};

class ContenedorManager : public ::testing::Test {
 protected:
  void TearDown() override { Singletons_DeleteAll(); }

  // Files a.jpg, b.jpg... that exist.
  std::string Fichero(int i) {
    const std::string name = std::string(1, char('a' + i)) + ".jpg";
    std::ofstream(tmp / name.c_str()) << "x";
    return tmp / name.c_str();
  }
  void Adjunta(int n) {
    elem.CreateContenedor(nullptr);
    for (int i = 0; i < n; i++) elem.cont->Anyade_Archivo(Fichero(i).c_str(), nullptr, eFitxContNormal);
  }
  static std::vector<int> Filas(TContenedorManager& m) {
    TCampos c;
    m.Obten_Campos_Props(c);
    std::vector<int> out;
    for (int i = 0; i < c.Numero(); i++) out.push_back(c[i].field);
    return out;
  }
  static std::string Fila(TContenedorManager& m, int row) {
    TValCampo v;
    TParamsRetValCampo p;
    EXPECT_TRUE(m.Retorna_Val_Campo_Global2(2851 + row, v, p));
    return v.text.c_str();
  }
  bool Escribe(TContenedorManager& m, int row, const std::string& text, TStringErr& err) {
    TValCampo v;
    v.SetString(text.c_str());
    return m.Modifica_Campo_Global2(2851 + row, v, err);
  }

  TempFolder tmp;
  TElemAdjuntos elem;
};

TEST_F(ContenedorManager, RowsShownByFilesAndMode) {
  struct Caso {
    int files;
    bool editable;
    int rows;
  } const casos[] = {
      {-1, false, 0},  // no container: nothing to show
      {-1, true, 1},   // one empty row for adding
      {0, false, 0},  {0, true, 1},   {3, false, 3}, {3, true, 4},
      {9, true, 10},  {10, false, 10}, {10, true, 10},  // never more than 10
      {12, false, 10}, {12, true, 10},
  };
  for (const Caso& c : casos) {
    elem.cont.reset();
    if (c.files >= 0) Adjunta(c.files);
    TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, c.editable);
    const std::vector<int> rows = Filas(*m);
    ASSERT_EQ(int(rows.size()), c.rows) << c.files << " files, editable " << c.editable;
    for (int i = 0; i < c.rows; i++) EXPECT_EQ(rows[i], 2851 + i);
  }
}

TEST_F(ContenedorManager, RowValueIsTheFileAndEmptyPastTheEnd) {
  Adjunta(2);
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, true);
  EXPECT_EQ(Fila(*m, 0), tmp / "a.jpg");
  EXPECT_EQ(Fila(*m, 1), tmp / "b.jpg");
  EXPECT_EQ(Fila(*m, 2), "");
  EXPECT_TRUE(m->PropiedadDeleteable(2852));
  EXPECT_FALSE(m->PropiedadDeleteable(2853));
  EXPECT_EQ(m->PuedeEmpilarPropUndo(2851), 3);
}

TEST_F(ContenedorManager, ClearingARowRemovesTheFileAndShiftsTheOthers) {
  Adjunta(3);
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, true);
  TStringErr err;
  ASSERT_TRUE(Escribe(*m, 0, "", err));
  ASSERT_EQ(elem.cont->Numero(), 2);
  EXPECT_EQ(Fila(*m, 0), tmp / "b.jpg");
  EXPECT_EQ(Fila(*m, 1), tmp / "c.jpg");
  EXPECT_TRUE(elem.cont->BitModificado());
}

TEST_F(ContenedorManager, TypingAPathAddsOrReplaces) {
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, true);
  TStringErr err;
  // The first edit makes the element's container and the manager adopts it.
  ASSERT_TRUE(Escribe(*m, 0, Fichero(0), err));
  ASSERT_NE(elem.cont, nullptr);
  EXPECT_EQ(m->contenedor, elem.cont.get());
  ASSERT_TRUE(Escribe(*m, 1, Fichero(1), err));
  ASSERT_TRUE(Escribe(*m, 0, Fichero(2), err));
  ASSERT_EQ(elem.cont->Numero(), 2);
  EXPECT_EQ(Fila(*m, 0), tmp / "c.jpg");
  EXPECT_EQ((*elem.cont)[1].GetPadre(), &elem);
}

TEST_F(ContenedorManager, MissingFileIsRefusedAndChangesNothing) {
  Adjunta(1);
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, true);
  TStringErr err;
  EXPECT_FALSE(Escribe(*m, 1, tmp / "missing.jpg", err));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_FALSE(Escribe(*m, 0, tmp / "missing.jpg", err));
  ASSERT_EQ(elem.cont->Numero(), 1);
  EXPECT_EQ(Fila(*m, 0), tmp / "a.jpg");
  err.Reported();
}

TEST_F(ContenedorManager, ElementWithoutContainerRefusesEdits) {
  elem.puedeTener = false;
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, true);
  TStringErr err;
  EXPECT_FALSE(Escribe(*m, 0, Fichero(0), err));
  m->AddFile(Fichero(0).c_str(), true);
  EXPECT_EQ(m->contenedor, nullptr);
}

TEST_F(ContenedorManager, AddFileMakesTheContainerAndSetsTheLookUpFlag) {
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, false);
  m->AddFile(Fichero(0).c_str(), true);
  ASSERT_NE(elem.cont, nullptr);
  EXPECT_TRUE(elem.cont->noAuto);
  ASSERT_EQ(elem.cont->Numero(), 1);
  EXPECT_EQ((*elem.cont)[0].tipo, eFitxContNormal);
  EXPECT_TRUE(elem.cont->BitModificado());
}

TEST_F(ContenedorManager, MainInstanceFollowsTheShownElement) {
  TElemAdjuntos otro;
  Adjunta(1);
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, true);
  EXPECT_EQ(TContenedorManager::GetGlobalContenedorManager(&otro, false), m);
  EXPECT_EQ(m->contenedor, nullptr);
  EXPECT_FALSE(m->Campo_Global_Editable(2851));
  EXPECT_TRUE(m->PropsGotoParentOk());
}

TEST_F(ContenedorManager, ListAllInstanceIsReadOnlyAndOwnsNoFile) {
  Adjunta(2);
  TContenedorManager* m = TContenedorManager::GetGlobalContenedorManager(&elem, true);
  TContenedorManager* all = TContenedorManager::GetGlobalContenedorManager2();
  ASSERT_NE(all, m);
  EXPECT_EQ(all->contenedor, &all->contenedorPropio);
  EXPECT_FALSE(all->PropsGotoParentOk());
  EXPECT_FALSE(all->Campo_Global_Editable(2851));
  all->contenedorPropio.Anyade((*elem.cont)[0]);
  all->contenedorPropio.Anyade((*elem.cont)[1]);
  EXPECT_EQ(Filas(*all).size(), 2u);
  all->contenedorPropio.Vacia_Archivos();
  EXPECT_EQ(elem.cont->Numero(), 2);  // still there, not deleted

  TVectorComandas main, second;
  EXPECT_TRUE(m->SetMenuPopup(main, EFlagsContextMenuElemGPS(0x80), 0));
  ASSERT_EQ(main.Numero(), 1);
  EXPECT_EQ(main[0].comanda, 2003);
  EXPECT_FALSE(all->SetMenuPopup(second, EFlagsContextMenuElemGPS(0x80), 0));
}

}  // namespace
