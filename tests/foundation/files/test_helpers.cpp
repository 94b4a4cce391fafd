// Whole-file reads and writes, copies between streams and shifting a
// file's tail.

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/monitor.h"

namespace {

class Helpers : public ::testing::Test {
 protected:
  TempDir tmp;
};

TEST_F(Helpers, WholeTextFiles) {
  const TStringNomFitx p(tmp("w.txt").c_str());
  TStringErr_i err;
  ASSERT_TRUE(TFicheroQOR::GuardaTodoAString(p, CDString("x"), &err, 0));
  EXPECT_EQ(ReadFile(p.c_str()), (Bytes{0xEF, 0xBB, 0xBF, 'x'}));
  ASSERT_TRUE(TFicheroQOR::GuardaTodoAString(p, CDString("x"), &err, FQ_NO_BOM));
  EXPECT_EQ(ReadFile(p.c_str()), B("x"));

  WriteFile(p.c_str(), B("\xEF\xBB\xBF" "Caf\xC3\xA9\r\nline 2"));
  DString out;
  ASSERT_TRUE(TFicheroQOR::LeeTodoAString(p, out, &err));
  EXPECT_EQ(S(out), "Caf\xC3\xA9\r\nline 2");
  WriteFile(p.c_str(), B("no mark \xC3\xA9"));
  ASSERT_TRUE(TFicheroQOR::LeeTodoAString(p, out, &err));
  EXPECT_EQ(S(out), "no mark \xC3\xA9");
  EXPECT_FALSE(TFicheroQOR::LeeTodoAString(TStringNomFitx(tmp("none").c_str()), out, &err));
  EXPECT_EQ(S(err), "Error: " + tmp("none") + " File not found ");

  // A safe save through the whole-text call keeps the old file until done.
  ASSERT_TRUE(TFicheroQOR::GuardaTodoAString(p, CDString("new"), &err, FQ_SAFE_SAVE | FQ_NO_BOM));
  EXPECT_EQ(ReadFile(p.c_str()), B("new"));
  EXPECT_FALSE(Exists(std::string(p.c_str()) + ".$$$"));
}

TEST_F(Helpers, WholeTextOnAFullDiskFails) {
  if (!Exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TStringErr_i err;
  std::string big(200000, 'a');
  EXPECT_FALSE(TFicheroQOR::GuardaTodoAString(TStringNomFitx("/dev/full"), CDString(big.c_str()), &err,
                                              FQ_NO_CLOSE_EVENT));
  EXPECT_FALSE(err.IsEmpty());
}

TEST_F(Helpers, CopyFileData) {
  TestBackEndScope scope;
  Bytes data(1000001);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251);
  TestStore::Get().files["test:src"] = data;
  TFicheroQOR src, dst;
  TStringErr_i err;
  EXPECT_FALSE(src.CopyFileData(dst, 10, err, nullptr));
  EXPECT_EQ(S(err), "Error opening files in CopyFileData()");
  ASSERT_TRUE(src.Abre(TStringNomFitx("test:src"), FQ_READ));
  ASSERT_TRUE(dst.Abre(TStringNomFitx(tmp("copy").c_str()), FQ_WRITE));
  EXPECT_TRUE(src.CopyFileData(dst, 0, err, nullptr));
  TMonitorProc mon;
  EXPECT_TRUE(src.CopyFileData(dst, 1000001, err, &mon));
  EXPECT_EQ(mon.position, 1000001);
  EXPECT_EQ(S(mon.text.Copia()), "  976.56Kb /   976.56Kb ");
  const auto& reads = TestStore::Get().reads;
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].second, 524288);
  EXPECT_EQ(reads[1].second, 1000001 - 524288);
  dst.Cierra();
  EXPECT_EQ(ReadFile(tmp("copy")), data);

  // Past the end of the source, and a cancel.
  ASSERT_TRUE(dst.Abre(TStringNomFitx(tmp("copy2").c_str()), FQ_WRITE));
  src.Posicionate64(999990);
  EXPECT_FALSE(src.CopyFileData(dst, 100, err, nullptr));
  EXPECT_EQ(S(err), "Error in CopyFileData()");
  src.Posicionate64(0);
  mon.Cancelar();
  EXPECT_FALSE(src.CopyFileData(dst, 10000, err, &mon));
  EXPECT_EQ(S(err), "Operation canceled");
  dst.Cierra();
  EXPECT_EQ(ReadFile(tmp("copy2")).size(), 4096u);  // the block before the cancel stays
}

TEST_F(Helpers, MonitorTexts) {
  TMonitorProc mon;
  mon.total = 1;
  mon.position = 512;
  TFicheroQOR::SetStrMonitorState(&mon);
  EXPECT_EQ(S(mon.text.Copia()), "512 Kb ");
  mon.total = 1536;
  TFicheroQOR::SetStrMonitorState(&mon);
  EXPECT_EQ(S(mon.text.Copia()), "  512.00b /   1.50Kb ");
  TFicheroQOR::SetStrMonitorState(nullptr);
  DString s;
  TFitxUtils::FileSizeToString(3LL << 40, s);
  EXPECT_EQ(S(s), "3.00Tb");
}

TEST_F(Helpers, MoveBytesEnd) {
  Bytes twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(static_cast<uint8_t>('a' + i));
  for (int extra : {FQ_WIN32, 0}) {
    const std::string p = tmp("m.bin");
    WriteFile(p, twenty);
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(p.c_str()), FQ_UPDATE | FQ_TEXT | FQ_NO_BOM | extra));
    EXPECT_TRUE(f.MoveBytesEnd(10, -3, 4, 20));
    f.Cierra();
    Bytes expect = B("abcdefgklmnopqrst");
    expect.insert(expect.end(), 3, 0);
    EXPECT_EQ(ReadFile(p), expect) << extra;

    WriteFile(p, twenty);
    ASSERT_TRUE(f.Abre(TStringNomFitx(p.c_str()), FQ_UPDATE | extra));
    EXPECT_TRUE(f.MoveBytesEnd(4, 3, 5, -1));  // opens a gap of 3 at 4
    f.Cierra();
    Bytes grown = B("abcdefgefghijklmnopqrst");
    EXPECT_EQ(ReadFile(p), grown) << extra;
  }
  TFicheroQORdatos m(FQ_WRITE | FQ_READ, 0);
  EXPECT_TRUE(m.MoveBytesEnd(0, 0, 4, -1));
}

}  // namespace
