// Opening and saving elements for the user: the save question, the
// autosave into the folder of new files, save-as (CSV included), downloads,
// the after-read marks, the messages and the copy to a device.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/tree/elementogpsvec.h"
#include "model/tree/elemsio.h"
#include "model/tree/messagebox.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/model/tree/campos_fixture.h"
#include "tests/temp_folder.h"

namespace {

bool Existe(const std::string& path) { return TFitxUtils::Verifica_Existencia_Archivo(TStringNomFitx(path.c_str())); }

// An element whose file holds one text; its children are named leaves.
class TDoc : public TElementoGPSvec {
 public:
  std::string texto = "data";
  int guardados = 0;
  int lecturas = 0;
  bool falla = false;
  std::vector<std::string> perdidos;  // attached files that are missing

  explicit TDoc(const std::string& path, TTipoObjetoGPS kind = togBalizas) : TElementoGPSvec(kind, nullptr, true) {
    nom = path.c_str();
  }
  void Hijo(const char* name) {
    auto* h = new TElementoGPS(togBaliza, this);
    h->nom = name;
    hijos.Anyade(h, -1);
  }
  bool Es_Vacio() const override { return texto.empty(); }
  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc*, const char*) override {
    ++guardados;
    if (falla) return err.Set(TStringErr::eGenericError, nullptr, "cannot save");
    if (!TFicheroQOR::GuardaTodoAString(path, texto.c_str(), &err, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE)) return false;
    nom = path;
    return true;
  }
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc*) override {
    ++lecturas;
    DString t;
    if (path.StartsWith("ISTREAM:"))
      t = "dropped";
    else if (!TFicheroQOR::LeeTodoAString(path, t, &err))
      return false;
    texto = t.c_str();
    nom = path;
    TeLei();
    return true;
  }
  void Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& missing) override {
    files.Anyade(nom, -1);
    for (const std::string& p : perdidos) missing.Anyade(TStringNomFitx(p.c_str()), -1);
  }
};

// The message boxes: scripted answers (kSinRespuesta when none is left)
// and what was shown. `during` runs inside the box, as a nested call would.
struct Boxes {
  std::deque<int> answers;
  std::vector<std::pair<std::string, int>> shown;
  std::function<void()> during;
};
Boxes* boxes = nullptr;
int Box(const char* text, const char*, int flags) {
  boxes->shown.emplace_back(text, flags);
  if (auto f = std::exchange(boxes->during, nullptr)) f();
  if (boxes->answers.empty()) return TElemsIO::kSinRespuesta;
  const int a = boxes->answers.front();
  boxes->answers.pop_front();
  return a;
}

// The services above the tree.
struct Services {
  TServiciosElemsIO s;
  std::vector<std::pair<std::string, int>> tasks;  // text and wait of every task run
  std::deque<std::string> names;                   // the dialog's answers; empty: cancel
  std::vector<ETipoArchivo> dialogFamilies;
  std::vector<TEnumCampo> chosen;
  bool chooses = true;
  std::string downloaded;                          // what the server sends
  std::string url;
  int64_t maxBytes = 0;
};
Services* services = nullptr;

bool Runner(TFuncProcesoLento fn, void* ctx, TStringErr& err, const char* text, const char*, int wait) {
  services->tasks.emplace_back(text, wait);
  TMonitorProc monitor;
  return fn(ctx, err, &monitor);
}
bool Dialog(ETipoArchivo family, TStringNomFitx& name, EModo_Get_Nombre_Archivo, const char*, ESubtipoArchivo*,
            TFileThumbPaint*, bool*) {
  services->dialogFamilies.push_back(family);
  if (services->names.empty()) return false;
  name = services->names.front().c_str();
  services->names.pop_front();
  return true;
}
bool Choose(TCampos& chosen, const TCampos&) {
  for (TEnumCampo f : services->chosen) chosen << f;
  return services->chooses;
}
bool Download(const char* url, const TStringNomFitx& file, TStringErr& err, TMonitorProc*, int64_t maxBytes) {
  services->url = url;
  services->maxBytes = maxBytes;
  if (services->downloaded.empty()) return err.Set(TStringErr::eNoInternet, nullptr, "no answer");
  std::ofstream(file.c_str()) << services->downloaded;
  return true;
}

