// The track point's fields: what it answers itself, what it asks its
// track, how edits land and what they notify; its property page and menu.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "elements/tracks/puntvol_gestores.h"
#include "elements/tracks/rkbaliza.h"
#include "foundation/text/stringerr.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

struct PvcRespuesta {
  bool ok;
  TValCampo v;
};

PvcRespuesta PvcPide(TPuntVol& p, TEnumCampo f) {
  PvcRespuesta r{false, {}};
  TParamsRetValCampo params;
  r.ok = p.Retorna_Val_Campo_Global2(f, r.v, params);
  return r;
}

bool PvcPon(TPuntVol& p, TEnumCampo f, double n, const char* texto = "") {
  TValCampo v;
  v.number = n;
  v.text = texto;
  TStringErr err;
  return p.Modifica_Campo_Global2(f, v, err);
}

// A parent that answers a point's fields as a track does, records what it
// was asked and counts signature cancellations. With `devuelve` it asks
// the point back, as a track does for fields it does not know.
class TPvcPadre : public TElementoGPS {
 public:
  TPuntVol* punto = nullptr;
  bool devuelve = false;
  std::vector<std::pair<int, int>> preguntas;  // index, nesting count
  int firmas = 0;
  int cambios = 0;
  TPvcPadre() : TElementoGPS(togTrack, nullptr) {}
  int Indice_Subobjeto(const TElementoGPS* e) const override { return e == punto ? 7 : -1; }
  bool Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo& p) override {
    preguntas.emplace_back(i, p.number);
    if (devuelve) return punto->Retorna_Val_Campo_Global2(f, v, p);
    v.number = 42;
    return f == 500;
  }
  bool Cancela_Firma(int i) override {
    firmas += i == 2;
    return true;
  }
  void TeModifique(TeModifiqueParam* p) override { cambios += p && p->flags == 4; }
  // Local time one hour ahead of UTC.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    if (f != 103) return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
    v.number = 3600;
    return true;
  }
  void RecalculateTodo() override { ++recalculos; }
  int recalculos = 0;
  int menuPara = -1;
  bool SetMenuPopup(TVectorComandas&, EFlagsContextMenuElemGPS, int i) override {
    menuPara = i;
    return true;
  }
};

TEST(PuntVolCampos, OwnValuesTheirValidityAndTexts) {
  TPuntVol p;
  p.altura_suelo = 350;
  auto alt = PvcPide(p, 6);
  ASSERT_TRUE(alt.ok);
  EXPECT_TRUE(alt.v.valid);
  EXPECT_DOUBLE_EQ(alt.v.number, 350);  // no altitude: the ground's
  p.altura_suelo = -1;
  EXPECT_FALSE(PvcPide(p, 6).v.valid);
  EXPECT_FALSE(PvcPide(p, 707).v.valid);

  TPuntVol q;
  q.SetAltura(1200);
  q.altura_suelo = 1000;
  EXPECT_DOUBLE_EQ(PvcPide(q, 36).v.number, 200);
  EXPECT_DOUBLE_EQ(PvcPide(q, 6).v.number, 1200);
  auto sobre = PvcPide(p, 36);
  EXPECT_FALSE(sobre.v.valid);
  EXPECT_DOUBLE_EQ(sobre.v.number, 0);

  // Satellites: unknown reads "-", answered without formatting.
  EXPECT_STREQ(PvcPide(p, 13).v.text.c_str(), "-");
  p.SetSatelites(7);
  EXPECT_STREQ(PvcPide(p, 13).v.text.c_str(), "7");

  // Altitudes of the receiver and barometer below -1000: -1000, no value.
  auto gps = PvcPide(p, 43);
  EXPECT_FALSE(gps.v.valid);
  EXPECT_DOUBLE_EQ(gps.v.number, -1000);
  p.altura_baro = 812;
  EXPECT_TRUE(PvcPide(p, 44).v.valid);
  EXPECT_DOUBLE_EQ(PvcPide(p, 44).v.number, 812);

  EXPECT_FALSE(PvcPide(p, 14).v.valid);  // distance not computed
  p.distancia = 25;
  EXPECT_TRUE(PvcPide(p, 14).v.valid);
  EXPECT_FALSE(PvcPide(p, 11).v.valid);  // no colour
  p.color = TColorIG(0x0000FFu);
  EXPECT_TRUE(PvcPide(p, 11).v.valid);
  EXPECT_DOUBLE_EQ(PvcPide(p, 11).v.number, 255);

  EXPECT_STREQ(PvcPide(p, 38).v.text.c_str(), "1");
  p.flags &= ~TPuntVol::kXYValido;
  EXPECT_STREQ(PvcPide(p, 38).v.text.c_str(), "0");

  p.SetContinua(true);
  auto sigue = PvcPide(p, 5);
  EXPECT_DOUBLE_EQ(sigue.v.number, 1);
  EXPECT_EQ(sigue.v.text.strchr_inv('&'), -1);
  EXPECT_FALSE(sigue.v.text.IsEmpty());

  p.aceleracion[2] = 9.5f;
  EXPECT_DOUBLE_EQ(PvcPide(p, 52).v.number, 9.5);
  EXPECT_GT(PvcPide(p, 2706).v.number, 0);
  EXPECT_EQ(PvcPide(p, 24).v.pointer, &p.coord);
}

