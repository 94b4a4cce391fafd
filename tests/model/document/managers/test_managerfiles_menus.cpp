// Folder managers: context menus and command states by kind of entry, the
// second line, the device-volume test over a mounts table and block-device
// tree of its own, a real folder watcher, and the folder services.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "model/commands/comandas/comandas.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/document/managers/managerfiles.h"
#include "model/tree/carpetas.h"
#include "model/tree/nuvolfiledata.h"

namespace fs = std::filesystem;

namespace {

// "597* 3069[...] 2609": ids in order, '*' on the default, submenus in
// brackets.
std::string Ids(const TVectorComandas& m) {
  std::string s;
  for (int i = 0; i < m.Numero(); ++i) {
    const TItemComanda& c = m[m.Base() + i];
    if (!s.empty()) s += ' ';
    s += std::to_string(int(c.comanda));
    if (c.porDefecto) s += '*';
    if (c.subMenu) s += "[" + Ids(*c.subMenu) + "]";
  }
  return s;
}

std::string g_carpetaSync;
bool CalcSync(const TStringNomFitx& path, TNuvolFileData& out) {
  if (std::string(path.c_str()) != g_carpetaSync) return false;
  out.status = 1;
  return true;
}
int32_t RevSync() { return 1; }

class MenusMF : public ::testing::Test {
 protected:
  void SetUp() override {
    char pat[] = "/tmp/vornalis_mfm_XXXXXX";
    ASSERT_NE(mkdtemp(pat), nullptr);
    dir_ = pat;
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    fs::create_directories(dir_ + "/sub");
    std::ofstream(dir_ + "/sub/in.trk") << "x";
    std::ofstream(dir_ + "/a.trk") << "x";
    std::ofstream(dir_ + "/w.wpt") << "x";
  }
  void TearDown() override {
    TNuvolFileData::SetServicio(nullptr);
    Config = nullptr;
    config_.reset();
    fs::remove_all(dir_);
  }
  // A folder manager of kind, scanned; its first entry of the given kind.
  std::unique_ptr<TManagerFilesMain> Manager(TTipoObjetoGPS type) {
    auto m = std::make_unique<TManagerFilesMain>(&parent_, type);
    m->SetKind(TManagerFiles::kCarpeta);
    m->ScanDataTree(dir_.c_str(), nullptr);
    return m;
  }
  static TManagerFiles* Entry(TManagerFiles& m, int kind) {
    for (int i = 0; i < m.NumItems(); ++i)
      if (m.Item(i)->Kind() == kind) return m.Item(i);
    return nullptr;
  }
  static std::string Menu(TManagerFiles& e) {
    TVectorComandas menu;
    EXPECT_FALSE(e.SetMenuPopup(menu, EFlagsContextMenuElemGPS(0), 0));
    return Ids(menu);
  }
  TElementoGPS parent_{togNinguno, nullptr};
  std::string dir_;
  std::unique_ptr<TConfig> config_;
};

const std::string kOrden = "3069[409 409 409 409 409]";

TEST_F(MenusMF, ContextMenuByEntryAndManagerState) {
  struct Caso {
    const char* what;
    TTipoObjetoGPS type;
    int kind;
    void (*state)(TManagerFilesMain&);
    std::string ids;
  } casos[] = {
      {"track file", togTrack, TManagerFiles::kArchivo, nullptr, "597* " + kOrden + " 2609 151 598"},
      {"track folder", togTrack, TManagerFiles::kCarpeta, nullptr, kOrden + " 2609 151 598"},
      {"waypoint file, no delete", togBalizas, TManagerFiles::kArchivo,
       [](TManagerFilesMain& m) { m.noBorrar = true; }, "597* 2609 151"},
      {"device list", togTrack, TManagerFiles::kArchivo, [](TManagerFilesMain& m) { m.listaDispositivo = true; },
       "597* " + kOrden},
      {"synchronised folder", togTrack, TManagerFiles::kArchivo, nullptr,
       "597* " + kOrden + " 2609 151 598 3714[3704 3706]"},
  };
  TNuvolFileData::TServicio sync;
  sync.calcNuvolFile = &CalcSync;
  sync.globalRev = &RevSync;
  for (const Caso& c : casos) {
    g_carpetaSync = std::string(c.what) == "synchronised folder" ? dir_ : "";
    TNuvolFileData::SetServicio(g_carpetaSync.empty() ? nullptr : &sync);
    auto m = Manager(c.type);
    if (c.state) c.state(*m);
    TManagerFiles* e = Entry(*m, c.kind);
    ASSERT_NE(e, nullptr) << c.what;
    EXPECT_EQ(Menu(*e), c.ids) << c.what;
  }
}

TEST_F(MenusMF, DateFolderOffersOnlyTheOrder) {
  auto m = Manager(togTrackActividad);
  TManagerFiles* year = m->CreateVirtualFolder(2022, DString("2022"), togTrackActividad, 0);
  EXPECT_EQ(Menu(*year), kOrden);
}

TEST_F(MenusMF, DeleteCommandStateFollowsTheFileAndTheManager) {
  auto m = Manager(togTrack);
  TManagerFiles* file = Entry(*m, TManagerFiles::kArchivo);
  TManagerFiles* folder = Entry(*m, TManagerFiles::kCarpeta);
  TManagerFiles* year = m->CreateVirtualFolder(2022, DString("2022"), togTrack, 0);
  ASSERT_TRUE(file && folder);
  struct Caso {
    const char* what;
    TManagerFiles* e;
    bool soloLectura;
    bool enabled;
  } casos[] = {
      {"file", file, false, true},          {"folder", folder, false, true},
      {"date folder", year, false, false},  {"read-only file", file, true, false},
      {"read-only folder", folder, true, false},
  };
  for (const Caso& c : casos) {
    m->SetSoloLectura(c.soloLectura);
    TCommandVornalisadv cmd(Command_Popup_Archivo_Eliminar_Disk, "");
    int check = -1, s2 = 0;
    bool enabled = !c.enabled, f2 = false;
    ASSERT_TRUE(c.e->Obten_Estado_Boton(cmd, check, s2, enabled, f2)) << c.what;
    EXPECT_EQ(enabled, c.enabled) << c.what;
    EXPECT_EQ(check, 0) << c.what;
  }
  m->SetSoloLectura(false);
  fs::remove(dir_ + "/a.trk");
  TCommandVornalisadv cmd(Command_Popup_Archivo_Eliminar_Disk, "");
  int check = 0, s2 = 0;
  bool enabled = true, f2 = false;
  ASSERT_TRUE(file->Obten_Estado_Boton(cmd, check, s2, enabled, f2));
  EXPECT_FALSE(enabled) << "a file gone from disk";
  // Commands the managers do not rule are left to the caller.
  TCommandVornalisadv explorer(Command_Popup_Archivo_FileExplorer, "");
  EXPECT_FALSE(file->Obten_Estado_Boton(explorer, check, s2, enabled, f2));
}

TEST_F(MenusMF, SecondLineOnTrackFilesWithoutField185) {
  Config->Campos_Resumen_Track2 = "185,133";
  auto m = Manager(togTrack);
  TManagerFiles* file = Entry(*m, TManagerFiles::kArchivo);
  TManagerFiles* folder = Entry(*m, TManagerFiles::kCarpeta);
  ASSERT_TRUE(file && folder);
  EXPECT_TRUE(file->HasSecondLine());
  EXPECT_EQ(file->GetHeightOnTreeView(), 2.0f);
  DString text;
  EXPECT_TRUE(file->Retorna_Descripcion_Listas(text, true));
  EXPECT_NE(text.strstr("a.trk"), -1) << text.c_str();  // field 133, the file name
  EXPECT_FALSE(folder->Retorna_Descripcion_Listas(text, true));
  Config->Campos_Resumen_Track2 = "";
  EXPECT_FALSE(file->HasSecondLine());
  EXPECT_TRUE(file->Retorna_Descripcion_Listas(text, false));  // the kind still has one
}

// A USB stick and a fixed disk, as the kernel lists them.
class VolumenesMF : public MenusMF {
 protected:
  void SetUp() override {
    MenusMF::SetUp();
    const fs::path sys = dir_ + "/sys";
    const fs::path usb = sys / "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb";
    const fs::path fijo = sys / "devices/pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/block/sda";
    const fs::path cd = sys / "devices/pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0/block/sr0";
    for (const fs::path& p : {usb / "sdb1", fijo / "sda1", cd}) fs::create_directories(p);
    std::ofstream(usb / "removable") << "0\n";  // many sticks say so: the bus tells
    std::ofstream(fijo / "removable") << "0\n";
    std::ofstream(cd / "removable") << "1\n";
    fs::create_directories(sys / "class/block");
    fs::create_symlink(usb / "sdb1", sys / "class/block/sdb1");
    fs::create_symlink(fijo / "sda1", sys / "class/block/sda1");
    fs::create_symlink(cd, sys / "class/block/sr0");
    const std::string mounts = dir_ + "/mounts";
    std::ofstream(mounts) << "/dev/sda1 / ext4 rw 0 0\n"
                          << "/dev/sdb1 " << dir_ << "/stick vfat rw 0 0\n"
                          << "/dev/sr0 " << dir_ << "/cd iso9660 ro 0 0\n"
                          << "tmpfs " << dir_ << "/mem tmpfs rw 0 0\n";
    Set_ManagerFiles_VolumeSources(mounts.c_str(), sys.c_str());
  }
  void TearDown() override {
    Set_ManagerFiles_VolumeSources(nullptr, nullptr);
    MenusMF::TearDown();
  }
};

TEST_F(VolumenesMF, RemovableOrUsbMountsAreDeviceVolumes) {
  struct Caso {
    const char* rel;
    bool device;
  } casos[] = {{"/stick/tracks", true}, {"/cd/maps", true}, {"/mem/x", false}, {"/elsewhere", false}};
  for (const Caso& c : casos)
    EXPECT_EQ(EsVolumenExtraible(TStringNomFitx((dir_ + c.rel).c_str())), c.device) << c.rel;
}

TEST_F(VolumenesMF, OnlyTheTopmostFolderOnTheStickShowsTheDevice) {
  fs::create_directories(dir_ + "/stick/tracks/2024");
  std::ofstream(dir_ + "/stick/tracks/2024/a.trk") << "x";
  TManagerFilesMain m(&parent_, togTrack);
  m.SetKind(TManagerFiles::kCarpeta);
  m.ScanDataTree((dir_ + "/stick/tracks").c_str(), nullptr);
  TElementoGPS::TParamsGetIcon p;
  m.GetIconEx(p);
  EXPECT_EQ(p.iconIndex, 50);
  TManagerFiles* sub = m.Item(0);
  ASSERT_NE(sub, nullptr);
  sub->GetIconEx(p);
  EXPECT_EQ(p.iconIndex, 9);
  // A folder on the fixed disk keeps the folder icon.
  auto fijo = Manager(togTrack);
  fijo->GetIconEx(p);
  EXPECT_EQ(p.iconIndex, 9);
}

TEST_F(MenusMF, FileCreatedInTheWatchedFolderAppearsAtTheNextListing) {
  auto m = Manager(togTrack);
  ASSERT_EQ(m->VigilaCarpetas(), 1);
  VectorP<TElementoGPS> out(4, 4, false);
  m->ObtenHijos_MF(0, out, true, nullptr);
  const int antes = out.Numero();
  ASSERT_TRUE(m->Scanned());
  // The watcher's thread may still be opening the folder: write until it
  // hears, for at most 5 s.
  int n = 0;
  for (auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       m->Scanned() && std::chrono::steady_clock::now() < fin; ++n) {
    std::ofstream(dir_ + "/new" + std::to_string(n) + ".trk") << "x";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(m->Scanned()) << "no change notice";
  m->DejaDeVigilar();
  out.Vacia(false);
  m->ObtenHijos_MF(0, out, true, nullptr);
  EXPECT_EQ(out.Numero(), antes + n);
}

TEST_F(MenusMF, ServicesMakeWatchedManagersAndClearTheirScan) {
  ASSERT_EQ(TServiciosCarpetas::Get(), nullptr);
  InstalaServiciosManagerFiles();
  TServiciosCarpetas* s = TServiciosCarpetas::Get();
  ASSERT_NE(s, nullptr);
  std::unique_ptr<TElementoGPS> e(s->CreaManagerFiles(&parent_, togTrack, dir_.c_str(), "Stored", nullptr));
  auto* m = dynamic_cast<TManagerFilesMainSE*>(e.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Kind(), TManagerFiles::kListaCarpetas);
  EXPECT_EQ(std::string(m->DisplayName().c_str()), "Stored");
  EXPECT_EQ(m->ListedType(), togTrack);
  VectorP<TElementoGPS> out(4, 4, false);
  EXPECT_EQ(m->ObtenHijos_Adv(out, nullptr), 2);  // a.trk and sub/in.trk
  s->ClearScan(*m, true);
  EXPECT_FALSE(m->Scanned());
  TVectorComandas menu;
  EXPECT_TRUE(s->Anyade_Submenu_OrderBy(parent_, menu, true));
  EXPECT_EQ(Ids(menu), kOrden);
  e.reset();  // stops its watcher first
  QuitaServiciosManagerFiles();
  EXPECT_EQ(TServiciosCarpetas::Get(), nullptr);
}

}  // namespace
