// The portable-device list over a device layer of the test's own: scans,
// path resolution, folder listings, drive entries and storage queries.
#include "files_test_util.h"
#include "foundation/files/disks.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/vectors.h"
#include "mtp_fake.h"

namespace {

class MtpTest : public ::testing::Test {
 protected:
  FakeMtpLayer layer;
  FakeMtpUnit phone, tablet, twin;
  std::string card, music, song, dup1, dup2, unnamed;

  void SetUp() override {
    phone.friendly = "Phone";
    card = phone.Storage("Card", 4, 12345);
    phone.Storage("Internal", 3);
    phone.Storage("C:", 3);  // a storage named like a drive
    music = phone.Add(card, "Music", true);
    song = phone.Add(music, "song.txt", false, "la la");
    dup1 = phone.Add(music, "dup", false, "first");
    dup2 = phone.Add(music, "DUP", false, "second");
    // No friendly name: addressed by its root's display name.
    tablet.rootName = "Tablet X";
    tablet.Storage("Store", 4);
    // A second device of the same name: paths reach the first.
    twin.friendly = "Phone";
    twin.Storage("Card", 3);
    layer.bus.attached = {{"usb:1", &phone}, {"usb:2", &tablet}, {"usb:3", &twin}};
  }

  // The object a path resolves to, as "<device>#<object id>"; "" for none.
  std::string Resuelve(const char* path, std::string& err) {
    TStringErr_i e;
    DString id;
    TmtpAdevice* d = MtpDevices().FullPathTo_FileID(TStringNomFitx(path), id, e);
    err = e.c_str();
    return d ? std::string(d->deviceId.c_str()) + "#" + id.c_str() : "";
  }
};

TEST_F(MtpTest, PathsResolveFromTheRoot) {
  struct Case {
    const char* path;
    std::string want;
    const char* err;
  } cases[] = {
      {"WPD:/Phone/Card/Music/song.txt", "usb:1#" + song, ""},
      // Below the device names match without case; '\' separates too.
      {"WPD:\\Phone\\card\\MUSIC\\Song.TXT", "usb:1#" + song, ""},
      {"WPD:/Phone/Card/Music/", "usb:1#" + music, ""},
      {"WPD:/Phone/Card", "usb:1#" + card, ""},
      // Names need not be unique: the first match in the device's order.
      {"WPD:/Phone/Card/Music/DUP", "usb:1#" + dup1, ""},
      {"WPD:/Tablet X/Store", "usb:2#" + tablet.At("Store"), ""},
      // The device name matches with case.
      {"WPD:/phone/Card", "", "Device not found "},
      {"WPD:/Tablet/Store", "", "Device not found "},
      // A bare device name, and a prefix in lower case, name nothing.
      {"WPD:/Phone", "", ""},
      {"wpd:/Phone/Card", "", ""},
      {"WPD:/Phone/", "", "fileNot Found"},
      {"WPD:/Phone/Card/None", "", "fileNot Found"},
      {"WPD:/Phone/Card/Music/song.txt/x", "", "fileNot Found"},
      {"WPD:/Phone/Card//Music", "", "fileNot Found"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Resuelve(c.path, err), c.want) << c.path;
    EXPECT_EQ(err, c.err) << c.path;
  }

  // A child whose name cannot be read is passed over; a folder that cannot
  // be listed fails the resolution.
  phone.objs[dup1].nameOk = false;
  std::string err;
  EXPECT_EQ(Resuelve("WPD:/Phone/Card/Music/dup", err), "usb:1#" + dup2);
  phone.failList = true;
  EXPECT_EQ(Resuelve("WPD:/Phone/Card", err), "");
  EXPECT_EQ(err, "Error in content EnumObjects");
  phone.failList = false;

  layer.bus.failInit = true;
  EXPECT_EQ(Resuelve("WPD:/Phone/Card", err), "");
  EXPECT_EQ(err, "[TmtpDevices::Init] Error en CoCreateInstance -1");
}

TEST_F(MtpTest, ScanKeepsAttachedDevicesOpenAndDropsTheOthers) {
  TmtpDevices& list = MtpDevices();
  ASSERT_TRUE(list.Scan());
  ASSERT_EQ(list.Numero(), 3);
  EXPECT_EQ(list.NumeroReportados(), 3u);
  TmtpAdevice* first = list.BuscaDev_per_ID("usb:1");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->fName.c_str(), "Phone");
  EXPECT_STREQ(list.BuscaDev_per_ID("usb:2")->fName.c_str(), "Tablet X");
  EXPECT_EQ(list.BuscaDev_per_fName("Phone"), first) << "the first of two equal names";

