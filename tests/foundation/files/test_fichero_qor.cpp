// The stream class: opening, back-end choice, BOMs, cache, safe save,
// member views and closing.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_local.h"
#include "foundation/runtime/monitor.h"

namespace {

class Stream : public ::testing::Test {
 protected:
  TempDir tmp;
};

TEST_F(Stream, OpeningAnOpenStreamFailsAndLeavesItAlone) {
  WriteFile(tmp("a.txt"), B("abc"));
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("a.txt").c_str()), FQ_READ | FQ_BINARY));
  TStringErr_i err;
  EXPECT_FALSE(f.Abre(TStringNomFitx(tmp("b.txt").c_str()), FQ_WRITE, &err));
  EXPECT_EQ(S(err), " file already oppened.");
  EXPECT_EQ(S(f.nombre), tmp("a.txt"));
  EXPECT_EQ(f.fgetc(), 'a');
  EXPECT_FALSE(Exists(tmp("b.txt")));
}

TEST_F(Stream, MissingFileAndRefusedModes) {
  const std::string p = tmp("none.txt");
  TStringErr_i err;
  TFicheroQOR f;
  EXPECT_FALSE(f.Abre(TStringNomFitx(p.c_str()), FQ_READ | FQ_WIN32, &err));
  EXPECT_EQ(S(err), "Error: " + p + " File not found");
  EXPECT_FALSE(f.Abierto());
  EXPECT_FALSE(f.Abre(TStringNomFitx(p.c_str()), FQ_READ, &err));
  EXPECT_EQ(S(err), "Error: " + p + " File not found ");  // the library form ends with a blank
  EXPECT_FALSE(f.Abre(TStringNomFitx(tmp("").c_str()), FQ_READ, &err));  // a folder is not a file

  err.Vacia();
  EXPECT_FALSE(f.Abre(TStringNomFitx(p.c_str()), FQ_READ | FQ_WRITE | FQ_WIN32, &err));
  EXPECT_EQ(S(err), "");
  EXPECT_THROW(f.Abre(TStringNomFitx(p.c_str()), FQ_READ | FQ_WRITE, &err), const char*);
  EXPECT_FALSE(f.Abierto());
  EXPECT_TRUE(f.eof());
  EXPECT_EQ(f.FileSize64(), 0);
  EXPECT_FALSE(f.PonTokenBin("x", 1));
}

TEST_F(Stream, ReadOnlyTargetIsRefused) {
  const std::string p = tmp("ro.txt");
  WriteFile(p, B("keep"));
  chmod(p.c_str(), 0444);
  for (int mode : {FQ_WRITE, FQ_WRITE | FQ_SAFE_SAVE, FQ_WRITE | FQ_WIN32}) {
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx(p.c_str()), mode, &err));
    EXPECT_EQ(S(err), "Error writing " + p + " file. File is ReadOnly");
    EXPECT_EQ(err.type, TStringErr::eFileReadOnly);
  }
  EXPECT_EQ(ReadFile(p), B("keep"));
  EXPECT_FALSE(Exists(p + ".$$$"));
}

TEST_F(Stream, ByteOrderMarksWhenReading) {
  struct {
    Bytes content;
    int cp;
    int64_t pos;
  } cases[] = {
      {{0xEF, 0xBB, 0xBF, 'a'}, 65001, 3}, {{0xFF, 0xFE, 'a', 0}, 65000, 2}, {{0xFE, 0xFF, 0, 'a'}, 65000, 2},
      {{0xEF, 0xBB, 0x41}, 1, 0},          {{}, 1, 0},                       {{'a'}, 1, 0},
  };
  for (int extra : {0, FQ_WIN32, FQ_CACHE}) {
    for (const auto& c : cases) {
      WriteFile(tmp("bom.txt"), c.content);
      TFicheroQOR f;
      ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("bom.txt").c_str()), FQ_READ | FQ_TEXT | extra));
      EXPECT_EQ(f.codepageFile, c.cp) << Hex(c.content) << " mode extra " << extra;
      EXPECT_EQ(f.PosActual64(), c.pos) << Hex(c.content);
      f.Cierra();
      EXPECT_EQ(f.codepageFile, -1);
    }
  }
}

