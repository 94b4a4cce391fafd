// In-process streams, and the Windows CE stand-in.
#include "files_test_util.h"
#include "foundation/files/fichero_qor_activesync.h"
#include "foundation/files/fichero_qor_istream.h"

namespace {

// A stream of n bytes 0, 1, 2...; the status of a short read is chosen.
class FakeStream : public IStreamQOR {
 public:
  FakeStream(int n, int32_t shortStatus) : n_(n), shortStatus_(shortStatus) {}
  int32_t Read(void* p, uint32_t n, uint32_t* read) override {
    uint32_t k = std::min<uint32_t>(n, static_cast<uint32_t>(n_ - pos_));
    for (uint32_t i = 0; i < k; ++i) static_cast<uint8_t*>(p)[i] = static_cast<uint8_t>(pos_ + i);
    pos_ += static_cast<int>(k);
    *read = k;
    return k < n ? shortStatus_ : S_OK_QOR;
  }
  int32_t Stat(int64_t* size) override {
    *size = n_;
    return S_OK_QOR;
  }
  int n_, pos_ = 0;
  int32_t shortStatus_;
};

TEST(IStreamTest, ShortReadsAtTheEnd) {
  struct Case {
    int32_t status;
    bool thirdOk;
    int32_t thirdCount;
  } cases[] = {
      {IStreamQOR::S_OK_QOR, true, 20},
      {IStreamQOR::S_FALSE_QOR, true, 20},  // the end, with data
      {-2147467259, false, 0},               // a failure
  };
  for (const auto& c : cases) {
    FakeStream s(100, c.status);
    TFicheroQOR_iStream b;
    int mode = FQ_READ | FQ_BINARY;
    ASSERT_TRUE(b.AbreH(&s, mode, nullptr, nullptr));
    EXPECT_EQ(b.FileSize64(), 100);
    uint8_t buf[40];
    int32_t n = 0;
    EXPECT_TRUE(b.LeeBytes(buf, 40, n));
    EXPECT_TRUE(b.LeeBytes(buf, 40, n));
    EXPECT_EQ(buf[0], 40);
    EXPECT_FALSE(b.eof());
    EXPECT_EQ(b.LeeBytes(buf, 40, n), c.thirdOk);
    EXPECT_EQ(n, c.thirdCount);
    EXPECT_TRUE(b.eof());
    EXPECT_FALSE(b.Posicionate64(0));
    EXPECT_EQ(b.Posicionate64(b.PosActual64()), true);
    EXPECT_FALSE(b.GuardaBytes(buf, 1));
    EXPECT_TRUE(b.Cierra(nullptr));
    EXPECT_FALSE(b.Abierto());
  }
}

TEST(IStreamTest, PathsNameTableIdsNeverAddresses) {
  TFicheroQOR_iStream::Registra();
  FakeStream s(100, IStreamQOR::S_OK_QOR);
  uint64_t id = TFicheroQOR_iStream::RegistraStream(&s);
  TStringNomFitx path = TFicheroQOR_iStream::NombreStream(id, "dropped.bin");
  {
    TFicheroQOR f;
    TStringErr_i err;
    ASSERT_TRUE(f.Abre(path, FQ_READ | FQ_BINARY, &err)) << err.c_str();
    EXPECT_EQ(f.FileSize64(), 100);
    uint8_t b[100];
    EXPECT_TRUE(f.LeeBytes(b, 100));
    EXPECT_EQ(b[99], 99);
  }
  char addr[64];
  std::snprintf(addr, sizeof addr, "ISTREAM:%llX:/x", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&s)));
  for (const char* p : std::initializer_list<const char*>{addr, "ISTREAM:", "ISTREAM::/x", "ISTREAM:zz:/x", "ISTREAM:11111111111111111:/x"}) {
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx(p), FQ_READ | FQ_BINARY, &err)) << p;
  }
  TFicheroQOR_iStream::QuitaStream(id);
  TFicheroQOR f;
  EXPECT_FALSE(f.Abre(path, FQ_READ | FQ_BINARY));
  TFicheroQOR_iStream::QuitaStream(id);
  TFicheroQOR::QuitaBackEnd("istream");
}

