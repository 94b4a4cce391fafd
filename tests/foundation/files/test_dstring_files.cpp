// One DString on the file stream: the bytes are the stream's own string
// form, and the result is where the string starts.

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/dstring.h"

namespace {

TEST(DStringFiles, WritesTheStreamStringFormAndReturnsItsPosition) {
  struct Case {
    int mode;
    const char* text;
    Bytes golden;  // after a leading int 7 (4 bytes binary, "7 " as text)
  };
  const Case cases[] = {
      {FQ_BINARY, "abc", {7, 0, 0, 0, 0x03, 0x00, 'a', 'b', 'c', 0x00}},
      {FQ_BINARY, "", {7, 0, 0, 0, 0x00, 0x00, 0x00}},
      {FQ_TEXT, "abc", B("7 abc ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode == FQ_TEXT ? "text " : "binary ") + c.text);
    TFicheroQORdatos w(FQ_WRITE | c.mode, 0);
    w.sepToken = ' ';
    w << 7;
    const int64_t start = w.PosActual64();
    DString s(c.text);
    EXPECT_EQ(s.Serialize(w), start);
    EXPECT_EQ(std::string(s.c_str()), c.text);  // writing leaves the string alone
    Bytes bytes = Take(w);
    EXPECT_EQ(Hex(bytes), Hex(c.golden));

    // Serialize on a stream open for reading reads, as Read does.
    for (bool viaSerialize : {true, false}) {
      TFicheroQORdatos r(FQ_READ | c.mode, bytes.data(), static_cast<int32_t>(bytes.size()));
      r.sepToken = ' ';
      int seven = 0;
      r >> seven;
      const int64_t at = r.PosActual64();
      DString back("old");
      EXPECT_EQ(viaSerialize ? back.Serialize(r) : back.Read(r), at);
      EXPECT_EQ(std::string(back.c_str()), c.text);
    }
  }
}

// Reading wins when a stream is open both ways.
TEST(DStringFiles, SerializeReadsOnAReadWriteStream) {
  Bytes in = {2, 0, 'h', 'i', 0};
  TFicheroQORdatos f(FQ_READ | FQ_WRITE | FQ_BINARY, in.data(), 5);
  DString s("kept?");
  EXPECT_EQ(s.Serialize(f), 0);
  EXPECT_EQ(std::string(s.c_str()), "hi");
}

TEST(DStringFiles, RoundTripThroughAFile) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir("strings.bin");
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(path.c_str(), FQ_WRITE | FQ_BINARY));
    DString a("first"), b("second line");
    EXPECT_EQ(a.Serialize(f), 0);
    EXPECT_EQ(b.Serialize(f), 8);  // 2 + 5 + 1
    ASSERT_TRUE(f.Cierra());
  }
  EXPECT_EQ(ReadFile(path).size(), 8u + 2u + 11u + 1u);
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(path.c_str(), FQ_READ | FQ_BINARY));
  DString a, b;
  EXPECT_EQ(a.Read(f), 0);
  EXPECT_EQ(b.Read(f), 8);
  EXPECT_EQ(std::string(a.c_str()), "first");
  EXPECT_EQ(std::string(b.c_str()), "second line");
}

}  // namespace