TEST_F(Stream, ByteOrderMarksWhenWriting) {
  const TStringNomFitx p(tmp("w.txt").c_str());
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(p, FQ_WRITE | FQ_TEXT));
    EXPECT_EQ(f.codepageFile, 65001);
    f << "x";
  }
  EXPECT_EQ(ReadFile(p.c_str()), (Bytes{0xEF, 0xBB, 0xBF, 'x'}));
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(p, FQ_WRITE | FQ_TEXT | FQ_NO_BOM));
    EXPECT_EQ(f.codepageFile, -1);
    f << "x";
  }
  EXPECT_EQ(ReadFile(p.c_str()), B("x"));
  {
    TFicheroQOR f;
    f.codepageFile = 65000;  // set before opening: a UTF-16 mark
    ASSERT_TRUE(f.Abre(p, FQ_WRITE | FQ_TEXT));
  }
  EXPECT_EQ(ReadFile(p.c_str()), (Bytes{0xFF, 0xFE}));

  // Updating a text file: an empty one gets the mark, a full one has its mark read.
  WriteFile(p.c_str(), {});
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(p, FQ_UPDATE | FQ_TEXT));
    EXPECT_EQ(f.codepageFile, 65001);
  }
  EXPECT_EQ(ReadFile(p.c_str()), (Bytes{0xEF, 0xBB, 0xBF}));
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(p, FQ_UPDATE | FQ_TEXT | FQ_WIN32));
    EXPECT_EQ(f.codepageFile, 65001);
    EXPECT_EQ(f.PosActual64(), 3);
  }
  EXPECT_EQ(ReadFile(p.c_str()), (Bytes{0xEF, 0xBB, 0xBF}));
}

TEST_F(Stream, BackEndsDifferOnUpdateAndEndOfFile) {
  const TStringNomFitx missing(tmp("new.bin").c_str());
  TFicheroQOR f;
  EXPECT_FALSE(f.Abre(missing, FQ_UPDATE));            // the library needs the file
  EXPECT_TRUE(f.Abre(missing, FQ_UPDATE | FQ_WIN32));  // handles create it
  f.Cierra();
  EXPECT_TRUE(Exists(missing.c_str()));

  WriteFile(tmp("ab"), B("ab"));
  const TStringNomFitx ab(tmp("ab").c_str());
  char c[2];
  ASSERT_TRUE(f.Abre(ab, FQ_READ | FQ_WIN32));
  EXPECT_TRUE(f.LeeBytes(c, 2));
  EXPECT_TRUE(f.eof());  // right after the last byte
  f.Cierra();
  ASSERT_TRUE(f.Abre(ab, FQ_READ));
  EXPECT_TRUE(f.LeeBytes(c, 2));
  EXPECT_FALSE(f.eof());  // only after a read met the end
  EXPECT_FALSE(f.LeeBytes(c, 1));
  EXPECT_TRUE(f.eof());
  f.Cierra();
}

// Appending on a handle starts at the end: writing from position 0 would
// overwrite the file's head.
TEST_F(Stream, AppendWritesAtTheEndOnBothBackEnds) {
  for (int extra : {0, FQ_WIN32}) {
    const std::string p = tmp("log.txt");
    WriteFile(p, B("head"));
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(p.c_str()), FQ_APPEND | extra));
    EXPECT_TRUE(f.PonTokenBin("+tail", 5));
    f.Cierra();
    EXPECT_EQ(ReadFile(p), B("head+tail")) << extra;
  }
}

TEST_F(Stream, NamesAreFoundIgnoringCase) {
  mkdir(tmp("Maps").c_str(), 0700);
  WriteFile(tmp("Maps/Track.GPX"), B("data"));
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("maps/track.gpx").c_str()), FQ_READ | FQ_BINARY));
  char c[4];
  EXPECT_TRUE(f.LeeBytes(c, 4));
  f.Cierra();
  EXPECT_EQ(S(f.nombre), tmp("Maps/Track.GPX"));  // the file as it lies on the disk
  // A safe save replaces that file, not a new one beside it.
  ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("maps/track.gpx").c_str()), FQ_WRITE | FQ_SAFE_SAVE));
  f.PonTokenBin("new", 3);
  EXPECT_TRUE(f.Cierra());
  EXPECT_EQ(ReadFile(tmp("Maps/Track.GPX")), B("new"));
  EXPECT_FALSE(Exists(tmp("Maps/track.gpx")));
  // Writing a new file lands in the existing folder whatever its case.
  ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("MAPS/new.gpx").c_str()), FQ_WRITE | FQ_WIN32));
  f.Cierra();
  EXPECT_TRUE(Exists(tmp("Maps/new.gpx")));
  DString found;
  EXPECT_FALSE(BuscaNombreSinCaso(tmp("maps/none.gpx").c_str(), found));
}