TEST(IStreamTest, TextStreamsReadThroughTheWholeCache) {
  TFicheroQOR_iStream::Registra();
  class TextStream : public FakeStream {
   public:
    TextStream() : FakeStream(0, S_OK_QOR) { n_ = static_cast<int>(text.size()); }
    int32_t Read(void* p, uint32_t n, uint32_t* read) override {
      uint32_t k = std::min<uint32_t>(n, static_cast<uint32_t>(n_ - pos_));
      std::memcpy(p, text.data() + pos_, k);
      pos_ += static_cast<int>(k);
      *read = k;
      return S_OK_QOR;
    }
    std::string text = "first\r\nsecond\r\n";
  } s;
  uint64_t id = TFicheroQOR_iStream::RegistraStream(&s);
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TFicheroQOR_iStream::NombreStream(id, "t.txt"), FQ_READ | FQ_TEXT));
  EXPECT_TRUE(f.modo & FQ_CACHE);
  DString l;
  ASSERT_TRUE(f.get_linea_CR(l));
  EXPECT_STREQ(l.c_str(), "first");
  ASSERT_TRUE(f.get_linea_CR(l));
  EXPECT_STREQ(l.c_str(), "second");
  EXPECT_FALSE(f.get_linea_CR(l));
  f.Cierra();
  TFicheroQOR_iStream::QuitaStream(id);
  TFicheroQOR::QuitaBackEnd("istream");
}

// ---- Windows CE ----

struct FakeCe {
  static inline bool refuse = false, closeFails = false;
  static inline std::string data;
  static inline int64_t pos = 0;
  static uint64_t Create(const char16_t*, uint32_t, uint32_t, uint32_t, uint32_t) { return refuse ? ~0ULL : 7; }
  static bool Read(uint64_t, void* p, uint32_t n, uint32_t* r) {
    *r = static_cast<uint32_t>(std::min<int64_t>(n, static_cast<int64_t>(data.size()) - pos));
    std::memcpy(p, data.data() + pos, *r);
    pos += *r;
    return true;
  }
  static bool Write(uint64_t, const void* p, uint32_t n, uint32_t* w) {
    data.replace(static_cast<size_t>(pos), std::min<size_t>(n, data.size() - pos), static_cast<const char*>(p), n);
    pos += n;
    *w = n;
    return true;
  }
  static bool Close(uint64_t) { return !closeFails; }
  static uint32_t Seek(uint64_t, int32_t d, int32_t* high, uint32_t origin, bool* failed) {
    pos = (origin == 0 ? 0 : origin == 1 ? pos : static_cast<int64_t>(data.size())) + d;
    if (high) *high = 0;
    *failed = false;
    return static_cast<uint32_t>(pos);
  }
};

TEST(ActiveSyncTest, StandInAndDeviceFunctions) {
  TFicheroQOR_ActiveSync::Registra();
  TStringNomFitx rest;
  EXPECT_TRUE(TFicheroQOR_ActiveSync::SmellPath_QOR(TStringNomFitx("WCE:\\My Documents\\a.txt"), rest));
  EXPECT_STREQ(rest.c_str(), "\\My Documents\\a.txt");
  {
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx("WCE:\\a.txt"), FQ_READ | FQ_BINARY, &err));
    EXPECT_NE(std::string(err.c_str()).find("not available on this system"), std::string::npos);
  }
  TRapiFunciones fn;
  fn.CeCreateFile = FakeCe::Create;
  fn.CeReadFile = FakeCe::Read;
  fn.CeWriteFile = FakeCe::Write;
  fn.CeCloseHandle = FakeCe::Close;
  fn.CeSetFilePointer = FakeCe::Seek;
  TFicheroQOR_ActiveSync::SetFunciones(&fn);
  FakeCe::data = "0123456789";
  FakeCe::pos = 0;
  {
    FakeCe::refuse = true;
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx("WCE:\\a.txt"), FQ_READ | FQ_BINARY, &err));
    EXPECT_STREQ(err.c_str(), "");
    FakeCe::refuse = false;
  }
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx("WCE:\\a.txt"), FQ_READ | FQ_BINARY));
    EXPECT_EQ(f.FileSize64(), 10);
    char b[8];
    EXPECT_TRUE(f.LeeBytes(b, 8));
    EXPECT_EQ(f.PosActual64(), 8);
    EXPECT_FALSE(f.LeeBytes(b, 8));  // only 2 left
    EXPECT_TRUE(f.eof());
    FakeCe::closeFails = true;
    TStringErr_i err;
    EXPECT_FALSE(f.CierraEx(true, &err));
    EXPECT_STREQ(err.c_str(), "Error Closing ActiveSync File");
    FakeCe::closeFails = false;
  }
  TFicheroQOR_ActiveSync::SetFunciones(nullptr);
  EXPECT_FALSE(TFicheroQOR_ActiveSync::Disponible());
  TFicheroQOR::QuitaBackEnd("wce");
}

}  // namespace
