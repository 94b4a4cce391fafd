// The portable-device back end over a device layer of the test's own.
#include <map>

#include "files_test_util.h"
#include "foundation/files/fichero_qor_wpd.h"

namespace {

std::string Norm(const TStringNomFitx& p) {
  std::string s = p.c_str();
  for (char& c : s)
    if (c == '\\') c = '/';
  while (s.size() > 5 && s.back() == '/') s.pop_back();
  return s;
}

// Objects by path: "WPD:/Phone" (device), "WPD:/Phone/Card" (storage)...
class FakeDevice : public TmtpAdevice {
 public:
  struct Obj {
    bool folder;
    std::string data;
    std::string path;
  };
  std::map<std::string, Obj> objs;  // by id
  int reads = 0;
  int next = 0;
  bool failDelete = false;

  class Stream : public IStreamQOR {
   public:
    Stream(FakeDevice* d, std::string data) : d_(d), data_(std::move(data)) {}
    int32_t Read(void* p, uint32_t n, uint32_t* read) override {
      ++d_->reads;
      *read = static_cast<uint32_t>(std::min<size_t>(n, data_.size() - pos_));
      std::memcpy(p, data_.data() + pos_, *read);
      pos_ += *read;
      return S_OK_QOR;
    }
    int32_t Stat(int64_t* s) override {
      *s = static_cast<int64_t>(data_.size());
      return S_OK_QOR;
    }
    void Release() override {
      ++d_->released;
      delete this;
    }
    FakeDevice* d_;
    std::string data_;
    size_t pos_ = 0;
  };
  int released = 0;

