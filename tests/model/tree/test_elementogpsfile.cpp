// The file-backed element: file times, the data folder, the cloud-sync
// overlays; and the document's element factory.

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "foundation/runtime/tempsclock.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogpsfile.h"
#include "model/tree/nuvolfiledata.h"
#include "tests/model/tree/tree_fixture.h"
#include "tests/temp_folder.h"

namespace {

class TFixedClock : public TClockSource {
 public:
  double now = 0;
  double NowUtcSecs() const override { return now; }
};

void Write(const std::string& path) { std::ofstream(path) << "x"; }

void SetMTime(const std::string& path, double secs) {
  struct timeval tv[2];
  tv[0].tv_sec = tv[1].tv_sec = static_cast<time_t>(secs);
  tv[0].tv_usec = tv[1].tv_usec = 0;
  ASSERT_EQ(::utimes(path.c_str(), tv), 0);
}

// The sync service: a table of synchronised files, folders it tracks, and
// the database revision.
struct FakeNube {
  std::map<std::string, int> status;
  std::string trackedFolder;
  int32_t rev = 1;
  int calcs = 0;
};
FakeNube* nube = nullptr;

bool Calc(const TStringNomFitx& path, TNuvolFileData& out) {
  ++nube->calcs;
  auto it = nube->status.find(path.c_str());
  if (it == nube->status.end()) return false;
  out.status = it->second;
  out.revision = nube->rev;
  return true;
}
int32_t Rev() { return nube->rev; }
bool Inside(const TStringNomFitx& path) {
  return !nube->trackedFolder.empty() && std::string(path.c_str()).rfind(nube->trackedFolder, 0) == 0;
}
const TNuvolFileData::TServicio kServicio{&Calc, &Rev, &Inside};

// A file element as the subclasses make it.
class TFile : public TElementoGPSfile {
 public:
  TFile(TElementoGPS* parent, const std::string& path) : TElementoGPSfile(togBalizas, parent) { nom = path.c_str(); }
  bool IsFile() const override { return true; }
};

// A folder element listing file elements.
class TFolder : public TElementoGPSfile {
 public:
  VectorP<TElementoGPS> hijos{10, 10, true};
  TFolder(const std::string& path) : TElementoGPSfile(togManagerFiles, nullptr) { nom = path.c_str(); }
  int TieneHijos(TObtenHijosParams*) const override { return hijos.Numero(); }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) override {
    for (int i = 0; i < hijos.Numero(); ++i) out.Anyade(&hijos[i], -1);
    return hijos.Numero();
  }
};

class ElementoGPSfile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    config = std::make_unique<TConfig>();
    Config = config.get();
    config->Init();
    nube = &fake;
    TNuvolFileData::SetServicio(&kServicio);
    SetClockSource(&clock);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    TNuvolFileData::SetServicio(nullptr);
    nube = nullptr;
    Config = nullptr;
    config.reset();
  }
  void CloudOn(bool on) { config->Oru_Amazon = on; }

  TempFolder dir;
  std::unique_ptr<TConfig> config;
  FakeNube fake;
  TFixedClock clock;
};

TEST_F(ElementoGPSfile, AChangeIsReportedOnlyMoreThanTenSecondsAfterTheSave) {
  const std::string path = dir / "a.wpt";
  Write(path);
  clock.now = 1700000000.0;  // 12:00:00 of some day
  TFile f(nullptr, path);
  f.TeModifique(nullptr);
  f.TeGuarde();
  EXPECT_FALSE(f.Modificado(true));
  EXPECT_EQ(f.GetFileTime().Segs1970(), clock.now);
  struct Row {
    double after;
    bool reported;
  } rows[] = {{8, false}, {10, false}, {11, true}, {-3600, false}};
  for (const Row& r : rows) {
    SetMTime(path, clock.now + r.after);
    EXPECT_EQ(f.Check_ModifExterior(), r.reported) << r.after;
  }
  TFile missing(nullptr, dir / "none.wpt");
  EXPECT_FALSE(missing.Check_ModifExterior());
}