class ElemsIO_ : public CamposTest {
 protected:
  void SetUp() override {
    CamposTest::SetUp();
    ASSERT_TRUE(dir.ok());
    oldData = TStringNomFitx::Ret_Path_AppData();
    TStringNomFitx::Set_this_Path_de_AppData((dir / "appdata").c_str(), true);
    config = std::make_unique<TConfig>();
    Config = config.get();
    config->Init();
    boxes = &box;
    services = &svc;
    svc.s.procesoLento = &Runner;
    svc.s.nombreArchivo = &Dialog;
    svc.s.seleccionCampos = &Choose;
    svc.s.descarga = &Download;
    TElemsIO::SetServicios(&svc.s);
    Set_Application_MessageBox(&Box);
  }
  void TearDown() override {
    Set_Application_MessageBox(nullptr);
    TElemsIO::SetServicios(nullptr);
    services = nullptr;
    boxes = nullptr;
    Config = nullptr;
    config.reset();
    TStringNomFitx::Set_this_Path_de_AppData(oldData.c_str(), false);
    CamposTest::TearDown();
  }
  std::string NewFiles(const char* name) { return (dir / "appdata/newFiles/") + name; }

  TempFolder dir;
  DString oldData;
  std::unique_ptr<TConfig> config;
  Boxes box;
  Services svc;
};

TEST_F(ElemsIO_, TheSaveQuestionSavesOnlyWhenTheUserSaysSo) {
  constexpr int kNone = -1;
  struct Row {
    bool modified, withoutAsking, withoutFile;
    int answer;
    bool result, asked, saved;
  } rows[] = {
      {false, false, false, kNone, true, false, false},
      {true, true, false, kNone, true, false, true},
      {true, true, true, TElemsIO::kIDYES, true, true, true},
      {true, false, false, TElemsIO::kIDYES, true, true, true},
      {true, false, false, TElemsIO::kIDNO, true, true, false},
      {true, false, false, TElemsIO::kIDCANCEL, false, true, false},
      // A box nobody can show is no answer: nothing is saved or dropped.
      {true, false, false, TElemsIO::kSinRespuesta, false, true, false},
  };
  int n = 0;
  for (const Row& r : rows) {
    const std::string path = dir / ("q" + std::to_string(n++) + ".txt").c_str();
    TDoc doc(path);
    doc.SetBitModificado(r.modified);
    doc.SetGuardarSinPreguntar(r.withoutAsking);
    doc.SetSinFichero(r.withoutFile);
    box = Boxes();
    if (r.answer != kNone) box.answers.push_back(r.answer);
    svc.names.assign(1, path);
    EXPECT_EQ(ElemsIO.Guarda_Elemento_Preguntando(doc, false), r.result) << n;
    EXPECT_EQ(!box.shown.empty(), r.asked) << n;
    EXPECT_EQ(doc.guardados, r.saved ? 1 : 0) << n;
    EXPECT_EQ(Existe(path), r.saved) << n;
    if (r.answer == TElemsIO::kIDNO) {
      EXPECT_TRUE(doc.Modificado(true));
    }
    if (r.saved) {
      EXPECT_FALSE(doc.Modificado(true) || doc.SinFichero()) << n;
    }
  }
  EXPECT_EQ(box.shown.back().second, TElemsIO::kMB_YESNOCANCEL | TElemsIO::kMB_ICONQUESTION);
}

TEST_F(ElemsIO_, AQuestionAskedWhileAnotherBoxIsOpenIsNotAnsweredForTheUser) {
  TDoc first(dir / "first.txt"), second(dir / "second.txt");
  first.SetBitModificado(true);
  second.SetBitModificado(true);
  bool nested = true;
  box.answers = {TElemsIO::kIDNO};
  box.during = [&] { nested = ElemsIO.Guarda_Elemento_Preguntando(second, false); };
  EXPECT_TRUE(ElemsIO.Guarda_Elemento_Preguntando(first, false));
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_FALSE(nested);
  EXPECT_EQ(second.guardados, 0);
  EXPECT_TRUE(second.Modificado(true));
}

