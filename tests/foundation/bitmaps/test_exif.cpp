// EXIF block of JPEG files: the segment walk, hostile blocks, and writing
// back with the compressed image kept.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/bitmaps/exif.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"
#include "test_exif_jpeg.h"

using namespace exif_test;

namespace {

// IFD0 with Make, Orientation and a 5-byte BYTE tag; the Exif directory
// with DateTimeOriginal and a mark point; GPS latitude.
Tiff Sample(bool le) {
  Tiff t(le);
  t.dirs.resize(3);
  t.dirs[0] = {{0x010F, 2, 6, Tiff::Ascii("Maker")}, {0x0112, 3, 1, t.U16(6)}, {0x9C9C, 1, 5, {1, 2, 3, 4, 5}}};
  t.dirs[1] = {{0x9003, 2, 20, Tiff::Ascii("2021:07:04 10:11:12")}, {0x9D11, 3, 2, [&] {
                  Bytes b = t.U16(300);
                  Tiff::Append(b, t.U16(static_cast<uint16_t>(-5)));
                  return b;
                }()}};
  t.dirs[2] = {{1, 2, 2, Tiff::Ascii("S")}, {2, 5, 3, t.Rationals({{41, 1}, {23, 1}, {6, 10}})}};
  t.ptrs = {{0x8769, 1}, {0x8825, 2}};
  return t;
}

}  // namespace

TEST(JpegExif, PhotoWithoutExifOpensEmptyAndGetsABlockBehindSoi) {
  TempFolder tmp;
  const std::string p = tmp / "plain.jpg";
  MakeJpeg(p);
  const Bytes before = ReadFile(p);
  TJpegExif e;
  TStringErr_i err;
  ASSERT_TRUE(e.Abre(p.c_str(), err));
  EXPECT_EQ(e.Numero(), 0);
  EXPECT_EQ(Msg(err), "Error APP1 header");

  err.Vacia();
  ASSERT_TRUE(e.Guarda(p.c_str(), err)) << Msg(err);
  const Bytes after = ReadFile(p);
  ASSERT_GT(after.size(), 12u);
  EXPECT_EQ(after[2], 0xFF);
  EXPECT_EQ(after[3], 0xE1);
  // JFIF APP0 moved behind the new segment; the image untouched.
  const size_t app0 = 4 + platform::LoadBE16(&after[4]);
  EXPECT_EQ(after[app0], 0xFF);
  EXPECT_EQ(after[app0 + 1], 0xE0);
  EXPECT_EQ(ImageData(after), ImageData(before));

  TJpegExif r;
  ASSERT_TRUE(r.Abre(p.c_str(), err)) << Msg(err);
  EXPECT_GE(r.BuscaTag(0, kExifKeyExifIFD), 0);
  const int sw = r.BuscaTag(1, kExifKeySoftware);
  ASSERT_GE(sw, 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(r[sw].data), "Vornalis");
  // No capture date is invented for an undated photo.
  TTempsLocal d;
  EXPECT_FALSE(r.GetDate(d, err));
  EXPECT_EQ(r.BuscaTag(0, kExifKeyDateTime), -1);
  EXPECT_EQ(r.BuscaTag(1, kExifKeyDateOriginal), -1);
}