TEST_F(ElementoGPSfile, ReadingTakesTheFileTime) {
  const std::string path = dir / "b.wpt";
  Write(path);
  SetMTime(path, 1600000000.0);
  TFile f(nullptr, path);
  f.Vacia();
  f.TeLei();
  EXPECT_FALSE(f.SinFichero());
  EXPECT_EQ(f.GetFileTime().Segs1970(), 1600000000.0);
  EXPECT_FALSE(f.Check_ModifExterior());

  TFile missing(nullptr, dir / "none.wpt");
  missing.TeLei();
  EXPECT_EQ(missing.GetFileTime().Segs1970(), 0.0);
}

TEST_F(ElementoGPSfile, DataFolder) {
  std::string data = config->GetDirData(false);
  ASSERT_FALSE(data.empty());
  if (data.back() != '/') data += '/';
  std::string upper = data;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  std::string sibling = data.substr(0, data.size() - 1) + "-old/x.gpx";
  struct Row {
    std::string path;
    bool inside;
  } rows[] = {
      {data + "x.gpx", true},
      {data + "sub/x.gpx", true},
      {upper + "x.gpx", true},
      {sibling, false},
      {dir / "x.gpx", false},
  };
  for (const Row& r : rows) {
    TFile f(nullptr, r.path);
    EXPECT_EQ(f.isInDataFolder(), r.inside) << r.path;
  }
}

TEST_F(ElementoGPSfile, SaveAsTemporaryOnlyOutsideTheDataFolder) {
  TFakeRoot root;
  auto* inside = new TFile(&root, std::string(config->GetDirData(false)) + "/in.gpx");
  root.hijos.Anyade(inside, -1);
  inside->ActivaFlagsSaveAsTemp();
  EXPECT_FALSE(inside->SinFichero());
  EXPECT_FALSE(inside->Modificado(false));
  EXPECT_FALSE(root.Modificado(false));

  auto* outside = new TFile(&root, dir / "downloaded.gpx");
  root.hijos.Anyade(outside, -1);
  outside->ActivaFlagsSaveAsTemp();
  EXPECT_TRUE(outside->SinFichero());
  EXPECT_TRUE(outside->Modificado(false));
  EXPECT_TRUE(root.Modificado(false));
}