// ---- Safe save ----

class SafeSave : public Stream {
 protected:
  std::string target = tmp("track.gpx");
  TStringNomFitx path{target.c_str()};
  void SetUp() override { WriteFile(target, B("old content")); }
  void TearDown() override { TFicheroQOR::PruebaFalloSafeSave = nullptr; }
};

TEST_F(SafeSave, TargetUnchangedUntilCloseThenReplaced) {
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE));
  f << "new";
  f.Flush();
  EXPECT_EQ(ReadFile(target), B("old content"));
  EXPECT_TRUE(Exists(target + ".$$$"));
  TStringErr_i err;
  EXPECT_TRUE(f.CierraEx(true, &err));
  EXPECT_EQ(ReadFile(target), (Bytes{3, 0, 'n', 'e', 'w', 0}));
  EXPECT_FALSE(Exists(target + ".$$$"));
}

TEST_F(SafeSave, CloseWithoutApplyThrowsTheTemporaryAway) {
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE));
  f << "new";
  TStringErr_i err;
  EXPECT_TRUE(f.CierraEx(false, &err));
  EXPECT_EQ(ReadFile(target), B("old content"));
  EXPECT_FALSE(Exists(target + ".$$$"));
}

TEST_F(SafeSave, BackupsAndPermissions) {
  chmod(target.c_str(), 0640);
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_NO_BOM | FQ_SAFE_SAVE | FQ_BAK));
    f << "new";
  }
  EXPECT_EQ(ReadFile(target), B("new"));
  EXPECT_EQ(ReadFile(tmp("track.bak")), B("old content"));
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  {
    TFicheroQOR f;  // without safe save the backup is made at open
    ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_BAK_APPEND));
  }
  EXPECT_EQ(ReadFile(target + ".bak"), B("new"));
}

// A failure at any step leaves the old file whole and says so.
TEST_F(SafeSave, FailureBetweenStepsKeepsTheTarget) {
  for (int step : {1, 2}) {
    static int failAt;
    failAt = step;
    TFicheroQOR::PruebaFalloSafeSave = [](int s) { return s == failAt; };
    int notified = 0;
    TFicheroQOR::OnCloseModifiedFile = TFuncEvent([](TParamsFuncEvent& p) { ++*static_cast<int*>(p.user); }, &notified);
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE));
    f << "half-written";
    TStringErr_i err;
    EXPECT_FALSE(f.CierraEx(true, &err)) << step;
    EXPECT_FALSE(err.IsEmpty()) << step;
    EXPECT_EQ(ReadFile(target), B("old content")) << step;
    EXPECT_EQ(notified, 0);
    TFicheroQOR::OnCloseModifiedFile.Vacia();
    if (step == 2) {
      EXPECT_NE(S(err).find("Error TFicheroQOR::CloseEx moving"), std::string::npos);
      EXPECT_TRUE(Exists(target + ".$$$"));  // the new content is not thrown away
      unlink((target + ".$$$").c_str());
    } else {
      EXPECT_FALSE(Exists(target + ".$$$"));
    }
  }
}

TEST_F(SafeSave, VanishedTemporaryIsAnError) {
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_SAFE_SAVE));
  unlink((target + ".$$$").c_str());
  TStringErr_i err;
  EXPECT_FALSE(f.CierraEx(true, &err));
  EXPECT_EQ(S(err), "Error TFicheroQOR close 1");
  EXPECT_EQ(ReadFile(target), B("old content"));
}

TEST_F(SafeSave, AnExceptionInTheWriterDoesNotCommit) {
  try {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE));
    f << "partial";
    throw std::runtime_error("writer failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReadFile(target), B("old content"));
  EXPECT_FALSE(Exists(target + ".$$$"));
}