  // Still attached: the same device, not opened again.
  ASSERT_TRUE(list.Scan());
  EXPECT_EQ(list.BuscaDev_per_ID("usb:1"), first);
  EXPECT_EQ(layer.bus.opened, 3);

  // Detached: deleted. A device that refuses to open is left out and tried
  // again at the next scan; new devices go to the end.
  FakeMtpUnit late;
  late.friendly = "Late";
  late.Storage("Mem", 3);
  layer.bus.attached = {{"usb:4", &late}, {"usb:3", &twin}, {"usb:1", &phone}};
  layer.bus.refuse = {"usb:4"};
  ASSERT_TRUE(list.Scan());
  EXPECT_EQ(layer.bus.closed, 1);
  EXPECT_EQ(list.BuscaDev_per_ID("usb:2"), nullptr);
  EXPECT_EQ(list.BuscaDev_per_ID("usb:4"), nullptr);
  EXPECT_EQ(list.NumeroReportados(), 3u);
  EXPECT_EQ(list.Numero(), 2);
  layer.bus.refuse.clear();
  ASSERT_TRUE(list.Scan());
  ASSERT_NE(list.BuscaDev_per_ID("usb:4"), nullptr);
  EXPECT_STREQ(list.BuscaDev_per_ID("usb:4")->fName.c_str(), "Late");
  VectorS<DString> drives(10, 10);
  DString log;
  list.GetLogicalDriveStringsB(drives, log, nullptr);
  ASSERT_EQ(drives.Numero(), 4);
  EXPECT_STREQ(drives[3].c_str(), "WPD:/Late/Mem/") << "the late device went to the end, though listed first";
  EXPECT_EQ(list.GetDevice_per_ID("usb:1"), first);

  // A layer that cannot say which devices are there changes nothing.
  layer.bus.failIds = true;
  EXPECT_FALSE(list.Scan());
  EXPECT_EQ(list.Numero(), 3);
}

TEST_F(MtpTest, DriveEntriesForEveryStorage) {
  FakeMtpUnit drive;
  drive.friendly = "E:\\";
  drive.Storage("Data", 4);
  layer.bus.attached.push_back({"usb:9", &drive});
  TmtpDevices& list = MtpDevices();
  VectorS<DString> drives(10, 10);
  DString log("disks");
  TMonitorProc monitor;
  monitor.text = "scanning";
  ASSERT_TRUE(list.GetLogicalDriveStringsB(drives, log, &monitor));
  std::vector<std::string> got;
  for (int i = 0; i < drives.Numero(); ++i) got.push_back(drives[i].c_str());
  EXPECT_EQ(got, (std::vector<std::string>{"WPD:/Phone/Card/", "WPD:/Phone/Internal/", "WPD:/Tablet X/Store/",
                                           "WPD:/Phone/Card/"}));
  EXPECT_STREQ(log.c_str(), "disks,WPD:/Phone/Card/,WPD:/Phone/Internal/,WPD:/Tablet X/Store/,WPD:/Phone/Card/");
  EXPECT_TRUE(monitor.text.IsEmpty());

  // The machine's drive list ends with them.
  VectorS<DString> all(10, 10);
  DString text;
  ASSERT_TRUE(GetLogicalDriveStringsB(all, text, monitor));
  ASSERT_GE(all.Numero(), 4);
  EXPECT_STREQ(all[all.Numero() - 4].c_str(), "WPD:/Phone/Card/");
  EXPECT_NE(std::string(text.c_str()).find(",WPD:/Tablet X/Store/"), std::string::npos);

  layer.bus.failInit = true;
  VectorS<DString> none(10, 10);
  EXPECT_FALSE(list.GetLogicalDriveStringsB(none, log, nullptr));
  EXPECT_EQ(none.Numero(), 0);
}

