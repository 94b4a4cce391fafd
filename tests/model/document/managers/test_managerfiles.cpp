// Folder managers over a folder tree made in a temporary HOME: what a scan
// lists, when it rescans, and how activities are grouped by dates.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "model/config/config.h"
#include "model/document/managers/managerfiles.h"
#include "ui/controls/calendario.h"

namespace fs = std::filesystem;

namespace {

class ManagerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pat[] = "/tmp/vornalis_mf_XXXXXX";
    ASSERT_NE(mkdtemp(pat), nullptr);
    home_ = pat;
    oldHome_ = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home_.c_str(), 1);
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    TCalendario::Idioma_Set_Mes(10, "November");
    TCalendario::Idioma_Set_Mes(2, "March");
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
    setenv("HOME", oldHome_.c_str(), 1);
    fs::remove_all(home_);
  }
  std::string Make(const std::string& rel) {
    const fs::path p = fs::path(home_) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
    return p.string();
  }
  std::string Dir(const std::string& rel) {
    const fs::path p = fs::path(home_) / rel;
    fs::create_directories(p);
    return p.string();
  }
  static std::vector<std::string> Names(VectorP<TElementoGPS>& v) {
    std::vector<std::string> out;
    for (int i = v.Base(); i < v.Base() + v.Numero(); ++i) {
      DString n;
      v[i].Nom__Elemento(n);
      out.push_back(n.c_str());
    }
    return out;
  }
  std::string home_, oldHome_;
  std::unique_ptr<TConfig> config_;
};

TEST_F(ManagerFilesTest, FolderListShowsOneEntryPerFolderAndOneFolderItsFiles) {
  Make("a/one.trk");
  Make("b/two.trk");
  TManagerFilesMain m(nullptr, togTrack);
  m.SetKind(TManagerFiles::kListaCarpetas);
  m.nom = (home_ + "/a/;" + home_ + "/b").c_str();
  VectorP<TElementoGPS> out(4, 4, false);
  m.ObtenHijos_MF(0, out, true, nullptr);
  ASSERT_EQ(out.Numero(), 2);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"a", "b"}));
  auto& a = static_cast<TManagerFiles&>(out[out.Base()]);
  EXPECT_FALSE(a.Scanned());  // scanned at its first listing
  VectorP<TElementoGPS> files(4, 4, false);
  a.ObtenHijos_MF(0, files, true, nullptr);
  EXPECT_EQ(Names(files), std::vector<std::string>{"one.trk"});

  TManagerFilesMain uno(nullptr, togTrack);
  uno.SetKind(TManagerFiles::kListaCarpetas);
  uno.nom = (home_ + "/a").c_str();
  VectorP<TElementoGPS> direct(4, 4, false);
  uno.ObtenHijos_MF(0, direct, true, nullptr);
  EXPECT_EQ(Names(direct), std::vector<std::string>{"one.trk"});
}

TEST_F(ManagerFilesTest, SyncFoldersAndOtherKindsNeverListed) {
  Make("d/keep.trk");
  Make("d/sub/deep.trk");
  for (const char* n : {"trash", "deleted_files", "conflicted_files"}) Make(std::string("d/") + n + "/x.trk");
  Make("d/notes.doc");   // another kind of file
  Make("d/.hidden.trk");
  Dir("d/empty");
  TManagerFilesMain m(nullptr, togTrack);
  m.SetKind(TManagerFiles::kCarpeta);
  m.ScanDataTree((home_ + "/d").c_str(), nullptr);
  // The empty folder and the refused ones are not even kept.
  EXPECT_EQ(m.NumItems(), 2);
  VectorP<TElementoGPS> flat(4, 4, false);
  m.ObtenHijos_MF(0, flat, false, nullptr);
  std::vector<std::string> n = Names(flat);
  std::sort(n.begin(), n.end());
  EXPECT_EQ(n, (std::vector<std::string>{"deep.trk", "keep.trk"}));
}

TEST_F(ManagerFilesTest, ScanOlderThanAYearIsRedoneElseKept) {
  Make("e/first.trk");
  TManagerFilesMain m(nullptr, togTrack);
  m.SetKind(TManagerFiles::kCarpeta);
  m.nom = (home_ + "/e").c_str();
  VectorP<TElementoGPS> out(4, 4, false);
  EXPECT_EQ(m.ObtenHijos_MF(0, out, true, nullptr), 1);
  Make("e/second.trk");
  out.Vacia(false);
  EXPECT_EQ(m.ObtenHijos_MF(0, out, true, nullptr), 1);  // the scan is kept
  m.LastScan().SetSegs1970(m.LastScan().Segs1970() - TManagerFiles::kCaducidadSegs - 1);
  out.Vacia(false);
  EXPECT_EQ(m.ObtenHijos_MF(0, out, true, nullptr), 2);
}