TEST(JpegExif, BigEndianBlockReadsAsItsLittleEndianTwinAndIsWrittenLittleEndian) {
  TempFolder tmp;
  const std::string pl = tmp / "le.jpg", pb = tmp / "be.jpg";
  MakeJpeg(pl, {{JPEG_APP0 + 1, App1(Sample(true).Build())}});
  MakeJpeg(pb, {{JPEG_APP0 + 1, App1(Sample(false).Build())}});
  TJpegExif l, b;
  TStringErr_i err;
  ASSERT_TRUE(l.Abre(pl.c_str(), err)) << Msg(err);
  ASSERT_TRUE(b.Abre(pb.c_str(), err)) << Msg(err);
  EXPECT_TRUE(l.little_endian);
  EXPECT_FALSE(b.little_endian);
  ASSERT_EQ(l.Numero(), 9);
  ASSERT_EQ(b.Numero(), l.Numero());
  for (int i = 0; i < l.Numero(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i].directorio, l[i].directorio);
    EXPECT_EQ(b[i].key, l[i].key);
    EXPECT_EQ(b[i].type, l[i].type);
    EXPECT_EQ(b[i].count, l[i].count);
    EXPECT_EQ(0, std::memcmp(b[i].data, l[i].data, static_cast<size_t>(l[i].LenData()) + 1));
  }
  EXPECT_EQ(l.GetOrientation(), 6);
  // Keys: tag numbers with their bytes exchanged, GPS ones as they are.
  EXPECT_GE(l.BuscaTag(0, 0x1201), 0);
  EXPECT_GE(l.BuscaTag(2, 2), 0);

  ASSERT_TRUE(b.Guarda(pb.c_str(), err)) << Msg(err);
  const Bytes w = ReadFile(pb);
  EXPECT_EQ(w[12], 'I');
  EXPECT_EQ(w[13], 'I');
  TJpegExif r;
  ASSERT_TRUE(r.Abre(pb.c_str(), err)) << Msg(err);
  EXPECT_TRUE(r.little_endian);
  EXPECT_EQ(r.GetOrientation(), 6);
  TPointIG m;
  ASSERT_TRUE(r.LeeMarkPoint(m));
  EXPECT_EQ(m, TPointIG(300, -5));
}

TEST(JpegExif, DataAreTerminatedAndLaidOutByTheirLength) {
  TempFolder tmp;
  const std::string p = tmp / "lay.jpg";
  MakeJpeg(p, {{JPEG_APP0 + 1, App1(Sample(true).Build())}});
  TJpegExif e;
  TStringErr_i err;
  ASSERT_TRUE(e.Abre(p.c_str(), err));
  const TTifTag& make = e[e.BuscaTag(0, 0x0F01)];
  EXPECT_EQ(make.count, 6u);
  EXPECT_EQ(make.data[6], 0);
  // Four bytes stay in the entry; five go to the data area, padded to even.
  const int four[1] = {0x04030201};
  e.SetTag(0, 0x0E01, eTifByte, 4, reinterpret_cast<const char*>(four));
  ASSERT_TRUE(e.Guarda(p.c_str(), err)) << Msg(err);
  const Bytes w = ReadFile(p);
  const uint8_t* tiff = w.data() + 12;
  platform::ByteReader r(tiff, w.size() - 12);
  r.Seek(8);
  const int n = r.U16();
  bool saw4 = false, saw5 = false;
  for (int i = 0; i < n; ++i) {
    const int tag = r.U16();
    r.Skip(6);
    const uint32_t v = r.U32();
    ASSERT_TRUE(r.Ok());
    if (tag == 0x010E) {
      saw4 = true;
      EXPECT_EQ(v, 0x04030201u);
    }
    if (tag == 0x9C9C) {
      saw5 = true;
      EXPECT_EQ(v % 2, 0u);
      EXPECT_EQ(0, std::memcmp(tiff + v, "\1\2\3\4\5", 5));
    }
  }
  EXPECT_TRUE(saw4 && saw5);
}

TEST(JpegExif, SetTagMatchesAcrossMainDirectoriesButNotGps) {
  TJpegExif e;
  e.SetTag(0, kExifKeySoftware, eTifAscii, 4, "old");
  e.SetTag(0, 1, eTifShort, 1, "\x07\x00");  // tag 0x0100 of IFD0 has key 1
  TTifTag* t = e.SetTag(1, kExifKeySoftware, eTifAscii, 9, "Vornalis");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->directorio, 0);
  EXPECT_EQ(e.NumeroTagsSector(1), 0);
  TTifTag* g = e.SetTag(2, 1, eTifAscii, 2, "N");
  EXPECT_EQ(g->directorio, 2);
  EXPECT_EQ(e[e.BuscaTag(0, 1)].GetValue(), 7);
  // Enlarging keeps a terminated array; an absurd size is refused.
  ASSERT_NE(e.SetTag(0, kExifKeySoftware, eTifAscii, 40, "0123456789012345678901234567890123456789"), nullptr);
  EXPECT_EQ(e[e.BuscaTag(0, kExifKeySoftware)].data[40], 0);
  EXPECT_EQ(e.SetTag(0, 0x1234, eTifRational, 0x7FFFFFFF, nullptr), nullptr);
  EXPECT_EQ(e.BuscaTag(0, 0x1234), -1);

  TJpegExif c;
  c.Asigna(e);
  ASSERT_EQ(c.Numero(), e.Numero());
  EXPECT_NE(c[0].data, e[0].data);
  EXPECT_EQ(0, std::memcmp(c[0].data, e[0].data, 41));
}