TEST(PuntVolCampos, NumbersStayInInternalUnits) {
  TPuntVol p;
  p.vel = 10;
  p.SetAltura(1000);
  for (bool si : {true, false}) {
    TValCampo v;
    TParamsRetValCampo params(si, false, false, false);
    ASSERT_TRUE(p.Retorna_Val_Campo_Global2(4, v, params));
    EXPECT_DOUBLE_EQ(v.number, 10);
    ASSERT_TRUE(p.Retorna_Val_Campo_Global2(6, v, params));
    EXPECT_DOUBLE_EQ(v.number, 1000);
  }
}

TEST(PuntVolCampos, ExtraValuesComeFromTheTrackTable) {
  TTrackPrueba t;
  t.AnyadePunto(0, 2, 41, 100);
  t.AnyadePunto(10, 2, 41, 100);
  ASSERT_TRUE(t.Punto(0).SetTemperaturaK(290, 3));
  auto con = PvcPide(t.Punto(0), 74);
  ASSERT_TRUE(con.ok);
  EXPECT_TRUE(con.v.valid);
  EXPECT_NEAR(con.v.number, 290, 0.5);
  // In the table but not set on this point: answered, without value.
  auto sin = PvcPide(t.Punto(1), 74);
  EXPECT_TRUE(sin.ok);
  EXPECT_FALSE(sin.v.valid);
}

TEST(PuntVolCampos, OtherFieldsAreAskedOfTheTrackAtThePointsIndex) {
  TPvcPadre padre;
  TPuntVol p(&padre);
  padre.punto = &p;
  auto r = PvcPide(p, 500);
  EXPECT_TRUE(r.ok);
  EXPECT_DOUBLE_EQ(r.v.number, 42);
  ASSERT_EQ(padre.preguntas.size(), 1u);
  EXPECT_EQ(padre.preguntas[0], std::make_pair(7, 1));
  EXPECT_FALSE(PvcPide(p, 501).ok);

  // A track that asks the point back ends after three rounds, and the
  // request comes back as it was handed in.
  padre.preguntas.clear();
  padre.devuelve = true;
  TValCampo v;
  TParamsRetValCampo params;
  params.index = 3;
  EXPECT_FALSE(p.Retorna_Val_Campo_Global2(501, v, params));
  ASSERT_EQ(padre.preguntas.size(), 3u);
  EXPECT_EQ(padre.preguntas[0], std::make_pair(3, 1));
  EXPECT_EQ(padre.preguntas[2], std::make_pair(3, 3));
  EXPECT_EQ(params.number, 0);
  EXPECT_EQ(params.index, 3);
}

