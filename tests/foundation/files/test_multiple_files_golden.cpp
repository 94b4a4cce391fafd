// A whole two-member container pinned byte for byte: written from a file and
// from memory it gives exactly these bytes, and these bytes, written by hand,
// read back member by member.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "files_test_util.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/multiple_files.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

// "Zeta.txt" = "hello" then "alpha" = "xy", version 1. Added in an order
// that is not the sorted one, so a sorted index would show.
Bytes GoldenPacket() {
  Bytes b;
  platform::ByteWriter w(b);
  w.Bytes("Vornalis File Packet file", 26).U32(1).U64(106);  // index offset
  // Record 0 at 38: marker, number, size, name length, name, bytes, end.
  w.U32(0x5244AABB).U32(0).U64(5).U32(8).Bytes("Zeta.txt", 8).Bytes("hello", 5).U32(0x5254AABB);
  // Record 1 at 75.
  w.U32(0x5244AABB).U32(1).U64(2).U32(5).Bytes("alpha", 5).Bytes("xy", 2).U32(0x5254AABB);
  // Index at 106: marker, count, then per entry int16 length, upper-case
  // name with its NUL, offset of the size field, size.
  w.U32(0x5234AABB).U32(2);
  w.U16(8).Bytes("ZETA.TXT", 9).U64(46).U64(5);
  w.U16(5).Bytes("ALPHA", 6).U64(83).U64(2);
  w.U32(0x5264AABB);
  return b;
}

class MultipleFilesGolden : public ::testing::Test {
 protected:
  TempDir dir;
  void SetUp() override { StartMultipeFiles(); }
  void TearDown() override { CloseMultipleFiles(); }

  static void AddBoth(TArchivoMultipleWrite& w) {
    DString err;
    TStringNomFitx out;
    ASSERT_TRUE(w.AddFile(TStringNomFitx("Zeta.txt"), "hello", 5, out, err, nullptr, false)) << err.c_str();
    ASSERT_TRUE(w.AddFile(TStringNomFitx("alpha"), "xy", 2, out, err, nullptr, false)) << err.c_str();
    ASSERT_TRUE(w.CloseCreate());
  }
  static std::string ReadMember(const std::string& path) {
    TFicheroQOR f;
    TStringErr_i err;
    if (!f.Abre(TStringNomFitx(path.c_str()), FQ_READ | FQ_BINARY, &err)) return std::string("<fail>") + err.c_str();
    std::string s(static_cast<size_t>(f.FileSize64()), '\0');
    if (!s.empty() && !f.LeeBytes(s.data(), static_cast<int32_t>(s.size()))) return "<short>";
    return s;
  }
};

TEST_F(MultipleFilesGolden, WrittenBytesAreExactlyTheLayout) {
  const Bytes golden = GoldenPacket();
  ASSERT_EQ(golden.size(), 106u + 8 + 2 + 9 + 16 + 2 + 6 + 16 + 4);
  const std::string path = dir("two.btrk");
  {
    TArchivoMultipleWrite w;
    DString err;
    ASSERT_TRUE(w.Create(TStringNomFitx(path.c_str()), err, 1)) << err.c_str();
    AddBoth(w);
  }
  EXPECT_EQ(Hex(ReadFile(path)), Hex(golden));

  TFicheroQORdatos mem(0x12, 1000);
  {
    TArchivoMultipleWrite w;
    DString err;
    ASSERT_TRUE(w.Create(&mem, err, 1)) << err.c_str();
    AddBoth(w);
  }
  int32_t n = 0;
  const uint8_t* p = mem.Vacia_Retornando_Ptr(n);
  EXPECT_EQ(Hex(Bytes(p, p + n)), Hex(golden));
}

TEST_F(MultipleFilesGolden, HandWrittenBytesReadBack) {
  const std::string path = dir("hand.bwpt");
  WriteFile(path, GoldenPacket());
  EXPECT_EQ(ReadMember(path + "!/Zeta.txt"), "hello");
  EXPECT_EQ(ReadMember(path + "!/alpha"), "xy");

  // The positions the index gives: size-field offset + name length + 12.
  const Bytes g = GoldenPacket();
  TFicheroQORdatos stream(0x11, g.data(), static_cast<int32_t>(g.size()));
  TArchivoMultipleRead r;
  for (const auto& [member, start, size] :
       {std::tuple<const char*, int64_t, int64_t>{"Zeta.txt", 46 + 8 + 12, 5}, {"alpha", 83 + 5 + 12, 2}}) {
    int64_t s = -1, z = -1;
    bool enc = true;
    TStringErr_i err;
    ASSERT_TRUE(stream.Posicionate64(0));
    ASSERT_TRUE(r.Lee_Posiciones(stream, TStringNomFitx(), member, s, z, enc, &err)) << member << err.c_str();
    EXPECT_EQ(s, start) << member;
    EXPECT_EQ(z, size) << member;
    EXPECT_FALSE(enc);
  }
}

}  // namespace
