// The sub-field page and the legs manager: which rows they show, who
// answers their values and edits, and where their sub-elements lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "foundation/text/stringerr.h"
#include "model/document/managers/adjuntos.h"
#include "model/document/managers/coordsmanager.h"
#include "model/document/managers/managertramos.h"
#include "model/document/managers/subcampos.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/cachebmp.h"
#include "model/tree/valcampo.h"
#include "tests/model/tree/cachebmp_fake.h"

namespace subcampos_test {

std::vector<int> Filas(TElementoGPS& e) {
  TCampos c;
  e.Obten_Campos_Props(c);
  std::vector<int> out;
  for (int i = c.Base(); i < c.Base() + c.Numero(); i++) out.push_back(c[i].field);
  return out;
}

// An element that answers fields 10 + n with n, lets only even fields be
// edited, offers a two-item list for field 20 and records its edits.
class TElemPadre : public TElementoGPS {
 public:
  std::vector<std::pair<int, double>> edits;
  TElemPadre() : TElementoGPS(togBaliza, nullptr) {}
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    if (f < 10 || f > 19) return false;
    v.SetDouble(f - 10);
    v.text.Vacia();
    v.text << "v" << int(f - 10);
    return true;
  }
  bool Campo_Global_Editable(TEnumCampo f) const override { return f % 2 == 0; }
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr&) override {
    edits.emplace_back(f, v.number);
    return f % 2 == 0;
  }
  bool Get_Lista_Campo(IDCcoord*, TEnumCampo f, VectorP<TValCampo>& list) override {
    if (f != 20) return false;
    list.Anyade(new TValCampo(1, "one", nullptr), -1);
    list.Anyade(new TValCampo(2, "two", nullptr), -1);
    return true;
  }
};

class SubCampos : public ::testing::Test {
 protected:
  void TearDown() override { Singletons_DeleteAll(); }
  TElemPadre padre;
};

TEST_F(SubCampos, OneInstanceReAimedAtEachRequest) {
  TElementoSubCampos* a = TElementoSubCampos::GetElementoSubCampos(&padre, 113);
  a->planos = true;
  a->campos << 11 << 12;
  TElemPadre otro;
  TElementoSubCampos* b = TElementoSubCampos::GetElementoSubCampos(&otro, 97);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetPadre(), &otro);
  DString nombre;
  EXPECT_STREQ(b->nom.c_str(), Nombre_Campo(97, nombre).c_str());
  EXPECT_FALSE(b->planos);
  // The rows are the caller's to set: a request leaves them.
  EXPECT_EQ(Filas(*b), (std::vector<int>{11, 12}));
  EXPECT_TRUE(b->PropsGotoParentOk());
  EXPECT_TRUE(Singletons_Verifica_Objeto(b));
}

TEST_F(SubCampos, ParentAnswersExactlyItsOwnValues) {
  TElementoSubCampos* s = TElementoSubCampos::GetElementoSubCampos(&padre, 113);
  s->campos << 11 << 14 << 30;
  for (int f : Filas(*s)) {
    TValCampo mine, theirs;
    TParamsRetValCampo p1, p2;
    const bool ok = s->Retorna_Val_Campo_Global2(f, mine, p1);
    EXPECT_EQ(ok, padre.Retorna_Val_Campo_Global2(f, theirs, p2)) << f;
    EXPECT_EQ(mine.number, theirs.number) << f;
    EXPECT_STREQ(mine.text.c_str(), theirs.text.c_str()) << f;
    EXPECT_EQ(s->Campo_Global_Editable(f), padre.Campo_Global_Editable(f)) << f;
  }
  TValCampo v;
  v.SetDouble(7);
  TStringErr err;
  EXPECT_TRUE(s->Modifica_Campo_Global2(12, v, err));
  EXPECT_FALSE(s->Modifica_Campo_Global2(13, v, err));
  EXPECT_EQ(padre.edits, (std::vector<std::pair<int, double>>{{12, 7.0}, {13, 7.0}}));
  VectorP<TValCampo> list(10, 10, true);
  EXPECT_TRUE(s->Get_Lista_Campo(nullptr, 20, list));
  EXPECT_EQ(list.Numero(), 2);
}

// A page whose parent was taken away answers nothing instead of crashing.
TEST_F(SubCampos, WithoutParentNothingIsAnswered) {
  TElementoSubCampos* s = TElementoSubCampos::GetElementoSubCampos(nullptr, 113);
  s->campos << 11;
  TValCampo v;
  TParamsRetValCampo p;
  TStringErr err;
  VectorP<TValCampo> list(10, 10, true);
  EXPECT_FALSE(s->Retorna_Val_Campo_Global2(11, v, p));
  EXPECT_FALSE(s->Modifica_Campo_Global2(12, v, err));
  EXPECT_FALSE(s->Campo_Global_Editable(12));
  EXPECT_FALSE(s->Get_Lista_Campo(nullptr, 20, list));
  EXPECT_FALSE(s->PropsGotoParentOk());
}