TEST(PuntVolCampos, EditsStoreNotifyAndCancelTheSignature) {
  TPvcPadre padre;
  TPuntVol p(&padre);
  padre.punto = &p;
  struct {
    TEnumCampo f;
    double n;
  } casos[] = {{3, 4.5}, {4, 12}, {8, 3}, {10, -1.5}, {5, 0}, {6, 640}, {9, 271.8}, {13, 9}, {16, 181}, {38, 0},
               {44, 700}, {50, 1}, {12, 99}, {14, 99}};
  for (const auto& c : casos) {
    const int antes = padre.firmas;
    EXPECT_TRUE(PvcPon(p, c.f, c.n)) << c.f;
    EXPECT_EQ(padre.firmas, antes + 1) << c.f;
  }
  EXPECT_FLOAT_EQ(p.vel_suelo, 4.5f);
  EXPECT_FLOAT_EQ(p.vel, 12);
  EXPECT_FLOAT_EQ(p.vel_viento, 3);
  EXPECT_FLOAT_EQ(p.vario, -1.5f);
  EXPECT_FALSE(p.Continua());
  EXPECT_FLOAT_EQ(p.altura_gps, 640);
  EXPECT_FLOAT_EQ(p.coord.GetAltura(), 640);
  EXPECT_EQ(p.dir_viento, 271);
  EXPECT_EQ(p.Satelites(), 9);
  EXPECT_EQ(p.RumboByte(), 90);  // 181 / 2
  EXPECT_EQ(p.RumboGrados(), 180);
  EXPECT_EQ(p.flags & TPuntVol::kXYValido, 0u);
  EXPECT_FLOAT_EQ(p.altura_baro, 700);
  EXPECT_FLOAT_EQ(p.aceleracion[0], 1);
  EXPECT_FLOAT_EQ(p.altura_suelo, TPuntVol::kSueloSinPedir);  // accepted, no effect
  EXPECT_EQ(padre.cambios, int(std::size(casos)));
}

TEST(PuntVolCampos, UnstorableFieldIsRefusedWithoutNotice) {
  TPvcPadre padre;
  TPuntVol p(&padre);
  EXPECT_FALSE(PvcPon(p, 74, 290));  // no track table to hold it
  EXPECT_EQ(padre.firmas, 0);
  EXPECT_EQ(padre.cambios, 0);
}

TEST(PuntVolCampos, RoadbookFieldMakesAndDropsTheWaypoint) {
  TPvcPadre padre;
  TPuntVol p(&padre);
  EXPECT_TRUE(PvcPide(p, 331).ok);
  ASSERT_TRUE(PvcPon(p, 331, 0, "flag"));
  ASSERT_NE(p.GetBaliza(), nullptr);
  EXPECT_STREQ(p.GetBaliza()->GetNomSimbolo(), "flag");
  EXPECT_TRUE(PvcPon(p, 331, 0, ""));
  EXPECT_EQ(p.GetBaliza(), nullptr);
  EXPECT_EQ(padre.firmas, 0);  // the waypoint's own edit
}

// 2020-01-01 10:00:00 UTC.
constexpr double kPvcT0 = 1577872800.0;

TEST(PuntVolCampos, DateAndTimeEdits) {
  struct {
    TEnumCampo f;
    const char* texto;
    double numero;
    double esperado;
  } casos[] = {
      {1, "2024-03-05", 0, 1709632800.0},           // the date, same time of day
      {1, "not a date", 0, kPvcT0},                     // unreadable: old date kept
      {1, "", 86400.0 * 3 + 5, 86400.0 * 3 + 36000},  // the number's date
      {2, "08:30:15", 0, kPvcT0 - 5385},
      {2, "nonsense", 0, kPvcT0},
      {2, "", 3600.0 * 25, kPvcT0 - 9 * 3600},          // the number's time of day
      {35, "08:00:00", 0, kPvcT0 - 3 * 3600},           // local, one hour ahead of UTC
  };
  for (const auto& c : casos) {
    TPvcPadre padre;
    TPuntVol p(&padre);
    p.SetTime(TTemps64_UTC(kPvcT0));
    EXPECT_TRUE(PvcPon(p, c.f, c.numero, c.texto)) << c.f << " " << c.texto;
    EXPECT_EQ(padre.recalculos, 1);
    EXPECT_DOUBLE_EQ(p.tiempo.Segs1970(), c.esperado) << c.f << " " << c.texto;
    EXPECT_TRUE(p.TempsValid());
  }
}

TEST(PuntVolCampos, EditableFields) {
  TPuntVol p;
  EXPECT_FALSE(p.Campo_Global_Editable(1));
  EXPECT_FALSE(p.Campo_Global_Editable(2));
  p.SetTime(TTemps64_UTC(kPvcT0));
  EXPECT_TRUE(p.Campo_Global_Editable(1));
  for (TEnumCampo f : {4, 5, 6, 24, 34, 35, 38, 43, 44, 74, 97, 331, 717}) EXPECT_TRUE(p.Campo_Global_Editable(f)) << f;
  EXPECT_FALSE(p.Campo_Global_Editable(13));
  EXPECT_FALSE(p.Campo_Global_Editable(14));
}