TEST_F(ElemsIO_, AnEmptyElementIsNotWritten) {
  TDoc doc(dir / "empty.txt");
  doc.texto.clear();
  doc.SetSinFichero(true);
  EXPECT_TRUE(ElemsIO.Guarda_Elemento(doc));
  EXPECT_EQ(doc.guardados, 0);
  EXPECT_TRUE(svc.dialogFamilies.empty());
}

TEST_F(ElemsIO_, AutosaveKeepsUnnamedElementsInTheNewFilesFolderUntilTheUserNamesThem) {
  TTrackPrueba unnamed, named;
  unnamed.nom = "Track 1.trk";
  unnamed.SetSinFichero(true);
  unnamed.SetBitModificado(true);
  for (int i = 0; i < 3; ++i) unnamed.AnyadePunto(1700000000 + i, 2.8125, 42.1875 + i * 0.5, 100);
  named.nom = (dir / "named.trk").c_str();
  named.AnyadePunto(1700000000, 1.40625, 45, 10);
  named.SetBitModificado(true);
  VectorP<TElementoGPS> list(2, 2, false);
  list.Anyade(&unnamed, -1);
  list.Anyade(&named, -1);

  ASSERT_TRUE(ElemsIO.Guarda_Elementos_Dir(list, "/autoSave", 5000));
  ASSERT_EQ(svc.tasks.size(), 1u);
  EXPECT_EQ(svc.tasks[0], std::make_pair(std::string("Menu 1855"), 5000));
  EXPECT_TRUE(Existe(NewFiles("Track 1.trk")));
  EXPECT_STREQ(unnamed.nom.c_str(), "Track 1.trk");
  EXPECT_TRUE(unnamed.SinFichero());
  EXPECT_TRUE(unnamed.Modificado(true));
  EXPECT_TRUE(Existe(dir / "named.trk"));
  EXPECT_FALSE(named.Modificado(true));

  // The next start finds it and opens it.
  VectorS<TStringNomFitx> found(4, 4);
  ASSERT_TRUE(ElemsIO.Get_newFiles_ogc(found));
  ASSERT_EQ(found.Numero(), 1);
  EXPECT_EQ(Txt(found[0]), NewFiles("Track 1.trk"));
  TTrackPrueba reopened;
  TStringErr_i err;
  ASSERT_TRUE(ElemsIO.Abre_Elemento_noTh(reopened, found[0], "/SetOGC", err, nullptr));
  EXPECT_EQ(reopened.NumPuntos(), 3);

  // Saved under a name of the user's choice, its copy goes.
  svc.names.assign(1, dir / "mine.trk");
  ASSERT_TRUE(ElemsIO.Guarda_Elemento(unnamed));
  EXPECT_EQ(svc.dialogFamilies, std::vector<ETipoArchivo>{taTracks});
  EXPECT_TRUE(Existe(dir / "mine.trk"));
  EXPECT_FALSE(Existe(NewFiles("Track 1.trk")));
  EXPECT_FALSE(unnamed.SinFichero());
  EXPECT_STREQ(unnamed.nom.c_str(), (dir / "mine.trk").c_str());
}

TEST_F(ElemsIO_, NewFilesOfDeletedElementsAndOfAClearedTreeGo) {
  TDoc a("a.txt"), b("b.txt");
  a.SetSinFichero(true);
  b.SetSinFichero(true);
  VectorP<TElementoGPS> list(2, 2, false);
  list.Anyade(&a, -1);
  list.Anyade(&b, -1);
  ASSERT_TRUE(ElemsIO.Guarda_Elementos_Dir(list, "/autoSave", -1));
  ElemsIO.BorraNewFile_Elem(a);
  EXPECT_FALSE(Existe(NewFiles("a.txt")));
  EXPECT_TRUE(Existe(NewFiles("b.txt")));
  ElemsIO.Borra_newFiles();
  VectorS<TStringNomFitx> found(4, 4);
  EXPECT_FALSE(ElemsIO.Get_newFiles_ogc(found));
}

