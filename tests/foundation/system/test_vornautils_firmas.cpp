// The signatures file and verified folder copies: the file's layout and
// content codes (which stored files rely on), the whole record-copy-check
// sequence with each way a copy or its record can go wrong, and the copy
// options.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/monitor.h"
#include "foundation/system/vornautils.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "tests/temp_folder.h"

// Named, not anonymous: the test files of this folder share one unity batch.
namespace vu_firmas {

namespace fs = std::filesystem;

void Escribe(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Lee(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Keeps only the lines of the signatures file for which keep holds.
void FiltraLineas(const std::string& path, const std::function<bool(const std::string&)>& keep) {
  std::string text = Lee(path), out;
  for (size_t start = 3; start <= text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (keep(line)) out += (out.empty() ? "" : "\r\n") + line;
    start = end + 2;
  }
  Escribe(path, text.substr(0, 3) + out);
}

TEST(SignaturesFile, LayoutAndContentCodes) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  // Codes worked out apart (MD5, first 15 bytes, in the 5-bit code); the
  // large file spans several read blocks.
  std::string big(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char((i * 7 + i / 251) & 0xff);
  const struct {
    const char* name;
    std::string bytes;
    const char* code;
  } files[] = {
      {"empty.trk", "", "QGEZPMCFW2PW9QCWX6CEPU22"},
      {"abc.trk", "abc", "IWWYX6XSQ97RXYKM7TUIHZBV"},
      {"big.bin", big, "7IMFTC75TBKI9F2RWXIX96DC"},
  };
  TStringNomFitx sig((t / "sig").c_str());
  ASSERT_TRUE(TVornaUtils::Crear_Signatures_File(sig));
  const std::string sigPath = t / "sig/signatures_file.txt";
  EXPECT_EQ(Lee(sigPath), "\xEF\xBB\xBF");
  EXPECT_STREQ(TVornaUtils::Get_Signatures_File_Name().c_str(), sigPath.c_str());

  std::string expected = "\xEF\xBB\xBF";
  for (const auto& f : files) {
    Escribe(t / f.name, f.bytes);
    TStringNomFitx p((t / f.name).c_str());
    DString code;
    TStringErr_i err;
    ASSERT_TRUE(TVornaUtils::Get_File_MD5(p, code, err)) << f.name;
    EXPECT_STREQ(code.c_str(), f.code) << f.name;
    ASSERT_TRUE(TVornaUtils::Add_Item_Signatures_File(p));
    expected += std::string(expected.size() > 3 ? "\r\n" : "") + (t / f.name) + "@@@" + f.code;
  }
  EXPECT_EQ(Lee(sigPath), expected);

  // A key recorded again: the first line answers.
  Escribe(t / "abc.trk", "changed");
  TStringNomFitx abc((t / "abc.trk").c_str());
  ASSERT_TRUE(TVornaUtils::Add_Item_Signatures_File(abc));
  EXPECT_STREQ(TVornaUtils::Get_Signature_From_Signatures_File(abc).c_str(), "IWWYX6XSQ97RXYKM7TUIHZBV");

  // An unreadable file: no code, and its recorded empty code passes no check.
  TStringNomFitx missing((t / "missing.trk").c_str());
  DString code("kept");
  TStringErr_i err;
  EXPECT_FALSE(TVornaUtils::Get_File_MD5(missing, code, err));
  EXPECT_FALSE(err.IsEmpty());
  ASSERT_TRUE(TVornaUtils::Add_Item_Signatures_File(missing));
  Escribe(t / "missing.trk", "");
  EXPECT_FALSE(TVornaUtils::Check_File_Signature(missing, missing, sig, err));
}

TEST(SignaturesFile, CheckOfOneCopy) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  Escribe(t / "a.trk", "original");
  Escribe(t / "copy.trk", "original");
  Escribe(t / "bad.trk", "0riginal");
  TStringNomFitx sig((t / "sig").c_str()), a((t / "a.trk").c_str()), copy((t / "copy.trk").c_str()),
      bad((t / "bad.trk").c_str()), other((t / "other.trk").c_str());
  ASSERT_TRUE(TVornaUtils::Crear_Signatures_File(sig));
  ASSERT_TRUE(TVornaUtils::Add_Item_Signatures_File(a));
  TStringErr_i err;
  EXPECT_TRUE(TVornaUtils::Check_File_Signature(a, copy, sig, err)) << err.c_str();
  EXPECT_FALSE(TVornaUtils::Check_File_Signature(a, bad, sig, err));
  // Nothing recorded for the key: the copy cannot be vouched for.
  EXPECT_FALSE(TVornaUtils::Check_File_Signature(other, copy, sig, err));
  // The check moved the process-wide path to its folder.
  TStringNomFitx elsewhere((t / "elsewhere").c_str());
  TVornaUtils::Set_Signatures_File_Name(elsewhere);
  EXPECT_TRUE(TVornaUtils::Check_File_Signature(a, copy, sig, err));
  EXPECT_STREQ(TVornaUtils::Get_Signatures_File_Name().c_str(), (t / "sig/signatures_file.txt").c_str());
}

// Record the source, copy it, check the copy: each row spoils one thing
// between the steps, and both copy operations run it. Keys are the source
// paths whole (a local path has no unit to drop), so the check climbs the
// source up to the root "/" and the copy mirrors that path below the
// destination, as a device card mirrors a drive.
TEST(SignaturesFile, VerifiedFolderCopy) {
  enum Copier { kXCopy, kCopyCarpeta };
  const struct Row {
    const char* name;
    std::function<void(const std::string& sigFile, const std::string& dst)> beforeCopy, afterCopy;
    bool copyOk, checkOk;
  } rows[] = {
      {"intact", nullptr, nullptr, true, true},
      {"one byte flipped",
       nullptr,
       [](const std::string&, const std::string& dst) {
         std::string b = Lee(dst + "/sub/b.gpx");
         b[2] ^= 1;
         Escribe(dst + "/sub/b.gpx", b);
       },
       true, false},
      {"a line missing",
       nullptr,
       [](const std::string& sig, const std::string&) {
         FiltraLineas(sig, [](const std::string& l) { return l.find("/a.trk@@@") == std::string::npos; });
       },
       true, false},
      {"a path with @ flipped",
       nullptr,
       [](const std::string&, const std::string& dst) { Escribe(dst + "/x@y.trk", "at sign!"); },
       true, false},
      {"an empty line before the others",
       nullptr,
       [](const std::string& sig, const std::string&) {
         const std::string s = Lee(sig);
         Escribe(sig, s.substr(0, 3) + "\r\n" + s.substr(3));
       },
       true, false},
      {"a line without @@@",
       nullptr, [](const std::string& sig, const std::string&) { Escribe(sig, Lee(sig) + "\r\nnot a line"); },
       true, false},
      {"no signatures file",
       nullptr, [](const std::string& sig, const std::string&) { fs::remove(sig); }, true, false},
      {"a sub-folder that cannot be made",
       [](const std::string&, const std::string& dst) { Escribe(dst + "/sub/deep", "a file in the way"); },
       nullptr, false, false},
  };
  for (const Row& row : rows) {
    for (Copier copier : {kXCopy, kCopyCarpeta}) {
      SCOPED_TRACE(std::string(row.name) + (copier == kXCopy ? " / XCopy" : " / Copy_Carpeta"));
      TempFolder t;
      ASSERT_TRUE(t.ok());
      const std::string src = t / "src", dst = t.path() + "/dst" + src, sig = t / "sig";
      Escribe(src + "/a.trk", "track a");
      Escribe(src + "/x@y.trk", "at sign");
      Escribe(src + "/sub/b.gpx", "<gpx/>");
      Escribe(src + "/sub/deep/c.wpt", "waypoint");
      fs::create_directories(dst);
      TStringNomFitx sigFolder(sig.c_str()), srcFolder(src.c_str()), dstFolder(dst.c_str());
      ASSERT_TRUE(TVornaUtils::Crear_Signatures_File(sigFolder));
      ASSERT_TRUE(TVornaUtils::Add_Item_Signatures_Folder(srcFolder, nullptr));
      if (row.beforeCopy) row.beforeCopy(sig + "/signatures_file.txt", dst);

      TStringErr_i err;
      const bool copied = copier == kXCopy
                              ? TVornaUtils::XCopy(srcFolder, dstFolder, err, true, nullptr, nullptr, false)
                              : TVornaUtils::Copy_Carpeta(srcFolder, dstFolder, err, true, nullptr, nullptr, nullptr,
                                                          false);
      EXPECT_EQ(copied, row.copyOk) << err.c_str();
      if (row.afterCopy) row.afterCopy(sig + "/signatures_file.txt", dst);

      err.Vacia();
      const int levels = srcFolder.Obten_Num_Carpetas();
      EXPECT_EQ(TVornaUtils::Check_Folder_Signature(srcFolder, dstFolder, sigFolder, err, nullptr, levels),
                row.checkOk)
          << err.c_str();
      EXPECT_EQ(err.IsEmpty(), row.checkOk) << err.c_str();
    }
  }
}

TEST(SignaturesFile, FolderCheckFilterSkipsAndEmptySource) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  const std::string src = t / "src", dst = t.path() + "/dst" + src;
  Escribe(src + "/keys.MKEYB", "key");
  Escribe(src + "/old.mkey", "old");
  Escribe(src + "/Signatures_File.TXT", "whatever it holds");
  TStringNomFitx srcFolder(src.c_str()), dstFolder(dst.c_str()), sigFolder((t / "sig").c_str());
  ASSERT_TRUE(TVornaUtils::Crear_Signatures_File(sigFolder));
  ASSERT_TRUE(TVornaUtils::Add_Item_Signatures_Folder(srcFolder, "mkeyb"));
  const std::string lines = Lee(t / "sig/signatures_file.txt");
  EXPECT_NE(lines.find("keys.MKEYB@@@"), std::string::npos);
  EXPECT_EQ(lines.find("old.mkey"), std::string::npos);
  fs::create_directories(dst);
  TStringErr_i err;
  ASSERT_TRUE(TVornaUtils::XCopy(srcFolder, dstFolder, err, true, nullptr, nullptr, false));
  const int levels = srcFolder.Obten_Num_Carpetas();
  EXPECT_TRUE(TVornaUtils::Check_Folder_Signature(srcFolder, dstFolder, sigFolder, err, "mkeyb", levels))
      << err.c_str();
  // Without the filter the unrecorded file fails; the signatures file is never checked.
  EXPECT_FALSE(TVornaUtils::Check_Folder_Signature(srcFolder, dstFolder, sigFolder, err, nullptr, levels));
  EXPECT_EQ(std::string(err.c_str()).find("Signatures_File"), std::string::npos) << err.c_str();

  TStringNomFitx empty((t / "empty").c_str()), none("");
  fs::create_directories(t / "empty");
  EXPECT_TRUE(TVornaUtils::Check_Folder_Signature(empty, dstFolder, sigFolder, err, nullptr, 0));
  EXPECT_FALSE(TVornaUtils::Check_Folder_Signature(none, dstFolder, sigFolder, err, nullptr, 0));
}

TEST(FolderCopy, MaskOnlyChangedAndMissingFolders) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  Escribe(t / "src/a.gpx", "aaaa");
  Escribe(t / "src/b.trk", "bbbb");
  Escribe(t / "src/empty.gpx", "");
  Escribe(t / "src/tracks.gpx/in.gpx", "in");
  Escribe(t / "src/tracks.gpx/in.trk", "not this");
  Escribe(t / "src/other/in.gpx", "no");
  fs::create_directories(t / "dst");
  Escribe(t / "dst/a.gpx", "AAAA");
  TStringNomFitx src((t / "src").c_str()), dst((t / "dst").c_str());
  TStringErr_i err;
  // The mask picks files and the subfolders entered; only-changed keeps a
  // copy of the same size, yet copies an empty file that has no copy yet.
  ASSERT_TRUE(TVornaUtils::XCopy(src, dst, err, true, nullptr, "*.gpx", true)) << err.c_str();
  EXPECT_EQ(Lee(t / "dst/a.gpx"), "AAAA");
  EXPECT_TRUE(fs::exists(t / "dst/empty.gpx"));
  EXPECT_FALSE(fs::exists(t / "dst/b.trk"));
  EXPECT_EQ(Lee(t / "dst/tracks.gpx/in.gpx"), "in");
  EXPECT_FALSE(fs::exists(t / "dst/tracks.gpx/in.trk"));
  EXPECT_FALSE(fs::exists(t / "dst/other"));