  std::string Id(const std::string& path) const {
    for (auto& [id, o] : objs)
      if (o.path == path) return id;
    return "";
  }
  void Add(const std::string& path, bool folder, const std::string& data = "") {
    objs[std::to_string(++next)] = {folder, data, path};
  }
  int64_t GetFileSize(const DString& id) override { return static_cast<int64_t>(objs[id.c_str()].data.size()); }
  bool IsFolder(const DString& id) override { return objs[id.c_str()].folder; }
  bool Delete_File(const DString& id) override { return !failDelete && objs.erase(id.c_str()) == 1; }
  bool CopyToDevice(const TStringNomFitx& src, const DString& folderId, const DString& name, TMonitorProc*,
                    TStringErr&) override {
    Bytes b = ReadFile(src.c_str());
    Add(objs[folderId.c_str()].path + "/" + name.c_str(), false, std::string(b.begin(), b.end()));
    return true;
  }
  bool Crea_Carpeta(const DString& parentId, const DString& name, TStringErr&) override {
    Add(objs[parentId.c_str()].path + "/" + name.c_str(), true);
    return true;
  }
  int64_t Obten_Espacio_Disponible(const DString& id) override {
    return objs[id.c_str()].path == "WPD:/Phone/Card" ? 12345 : -7;
  }
  // The storage: the first three components of the path.
  DString GetUnitID(const DString& id) override {
    std::string p = objs[id.c_str()].path;
    size_t a = p.find('/', 5), b = a == std::string::npos ? a : p.find('/', a + 1);
    return DString(Id(b == std::string::npos ? p : p.substr(0, b)).c_str());
  }
  int32_t GetStorageType(const DString& unitId) override { return objs[unitId.c_str()].path == "WPD:/Phone/Card" ? 4 : 3; }
  bool GetUnitPath(const DString& unitId, TStringNomFitx& path, TStringErr&) override {
    path = objs[unitId.c_str()].path.c_str();
    return true;
  }
  IStreamQOR* AbreStream(const DString& id, TStringErr&) override {
    auto& o = objs[id.c_str()];
    return o.folder ? nullptr : new Stream(this, o.data);
  }
};

class FakeLayer : public TmtpDevices {
 public:
  FakeDevice dev;
  std::vector<std::string> asked;
  TmtpAdevice* FullPathTo_FileID(const TStringNomFitx& path, DString& id, TStringErr& err) override {
    std::string p = Norm(path);
    asked.push_back(p);
    if (p.rfind("WPD:/Phone", 0) != 0) {
      err = "Device not found ";
      return nullptr;
    }
    std::string i = dev.Id(p);
    if (i.empty()) {
      err = "Object not found";
      return nullptr;
    }
    id = i.c_str();
    return &dev;
  }
  TmtpAdevice* BuscaDev_per_fName(const char* name) override {
    return std::string(name) == "Phone" ? &dev : nullptr;
  }
};

class WpdTest : public ::testing::Test {
 protected:
  FakeLayer layer;
  TempDir tmp;
  void SetUp() override {
    layer.dev.fName = "Phone";
    layer.dev.Add("WPD:/Phone/Card", true);
    layer.dev.Add("WPD:/Phone/Card/Music", true);
    layer.dev.Add("WPD:/Phone/Card/Music/song.txt", false, std::string(2500, 'a'));
    layer.dev.Add("WPD:/Phone/Internal", true);
    SetMtpDevices(&layer);
    TFicheroQOR_wpd::Registra();
  }
  void TearDown() override {
    TFicheroQOR::QuitaBackEnd("wpd");
    SetMtpDevices(nullptr);
  }
};

TEST_F(WpdTest, ReadsAndRefusesWrites) {
  EXPECT_FALSE(TFicheroQOR_wpd::Smell(TStringNomFitx("wpd:\\Phone\\x")));
  EXPECT_TRUE(TFicheroQOR_wpd::Smell(TStringNomFitx("WPD:\\Phone\\x")));
  {
    TFicheroQOR f;
    TStringErr_i err;
    ASSERT_TRUE(f.Abre(TStringNomFitx("WPD:\\Phone\\Card\\Music\\song.txt"), FQ_READ | FQ_BINARY, &err));
    EXPECT_EQ(f.FileSize64(), 2500);
    char b[10];
    EXPECT_TRUE(f.LeeBytes(b, 10));
    EXPECT_EQ(b[9], 'a');
  }
  // Closing after a partial read has read the rest: 1 read, then 1000-byte blocks.
  EXPECT_EQ(layer.dev.reads, 1 + 3);
  EXPECT_EQ(layer.dev.released, 1);
  {
    // An existing file opened for writing is a read stream.
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx("WPD:/Phone/Card/Music/song.txt"), FQ_WRITE | FQ_BINARY));
    EXPECT_FALSE(f.GuardaBytes("x", 1));
  }
  struct Case {
    const char* path;
    const char* text;
  } cases[] = {
      {"WPD:/Phone/Card/Music/new.txt", "Error, cannot create files with TFicheroQOR in a MTP device"},
      {"WPD:/Phone/Card/NoFolder/new.txt", "Object not found"},
      {"WPD:/Tablet/Card/new.txt", "Device not found "},
  };
  for (const auto& c : cases) {
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx(c.path), FQ_WRITE | FQ_BINARY, &err)) << c.path;
    EXPECT_STREQ(err.c_str(), c.text) << c.path;
  }
  TFicheroQOR f;
  TStringErr_i err;
  EXPECT_FALSE(f.Abre(TStringNomFitx("WPD:/Phone/Card/Music"), FQ_READ | FQ_BINARY, &err));
  EXPECT_NE(std::string(err.c_str()).find("Error reading MTP file: WPD:/Phone/Card/Music  id="), std::string::npos);
}