// "name.$$$" is claimed exclusively: a second save of the same file, a save
// of another process (which holds a lock on it) and a link planted in its
// place are refused and left alone; a leftover of an interrupted save is
// taken as the file when the file is missing, otherwise removed.
TEST_F(SafeSave, TheTemporaryIsClaimedExclusively) {
  const std::string tmpName = target + ".$$$";
  TStringErr_i err;
  {
    TFicheroQOR first, second;
    ASSERT_TRUE(first.Abre(path, FQ_WRITE | FQ_TEXT | FQ_NO_BOM | FQ_SAFE_SAVE));
    first << "first";
    EXPECT_FALSE(second.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
    EXPECT_NE(S(err).find("already being saved"), std::string::npos) << S(err);
    EXPECT_TRUE(first.CierraEx(true, &err));
  }
  EXPECT_EQ(ReadFile(target), B("first"));

  WriteFile(tmpName, B("other process"));
  {
    const int fd = open(tmpName.c_str(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    TFicheroQOR f;
    EXPECT_FALSE(f.Abre(path, FQ_WRITE | FQ_SAFE_SAVE, &err));
    EXPECT_NE(S(err).find("already being saved"), std::string::npos) << S(err);
    close(fd);
  }
  EXPECT_EQ(ReadFile(tmpName), B("other process"));
  EXPECT_EQ(ReadFile(target), B("first"));

  unlink(tmpName.c_str());
  const std::string victim = tmp("victim.txt");
  WriteFile(victim, B("victim"));
  ASSERT_EQ(symlink(victim.c_str(), tmpName.c_str()), 0);
  {
    TFicheroQOR f;
    EXPECT_FALSE(f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
    EXPECT_NE(S(err).find("not a regular file"), std::string::npos) << S(err);
  }
  EXPECT_EQ(ReadFile(victim), B("victim"));
  EXPECT_EQ(ReadFile(target), B("first"));
  unlink(tmpName.c_str());

  // A leftover beside its file is stale: the new save goes ahead.
  WriteFile(tmpName, B("stale"));
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_NO_BOM | FQ_SAFE_SAVE, &err)) << S(err);
    f << "second";
  }
  EXPECT_EQ(ReadFile(target), B("second"));
  EXPECT_FALSE(Exists(tmpName));

  // A leftover without its file may be the only copy: it becomes the file,
  // and survives a save that is then thrown away.
  unlink(target.c_str());
  WriteFile(tmpName, B("only copy"));
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err)) << S(err);
    f << "abandoned";
    EXPECT_TRUE(f.CierraEx(false, &err));
  }
  EXPECT_EQ(ReadFile(target), B("only copy"));
  EXPECT_FALSE(Exists(tmpName));
}

TEST_F(SafeSave, AppendingThroughATemporaryKeepsTheOldBytes) {
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(path, FQ_APPEND | FQ_SAFE_SAVE));
  f.PonTokenBin("+more", 5);
  EXPECT_TRUE(f.Cierra());
  EXPECT_EQ(ReadFile(target), B("old content+more"));
}

// A write the disk refuses at close is a failed close, never a success.
TEST_F(Stream, FailedCloseIsReported) {
  if (!Exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx("/dev/full"), FQ_WRITE | FQ_NO_CLOSE_EVENT));
  f.PonTokenBin("abc", 3);
  TStringErr_i err;
  EXPECT_FALSE(f.CierraEx(true, &err));
  EXPECT_FALSE(err.IsEmpty());
}

// ---- Close notification ----

TEST_F(Stream, WrittenFilesAreAnnouncedOnClose) {
  static std::vector<std::string> seen;
  seen.clear();
  TFicheroQOR::OnCloseModifiedFile =
      TFuncEvent([](TParamsFuncEvent& ev) { seen.push_back(static_cast<TStringNomFitx*>(ev.arg)->c_str()); });
  const TStringNomFitx p(tmp("n.txt").c_str());
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(p, FQ_WRITE));
  EXPECT_TRUE(f.Cierra());
  EXPECT_TRUE(f.Cierra());  // a second close has nothing to announce
  ASSERT_TRUE(f.Abre(p, FQ_WRITE | FQ_NO_CLOSE_EVENT));
  f.Cierra();
  ASSERT_TRUE(f.Abre(p, FQ_READ));
  f.Cierra();
  TFicheroQOR::OnCloseModifiedFile.Vacia();
  EXPECT_EQ(seen, std::vector<std::string>{p.c_str()});
}

// ---- Back-end registry ----

TEST_F(Stream, RegisteredBackEndServesItsPaths) {
  TestBackEndScope scope(true);
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx("test:a"), FQ_WRITE | FQ_BINARY));
  f << 7;
  f.Cierra();
  EXPECT_EQ(TestStore::Get().files["test:a"], (Bytes{7, 0, 0, 0}));

  TStringErr_i err;
  EXPECT_FALSE(f.Abre(TStringNomFitx("http://h/x"), FQ_READ | FQ_LOCAL_ONLY, &err));
  EXPECT_EQ(S(err), "This file cannot be opened in remote mode: http://h/x");
  EXPECT_FALSE(f.Abierto());
  // A back end without safe save writes its target directly.
  ASSERT_TRUE(f.Abre(TStringNomFitx("http://h/x"), FQ_WRITE | FQ_SAFE_SAVE));
  f.PonTokenBin("z", 1);
  EXPECT_TRUE(f.Cierra());
  EXPECT_EQ(TestStore::Get().files["http://h/x"], B("z"));
}

