// The document's saving: what counts as modified, the autosave (in place or
// into the folder of new files), the save-all question before closing, the
// closing of elements whose file vanished, the cloud-sync ignore list and
// the message box.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "elements/maps/mapa.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/model/document/documento_fixture.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elemsio.h"
#include "model/tree/messagebox.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/temp_folder.h"

namespace {

bool Existe(const std::string& path) { return TFitxUtils::Verifica_Existencia_Archivo(TStringNomFitx(path.c_str())); }

// A route that writes its name as its file.
class TRutaPrueba : public TRuta {
 public:
  int escrituras = 0;
  bool falla = false;
  TRutaPrueba() : TRuta(nullptr) {}
  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc*, const char*) override {
    ++escrituras;
    if (falla) return err.Set(TStringErr::eGenericError, nullptr, "cannot save");
    if (!TFicheroQOR::GuardaTodoAString(path, "route", &err, FQ_WRITE | FQ_BINARY | FQ_NO_BOM | FQ_SAFE_SAVE)) return false;
    nom = path;
    return true;
  }
};

using TDatosGrabando = TDatosConCampo<356>;

// The save-all dialog: its answer, the boxes it unchecks, what it listed.
struct GuardarTodo {
  int respuesta = TElemsIO::kIDYES;
  std::vector<TElementoGPS*> desmarcar;
  std::vector<TElementoGPS*> listados;
  bool permiteNo = false;
};
int Dialogo(void* ctx, VectorP<TElementoGPS>& listed, std::vector<bool>& checked, bool allowNo) {
  auto& g = *static_cast<GuardarTodo*>(ctx);
  g.permiteNo = allowNo;
  for (int i = 0; i < listed.Numero(); ++i) {
    g.listados.push_back(&listed[i]);
    for (TElementoGPS* e : g.desmarcar)
      if (e == &listed[i]) checked[i] = false;
  }
  return g.respuesta;
}

bool Runner(TFuncProcesoLento fn, void* ctx, TStringErr& err, const char*, const char*, int) {
  TMonitorProc monitor;
  return fn(ctx, err, &monitor);
}

std::deque<int> respuestasApp;
int CajaApp(const char*, const char*, int) {
  if (respuestasApp.empty()) return 0;
  const int r = respuestasApp.front();
  respuestasApp.pop_front();
  return r;
}

class Guardar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    oldData = TStringNomFitx::Ret_Path_AppData();
    TStringNomFitx::Set_this_Path_de_AppData((dir / "appdata").c_str(), true);
    config = std::make_unique<TConfig>();
    Config = config.get();
    config->Init();
    servicios.procesoLento = &Runner;
    TElemsIO::SetServicios(&servicios);
    respuestasApp.clear();
    Set_Application_MessageBox(&CajaApp);
    doc = std::make_unique<TDatosGrabando>(nullptr);
    doc->SetCallbackGuardarTodo(&Dialogo, &dialogo);
  }
  void TearDown() override {
    doc.reset();
    Set_Application_MessageBox(nullptr);
    TElemsIO::SetServicios(nullptr);
    Config = nullptr;
    config.reset();
    TStringNomFitx::Set_this_Path_de_AppData(oldData.c_str(), false);
  }

  // A track read from `name` in the test folder, with one point so that
  // saving writes it.
  TTrackPrueba& Track(const char* name, bool modified) {
    auto* t = new TTrackPrueba();
    t->AnyadePunto(1.7e9, 2.0, 41.0, 100);
    t->nom = (dir / name).c_str();
    t->SetBitModificado(modified);
    doc->tracks.Anyade_Trk(*t, -1, true);
    return *t;
  }
  // A route the user drew: never saved, flagged for autosave.
  TRutaPrueba& RutaNueva(const char* name) {
    auto* r = new TRutaPrueba();
    r->nom = name;
    r->SetSinFichero(true);
    r->SetGuardarSinPreguntar(true);
    r->SetBitModificado(true);
    doc->rutas.Anyade(*r, -1, true);
    return *r;
  }
  std::string NewFile(const char* name) { return dir / (std::string("appdata/newFiles/") + name).c_str(); }
  static std::vector<TElementoGPS*> Lista(VectorP<TElementoGPS>& v) {
    std::vector<TElementoGPS*> out;
    for (int i = 0; i < v.Numero(); ++i) out.push_back(&v[i]);
    return out;
  }

  TempFolder dir;
  DString oldData;
  std::unique_ptr<TConfig> config;
  TServiciosElemsIO servicios;
  GuardarTodo dialogo;
  std::unique_ptr<TDatosGrabando> doc;
};

