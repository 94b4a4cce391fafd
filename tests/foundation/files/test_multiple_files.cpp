// The multiple-file container: layout, member views, the cache of opened
// containers and hostile containers.
#include <algorithm>
#include <cstring>
#include <functional>
#include <atomic>
#include <random>
#include <thread>

#include "files_test_util.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/multiple_files.h"
#include "foundation/files/zip_archive.h"
#include "foundation/text/vectors.h"
#include "platform/bytes.h"

namespace {

uint32_t U32(const Bytes& b, size_t at) { return platform::LoadLE32(b.data() + at); }
int64_t I64(const Bytes& b, size_t at) { return static_cast<int64_t>(platform::LoadLE64(b.data() + at)); }
void Put32(Bytes& b, size_t at, uint32_t v) { platform::StoreLE32(b.data() + at, v); }
void Put64(Bytes& b, size_t at, uint64_t v) { platform::StoreLE64(b.data() + at, v); }

class MultipleFilesTest : public ::testing::Test {
 protected:
  TempDir dir;
  void SetUp() override { StartMultipeFiles(); }
  void TearDown() override { CloseMultipleFiles(); }

  // A container with "One.txt", "two.bin" (copied from a file) and "Empty".
  std::string Make(const std::string& name, int version = 1) {
    const std::string path = dir(name);
    WriteFile(dir("two.bin"), B("second member bytes"));
    TArchivoMultipleWrite w;
    DString err;
    TStringNomFitx out;
    EXPECT_TRUE(w.Create(TStringNomFitx(path.c_str()), err, version)) << err.c_str();
    EXPECT_TRUE(w.AddFile(TStringNomFitx("One.txt"), "hello", 5, out, err, nullptr, false));
    EXPECT_TRUE(w.AddFile(TStringNomFitx(dir("two.bin").c_str()), out, err, nullptr, false)) << err.c_str();
    EXPECT_STREQ(out.c_str(), "two.bin");
    EXPECT_TRUE(w.AddFile(TStringNomFitx("Empty"), nullptr, 0, out, err, nullptr, false));
    EXPECT_TRUE(w.CloseCreate());
    return path;
  }

  static std::string ReadMember(const std::string& path, TStringErr* err = nullptr) {
    TFicheroQOR f;
    if (!f.Abre(TStringNomFitx(path.c_str()), 0x11, err)) return "<fail>";
    std::string s(static_cast<size_t>(f.FileSize64()), '\0');
    if (!s.empty() && !f.LeeBytes(s.data(), static_cast<int32_t>(s.size()))) return "<short>";
    return s;
  }
};

TEST_F(MultipleFilesTest, LayoutIsFieldByField) {
  const Bytes b = ReadFile(Make("a.btrk"));
  ASSERT_GT(b.size(), 38u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 26), std::string("Vornalis File Packet file", 26));
  EXPECT_EQ(U32(b, 26), 1u);
  // First record: start marker, number 0, size 5, name length 7, name, bytes, end marker.
  EXPECT_EQ(U32(b, 38), 0x5244AABBu);
  EXPECT_EQ(U32(b, 42), 0u);
  EXPECT_EQ(I64(b, 46), 5);
  EXPECT_EQ(U32(b, 54), 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[58]), 12), "One.txthello");
  EXPECT_EQ(U32(b, 70), 0x5254AABBu);
  const int64_t index = I64(b, 30);
  ASSERT_GT(index, 38);
  EXPECT_EQ(U32(b, static_cast<size_t>(index)), 0x5234AABBu);
  EXPECT_EQ(U32(b, static_cast<size_t>(index) + 4), 3u);
  // First entry: int16 length, upper-case name with NUL, offset 46, size 5.
  EXPECT_EQ(b[static_cast<size_t>(index) + 8], 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[static_cast<size_t>(index) + 10]), 8),
            std::string("ONE.TXT\0", 8));
  EXPECT_EQ(I64(b, static_cast<size_t>(index) + 18), 46);
  EXPECT_EQ(U32(b, b.size() - 4), 0x5264AABBu);
}