// ---- Cache ----

TEST_F(Stream, CacheServesSmallReadsFromLargeWindows) {
  TestBackEndScope scope;
  Bytes data(100000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  TestStore::Get().files["test:big"] = data;
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx("test:big"), FQ_READ | FQ_CACHE));
  uint8_t buf[10];
  Bytes back;
  for (int i = 0; i < 10000; ++i) {
    ASSERT_TRUE(f.LeeBytes(buf, 10)) << i;
    back.insert(back.end(), buf, buf + 10);
  }
  EXPECT_EQ(back, data);
  const auto& reads = TestStore::Get().reads;
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0], std::make_pair(int64_t{0}, int32_t{65536}));
  EXPECT_EQ(reads[1].first, 65530);
  EXPECT_TRUE(f.eof());
  int32_t n = -1;
  EXPECT_FALSE(f.LeeTokenBin(buf, 10, nullptr, 0, &n));
  EXPECT_EQ(n, 0);

  // Reads larger than the window bypass it; a short read at the end still
  // delivers its bytes.
  ASSERT_TRUE(f.Posicionate64(1000));
  Bytes large(70000);
  EXPECT_TRUE(f.LeeBytes(large.data(), 70000));
  EXPECT_EQ(large[0], data[1000]);
  EXPECT_EQ(f.PosActual64(), 71000);
  ASSERT_TRUE(f.Posicionate64(99996));
  EXPECT_FALSE(f.LeeTokenBin(buf, 10, nullptr, 0, &n));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(buf[3], data[99999]);
}

TEST_F(Stream, WithoutRandomPositioningTheCacheHoldsTheWholeFile) {
  TestBackEndScope scope;
  TestStore::Get().randomPos = false;
  TestStore::Get().files["test:seq"] = Bytes(70000, 'q');
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx("test:seq"), FQ_READ | FQ_CACHE));
  Bytes all(70000);
  EXPECT_TRUE(f.LeeBytes(all.data(), 70000));
  ASSERT_EQ(TestStore::Get().reads.size(), 1u);
  EXPECT_EQ(TestStore::Get().reads[0].second, 70000);
}

// ---- Raw transfer ----

TEST_F(Stream, ObserverSeesEveryByteOnceAndMonitorsChunk) {
  static Bytes seen;
  seen.clear();
  TFicheroQOR f;
  f.onWrite = [](void*, const void* p, int32_t n) {
    seen.insert(seen.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  };
  ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("o.bin").c_str()), FQ_WRITE));
  Bytes data(100000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  TMonitorProc mon;
  EXPECT_TRUE(f.PonTokenBin(data.data(), 100000, &mon, 30000));
  EXPECT_EQ(mon.position, 100000);
  EXPECT_EQ(mon.total, 100000);
  f.PonTokenBin("x", 1);
  mon.Cancelar();
  EXPECT_FALSE(f.PonTokenBin(data.data(), 100000, &mon, 30000));  // stops after one chunk
  f.Cierra();
  Bytes expect = data;
  expect.push_back('x');
  expect.insert(expect.end(), data.begin(), data.end());
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(ReadFile(tmp("o.bin")).size(), 100000u + 1u + 30000u);
}

TEST_F(Stream, PushedBackCharactersComeFirstAndHoldOffTheEnd) {
  WriteFile(tmp("u.txt"), B("xyz"));
  for (int extra : {0, FQ_WIN32, FQ_CACHE}) {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(tmp("u.txt").c_str()), FQ_READ | extra));
    char buf[3];
    ASSERT_TRUE(f.LeeBytes(buf, 3));
    f.fgetc();  // meets the end on every back end
    f.Unget("ab");
    EXPECT_FALSE(f.eof());
    EXPECT_EQ(f.PosActual64(), 1);
    EXPECT_EQ(f.fgetc(), 'a');
    EXPECT_EQ(f.fgetc(), 'b');
    EXPECT_TRUE(f.eof());
    f.Unget('q');
    ASSERT_TRUE(f.Posicionate64(0));  // repositioning drops them
    EXPECT_EQ(f.fgetc(), 'x');
  }
}

// ---- Member views of containers ----