TEST_F(ElemsIO_, AListSaveGoesPastAFailureButStopsAtAnElementThatMayNotBeSaved) {
  TDoc ok1(dir / "1.txt"), bad(dir / "2.txt"), ok2(dir / "3.txt"), barred(dir / "4.txt"), after(dir / "5.txt");
  bad.falla = true;
  bad.SetGuardarSinPreguntar(true);
  barred.SetSaveProhibido(true);
  VectorP<TElementoGPS> list(5, 5, false);
  for (TDoc* d : {&ok1, &bad, &ok2, &barred, &after}) list.Anyade(d, -1);
  EXPECT_FALSE(ElemsIO.Guarda_Elementos(list, false));
  EXPECT_EQ(ok1.guardados + ok2.guardados, 2);
  EXPECT_FALSE(bad.GuardarSinPreguntar());
  EXPECT_EQ(barred.guardados + after.guardados, 0);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_NE(box.shown[0].first.find("datos.obj->bits.save_prohibido"), std::string::npos);
  EXPECT_EQ(box.shown[0].second, TElemsIO::kMB_ICONERROR);
}

TEST_F(ElemsIO_, SavingAsCsvWritesATableAndLeavesTheElementAlone) {
  TDoc doc("New");
  doc.SetSinFichero(true);
  doc.Hijo("P, 1");
  doc.Hijo("P 2");
  svc.chosen = {2700};
  svc.names.assign(1, dir / "t.csv");
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_Como(doc, taNinguno, nullptr));
  EXPECT_EQ(dir.Read("t.csv"), "\xEF\xBB\xBFP  1,\r\nP 2,\r\n");
  EXPECT_EQ(doc.guardados, 0);
  EXPECT_TRUE(doc.SinFichero());
  EXPECT_STREQ(doc.nom.c_str(), "New");

  // Cancelling the choice of fields writes nothing.
  svc.chooses = false;
  svc.names.assign(1, dir / "u.csv");
  EXPECT_FALSE(ElemsIO.Guarda_Elemento_Como(doc, taNinguno, nullptr));
  EXPECT_FALSE(Existe(dir / "u.csv"));
}

TEST_F(ElemsIO_, AFailedSaveAsLeavesTheElementAsItWas) {
  TDoc doc("New");
  doc.SetSinFichero(true);
  doc.falla = true;
  svc.names.assign(1, dir / "x.txt");
  EXPECT_FALSE(ElemsIO.Guarda_Elemento_Como(doc, taNinguno, nullptr));
  EXPECT_STREQ(doc.nom.c_str(), "New");
  // Still new: the next save asks for a place again.
  EXPECT_TRUE(doc.SinFichero());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].first, "cannot save");
}