// The writer opens without truncating: a larger file it replaces must not
// leave its tail behind the index.
TEST_F(MultipleFilesTest, RewritingALargerFileLeavesNoTail) {
  const size_t size = ReadFile(Make("a.btrk")).size();
  WriteFile(dir("b.btrk"), Bytes(size * 3, 0xEE));
  EXPECT_EQ(ReadFile(Make("b.btrk")).size(), size);
  EXPECT_EQ(ReadMember(dir("b.btrk") + "!/two.bin"), "second member bytes");
}

TEST_F(MultipleFilesTest, MembersReadBackAndNameCaseCountsAtTheRecord) {
  const std::string c = Make("a.btrk");
  EXPECT_EQ(ReadMember(c + "!/One.txt"), "hello");
  EXPECT_EQ(ReadMember(c + "!/two.bin"), "second member bytes");
  EXPECT_EQ(ReadMember(c + "!\\two.bin"), "second member bytes");
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx((c + "!/Empty").c_str()), 0x11));
    EXPECT_TRUE(f.eof());
  }
  TStringErr_i err;
  EXPECT_EQ(ReadMember(c + "!/ONE.TXT", &err), "<fail>");
  EXPECT_TRUE(err.Contains("File name error in MultipleFile")) << err.c_str();
  err.Vacia();
  EXPECT_EQ(ReadMember(c + "!/none", &err), "<fail>");
  EXPECT_TRUE(err.Contains("File Not found in MultipleFile")) << err.c_str();

  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(TStringNomFitx((c + "!/two.bin").c_str())));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(TStringNomFitx((c + "!/three").c_str())));
}

TEST_F(MultipleFilesTest, ListingGivesStoredCaseBelowTheContainer) {
  const std::string c = Make("a.bwpt");
  VectorS<TStringNomFitx> list(10, 10);
  ASSERT_TRUE(TFicheroQOR::GetMultipleFileList(TStringNomFitx(c.c_str()), list));
  std::vector<std::string> names;
  for (int i = 0; i < list.Numero(); ++i) names.push_back(list[i].c_str());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{c + "/Empty", c + "/One.txt", c + "/two.bin"}));
}

TEST_F(MultipleFilesTest, WriterRefusals) {
  TArchivoMultipleWrite w;
  DString err;
  TStringNomFitx out;
  EXPECT_FALSE(w.Create(TStringNomFitx("/x/y.btrk"), err, 2));
  EXPECT_STREQ(err.c_str(), "Incorrect multiple files version creation 2 FileName/x/y.btrk");
  EXPECT_FALSE(w.AddFile(TStringNomFitx("m"), "x", 1, out, err, nullptr, false));  // no output yet
  ASSERT_TRUE(w.Create(TStringNomFitx(dir("w.btrk").c_str()), err, 1));
  EXPECT_FALSE(w.AddFile(TStringNomFitx(dir("missing").c_str()), out, err, nullptr, false));
  EXPECT_STREQ(err.c_str(), ("File Not Found: " + dir("missing")).c_str());
  TArchivoMultipleWrite w2;
  EXPECT_FALSE(w2.Create(TStringNomFitx(dir("no/such/w.btrk").c_str()), err, 1));
  EXPECT_STREQ(err.c_str(), ("Could not open file for writing: " + dir("no/such/w.btrk")).c_str());
}

TEST_F(MultipleFilesTest, MemoryWriterAndVersionZeroRefused) {
  for (int version : {0, 1}) {
    TFicheroQORdatos mem(0x12, 1000);
    TArchivoMultipleWrite w;
    DString err;
    TStringNomFitx out;
    ASSERT_TRUE(w.Create(&mem, err, version));
    ASSERT_TRUE(w.AddFile(TStringNomFitx("m"), "abc", 3, out, err, nullptr, false));
    ASSERT_TRUE(w.CloseCreate());
    int32_t n = 0;
    uint8_t* p = mem.Vacia_Retornando_Ptr(n);
    TFicheroQORdatos in(0x11, p, n);
    TArchivoMultipleRead r;
    int64_t start = 0, size = 0;
    bool enc = true;
    TStringErr_i e;
    const bool ok = r.Lee_Posiciones(in, TStringNomFitx(), "m", start, size, enc, &e);
    if (version == 0) {
      EXPECT_FALSE(ok);
      EXPECT_STREQ(e.c_str(), "Version error in TArchivoMultipleRead::Open");
    } else {
      ASSERT_TRUE(ok) << e.c_str();
      EXPECT_EQ(start, 38 + 8 + 1 + 12);
      EXPECT_EQ(size, 3);
      EXPECT_FALSE(enc);
    }
  }
}