  // Without overwrite an existing file stays, and the copy goes on.
  ASSERT_TRUE(TVornaUtils::Copy_Carpeta(src, dst, err, false, nullptr, nullptr, nullptr, false));
  EXPECT_EQ(Lee(t / "dst/a.gpx"), "AAAA");
  EXPECT_EQ(Lee(t / "dst/other/in.gpx"), "no");
  ASSERT_TRUE(TVornaUtils::Copy_Carpeta(src, dst, err, true, nullptr, nullptr, nullptr, false));
  EXPECT_EQ(Lee(t / "dst/a.gpx"), "aaaa");
  EXPECT_TRUE(TVornaUtils::Compara_Carpetas(src, dst));
  Escribe(t / "dst/b.trk", "BBBB");
  EXPECT_FALSE(TVornaUtils::Compara_Carpetas(src, dst));
  // Unreadable on both sides (dangling links) is no match.
  fs::create_directories(t / "u1");
  fs::create_directories(t / "u2");
  fs::create_symlink(t / "gone1", t / "u1/x");
  fs::create_symlink(t / "gone2", t / "u2/x");
  EXPECT_FALSE(TVornaUtils::Compara_Carpetas(TStringNomFitx((t / "u1").c_str()), TStringNomFitx((t / "u2").c_str())));
  fs::create_directories(t / "e1");
  fs::create_directories(t / "e2");
  EXPECT_FALSE(TVornaUtils::Compara_Carpetas(TStringNomFitx((t / "e1").c_str()), TStringNomFitx((t / "e2").c_str())));