TEST_F(WpdTest, ExistenceCopyDeleteAndFolders) {
  EXPECT_TRUE(TFicheroQOR_wpd::Verifica_Existencia_Archivo(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
  EXPECT_TRUE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:\\Phone")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:\\Tablet")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Archivo(TStringNomFitx("/tmp")));

  WriteFile(tmp("n.txt"), B("new data"));
  TStringErr_i err;
  ASSERT_TRUE(TFicheroQOR_wpd::CopyToDevice(TStringNomFitx(tmp("n.txt").c_str()),
                                            TStringNomFitx("WPD:/Phone/Card/Music/song.txt"), nullptr, err));
  EXPECT_EQ(layer.dev.objs[layer.dev.Id("WPD:/Phone/Card/Music/song.txt")].data, "new data");
  EXPECT_EQ(TFicheroQOR_wpd::GetFileSize(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")), 8);
  EXPECT_FALSE(TFicheroQOR_wpd::CopyToDevice(TStringNomFitx(tmp("n.txt").c_str()),
                                             TStringNomFitx("WPD:/Phone/Card/None/x.txt"), nullptr, err));
  EXPECT_STREQ(err.c_str(), "Device path does not exist: WPD:/Phone/Card/None");
  layer.dev.failDelete = true;
  EXPECT_FALSE(TFicheroQOR_wpd::CopyToDevice(TStringNomFitx(tmp("n.txt").c_str()),
                                             TStringNomFitx("WPD:/Phone/Card/Music/song.txt"), nullptr, err));
  EXPECT_STREQ(err.c_str(), "Fails deleting previous file for overwrite");
  layer.dev.failDelete = false;

  EXPECT_TRUE(TFicheroQOR_wpd::Crea_Carpeta(TStringNomFitx("WPD:/Phone/Card/Maps"), err));
  EXPECT_TRUE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:/Phone/Card/Maps")));
  EXPECT_FALSE(TFicheroQOR_wpd::Crea_Carpeta(TStringNomFitx("WPD:/Phone/Card/A/B"), err));
  EXPECT_TRUE(TFicheroQOR_wpd::Delete_File(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Archivo(TStringNomFitx("WPD:/Phone/Card/Music/song.txt")));
}

TEST_F(WpdTest, StorageQueries) {
  layer.asked.clear();
  EXPECT_EQ(TFicheroQOR_wpd::Obten_Espacio_Disponible(TStringNomFitx("WPD:\\Phone\\Card\\Music\\a\\b.txt")), 12345);
  ASSERT_FALSE(layer.asked.empty());
  EXPECT_EQ(layer.asked.back(), "WPD:/Phone/Card");
  EXPECT_EQ(TFicheroQOR_wpd::Obten_Espacio_Disponible(TStringNomFitx("WPD:/Tablet/Card/x")), 0);

  EXPECT_TRUE(TFicheroQOR_wpd::IsRemovableUnit(TStringNomFitx("WPD:/Phone/Card/Music")));
  EXPECT_FALSE(TFicheroQOR_wpd::IsRemovableUnit(TStringNomFitx("WPD:/Phone/Internal")));
  EXPECT_FALSE(TFicheroQOR_wpd::IsRemovableUnit(TStringNomFitx("WPD:/Phone/Nowhere")));

  TStringNomFitx unit;
  ASSERT_TRUE(TFicheroQOR_wpd::GetUnitPath(TStringNomFitx("WPD:/Phone/Card/Music/new/deeper/"), unit));
  EXPECT_STREQ(unit.c_str(), "WPD:/Phone/Card");
  EXPECT_FALSE(TFicheroQOR_wpd::GetUnitPath(TStringNomFitx("WPD:/Tablet/Card/x"), unit));

  DString name = "kept";
  EXPECT_FALSE(TFicheroQOR_wpd::GetDevice_FName(TStringNomFitx("WPD:/Tablet/x"), name));
  EXPECT_STREQ(name.c_str(), "kept");
  EXPECT_TRUE(TFicheroQOR_wpd::GetDevice_FName(TStringNomFitx("WPD:/Phone/Card"), name));
  EXPECT_STREQ(name.c_str(), "Phone");
}

TEST(WpdNoDeviceTest, LibmtpWithoutDevicesFindsNothing) {
  DString id;
  TStringErr_i err;
  EXPECT_EQ(MtpDevices().FullPathTo_FileID(TStringNomFitx("WPD:/NoSuchPhone/Card/a.txt"), id, err), nullptr);
  EXPECT_STREQ(err.c_str(), "Device not found ");
  EXPECT_EQ(MtpDevices().BuscaDev_per_fName("NoSuchPhone"), nullptr);
  EXPECT_FALSE(TFicheroQOR_wpd::Verifica_Existencia_Carpeta(TStringNomFitx("WPD:/NoSuchPhone")));
}

}  // namespace