// Two members of one container share its stream: closing one puts the
// container back where the other was reading.
TEST_F(MultipleFilesTest, InterleavedMembersKeepTheirPlace) {
  const std::string c = Make("a.btrk");
  TFicheroQOR a;
  ASSERT_TRUE(a.Abre(TStringNomFitx((c + "!/two.bin").c_str()), 0x11));
  char buf[8] = {};
  ASSERT_TRUE(a.LeeBytes(buf, 6));
  EXPECT_EQ(std::string(buf, 6), "second");
  {
    TFicheroQOR b;
    ASSERT_TRUE(b.Abre(TStringNomFitx((c + "!/One.txt").c_str()), 0x11));
    ASSERT_TRUE(b.LeeBytes(buf, 5));
    EXPECT_EQ(std::string(buf, 5), "hello");
  }
  ASSERT_TRUE(a.LeeBytes(buf, 7));
  EXPECT_EQ(std::string(buf, 7), " member");
}

TEST_F(MultipleFilesTest, CacheDropsOnlyIdleContainers) {
  const std::string c1 = Make("1.btrk"), c2 = Make("2.btrk"), c3 = Make("3.btrk");
  EXPECT_EQ(ReadMember(c1 + "!/One.txt"), "hello");
  EXPECT_EQ(ReadMember(c2 + "!/One.txt"), "hello");
  ASSERT_EQ(GetOpenedMultipleFiles()->Numero(), 2);
  TFicheroQOR held;
  ASSERT_TRUE(held.Abre(TStringNomFitx((c3 + "!/One.txt").c_str()), 0x11));
  // Both idle ones went before the third was added.
  ASSERT_EQ(GetOpenedMultipleFiles()->Numero(), 1);
  EXPECT_EQ(ReadMember(c1 + "!/two.bin"), "second member bytes");
  EXPECT_EQ(ReadMember(c2 + "!/two.bin"), "second member bytes");
  // The held container stays through every clean-up.
  EXPECT_GE(GetOpenedMultipleFiles()->Busca(TStringNomFitx(c3.c_str())), 0);
  char buf[5];
  ASSERT_TRUE(held.LeeBytes(buf, 5));
  EXPECT_EQ(std::string(buf, 5), "hello");
}

// Threads on different containers share only the cache, which is locked.
TEST_F(MultipleFilesTest, ThreadsOpenMembersOfTheirOwnContainers) {
  std::vector<std::string> paths;
  for (int t = 0; t < 4; ++t) paths.push_back(Make("t" + std::to_string(t) + ".btrk"));
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (const std::string& c : paths)
    threads.emplace_back([&bad, c] {
      for (int i = 0; i < 40; ++i)
        if (ReadMember(c + (i % 2 ? "!/One.txt" : "!/two.bin")) != (i % 2 ? "hello" : "second member bytes")) ++bad;
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(bad.load(), 0);
}

TEST_F(MultipleFilesTest, KeyOnlyForCachedContainers) {
  const std::string c = Make("k.btrk");
  TArchivoMultipleRead* manager = static_cast<TArchivoMultipleRead*>(vMultipleFiles);
  manager->SetKey(TStringNomFitx(c.c_str()), "key", 3);  // not cached yet: dropped
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx((c + "!/One.txt").c_str()), 0x11));
    EXPECT_EQ(f.memberKeyLen, 0);
    manager->SetKey(TStringNomFitx(c.c_str()), "key", 3);
  }
  TFicheroQOR g;
  ASSERT_TRUE(g.Abre(TStringNomFitx((c + "!/two.bin").c_str()), 0x11));
  EXPECT_EQ(g.memberKeyLen, 3);
  EXPECT_STREQ(g.memberKey, "key");
}