TEST_F(Guardar, ModifiedElementsByCollectionInOrder) {
  auto* balizas = new TBalizas(nullptr, tbNormal);
  balizas->SetBitModificado(true);
  DString msg;
  doc->balizas.Anyade(*balizas, msg, -1, true);
  TElementoGPS* wpts = balizas;
  auto* wptsSinCambios = new TBalizas(nullptr, tbNormal);
  doc->balizas.Anyade(*wptsSinCambios, msg, -1, true);
  TElementoGPS* track = &Track("t.txt", true);
  Track("u.txt", false);
  // Never saved and named automatically: modified only when asked for all.
  auto* rutaNueva = new TRutaPrueba();
  rutaNueva->SetSinFichero(true);
  rutaNueva->SetNombreAutomatico(true);
  doc->rutas.Anyade(*rutaNueva, -1, true);
  TElementoGPS* ruta = rutaNueva;
  auto* map = new TMapa(nullptr);
  map->SetBitModificado(true);
  TStringErr err;
  doc->charts.Anyade_Chart(*map, err, nullptr, "");
  TElementoGPS* mapa = map;
  TElementoGPS* perfil = new TConjuntoElemsGPS(nullptr);
  perfil->SetBitModificado(true);
  VectorP<TElementoGPS> miembros(1, 1, false);
  miembros.Anyade(perfil, -1);
  doc->conjuntos.InsertaElems(miembros);

  struct Caso {
    bool todos;  // Obten_Modificados, else GetElemParaGuardar
    int flags;
    std::vector<TElementoGPS*> esperado;
  } casos[] = {
      {false, 0, {wpts, track, mapa}},
      {false, 1, {wpts, track, ruta, mapa}},
      {true, 0, {wpts, track, mapa, perfil}},
      {true, 1, {wpts, track, ruta, mapa, perfil}},
      {true, 3, {wpts, track, ruta, perfil}},
  };
  for (const Caso& c : casos) {
    VectorP<TElementoGPS> v(4, 4, false);
    if (c.todos)
      doc->Obten_Modificados(v, c.flags);
    else
      doc->GetElemParaGuardar(v, c.flags);
    EXPECT_EQ(Lista(v), c.esperado) << c.todos << " " << c.flags;
  }
}

TEST_F(Guardar, AutosaveOfANewRouteLandsInTheNewFilesFolderAndStaysNew) {
  TRutaPrueba& ruta = RutaNueva("Route 1.rte");
  EXPECT_TRUE(doc->Guarda_Elementos_autoguardar());
  EXPECT_EQ(dir.Read("appdata/newFiles/Route 1.rte"), "route");
  EXPECT_STREQ(ruta.nom.c_str(), "Route 1.rte");
  EXPECT_TRUE(ruta.SinFichero());
  EXPECT_TRUE(ruta.Modificado(false));
}

TEST_F(Guardar, AutosaveSettingChoosesWhatIsSavedUnasked) {
  for (bool autoSave : {true, false}) {
    SCOPED_TRACE(autoSave);
    config->AutoSave = autoSave;
    doc->tracks.Vacia();
    doc->rutas.Vacia();
    TTrackPrueba& abierto = Track(autoSave ? "a1.txt" : "a0.txt", true);
    TRutaPrueba& dibujada = RutaNueva(autoSave ? "r1.rte" : "r0.rte");
    Track("sin_cambios.txt", false);
    EXPECT_TRUE(doc->Guarda_Elementos_autoguardar());
    EXPECT_EQ(abierto.escrituras, autoSave ? 1 : 0);
    EXPECT_EQ(abierto.Modificado(false), !autoSave);
    EXPECT_EQ(dibujada.escrituras, 1);
    EXPECT_FALSE(Existe(dir / "sin_cambios.txt"));
  }
}