  TStringNomFitx nowhere((t / "nowhere").c_str());
  EXPECT_FALSE(TVornaUtils::XCopy(nowhere, dst, err, true, nullptr, nullptr, false));
  EXPECT_TRUE(err.StartsWith("Unknown path "));
  EXPECT_FALSE(TVornaUtils::Copy_Carpeta(src, nowhere, err, true, nullptr, nullptr, nullptr, false));
  EXPECT_TRUE(err.StartsWith("Unknown path "));
}

TEST(FolderCopy, StopAndProgress) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  Escribe(t / "src/a.trk", "a");
  Escribe(t / "src/sub/b.trk", "b");
  Escribe(t / "src/z.trk", "z");
  fs::create_directories(t / "dst");
  TStringNomFitx src((t / "src").c_str()), dst((t / "dst").c_str());
  TMonitorProc monitor;
  monitor.text = "before";
  TStringErr_i err;
  ASSERT_TRUE(TVornaUtils::Copy_Carpeta(src, dst, err, true, &monitor, nullptr, "%s => %s", false));
  EXPECT_EQ(int64_t(monitor.position), 2);  // files of the top folder
  EXPECT_STREQ(monitor.text.Copia().c_str(), "before");

  monitor.stop = true;
  EXPECT_FALSE(TVornaUtils::Copy_Carpeta(src, dst, err, true, &monitor, nullptr, nullptr, false));
  EXPECT_STREQ(err.c_str(), "Operation canceled");
}

TEST(FolderCopy, BackupBasePath) {
  TVornaUtils::Set_Backup_Folder_Base_File(TStringNomFitx("/media/card/backup/"));
  EXPECT_STREQ(TVornaUtils::Get_Backup_Folder_Base_File().c_str(), "/media/card/backup/");
  TVornaUtils::Set_Backup_Folder_Base_File(TStringNomFitx(""));
}

}  // namespace vu_firmas