TEST_F(SubCampos, PlainValuesDropOnlyMagnitude100) {
  const TEnumCampo f100 = RegistraCampo("Test:Subcampos100", "Sub100", TEnumTipoMagnitudes(100), -1, 0, true);
  ASSERT_EQ(::Magnitud_Campo(f100), 100);
  TElementoSubCampos* s = TElementoSubCampos::GetElementoSubCampos(&padre, 113);
  EXPECT_EQ(s->Magnitud_Campo(f100), 100);
  EXPECT_EQ(s->Magnitud_Campo(6), ::Magnitud_Campo(6));
  s->planos = true;
  EXPECT_EQ(s->Magnitud_Campo(f100), 0);
  EXPECT_EQ(s->Magnitud_Campo(6), ::Magnitud_Campo(6));
}

TEST_F(SubCampos, DeletedWithTheSingletonsAndMadeAgain) {
  TElementoSubCampos* a = TElementoSubCampos::GetElementoSubCampos(&padre, 113);
  a->campos << 11;
  Singletons_DeleteAll();
  EXPECT_FALSE(Singletons_Verifica_Objeto(a));
  TElementoSubCampos* b = TElementoSubCampos::GetElementoSubCampos(&padre, 113);
  EXPECT_TRUE(Singletons_Verifica_Objeto(b));
  EXPECT_TRUE(Filas(*b).empty());
}

// ---- The legs manager ----

// A point that records what it is asked to change.
class TPuntoEditable : public TPuntVol {
 public:
  std::vector<int> edits;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo&, TStringErr&) override {
    edits.push_back(f);
    return true;
  }
};

// A cache that offers three track-point icons after the no-icon entry.
class TCacheIconos : public TFakeCacheBMP {
 public:
  int Get_Lista_Iconos_PuntTracks(VectorP<TValCampo>& list, bool full) override {
    EXPECT_TRUE(full);
    list.Anyade(new TValCampo(0, "none", nullptr), -1);
    for (int i = 1; i <= 3; i++) list.Anyade(new TValCampo(i, "icon", nullptr), -1);
    return 3;
  }
};

// Ten points, 100 m apart in altitude; laps start at points 3 and 7.
class ManagerTramos : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 10; i++) {
      auto* p = new TPuntoEditable();
      p->SetAltura(100.0f * i);
      track.Anyade_Punto(p);
    }
    Cabecera(3).nombre = "climb";
    Cabecera(7).ancho = 4;
  }
  void TearDown() override {
    TManagerTramos::GetManagerTramos(nullptr, 0, false)->SetTramo(nullptr, 0, false);
    Singletons_DeleteAll();
  }
  TDatosTramoTrack& Cabecera(int i) {
    if (!track.Punto(i).datos_tramo) track.Punto(i).datos_tramo = new TDatosTramoTrack();
    return *track.Punto(i).datos_tramo;
  }
  static bool Valor(TManagerTramos& m, int f, TValCampo& v) {
    TParamsRetValCampo p;
    return m.Retorna_Val_Campo_Global2(f, v, p);
  }
  static bool Escribe(TManagerTramos& m, int f, double number, const char* text = "") {
    TValCampo v;
    v.SetDouble(number);
    v.text = text;
    TStringErr err;
    return m.Modifica_Campo_Global2(f, v, err);
  }

  TTrack track{nullptr};
};

TEST_F(ManagerTramos, LegModeAimsAtTheFirstPointOfTheLap) {
  struct Caso {
    int index, first;
  } const casos[] = {{0, 0}, {2, 0}, {3, 3}, {5, 3}, {6, 3}, {7, 7}, {9, 7}, {25, 7}};
  for (const Caso& c : casos) {
    TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, c.index, true);
    EXPECT_EQ(m->indice, c.first) << c.index;
    EXPECT_EQ(m->punto, &track.Punto(c.first)) << c.index;
  }
  // A point stays where it was asked for.
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 5, false);
  EXPECT_EQ(m->indice, 5);
  EXPECT_EQ(m->punto, &track.Punto(5));
  EXPECT_EQ(m->GetPadre(), &track);
  EXPECT_FALSE(m->PropsGotoParentOk());
  // No track: the object stays aimed as it was.
  EXPECT_EQ(TManagerTramos::GetManagerTramos(nullptr, 9, true), m);
  EXPECT_EQ(m->indice, 5);
  EXPECT_FALSE(m->modoTramo);
}