TEST_F(Guardar, AutosaveWithNothingToSaveOrAFailedSaveAnswersFalse) {
  Track("a.txt", false);
  EXPECT_FALSE(doc->Guarda_Elementos_autoguardar());
  EXPECT_FALSE(Existe(dir / "a.txt"));

  TRutaPrueba& ruta = RutaNueva("r.rte");
  ruta.falla = true;
  EXPECT_FALSE(doc->Guarda_Elementos_autoguardar());
  EXPECT_FALSE(Existe(NewFile("r.rte")));
  // A failed save is no longer taken for one that may go unasked.
  EXPECT_FALSE(ruta.GuardarSinPreguntar());
}

TEST_F(Guardar, SaveAllQuestionBeforeClosingTracks) {
  constexpr int kSinDialogo = -1;
  struct Caso {
    const char* que;
    int respuesta;
    bool permiteNo;
    bool resultado, guardaMarcado, guardaDesmarcado;
  } casos[] = {
      {"yes: the unchecked one is dropped", TElemsIO::kIDYES, true, true, true, false},
      {"no: every listed one is dropped", TElemsIO::kIDNO, true, true, false, false},
      {"cancel", TElemsIO::kIDCANCEL, true, false, false, false},
      {"no answer", TElemsIO::kSinRespuesta, true, false, false, false},
      // Without the no button a no is out of contract: not taken as consent.
      {"no without its button", TElemsIO::kIDNO, false, false, false, false},
      {"no dialog installed", kSinDialogo, true, false, false, false},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    doc->tracks.Vacia();
    const std::string base = "c" + std::to_string(n++);
    TTrackPrueba& marcado = Track((base + "m.txt").c_str(), true);
    TTrackPrueba& desmarcado = Track((base + "d.txt").c_str(), true);
    // Saved before and flagged for autosave: saved without being listed.
    TTrackPrueba& sinPreguntar = Track((base + "s.txt").c_str(), true);
    sinPreguntar.SetGuardarSinPreguntar(true);
    Track((base + "u.txt").c_str(), false);
    dialogo = GuardarTodo();
    dialogo.respuesta = c.respuesta;
    dialogo.desmarcar = {&desmarcado};
    doc->SetCallbackGuardarTodo(c.respuesta == kSinDialogo ? nullptr : &Dialogo, &dialogo);

    EXPECT_EQ(doc->Guarda_Vuelos_Preguntando_(c.permiteNo), c.resultado);
    if (c.respuesta != kSinDialogo) {
      EXPECT_EQ(dialogo.listados, (std::vector<TElementoGPS*>{&marcado, &desmarcado}));
      EXPECT_EQ(dialogo.permiteNo, c.permiteNo);
    }
    EXPECT_EQ(marcado.escrituras, c.guardaMarcado ? 1 : 0);
    EXPECT_EQ(desmarcado.escrituras, c.guardaDesmarcado ? 1 : 0);
    EXPECT_EQ(sinPreguntar.escrituras, c.resultado ? 1 : 0);
    EXPECT_EQ(marcado.Modificado(false), !c.guardaMarcado);
  }
}

TEST_F(Guardar, NothingModifiedClosesWithoutAsking) {
  Track("a.txt", false);
  dialogo.respuesta = TElemsIO::kIDCANCEL;
  EXPECT_TRUE(doc->Guarda_Vuelos_Preguntando_(true));
  EXPECT_TRUE(doc->Guarda_Rutas_Preguntando(true));
  EXPECT_TRUE(doc->Guarda_Mapas_Preguntando(true));
  EXPECT_TRUE(dialogo.listados.empty());
}

TEST_F(Guardar, ElementsWhoseFileVanishedAreClosed) {
  auto escribe = [&](const char* name) {
    TStringErr err;
    ASSERT_TRUE(TFicheroQOR::GuardaTodoAString(TStringNomFitx((dir / name).c_str()), "x", &err,
                                               FQ_WRITE | FQ_BINARY));
  };
  escribe("sigue.txt");
  TTrackPrueba& sigue = Track("sigue.txt", false);
  Track("borrado.txt", false);
  // Unsaved edits of a track whose file was deleted are not thrown away.
  TTrackPrueba& editado = Track("editado.txt", true);
  TRutaPrueba& nueva = RutaNueva("Route 1.rte");
  auto* wpts = new TBalizas(nullptr, tbNormal);
  wpts->nom = (dir / "borrado.wpt").c_str();
  wpts->TeLei();
  DString msg;
  doc->balizas.Anyade(*wpts, msg, -1, true);
  auto* mapa = new TMapa(nullptr);
  mapa->nom = (dir / "borrado.map").c_str();
  mapa->TeLei();
  TStringErr err;
  doc->charts.Anyade_Chart(*mapa, err, nullptr, "");

  doc->Cierra_Elementos_Inexistentes();
  ASSERT_EQ(doc->tracks.Numero(), 2);
  EXPECT_EQ(&doc->tracks[0], &sigue);
  EXPECT_EQ(&doc->tracks[1], &editado);
  // A route never saved has no file to lose: it stays.
  ASSERT_EQ(doc->rutas.Numero(), 1);
  EXPECT_EQ(&doc->rutas[0], &nueva);
  EXPECT_EQ(doc->balizas.Numero(), 0);
  EXPECT_EQ(doc->charts.Numero(), 0);
}