TEST_F(MultipleFilesTest, HmapMembersAreFoundInTheContainerFileItself) {
  const std::string c = Make("m.hmap");
  bool failed = true, enc = false;
  TFicheroQOR f;
  TStringErr_i err;
  EXPECT_FALSE(vMultipleFiles->OpenCachedFile(TStringNomFitx(c.c_str()), "One.txt", f, failed, enc, &err));
  EXPECT_FALSE(failed);
  EXPECT_EQ(ReadMember(c + "!/One.txt"), "hello");
  EXPECT_TRUE(vMultipleFiles->Smell(TStringNomFitx(c.c_str())));
  EXPECT_FALSE(vMultipleFiles->Smell(TStringNomFitx(dir("absent.hmap").c_str())));
}

// Zip containers come through the zip code's hooks; names that would leave
// an extraction folder are not listed.
TEST_F(MultipleFilesTest, ZipMembersThroughHooksAndHostileNamesRefused) {
  const std::string z = dir("z.zip");
  WriteFile(z, B("PK not really"));
  Set_MultipleFiles_ZipHooks(
      [](const TStringNomFitx&, VectorS<DString>& names) {
        for (const char* n : {"Dir/a.txt", "../evil.txt", "/abs.txt", "x/../../up.txt", "C:/w.txt"})
          names.Anyade(DString(n), -1);
        return true;
      },
      [](const TStringNomFitx& member, uint8_t*& data, int32_t& n, DString&) {
        const std::string s = std::string("inflated:") + member.SubFile();
        data = new uint8_t[s.size()];
        std::memcpy(data, s.data(), s.size());
        n = static_cast<int32_t>(s.size());
        return true;
      });
  TStringNomFitx zp(z.c_str());
  EXPECT_FALSE(vMultipleFiles->Smell(zp));
  EXPECT_FALSE(vMultipleFiles->Verifica_Existencia_Archivo_2(TStringNomFitx((z + "!/Dir/a.txt").c_str())));
  TFicheroQOR lf;
  ASSERT_TRUE(lf.Abre(zp, 0x11));
  VectorS<TStringNomFitx> list(10, 10);
  ASSERT_TRUE(vMultipleFiles->GetFileList(lf, zp, list));
  ASSERT_EQ(list.Numero(), 1);
  EXPECT_STREQ(list[0].SubFile(), "Dir/a.txt");
  EXPECT_STREQ(list[0].MainFile().c_str(), z.c_str());

  TFicheroQOR f;
  f.nombre = (z + "!/Dir/a.txt").c_str();
  bool failed = true, enc = false;
  ASSERT_TRUE(vMultipleFiles->OpenCachedFile(zp, "Dir/a.txt", f, failed, enc, nullptr));
  char buf[18] = {};
  ASSERT_TRUE(f.LeeBytes(buf, 18));
  EXPECT_EQ(std::string(buf, 18), "inflated:Dir/a.txt");
  f.Cierra();
  Set_MultipleFiles_ZipHooks(nullptr, nullptr);
}

TEST_F(MultipleFilesTest, RealZipMemberInflatedIntoTheStream) {
  WriteFile(dir("in.txt"), B("zipped text"));
  const std::string z = dir("r.zip");
  TStringNomFitx name("in.txt"), file(dir("in.txt").c_str());
  ASSERT_TRUE(Enzipa(TStringNomFitx(z.c_str()), name, file));
  TFicheroQOR f;
  f.nombre = (z + "!/in.txt").c_str();
  bool failed = true, enc = false;
  ASSERT_TRUE(vMultipleFiles->OpenCachedFile(TStringNomFitx(z.c_str()), "in.txt", f, failed, enc, nullptr));
  char buf[11];
  ASSERT_TRUE(f.LeeBytes(buf, 11));
  EXPECT_EQ(std::string(buf, 11), "zipped text");
}