TEST(JpegExif, ThumbnailMovesWithTheBlockAndCanBeExtracted) {
  TempFolder tmp;
  const std::string p = tmp / "thumb.jpg", out = tmp / "t.jpg";
  Tiff t(true);
  t.dirs.resize(3);
  const Bytes thumb{0xFF, 0xD8, 9, 8, 7, 6, 5, 0xFF, 0xD9};
  t.dirs[0] = {{0x0112, 3, 1, t.U16(1)}};
  t.dirs[1] = {{0x9003, 2, 20, Tiff::Ascii("2020:01:02 03:04:05")}};
  t.ifd1 = 2;
  t.tail = thumb;
  t.ptrs = {{0x8769, 1}};
  t.dirs[2] = {{0x0201, 4, 1, t.U32(0)}, {0x0202, 4, 1, t.U32(static_cast<uint32_t>(thumb.size()))}};
  t.Build();  // learn where the tail lands
  const uint32_t at = t.tailOffset;
  t.dirs[2][0].data = t.U32(at);
  const Bytes block = t.Build();
  ASSERT_EQ(t.tailOffset, at);
  MakeJpeg(p, {{JPEG_APP0 + 1, App1(block)}});

  TJpegExif e;
  TStringErr_i err;
  ASSERT_TRUE(e.Abre(p.c_str(), err)) << Msg(err);
  ASSERT_EQ(e.NumeroTagsSector(3), 2);
  e.SetTag(0, 0x0F01, eTifAscii, 40, "a make long enough to move every offset");
  ASSERT_TRUE(e.Guarda(p.c_str(), err)) << Msg(err);
  TJpegExif r;
  ASSERT_TRUE(r.Abre(p.c_str(), err)) << Msg(err);
  EXPECT_NE(static_cast<uint32_t>(r[r.BuscaTag(3, kExifKeyThumbOffset)].GetValue()), at);
  ASSERT_TRUE(r.Extract_thumbnail(p.c_str(), out.c_str(), err)) << Msg(err);
  EXPECT_EQ(ReadFile(out), thumb);

  TJpegExif none;
  const std::string q = tmp / "q.jpg";
  MakeJpeg(q, {{JPEG_APP0 + 1, App1(Sample(true).Build())}});
  ASSERT_TRUE(none.Abre(q.c_str(), err));
  EXPECT_FALSE(none.Extract_thumbnail(q.c_str(), out.c_str(), err));
}

TEST(JpegExif, OtherApp1SegmentsAreSkippedAndKept) {
  TempFolder tmp;
  const std::string p = tmp / "xmp.jpg";
  const std::string x = "http://ns.adobe.com/xap/1.0/";
  Bytes xmp(x.begin(), x.end());
  xmp.push_back(0);
  const std::string body = "<x:xmpmeta/>";
  xmp.insert(xmp.end(), body.begin(), body.end());
  MakeJpeg(p, {{JPEG_APP0 + 1, xmp}, {JPEG_APP0 + 1, App1(Sample(true).Build())}});
  TJpegExif e;
  TStringErr_i err;
  ASSERT_TRUE(e.Abre(p.c_str(), err)) << Msg(err);
  EXPECT_EQ(e.GetOrientation(), 6);
  ASSERT_TRUE(e.Guarda(p.c_str(), err)) << Msg(err);
  const Bytes w = ReadFile(p);
  EXPECT_NE(std::search(w.begin(), w.end(), xmp.begin(), xmp.end()), w.end());

  // A photo whose only APP1 is XMP: the XMP stays when EXIF is added.
  const std::string q = tmp / "xmponly.jpg";
  MakeJpeg(q, {{JPEG_APP0 + 1, xmp}});
  TJpegExif f;
  ASSERT_TRUE(f.Abre(q.c_str(), err));
  EXPECT_EQ(f.Numero(), 0);
  ASSERT_TRUE(f.Guarda(q.c_str(), err)) << Msg(err);
  const Bytes wq = ReadFile(q);
  EXPECT_NE(std::search(wq.begin(), wq.end(), xmp.begin(), xmp.end()), wq.end());
  TJpegExif g;
  ASSERT_TRUE(g.Abre(q.c_str(), err));
  EXPECT_GE(g.BuscaTag(1, kExifKeySoftware), 0);
}