TEST_F(ElemsIO_, MissingAttachmentsAreShownAndCancelStopsTheSaveAs) {
  TDoc doc(dir / "old/a.txt");
  doc.perdidos = {"/gone/photo.jpg"};
  const std::string target = dir / "a.txt";
  struct Row {
    int answer;
    bool saved;
  } rows[] = {{TElemsIO::kIDCANCEL, false}, {TElemsIO::kSinRespuesta, false}, {TElemsIO::kIDNO, true}};
  for (const Row& r : rows) {
    box = Boxes();
    box.answers = {r.answer};
    doc.guardados = 0;
    doc.nom = (dir / "old/a.txt").c_str();
    const TStringNomFitx name(target.c_str());
    EXPECT_EQ(ElemsIO.Guarda_Elemento_Como(doc, taNinguno, &name), r.saved) << r.answer;
    EXPECT_EQ(doc.guardados, r.saved ? 1 : 0) << r.answer;
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].first, "VeduzIZU 284\r\n/gone/photo.jpg");
  }
  // Into the same folder there is nothing to ask.
  box = Boxes();
  doc.nom = (dir / "b.txt").c_str();
  EXPECT_TRUE(ElemsIO.GestionAdjutosSaveAs(doc, doc.nom, TStringNomFitx(target.c_str())));
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(ElemsIO_, OpeningRunsAsATaskAndMarksDroppedAndTemporaryFilesAsNew) {
  // The language text is a pattern for the name, never a printf format.
  IdiomaDefGPS.secVeduzIZU.Modifica_Linea(82, "Reading %s 100%% %n%s");
  const std::string path = dir / "a.txt";
  std::ofstream(path) << "saved text";
  TDoc doc("");
  EXPECT_TRUE(ElemsIO.Abre_Elemento_Msg(doc, TStringNomFitx(path.c_str()), -1, true, nullptr));
  IdiomaDefGPS.secVeduzIZU.Modifica_Linea(82, "VeduzIZU 82");
  ASSERT_EQ(svc.tasks.size(), 1u);
  EXPECT_EQ(svc.tasks[0].first, "Reading " + path + " 100% %n%s");
  EXPECT_EQ(doc.texto, "saved text");
  EXPECT_FALSE(doc.SinFichero() || doc.Modificado(true));

  // A file of the temporary folder has no place of its own.
  TStringNomFitx temp;
  ASSERT_TRUE(temp.SetTempFile(nullptr));
  TDoc t("");
  TStringErr_i err;
  ASSERT_TRUE(ElemsIO.Abre_Elemento(t, temp, err, -1, false, nullptr, nullptr));
  EXPECT_TRUE(t.SinFichero() && t.Modificado(true));
  EXPECT_STREQ(t.nom.c_str(), temp.nom_fitx_ext());
  TFitxUtils::Delete_File(temp, nullptr);

  // Dropped data is read in the calling thread, even when a task is asked.
  TDoc dropped("");
  ASSERT_TRUE(ElemsIO.Abre_Elemento(dropped, TStringNomFitx("ISTREAM:x.gpx"), err, -1, true, nullptr, nullptr));
  EXPECT_EQ(svc.tasks.size(), 1u);
  EXPECT_EQ(dropped.texto, "dropped");
  EXPECT_TRUE(dropped.SinFichero() && dropped.Modificado(true));
}

TEST_F(ElemsIO_, AnAddressIsDownloadedAsGivenAndReadFromATemporaryFile) {
  svc.downloaded = "remote text";
  TDoc doc("");
  const TStringNomFitx url("https://example.org/d/track.gpx?k=1");
  TStringErr_i err;
  ASSERT_TRUE(ElemsIO.Abre_Elemento(doc, url, err, -1, true, nullptr, nullptr));
  EXPECT_EQ(svc.url, "https://example.org/d/track.gpx?k=1");
  EXPECT_EQ(svc.maxBytes, TElemsIO::kMaxBytesDescarga);
  EXPECT_EQ(doc.texto, "remote text");
  EXPECT_STREQ(doc.nom.nom_fitx_ext(), "track.gpx");
  EXPECT_TRUE(doc.SinFichero());

  // A failed download reads nothing; without an HTTP client nothing is tried.
  svc.downloaded.clear();
  TDoc failed("");
  TStringErr_i e2;
  EXPECT_FALSE(ElemsIO.Abre_Elemento(failed, url, e2, -1, true, nullptr, nullptr));
  EXPECT_EQ(e2.type, TStringErr::eNoInternet);
  EXPECT_EQ(failed.lecturas, 0);
  svc.s.descarga = nullptr;
  TStringErr_i e3;
  EXPECT_FALSE(ElemsIO.Abre_Elemento(failed, url, e3, -1, true, nullptr, nullptr));
  EXPECT_FALSE(e3.IsEmpty());
  EXPECT_EQ(failed.lecturas, 0);
}