TEST_F(ManagerTramos, RowsEditabilityAndMagnitudes) {
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 4, false);
  EXPECT_EQ(Filas(*m), (std::vector<int>{331, 97, 24, 34, 35, 717}));
  for (int f : Filas(*m)) EXPECT_EQ(m->Campo_Global_Editable(f), f != 34 && f != 35) << f;
  EXPECT_EQ(m->Magnitud_Campo(24), 27);
  EXPECT_EQ(m->Magnitud_Campo(717), 27);
  EXPECT_EQ(m->Magnitud_Campo(331), ::Magnitud_Campo(331));
  m = TManagerTramos::GetManagerTramos(&track, 4, true);
  EXPECT_EQ(Filas(*m), (std::vector<int>{169, 160, 113}));
}

TEST_F(ManagerTramos, PointModeIsAnsweredByTheTrack) {
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 4, false);
  for (int f : {6, 24, 1}) {
    TValCampo mine, theirs;
    TParamsRetValCampo p;
    EXPECT_EQ(Valor(*m, f, mine), track.Retorna_Val_Campo_Punto(f, 4, theirs, p)) << f;
    EXPECT_STREQ(mine.text.c_str(), theirs.text.c_str()) << f;
    EXPECT_EQ(mine.number, theirs.number) << f;
  }
  TValCampo v;
  EXPECT_TRUE(Valor(*m, 6, v));
  EXPECT_DOUBLE_EQ(v.number, 400.0);

  EXPECT_TRUE(Escribe(*m, 97, 0, "summit"));
  EXPECT_EQ(static_cast<TPuntoEditable&>(track.Punto(4)).edits, std::vector<int>{97});
  EXPECT_TRUE(track.BitModificado());
}

TEST_F(ManagerTramos, LegValues) {
  Cabecera(3).ancho = 0;
  Cabecera(3).color = TColorIG(10, 20, 30);
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 5, true);
  TValCampo v;
  EXPECT_TRUE(Valor(*m, 113, v));
  EXPECT_STREQ(v.text.c_str(), "climb");
  v.Init0();
  EXPECT_TRUE(Valor(*m, 160, v));  // a width of 0 shows an empty cell
  EXPECT_TRUE(v.text.IsEmpty());
  EXPECT_EQ(v.number, 0.0);
  EXPECT_TRUE(Valor(*m, 169, v));
  EXPECT_EQ(v.number, double(TColorIG(10, 20, 30).valor));

  m = TManagerTramos::GetManagerTramos(&track, 8, true);
  v.Init0();
  EXPECT_TRUE(Valor(*m, 160, v));
  EXPECT_EQ(v.number, 4.0);
  EXPECT_STREQ(v.text.c_str(), "4");
  EXPECT_TRUE(Valor(*m, 169, v));
  EXPECT_EQ(v.number, -1.0);  // no colour of its own
}

TEST_F(ManagerTramos, LegEditsLandInTheLapHeader) {
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 9, true);
  EXPECT_TRUE(Escribe(*m, 113, 0, "descent"));
  EXPECT_TRUE(track.BitModificado());
  EXPECT_TRUE(Escribe(*m, 160, 6));
  EXPECT_TRUE(Escribe(*m, 169, double(TColorIG(1, 2, 3).valor)));
  const TDatosTramoTrack& h = Cabecera(7);
  EXPECT_STREQ(h.nombre.c_str(), "descent");
  EXPECT_EQ(h.ancho, 6);
  EXPECT_EQ(h.color, TColorIG(1, 2, 3));
  // Colours come back signed or unsigned; -1 is none.
  EXPECT_TRUE(Escribe(*m, 169, -1));
  EXPECT_TRUE(h.color.EsNULL());
  EXPECT_TRUE(Escribe(*m, 169, 4294967295.0));
  EXPECT_TRUE(h.color.EsNULL());
  // A width beyond 16 bits is held at the limit, not wrapped round.
  EXPECT_TRUE(Escribe(*m, 160, 70000));
  EXPECT_EQ(h.ancho, 32767);
  EXPECT_TRUE(Escribe(*m, 160, -70000));
  EXPECT_EQ(h.ancho, -32768);
  // Not a row of a lap.
  EXPECT_FALSE(Escribe(*m, 97, 1));
  // The point's own edits are not reached in leg mode.
  EXPECT_TRUE(static_cast<TPuntoEditable&>(track.Punto(7)).edits.empty());
}