TEST(PuntVolCampos, PropertyPageGroups) {
  TTrackPrueba t;
  t.AnyadePunto(0, 2, 41, 100);
  TCampos c;
  t.Punto(0).Obten_Campos_Props(c);
  const TEnumCampo grupos[] = {188, 24, 733, 195, 194, 221, 717};
  ASSERT_EQ(c.Numero(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(c[c.Base() + i].field, grupos[i]);
  EXPECT_EQ(c[c.Base() + 1].SubCampos(), nullptr);  // the position: no group
  EXPECT_EQ(c[c.Base() + 5].SubCampos(), nullptr);  // no extra fields yet
  const TCampos* alt = c[c.Base() + 3].SubCampos();
  ASSERT_NE(alt, nullptr);
  ASSERT_EQ(alt->Numero(), 5);
  EXPECT_EQ((*alt)[alt->Base()].field, 6);
  EXPECT_EQ((*alt)[alt->Base() + 4].field, 36);

  ASSERT_TRUE(t.Punto(0).SetTemperaturaK(290, 3));
  TCampos extra;
  EXPECT_TRUE(t.Punto(0).AnyadeSubCampos(extra, 221));
  ASSERT_EQ(extra.Numero(), 1);
  EXPECT_EQ(extra[extra.Base()].field, 74);
  TCampos nada;
  EXPECT_FALSE(t.Punto(0).AnyadeSubCampos(nada, 999));
}

TEST(PuntVolCampos, ContextMenu) {
  TPuntVol suelto;
  TVectorComandas m;
  EXPECT_TRUE(suelto.SetMenuPopup(m, EFlagsContextMenuElemGPS(0), 0));
  ASSERT_EQ(m.Numero(), 2);
  EXPECT_EQ(m.Busca(TComandasVornalis(151)), m.Base());
  EXPECT_EQ(m.Busca(TComandasVornalis(123)), m.Base() + 1);

  TVectorComandas m2;
  suelto.SetMenuPopup(m2, EFlagsContextMenuElemGPS(1 << 14), 0);
  EXPECT_EQ(m2.Numero(), 4);
  EXPECT_GE(m2.Busca(TComandasVornalis(768)), 0);

  // Bit 0: the track builds the menu for the point.
  TPvcPadre padre;
  TPuntVol p(&padre);
  padre.punto = &p;
  TVectorComandas m3;
  EXPECT_TRUE(p.SetMenuPopup(m3, EFlagsContextMenuElemGPS(1), 0));
  EXPECT_EQ(padre.menuPara, 7);
  EXPECT_EQ(m3.Numero(), 0);
}

TEST(PuntVolCampos, IconFileUnderTheSymbolsFolderAndItsRemoval) {
  TPuntVol p;
  TElementoGPS::TParamsGetIcon icono;
  EXPECT_TRUE(p.GetIconEx(icono));
  EXPECT_EQ(icono.iconIndex, 19);

  p.Asocia_Icono_Descr("flags", "red", "Start");
  ASSERT_NE(p.GetBaliza(), nullptr);
  const DString simbolo(p.GetBaliza()->GetNomSimbolo());
  const char* fin = "symbols/flags/red.bmp";
  ASSERT_GE(simbolo.strlen(), int(std::strlen(fin)));
  EXPECT_STREQ(simbolo.c_str() + simbolo.strlen() - std::strlen(fin), fin);
  EXPECT_STREQ(p.GetBaliza()->GetShortName(), "Start");

  // No file and no description on a point without attachments: the
  // waypoint goes.
  p.Asocia_Icono_Descr("flags", "", "");
  EXPECT_EQ(p.GetBaliza(), nullptr);
}

TEST(PuntVolCampos, ManagersComeFromTheInstalledHook) {
  TPuntVol p;
  EXPECT_EQ(p.Retorna_Val_Campo_Elemento(24), nullptr);
  static TElementoGPS gestor(togNinguno, nullptr);
  static bool editable = false;
  TGestoresPuntVol g;
  g.Coordenadas = [](TPuntoCoord&, TElementoGPS*, bool ed, bool) {
    editable = ed;
    return &gestor;
  };
  SetGestoresPuntVol(g);
  EXPECT_EQ(p.Retorna_Val_Campo_Elemento(24), &gestor);
  EXPECT_TRUE(editable);
  p.SetSoloLectura(true);
  p.Retorna_Val_Campo_Elemento(24);
  EXPECT_FALSE(editable);
  EXPECT_EQ(p.Retorna_Val_Campo_Elemento(717), nullptr);
  SetGestoresPuntVol(TGestoresPuntVol{});
}

}  // namespace