// Hostile containers: every field that points or counts is corrupted in
// turn, then every truncation and random byte changes are tried. Each must
// end in a refusal or a successful bounded read, never a crash.
TEST_F(MultipleFilesTest, HostileContainersAreRefusedCleanly) {
  const Bytes good = ReadFile(Make("good.btrk"));
  const size_t index = static_cast<size_t>(I64(good, 30));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const std::vector<Case> cases = {
      {"header", [](Bytes& b) { b[3] = 'x'; }},
      {"index offset beyond the file", [](Bytes& b) { Put64(b, 30, b.size() + 100); }},
      {"index offset negative", [](Bytes& b) { Put64(b, 30, static_cast<uint64_t>(-5)); }},
      {"index offset huge", [](Bytes& b) { Put64(b, 30, 0x7FFFFFFFFFFFFFF0ull); }},
      {"index offset zero (never closed)", [](Bytes& b) { Put64(b, 30, 0); }},
      {"index marker", [index](Bytes& b) { Put32(b, index, 0x12345678); }},
      {"count huge", [index](Bytes& b) { Put32(b, index + 4, 0x7FFFFFFF); }},
      {"count negative", [index](Bytes& b) { Put32(b, index + 4, 0x80000000u); }},
      {"entry name length negative", [index](Bytes& b) { b[index + 9] = 0xFF; }},
      {"entry offset beyond", [index](Bytes& b) { Put64(b, index + 18, 1ull << 40); }},
      {"entry size overflowing", [index](Bytes& b) { Put64(b, index + 26, 0x7FFFFFFFFFFFFFFFull); }},
      {"record size differs", [](Bytes& b) { Put64(b, 46, 6); }},
      {"record name length huge", [](Bytes& b) { Put32(b, 54, 0x7FFFFFFF); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    Bytes b = good;
    c.spoil(b);
    const std::string path = dir("bad" + std::to_string(n++) + ".btrk");
    WriteFile(path, b);
    TStringErr_i err;
    EXPECT_EQ(ReadMember(path + "!/One.txt", &err), "<fail>") << c.what;
    VectorS<TStringNomFitx> list(10, 10);
    TFicheroQOR::GetMultipleFileList(TStringNomFitx(path.c_str()), list);
  }
  std::mt19937 rng(7);
  // The index-end marker is never read: cutting only it leaves a readable container.
  for (size_t len = 0; len < good.size() - 4; len += 3) {
    Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(len));
    const std::string path = dir("cut" + std::to_string(len) + ".btrk");
    WriteFile(path, b);
    EXPECT_EQ(ReadMember(path + "!/One.txt"), "<fail>") << len;
  }
  for (int round = 0; round < 200; ++round) {
    Bytes b = good;
    for (int k = 0; k < 4; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
    const std::string path = dir("rnd" + std::to_string(round) + ".btrk");
    WriteFile(path, b);
    const std::string got = ReadMember(path + "!/two.bin");
    EXPECT_LE(got.size(), good.size());
    VectorS<TStringNomFitx> list(10, 10);
    TFicheroQOR::GetMultipleFileList(TStringNomFitx(path.c_str()), list);
    std::remove(path.c_str());
  }
}

}  // namespace

// A member view ends at its member: a read that asks for more delivers the
// member's bytes and fails, and an empty member is empty, with or without
// the read cache.
TEST_F(MultipleFilesTest, MemberViewsEndAtTheirMember) {
  const std::string c = Make("b.btrk");
  for (int mode : {FQ_READ | FQ_BINARY, FQ_READ | FQ_BINARY | FQ_CACHE}) {
    SCOPED_TRACE(mode);
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx((c + "!/One.txt").c_str()), mode));
    EXPECT_EQ(f.FileSize64(), 5);
    char b[32] = {};
    int32_t n = -1;
    EXPECT_FALSE(f.LeeTokenBin(b, 20, nullptr, 0, &n));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(std::string(b, 5), "hello");
    EXPECT_EQ(std::string(b + 5), "");
    EXPECT_TRUE(f.eof());

    TFicheroQOR e;
    ASSERT_TRUE(e.Abre(TStringNomFitx((c + "!/Empty").c_str()), mode));
    EXPECT_EQ(e.FileSize64(), 0);
    EXPECT_FALSE(e.LeeTokenBin(b, 1, nullptr, 0, &n));
    EXPECT_EQ(n, 0);
  }
}