TEST_F(ManagerTramos, LegWithoutHeaderAnswersNothingAndChangesNothing) {
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 1, true);
  ASSERT_EQ(m->indice, 0);
  TValCampo v;
  for (int f : {113, 160, 169}) {
    EXPECT_FALSE(Valor(*m, f, v)) << f;
    EXPECT_FALSE(Escribe(*m, f, 3, "x")) << f;
  }
  EXPECT_FALSE(track.BitModificado());
  EXPECT_EQ(m->Retorna_Val_Campo_Elemento(717), nullptr);
}

TEST_F(ManagerTramos, EmptyTrackOrPointOffTheTrack) {
  TTrack vacio(nullptr);
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&vacio, 0, true);
  EXPECT_EQ(m->punto, nullptr);
  TValCampo v;
  EXPECT_FALSE(Valor(*m, 113, v));
  EXPECT_FALSE(Escribe(*m, 113, 0, "x"));
  m = TManagerTramos::GetManagerTramos(&track, 12, false);
  EXPECT_EQ(m->punto, nullptr);
  EXPECT_FALSE(Valor(*m, 6, v));
  EXPECT_FALSE(Escribe(*m, 97, 0, "x"));
  EXPECT_EQ(m->GetContenedor(-1), nullptr);
  EXPECT_EQ(m->CreateContenedor(nullptr), nullptr);
}

TEST_F(ManagerTramos, AttachmentsAreThePointsOnly) {
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 4, false);
  EXPECT_EQ(m->GetContenedor(-1), nullptr);
  TElementoGPS* c = m->CreateContenedor(nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, track.Punto(4).GetContenedor(-1));
  EXPECT_EQ(m->GetContenedor(-1), c);

  auto* adj = dynamic_cast<TContenedorManager*>(m->Retorna_Val_Campo_Elemento(717));
  ASSERT_NE(adj, nullptr);
  EXPECT_EQ(adj->GetPadre(), m);
  EXPECT_TRUE(adj->editable);
  EXPECT_EQ(adj->contenedor, c);
  EXPECT_EQ(m->Retorna_Val_Campo_Elemento(97), nullptr);

  // A lap with a header opens the manager, which finds no files of its own.
  m = TManagerTramos::GetManagerTramos(&track, 4, true);
  EXPECT_EQ(m->GetContenedor(-1), nullptr);
  EXPECT_EQ(m->CreateContenedor(nullptr), nullptr);
  adj = dynamic_cast<TContenedorManager*>(m->Retorna_Val_Campo_Elemento(717));
  ASSERT_NE(adj, nullptr);
  EXPECT_EQ(adj->contenedor, nullptr);
}

// The position row edits the point's own position, with its altitude, in
// point mode and in leg mode alike (the lap's first point).
TEST_F(ManagerTramos, PositionOpensTheCoordinatesManagerOnThePoint) {
  for (bool leg : {false, true}) {
    TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 5, leg);
    auto* c = dynamic_cast<TCoordsManager*>(m->Retorna_Val_Campo_Elemento(24));
    ASSERT_NE(c, nullptr) << leg;
    EXPECT_EQ(c->coord, &track.Punto(leg ? 3 : 5).coord) << leg;
    EXPECT_EQ(c->GetPadre(), m);
    EXPECT_TRUE(c->editable);
    EXPECT_TRUE(c->conAltura);
  }
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 40, false);
  EXPECT_EQ(m->Retorna_Val_Campo_Elemento(24), nullptr);
}

TEST_F(ManagerTramos, IconChoicesComeFromTheSymbolCache) {
  TManagerTramos* m = TManagerTramos::GetManagerTramos(&track, 4, false);
  VectorP<TValCampo> list(10, 10, true);
  EXPECT_FALSE(m->Get_Lista_Campo(nullptr, 331, list));  // no cache installed
  {
    TCacheIconos cache;
    EXPECT_TRUE(m->Get_Lista_Campo(nullptr, 331, list));
    EXPECT_EQ(list.Numero(), 4);
  }
  // Any other row keeps the element's own list: colours for a lap's colour.
  m = TManagerTramos::GetManagerTramos(&track, 4, true);
  VectorP<TValCampo> colores(10, 10, true);
  TElementoGPS base(togSinDatos, nullptr);
  VectorP<TValCampo> esperado(10, 10, true);
  EXPECT_EQ(m->Get_Lista_Campo(nullptr, 169, colores), base.Get_Lista_Campo(nullptr, 169, esperado));
  EXPECT_EQ(colores.Numero(), esperado.Numero());
}

}  // namespace subcampos_test