TEST_F(MtpTest, FolderListings) {
  TmtpDeviceIter it;
  TStringErr_i err;
  ASSERT_TRUE(it.Init(TStringNomFitx("WPD:/Phone/Card/Music/*.txt"), err));
  EXPECT_STREQ(it.pattern.c_str(), "*.txt");
  std::vector<std::pair<std::string, bool>> got;
  TStringNomFitx p;
  bool folder = true;
  while (it.GetNext(p, folder)) got.push_back({p.c_str(), folder});
  // Every child: the pattern is the caller's to apply.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{{"WPD:/Phone/Card/Music/song.txt", false},
                                                            {"WPD:/Phone/Card/Music/dup", false},
                                                            {"WPD:/Phone/Card/Music/DUP", false}}));
  EXPECT_FALSE(it.GetNext(p, folder));

  // Started on an object, with no folder: bare names. A child whose name
  // cannot be read ends the listing.
  TmtpAdevice* dev = MtpDevices().BuscaDev_per_ID("usb:1");
  ASSERT_NE(dev, nullptr);
  phone.objs[dup1].nameOk = false;
  TmtpDeviceIter bare;
  ASSERT_TRUE(bare.Init2(dev, music.c_str(), err));
  ASSERT_TRUE(bare.GetNext(p, folder));
  EXPECT_STREQ(p.c_str(), "song.txt");
  EXPECT_FALSE(bare.GetNext(p, folder));
  phone.objs[dup1].nameOk = true;

  TmtpDeviceIter missing;
  EXPECT_FALSE(missing.Init(TStringNomFitx("WPD:/Phone/Nowhere/*"), err));
  EXPECT_STREQ(err.c_str(), "fileNot Found");
  phone.failList = true;
  EXPECT_FALSE(bare.Init2(dev, music.c_str(), err));
  EXPECT_STREQ(err.c_str(), "error in content EnumObjects");
  phone.failList = false;

  // The file iterator lists device folders through it, matching names.
  TIteradorFitx files(TStringNomFitx("WPD:\\Phone\\Card\\Music\\*.txt"));
  ASSERT_TRUE(files.Siguiente());
  EXPECT_STREQ(files.c_str(), "WPD:/Phone/Card/Music/song.txt");
  EXPECT_FALSE(files.is_folder);
  EXPECT_FALSE(files.Siguiente());
  TIteradorFitx folders(TStringNomFitx("WPD:/Phone/Card/*.*"));
  ASSERT_TRUE(folders.Siguiente());
  EXPECT_STREQ(folders.c_str(), "WPD:/Phone/Card/Music");
  EXPECT_TRUE(folders.is_folder);
  EXPECT_FALSE(folders.Siguiente());
}

TEST_F(MtpTest, StoragesAndUnits) {
  ASSERT_TRUE(MtpDevices().Scan());
  TmtpAdevice* dev = MtpDevices().BuscaDev_per_ID("usb:1");
  ASSERT_NE(dev, nullptr);
  EXPECT_STREQ(dev->GetUnitID("DEVICE").c_str(), "");
  EXPECT_STREQ(dev->GetUnitID(card.c_str()).c_str(), card.c_str());
  EXPECT_STREQ(dev->GetUnitID(song.c_str()).c_str(), card.c_str());
  // A parent that cannot be read, and parents that loop, give no unit.
  phone.objs[music].parent = "";
  EXPECT_STREQ(dev->GetUnitID(song.c_str()).c_str(), "");
  phone.objs[music].parent = song;
  EXPECT_STREQ(dev->GetUnitID(song.c_str()).c_str(), "");
  phone.objs[music].parent = card;

  TStringNomFitx unit;
  TStringErr_i err;
  phone.rootName = "Phone";
  ASSERT_TRUE(dev->GetUnitPath(card.c_str(), unit, err));
  EXPECT_STREQ(unit.c_str(), "WPD:/Phone/Card");
  EXPECT_FALSE(dev->GetUnitPath("o999", unit, err));
  EXPECT_STREQ(err.c_str(), "error get UnitPath");

  DString name;
  EXPECT_FALSE(dev->VerificaAlmacenamientoInterno(name)) << "three storages";
  TmtpAdevice* tab = MtpDevices().BuscaDev_per_ID("usb:2");
  ASSERT_TRUE(tab->VerificaAlmacenamientoInterno(name));
  EXPECT_STREQ(name.c_str(), "Store");
  tablet.objs[tablet.At("Store")].name = "D:";
  EXPECT_FALSE(tab->VerificaAlmacenamientoInterno(name));

  struct Drive {
    const char* name;
    bool normal;
  } drives[] = {{"E:\\", true}, {"E:/", true}, {"E:", false}, {"Phone", false}, {"", false}};
  for (const Drive& d : drives) {
    dev->fName = d.name;
    EXPECT_EQ(dev->IsNormalDrive(), d.normal) << d.name;
  }
}

TEST_F(MtpTest, DeletingNeverTakesWhatAFolderHolds) {
  ASSERT_TRUE(MtpDevices().Scan());
  TmtpAdevice* dev = MtpDevices().BuscaDev_per_ID("usb:1");
  EXPECT_FALSE(dev->Delete_File(music.c_str()));
  EXPECT_EQ(phone.At("Card/Music/song.txt"), song);
  for (const std::string* f : {&song, &dup1, &dup2}) EXPECT_TRUE(dev->Delete_File(f->c_str()));
  EXPECT_TRUE(dev->Delete_File(music.c_str())) << "empty now";
  EXPECT_EQ(phone.At("Card/Music"), "");
  phone.failList = true;
  EXPECT_FALSE(dev->Delete_File(card.c_str())) << "a folder whose content cannot be told";
}

}  // namespace