TEST(JpegExif, OversizedBlockFailsBeforeTheFileIsTouched) {
  TempFolder tmp;
  const std::string p = tmp / "big.jpg";
  MakeJpeg(p, {{JPEG_APP0 + 1, App1(Sample(true).Build())}});
  const Bytes before = ReadFile(p);
  TJpegExif e;
  TStringErr_i err;
  ASSERT_TRUE(e.Abre(p.c_str(), err));
  std::string big(70000, 'x');
  e.SetTag(0, 0x0E01, eTifAscii, static_cast<int>(big.size()) + 1, big.c_str());
  EXPECT_FALSE(e.Guarda(p.c_str(), err));
  EXPECT_NE(Msg(err).find("too large"), std::string::npos);
  EXPECT_EQ(ReadFile(p), before);
  EXPECT_FALSE(std::filesystem::exists(p + "$$$"));
}

TEST(JpegExif, MissingFileAndUnwritableTarget) {
  TJpegExif e;
  TStringErr_i err;
  EXPECT_FALSE(e.Abre("/nonexistent/x.jpg", err));
  EXPECT_EQ(Msg(err), "File not found!");
  EXPECT_FALSE(e.Guarda("/nonexistent/x.jpg", err));
}

// ---- Hostile blocks ----

namespace {

struct Hostile {
  const char* name;
  Bytes file;
  const char* message;  // found in the error text
};

Bytes Block(std::initializer_list<uint8_t> tiff) { return RawJpeg(App1(Bytes(tiff))); }

std::vector<Hostile> HostileFiles() {
  std::vector<Hostile> v;
  v.push_back({"empty", {}, "Error in SOI"});
  v.push_back({"not a jpeg", {'G', 'I', 'F', '8'}, "Error in SOI"});
  v.push_back({"segment length 1", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}, "segment length"});
  v.push_back({"length past the end", RawJpeg(App1({'I', 'I', 42, 0, 8, 0, 0, 0}), 4000), "ends inside"});
  v.push_back({"short exif id", RawJpeg({'E', 'x', 'i', 'f'}), "Error in EXIF header"});
  v.push_back({"bad exif id", RawJpeg({'E', 'x', 'i', 'f', 0, 'X', 'I', 'I', 42, 0, 8, 0, 0, 0}),
               "Error in EXIF header"});
  v.push_back({"tiff header cut", Block({'I', 'I', 42}), "Error TIF headder"});
  v.push_back({"byte order", Block({'I', 'M', 42, 0, 8, 0, 0, 0}), "Error TIF headder"});
  v.push_back({"not 42", Block({'I', 'I', 43, 0, 8, 0, 0, 0}), "Error TIF headder"});
  v.push_back({"ifd0 below 8", Block({'I', 'I', 42, 0, 4, 0, 0, 0}), "Error 0th IFD Offset"});
  v.push_back({"ifd0 past the end", Block({'I', 'I', 42, 0, 0xF0, 0xFF, 0xFF, 0xFF}), "outside the block"});
  v.push_back({"1001 entries", Block({'I', 'I', 42, 0, 8, 0, 0, 0, 0xE9, 0x03}), "nombre tags exceed"});
  v.push_back({"count beyond block", Block({'I', 'I', 42, 0, 8, 0, 0, 0, 50, 0, 1, 1, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0}),
               "truncated"});
  v.push_back({"type 12", Block({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 1, 1, 12, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
               "Tagtype rang incorrecte"});
  v.push_back({"type 0", Block({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
               "Tagtype rang incorrecte"});
  v.push_back({"data offset past end",
               Block({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x0F, 1, 2, 0, 8, 0, 0, 0, 0x00, 0x10, 0, 0, 0, 0, 0, 0}),
               "outside the block"});
  v.push_back({"offset plus length wraps",
               Block({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x0F, 1, 2, 0, 0x20, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}),
               "outside the block"});
  v.push_back({"huge count",
               Block({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x0F, 1, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 0, 0, 0, 0, 0, 0}),
               "too large"});
  // Exif pointer back to IFD0.
  v.push_back({"exif loop",
               Block({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x69, 0x87, 4, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0}),
               "read twice"});
  // IFD1 is IFD0 again.
  v.push_back({"ifd1 loop", Block({'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 8, 0, 0, 0}), "read twice"});
  // IFD1 followed by another directory.
  v.push_back({"ifd1 next", Block({'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 14, 0, 0, 0, 0, 0, 14, 0, 0, 0}),
               "ptrNextIFD_2!=0 "});
  // GPS pointer past the end, big-endian.
  v.push_back({"gps pointer past end",
               Block({'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x88, 0x25, 0, 4, 0, 0, 0, 1, 0x7F, 0, 0, 0, 0, 0, 0, 0}),
               "outside the block"});
  return v;
}

}  // namespace

TEST(JpegExif, HostileBlocksGiveClearErrors) {
  for (const Hostile& h : HostileFiles()) {
    SCOPED_TRACE(h.name);
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, h.file.data(), static_cast<int32_t>(h.file.size()));
    TJpegExif e;
    TStringErr_i err;
    EXPECT_FALSE(e.Abre(f, err));
    EXPECT_NE(Msg(err).find(h.message), std::string::npos) << Msg(err);
    // What was read stays usable.
    TTempsLocal d;
    TPuntoCoord c;
    e.GetDate(d, err);
    e.GetCoordinates(c, err);
    for (int i = 0; i < e.Numero(); ++i) e[i].StrDescriptDatos();
  }
}

TEST(JpegExif, NextExifDirectoryIsReportedButReadingGoesOn) {
  // IFD0: Exif pointer to 26; Exif directory with no entries and a next offset.
  const Bytes f = Block({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x69, 0x87, 4, 0, 1, 0, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, 8, 0, 0, 0});
  TFicheroQORdatos s(FQ_READ | FQ_BINARY, f.data(), static_cast<int32_t>(f.size()));
  TJpegExif e;
  TStringErr_i err;
  EXPECT_TRUE(e.Abre(s, err));
  EXPECT_EQ(Msg(err), "ptrNextExifIFD !=0 ");
  EXPECT_EQ(e.Numero(), 1);
}

TEST(JpegExif, FailedSaveLeavesThePhotoAsItWas) {
  TempFolder tmp;
  const std::string p = tmp / "safe.jpg";
  MakeJpeg(p, {{JPEG_APP0 + 1, App1(Sample(true).Build())}});
  const Bytes before = ReadFile(p);
  TJpegExif e;
  TStringErr_i err;
  ASSERT_TRUE(e.Abre(p.c_str(), err));
  e.SetOrientation(3);
  auto* old = TFicheroQOR::PruebaFalloSafeSave;
  TFicheroQOR::PruebaFalloSafeSave = [](int step) { return step == 2; };
  const bool ok = e.Guarda(p.c_str(), err);
  TFicheroQOR::PruebaFalloSafeSave = old;
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadFile(p), before);
}

TEST(JpegExif, ThumbnailOutsideTheBlockIsNotCarried) {
  TempFolder tmp;
  const std::string p = tmp / "badthumb.jpg";
  Tiff t(true);
  t.dirs.resize(2);
  t.dirs[0] = {{0x0112, 3, 1, t.U16(1)}};
  t.dirs[1] = {{0x0201, 4, 1, t.U32(60000)}, {0x0202, 4, 1, t.U32(100)}};
  t.ifd1 = 1;
  MakeJpeg(p, {{JPEG_APP0 + 1, App1(t.Build())}});
  TJpegExif e;
  TStringErr_i err;
  ASSERT_TRUE(e.Abre(p.c_str(), err)) << Msg(err);
  ASSERT_EQ(e.NumeroTagsSector(3), 2);
  ASSERT_TRUE(e.Guarda(p.c_str(), err)) << Msg(err);
  TJpegExif r;
  ASSERT_TRUE(r.Abre(p.c_str(), err)) << Msg(err);
  EXPECT_EQ(r.BuscaTag(3, kExifKeyThumbOffset), -1);
  EXPECT_EQ(r.GetOrientation(), 1);
}