// A container manager over plain files "*.pack" holding one member
// "inner.txt" at offset 4, 5 bytes long.
class PackManager : public TVirtualFatMultipleFiles {
 public:
  std::vector<std::string> closed;
  bool Smell(const TStringNomFitx& p) override {
    return std::string(p.c_str()).ends_with(".pack");
  }
  bool Lee_Posiciones(TFicheroQOR&, const TStringNomFitx&, const char* member, int64_t& start, int64_t& len,
                      bool&, TStringErr* err) override {
    if (std::strcmp(member, "inner.txt") != 0) {
      if (err) *err = "no member";
      return false;
    }
    start = 4;
    len = 5;
    return true;
  }
  bool OpenCachedFile(const TStringNomFitx&, const char*, TFicheroQOR&, bool& stop, bool&, TStringErr*) override {
    stop = false;
    return false;
  }
  void CloseDuplicate(const TStringNomFitx& n) override { closed.push_back(n.c_str()); }
  bool Verifica_Existencia_Archivo_2(const TStringNomFitx&) override { return true; }
  bool GetFileList(TFicheroQOR&, const TStringNomFitx&, VectorS<TStringNomFitx>&) override { return false; }
  void SetKey(const TStringNomFitx&, const char*, int32_t) override {}
};

TEST_F(Stream, MemberViewOfAContainer) {
  PackManager mgr;
  Set_MultipleFiles_Manager(&mgr);
  WriteFile(tmp("a.pack"), B("HDR:hello-rest"));
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(TStringNomFitx((tmp("a.pack") + "!/inner.txt").c_str()), FQ_READ | FQ_BINARY));
  EXPECT_EQ(f.FileSize64(), 5);
  EXPECT_EQ(f.PosActual64(), 0);
  char buf[5];
  EXPECT_TRUE(f.LeeBytes(buf, 5));
  EXPECT_EQ(std::string(buf, 5), "hello");
  EXPECT_TRUE(f.eof());  // the container goes on, the member does not
  ASSERT_TRUE(f.Posicionate64(1));
  EXPECT_EQ(f.fgetc(), 'e');
  f.Cierra();

  TStringErr_i err;
  EXPECT_FALSE(f.Abre(TStringNomFitx((tmp("a.pack") + "!/other").c_str()), FQ_READ, &err));
  EXPECT_FALSE(f.Abierto());

  // A member view that reads from its own block.
  TFicheroQOR whole, view;
  ASSERT_TRUE(whole.Abre(TStringNomFitx(tmp("a.pack").c_str()), FQ_READ));
  auto* data = new uint8_t[3]{'x', 'y', 'z'};
  ASSERT_TRUE(view.CreateDuplicateWithData(whole, TStringNomFitx("m"), data, 3));
  EXPECT_EQ(view.FileSize64(), 3);
  EXPECT_EQ(view.fgetc(), 'x');
  char two[2];
  EXPECT_TRUE(view.LeeBytes(two, 2));
  EXPECT_TRUE(view.eof());
  EXPECT_TRUE(view.Cierra());
  EXPECT_EQ(mgr.closed, std::vector<std::string>{"m"});
  EXPECT_TRUE(whole.Abierto());  // the container stays with its owner

  TFicheroQOR pos;
  TStringNomFitx member((tmp("a.pack") + "!/inner.txt").c_str());
  int64_t len = 0;
  EXPECT_EQ(pos.GetMultipleFilePos(member, len), 4);
  EXPECT_EQ(len, 5);
  EXPECT_EQ(S(member), tmp("a.pack"));
  TStringNomFitx plain(tmp("x.txt").c_str());
  EXPECT_EQ(TFicheroQOR().GetMultipleFilePos(plain, len), -1);
  Set_MultipleFiles_Manager(nullptr);
}

TEST_F(Stream, VersionNumberAtTheStart) {
  const TStringNomFitx p(tmp("v.bin").c_str());
  for (int kind : {FQ_BINARY, FQ_TEXT}) {
    {
      TFicheroQOR f;
      ASSERT_TRUE(f.Abre(p, FQ_WRITE | kind | FQ_NO_BOM));
      f.sepToken = ' ';
      f.SetVersion(7) << 1;
      EXPECT_EQ(f.version, 7);
    }
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(p, FQ_READ | kind | FQ_VERSION));
    EXPECT_EQ(f.version, 7);
    int v = 0;
    f >> v;
    EXPECT_EQ(v, 1);
  }
}

}  // namespace