// Activities, grouped when sorted by date: years first, then months.
class ActividadesTest : public ManagerFilesTest {
 protected:
  void SetUp() override {
    ManagerFilesTest::SetUp();
    Config->Activities_and_Tracks = true;
    Make("act/2021-03-14 ride.trk");
    Make("act/2022-11-02 run.trk");
    parent_ = std::make_unique<TElementoGPS>(togNinguno, nullptr);
    m_ = std::make_unique<TManagerFilesMain>(parent_.get(), togTrackActividad);
    m_->SetKind(TManagerFiles::kCarpeta);
    m_->nom = (home_ + "/act").c_str();
  }
  void TearDown() override {
    m_.reset();
    parent_.reset();
    ManagerFilesTest::TearDown();
  }
  TManagerFiles* Year(VectorP<TElementoGPS>& out, const char* y) {
    for (int i = out.Base(); i < out.Base() + out.Numero(); ++i)
      if (static_cast<TManagerFiles&>(out[i]).DisplayName() == y) return &static_cast<TManagerFiles&>(out[i]);
    return nullptr;
  }
  std::unique_ptr<TElementoGPS> parent_;
  std::unique_ptr<TManagerFilesMain> m_;
};

TEST_F(ActividadesTest, DateSortGroupsIntoYearsThenMonths) {
  m_->SetSortBy(TSortBy(110, -1));
  VectorP<TElementoGPS> out(4, 4, false);
  m_->ObtenHijos_Adv(out, nullptr);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"2022", "2021"}));
  TManagerFiles* y2022 = Year(out, "2022");
  ASSERT_NE(y2022, nullptr);
  VectorP<TElementoGPS> months(4, 4, false);
  y2022->ObtenHijos_Adv(months, nullptr);
  EXPECT_EQ(Names(months), std::vector<std::string>{"November 2022"});
  auto& nov = static_cast<TManagerFiles&>(months[months.Base()]);
  EXPECT_EQ(std::string(nov.GroupKey().c_str()), "2022-11");
  VectorP<TElementoGPS> files(4, 4, false);
  nov.ObtenHijos_Adv(files, nullptr);
  EXPECT_EQ(Names(files), std::vector<std::string>{"2022-11-02 run.trk"});

  // Listing again builds no second set of folders.
  out.Vacia(false);
  m_->ObtenHijos_Adv(out, nullptr);
  EXPECT_EQ(out.Numero(), 2);
  EXPECT_EQ(m_->NumDateFolders(), 2);
}

TEST_F(ActividadesTest, OtherSortFieldDoesNotGroup) {
  m_->SetSortBy(TSortBy(133, 1));
  VectorP<TElementoGPS> out(4, 4, false);
  m_->ObtenHijos_Adv(out, nullptr);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"2021-03-14 ride.trk", "2022-11-02 run.trk"}));
}

TEST_F(ActividadesTest, FileAddedWhileListedAppearsAfterWatcherNotice) {
  m_->SetSortBy(TSortBy(110, -1));
  VectorP<TElementoGPS> out(4, 4, false);
  m_->ObtenHijos_Adv(out, nullptr);
  ASSERT_EQ(out.Numero(), 2);
  Make("act/2020-05-01 walk.trk");
  // The watcher's thread only marks the manager.
  std::thread([&] { m_->DirModificat(); }).join();
  EXPECT_FALSE(m_->Scanned());
  out.Vacia(false);
  m_->ObtenHijos_Adv(out, nullptr);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"2022", "2021", "2020"}));
  VectorP<TElementoGPS> months(4, 4, false);
  Year(out, "2020")->ObtenHijos_Adv(months, nullptr);
  ASSERT_EQ(months.Numero(), 1);
  EXPECT_EQ(std::string(static_cast<TManagerFiles&>(months[months.Base()]).GroupKey().c_str()), "2020-05");
}

TEST(ManagerFilesFechas, LevelValuesFromNames) {
  struct Caso {
    const char* name;
    int level;
    int value;
  } casos[] = {{"2022-11-02 run.trk", 0, 2022}, {"2022-11-02 run.trk", 1, 11}, {"2022-11-02 run.trk", 2, 2},
               {"1899-01-01.trk", 0, -1},       {"2101-01-01.trk", 0, -1},    {"walk.trk", 0, -1},
               {"2022-xx-02.trk", 1, 0},        {"2022", 1, 0},               {"2022-11-02", 3, -1}};
  for (const Caso& c : casos) {
    DString text;
    EXPECT_EQ(TManagerFiles::GetLevelFechaValue(DString(c.name), c.level, text), c.value) << c.name << " " << c.level;
  }
}

TEST_F(ManagerFilesTest, FolderIconsFollowTheExpandedFlag) {
  Make("f/sub/x.trk");
  TManagerFilesMain m(nullptr, togTrack);
  m.SetKind(TManagerFiles::kCarpeta);
  m.ScanDataTree((home_ + "/f").c_str(), nullptr);
  TManagerFiles* sub = m.Item(0);
  ASSERT_NE(sub, nullptr);
  TElementoGPS::TParamsGetIcon p;
  sub->GetIconEx(p);
  EXPECT_EQ(p.iconIndex, 9);
  sub->SetBitExpanded(true);
  sub->GetIconEx(p);
  EXPECT_EQ(p.iconIndex, 63);
  sub->SetBitExpanded(false);
  sub->GetIconEx(p);
  EXPECT_EQ(p.iconIndex, 9);
  TManagerFiles* file = sub->Item(0);
  ASSERT_NE(file, nullptr);
  file->GetIconEx(p);
  EXPECT_EQ(p.iconIndex, 3);
}

}  // namespace