TEST_F(ElementoGPSfile, FitFilesUnderThePrefixAreCopiedFirst) {
  TFile f(nullptr, dir / "x.gpx");
  struct Row {
    const char* prefix;
    const char* path;
    bool copy;
  } rows[] = {
      {"/media/dev/", "/media/dev/a.FIT", true},  {"/media/dev/", "/media/dev/a.fit", true},
      {"/media/dev/", "/media/dev/a.gpx", false}, {"/media/dev/", "/MEDIA/dev/a.FIT", false},
      {"/media/dev/", "/home/a.FIT", false},      {nullptr, "/media/dev/a.FIT", false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(f.ShouldBeLocalCopiedToOpen(r.prefix, TStringNomFitx(r.path)), r.copy) << r.path;
}

TEST(TNuvolFileData, OverlayIconOfEachState) {
  struct Row {
    int status;
    bool warning;
    int icon;
  } rows[] = {{1, false, 72}, {1, true, 92}, {2, false, 73}, {4, false, 73}, {16, false, 95}, {0, false, -1}, {8, false, -1}};
  for (const Row& r : rows) {
    TNuvolFileData d;
    d.status = r.status;
    d.avisoCambio = r.warning;
    EXPECT_EQ(d.GetIconIndexOverlay(), r.icon) << r.status;
  }
  TNuvolFileData d;  // without the service nothing is synchronised
  EXPECT_FALSE(TNuvolFileData::CalcNuvolFile(TStringNomFitx("/x"), d));
  EXPECT_EQ(TNuvolFileData::Get_Global_dBaseRev(), 0);
  EXPECT_FALSE(TNuvolFileData::IsInsideTrackedFolder(TStringNomFitx("/x")));
}

TEST_F(ElementoGPSfile, CloudStateIsRecomputedWhenTheDatabaseChanges) {
  const std::string path = dir / "s.gpx";
  fake.status[path] = 1;
  TFile f(nullptr, path);
  TNuvolFileData out;
  ASSERT_TRUE(f.GetNuvol(out, false));
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(fake.calcs, 1);
  EXPECT_TRUE(f.GetNuvol(out, false));
  EXPECT_EQ(fake.calcs, 1);  // same revision: the kept state
  fake.status[path] = 2;
  fake.rev = 2;
  ASSERT_TRUE(f.GetNuvol(out, false));
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(fake.calcs, 2);
  EXPECT_TRUE(f.isInORU());  // forced
  EXPECT_EQ(fake.calcs, 3);
  fake.status.erase(path);
  EXPECT_FALSE(f.isInORU());
  EXPECT_FALSE(f.GetNuvol(out, false));
}

TEST_F(ElementoGPSfile, IconOverlayOfAModifiedFileWinsOverTheCloud) {
  const std::string path = dir / "m.gpx";
  fake.status[path] = 1;
  TFile f(nullptr, path);
  TElementoGPS::TParamsGetIcon p;
  f.GetIconEx(p);
  EXPECT_EQ(p.overlayIndex, 72);
  f.TeModifique(nullptr);
  TElementoGPS::TParamsGetIcon q;
  f.GetIconEx(q);
  EXPECT_EQ(q.overlayIndex, TElementoGPSfile::kOverlayModificado);
}

TEST_F(ElementoGPSfile, OverlayStates) {
  CloudOn(true);
  fake.trackedFolder = dir.path();
  const std::string synced = dir / "1.gpx", modified = dir / "2.gpx", plain = dir / "3.gpx";
  fake.status[synced] = 1;
  fake.status[modified] = 2;
  EXPECT_EQ(TFile(nullptr, synced).GetOverlayIconIndex(), 1);
  EXPECT_EQ(TFile(nullptr, modified).GetOverlayIconIndex(), 0);
  EXPECT_EQ(TFile(nullptr, plain).GetOverlayIconIndex(), 0);  // in a tracked folder, not synchronised
  EXPECT_EQ(TFile(nullptr, "/elsewhere/4.gpx").GetOverlayIconIndex(), -1);

  // A folder on disk answers for its children: the first that is not 1.
  TFolder folder(dir.path());
  EXPECT_EQ(folder.GetFolderOverlayIndex(), -1);  // no children
  for (const std::string& p : {synced, synced, modified}) folder.hijos.Anyade(new TFile(&folder, p), -1);
  EXPECT_EQ(folder.GetOverlayIconIndex(), 0);
  EXPECT_EQ(folder.GetFolderOverlayIndex(), 0);
  folder.hijos.Elimina(2);
  EXPECT_EQ(folder.GetOverlayIconIndex(), 1);

  // Switched off, nothing is marked.
  CloudOn(false);
  EXPECT_EQ(TFile(nullptr, synced).GetOverlayIconIndex(), -1);
  EXPECT_EQ(folder.GetOverlayIconIndex(), -1);
  EXPECT_EQ(folder.GetFolderOverlayIndex(), -1);
}

// The document's side of the factory.
class TFakeDocumento : public TDatos_Vornalis {
 public:
  int made = 0;
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override {
    ++made;
    return new TLeaf(kind, parent, "");
  }
};

TEST(TDatos_Vornalis, TheFactoryMakesOnlyTheListedKinds) {
  TFakeRoot root;
  EXPECT_EQ(TDatos_Vornalis::CreaElementoGPS(togTrack, &root), nullptr);  // no document yet
  TFakeDocumento doc;
  TDatos_Vornalis::SetDocumento(&doc);
  for (int k = -1; k < 256; ++k) {
    const auto kind = static_cast<TTipoObjetoGPS>(k);
    std::unique_ptr<TElementoGPS> e(TDatos_Vornalis::CreaElementoGPS(kind, &root));
    EXPECT_EQ(e != nullptr, TDatos_Vornalis::EsTipoCreable(kind)) << k;
    if (e) {
      EXPECT_EQ(e->GetPadre(), &root);
      EXPECT_EQ(e->Tipo_Obj(), kind);
      EXPECT_EQ(root.Numero(), 0);  // not inserted
    }
  }
  EXPECT_EQ(doc.made, 17);
  TDatos_Vornalis::SetDocumento(nullptr);
}

}  // namespace