TEST_F(ElemsIO_, ErrorsAreShownOnceAndWarningsOnlyWhenMarked) {
  struct Row {
    bool ok;
    const char* text;
    const char* shown;
    int flags;
  } rows[] = {
      {false, "broken", "broken", TElemsIO::kMB_ICONERROR},
      {true, "@look", "look", TElemsIO::kMB_ICONINFORMATION},
      {true, "fine", nullptr, 0},
      {false, "", nullptr, 0},
  };
  for (const Row& r : rows) {
    box = Boxes();
    TStringErr err;
    err = r.text;
    ElemsIO.MessageBoxIO2(r.ok, err);
    EXPECT_EQ(err.reportedMode, eReported);
    ASSERT_EQ(box.shown.size(), r.shown ? 1u : 0u) << r.text;
    if (r.shown) {
      EXPECT_EQ(box.shown[0], std::make_pair(std::string(r.shown), r.flags));
    }
  }
}

TEST_F(ElemsIO_, TheFamilyOfAnElementFollowsItsKind) {
  struct Row {
    TTipoObjetoGPS kind;
    const char* name;
    ETipoArchivo family;
  } rows[] = {
      {togTrack, "a", taTracks},           {togRuta, "a", taRutas},         {togPolilinea, "a", taScripts},
      {togBalizas, "a", taWaypoints},      {togRelieve, "a.3DR", taRelieves3DR},
      {togRelieve, "a.hdr", taRelievesGuardar}, {togMapa, "a.mpv", taMapasVectoriales}, {togMapa, "a.imp", taMapas},
      {togPolar, "a", taPolares},          {togFoto, "a", taFotos},         {togConjuntoElems, "a", taConjuntosGPX},
      {togAlarm, "a", taNinguno},
  };
  for (const Row& r : rows) {
    TDoc e(r.name, r.kind);
    EXPECT_EQ(Tipo_Archivo_Elemento(e), r.family) << int(r.kind);
  }
  // A multiple selection takes its first child's family.
  TDoc multiple("m", togMultipleProps);
  EXPECT_EQ(Tipo_Archivo_Elemento(multiple), taNinguno);
  multiple.Hijo("w");
  EXPECT_EQ(Tipo_Archivo_Elemento(multiple), taScripts);
}

TEST_F(ElemsIO_, CopyingToADeviceCountsWhatIsDoneAndFailsWhenACopyFails) {
  for (const char* n : {"a.txt", "b.txt", "c.txt"}) std::ofstream(dir / n) << n;
  TFitxUtils::Crea_Carpeta(TStringNomFitx((dir / "dev").c_str()), false, nullptr);
  std::ofstream(dir / "dev/b.txt") << "kept";
  TDatosCopyToDevice data;
  data.sobreescribir = false;
  for (const char* n : {"a.txt", "b.txt", "c.txt"})
    data.lista.Anyade(TStringNomFitxEnviar((dir / n).c_str(), (dir / "dev").c_str()), -1);
  TMonitorProc monitor;
  TStringErr_i err;
  EXPECT_TRUE(func_CopyToDevice(&data, err, &monitor));
  EXPECT_EQ(data.hechos, 3);
  EXPECT_EQ(dir.Read("dev/a.txt"), "a.txt");
  EXPECT_EQ(dir.Read("dev/b.txt"), "kept");
  EXPECT_EQ(dir.Read("dev/c.txt"), "c.txt");
  EXPECT_EQ(Txt(monitor.text.Copia()), "Menu 2 3/3  c.txt");

  // A copy that fails is a failure of the whole, into a folder made for it.
  TDatosCopyToDevice bad;
  bad.lista.Anyade(TStringNomFitxEnviar((dir / "none.txt").c_str(), (dir / "dev2").c_str()), -1);
  bad.lista.Anyade(TStringNomFitxEnviar((dir / "a.txt").c_str(), (dir / "dev2").c_str()), -1);
  TStringErr_i err2;
  EXPECT_FALSE(ElemsIO.CopyFiles(bad, "Copy", err2));
  EXPECT_EQ(bad.hechos, 1);
  EXPECT_FALSE(err2.IsEmpty());
  EXPECT_FALSE(Existe(dir / "dev2/none.txt"));
  EXPECT_TRUE(Existe(dir / "dev2/a.txt"));
}

}  // namespace