TEST_F(Guardar, IgnoreFilesListTheRecordingFirstThenUnsavedFiles) {
  EXPECT_STREQ(doc->GetIgnoreFiles().c_str(), "");
  TTrackPrueba& a = Track("a.txt", true);
  Track("b.txt", false);
  TTrackPrueba& c = Track("c.txt", true);
  const std::string modificados = std::string(a.nom.c_str()) + ";" + c.nom.c_str();
  EXPECT_EQ(std::string(doc->GetIgnoreFiles().c_str()), modificados);
  TTrackPrueba grabando;
  grabando.nom = "/live/track.txt";
  doc->elemento = &grabando;
  EXPECT_EQ(std::string(doc->GetIgnoreFiles().c_str()), "/live/track.txt;" + modificados);
  // The same list is the document's field 585.
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(doc->Retorna_Val_Campo_Global2(585, v, p));
  EXPECT_EQ(std::string(v.text.c_str()), "/live/track.txt;" + modificados);
}

struct Caja {
  int llamadas = 0;
  std::string texto, titulo, extra;
  int flags = 0, extraN = 0;
  int respuesta = TElemsIO::kIDNO;
};
int CajaDoc(void* ctx, const char* text, const char* caption, int flags, int extra, const char* extraText) {
  auto& c = *static_cast<Caja*>(ctx);
  ++c.llamadas;
  c.texto = text;
  c.titulo = caption;
  c.flags = flags;
  c.extraN = extra;
  c.extra = extraText ? extraText : "";
  return c.respuesta;
}

TEST_F(Guardar, MessageBoxGoesThroughTheInstalledCallback) {
  Caja caja;
  doc->SetCallbackMessageBox(&CajaDoc, &caja);
  EXPECT_EQ(doc->MessageBoxGPS("Save?", "Vornalis", messagebox::kYesNo, 3, "more"), TElemsIO::kIDNO);
  EXPECT_EQ(caja.llamadas, 1);
  EXPECT_EQ(caja.texto, "Save?");
  EXPECT_EQ(caja.titulo, "Vornalis");
  EXPECT_EQ(caja.flags, messagebox::kYesNo);
  EXPECT_EQ(caja.extraN, 3);
  EXPECT_EQ(caja.extra, "more");
  // The silent flag shows nothing and answers 1.
  EXPECT_EQ(doc->MessageBoxGPS("x", "y", 0x40000000 | messagebox::kYesNo, 0, nullptr), 1);
  EXPECT_EQ(caja.llamadas, 1);
}

TEST_F(Guardar, MessageBoxWithoutCallbackUsesTheApplicationsAndNeverConsentsByItself) {
  respuestasApp = {messagebox::kYes};
  EXPECT_EQ(doc->MessageBoxGPS("Save?", "Vornalis", messagebox::kYesNo, 0, nullptr), messagebox::kYes);
  // Nothing can show a box: neither yes nor OK.
  Set_Application_MessageBox(nullptr);
  const int r = doc->MessageBoxGPS("Save?", "Vornalis", messagebox::kYesNo, 0, nullptr);
  EXPECT_NE(r, messagebox::kYes);
  EXPECT_NE(r, TElemsIO::kIDOK);
  // Uninstalled, the document's callback is forgotten too.
  Caja caja;
  doc->SetCallbackMessageBox(&CajaDoc, &caja);
  doc->SetCallbackMessageBox(nullptr, &caja);
  doc->MessageBoxGPS("x", "y", 0, 0, nullptr);
  EXPECT_EQ(caja.llamadas, 0);
}

}  // namespace
