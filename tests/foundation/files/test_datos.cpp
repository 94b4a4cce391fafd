// The memory stream, and the same operations run on memory and on files:
// a reader must not notice where its bytes come from.

#include <functional>

#include "files_test_util.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"

namespace {

TEST(Datos, GrowthAndReadingAtTheEnd) {
  TFicheroQORdatos m(FQ_WRITE | FQ_BINARY, 0);
  EXPECT_TRUE(m.Abierto());
  EXPECT_STREQ(m.NomOriginal().c_str(), "TFicheroQORdatos");
  Bytes data(1500, 'x');
  EXPECT_TRUE(m.PonTokenBin(data.data(), 1500));
  EXPECT_EQ(m.Capacidad(), 2500);
  EXPECT_EQ(m.Len(), 1500);

  Bytes four = {1, 2, 3, 4};
  TFicheroQORdatos r(FQ_READ | FQ_BINARY, four.data(), 4);
  uint8_t buf[10];
  int32_t n = 0;
  EXPECT_TRUE(r.LeeTokenBin(buf, 10, nullptr, 0, &n));  // short but successful
  EXPECT_EQ(n, 4);
  std::fill(buf, buf + 10, 0xEE);
  EXPECT_FALSE(r.LeeTokenBin(buf, 10, nullptr, 0, &n));
  EXPECT_EQ(Bytes(buf, buf + 10), Bytes(10, 0));
  EXPECT_FALSE(r.eof());
  EXPECT_EQ(r.fgetc_dir(), 0);
  EXPECT_TRUE(r.eof());
  EXPECT_FALSE(r.Posicionate64(5));
  EXPECT_TRUE(r.Posicionate64(4));
  EXPECT_EQ(r.PosActual64(), 4);

  // Many small writes move the buffer a logarithmic number of times, not
  // once per step: a large document is written in linear time.
  TFicheroQORdatos big(FQ_WRITE | FQ_BINARY, 0);
  int moves = 0;
  int32_t cap = big.Capacidad();
  for (int i = 0; i < 1000000; ++i) {
    ASSERT_TRUE(big.PonTokenBin("ab", 2));
    if (big.Capacidad() != cap) ++moves, cap = big.Capacidad();
  }
  EXPECT_EQ(big.Len(), 2000000);
  EXPECT_LE(moves, 16);

  // Writing into a caller's block is a programming error.
  EXPECT_THROW(r.PonTokenBin("x", 1), const char*);
  EXPECT_FALSE(m.Abre(TStringNomFitx("/tmp/never"), FQ_READ));  // already open, on memory
}

TEST(Datos, HandingOverTheBuffer) {
  TFicheroQORdatos m(FQ_WRITE | FQ_TEXT, 100);
  m << "abc";
  int32_t n = 0;
  uint8_t* p = m.Cierra_Retornando_Ptr(n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(Bytes(p, p + 3), B("abc"));
  EXPECT_EQ(m.Len(), 0);
  delete[] p;  // the stream no longer owns it

  TFicheroQORdatos v(FQ_WRITE | FQ_BINARY, 0);
  v.PonTokenBin("xy", 2);
  uint8_t* q = v.Vacia_Retornando_Ptr(n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(q[1], 'y');
  EXPECT_EQ(v.Len(), 0);

  TFicheroQORdatos a(FQ_WRITE | FQ_BINARY, 0), b(FQ_WRITE | FQ_BINARY, 0);
  a.PonTokenBin("0123456789", 10);
  b.Lee(a, 7, -1);
  b.Lee(a, 2, 2);
  b.Lee(a, 8, 50);  // only what a holds
  a.Lee(a, 0, 3);   // from itself
  uint8_t* pb = b.Cierra_Retornando_Ptr(n);
  EXPECT_EQ(Bytes(pb, pb + n), B("7892389"));
  delete[] pb;
  uint8_t* pa = a.Cierra_Retornando_Ptr(n);
  EXPECT_EQ(Bytes(pa, pa + n), B("0123456789012"));
  delete[] pa;

  uint8_t* own = new uint8_t[2]{'o', 'k'};
  TFicheroQORdatos s(FQ_READ | FQ_BINARY, 0);
  EXPECT_TRUE(s.Set_Datos_Lectura(own, 2, true));  // freed by the stream
  EXPECT_EQ(s.fgetc(), 'o');
}

// ---- The same operations on every kind of stream ----

// Each stream kind under test: a name and how to open it on given bytes.
struct Kind {
  const char* name;
  int extra;     // mode bits for files; -1 for memory
};
const Kind kKinds[] = {{"memory", -1}, {"stdio", 0}, {"handle", FQ_WIN32}, {"cache", FQ_CACHE}};

// Opens s for reading the bytes on kind k, runs op and returns its log.
std::string RunRead(const Kind& k, int mode, const Bytes& bytes, const std::function<std::string(TFicheroQOR&)>& op) {
  if (k.extra < 0) {
    TFicheroQORdatos m(mode, bytes.data(), static_cast<int32_t>(bytes.size()));
    if (mode & FQ_TEXT) m.Lee_BOM();  // as opening a text file does
    return op(m);
  }
  TempDir tmp;
  WriteFile(tmp("f"), bytes);
  TFicheroQOR f;
  if (!f.Abre(TStringNomFitx(tmp("f").c_str()), mode | k.extra)) return "open failed";
  return op(f);
}

Bytes RunWrite(const Kind& k, int mode, const std::function<void(TFicheroQOR&)>& op) {
  if (k.extra < 0) {
    TFicheroQORdatos m(mode, 0);
    op(m);
    int32_t n = 0;
    uint8_t* p = m.Cierra_Retornando_Ptr(n);
    Bytes out(p, p + n);
    delete[] p;
    return out;
  }
  TempDir tmp;
  {
    TFicheroQOR f;
    if (!f.Abre(TStringNomFitx(tmp("f").c_str()), mode | FQ_NO_BOM | (k.extra & ~FQ_CACHE))) return B("open failed");
    op(f);
  }
  return ReadFile(tmp("f"));
}

struct ReadOp {
  const char* what;
  int mode;
  Bytes input;
  std::function<std::string(TFicheroQOR&)> op;
};

std::string Num(int64_t v) { return std::to_string(v); }

TEST(SameOnEveryStream, Reading) {
  const Bytes text = B("\xEF\xBB\xBFname = value ; c\r\n  12 0x10\tword\nlast");
  Bytes bin = {5, 0, 0, 0, 3, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 9};
  const ReadOp ops[] = {
      {"tokens", FQ_READ | FQ_TEXT, text,
       [](TFicheroQOR& f) {
         std::string log;
         DString t;
         for (int i = 0; i < 9; ++i) {
           t.Vacia();
           f.get_dato_texto(t);
           log += "[" + S(t) + "]";
         }
         return log + Num(f.eof());
       }},
      {"typed text", FQ_READ | FQ_TEXT, text,
       [](TFicheroQOR& f) {
         DString a, b, c;
         int x = 0, y = 0;
         f >> a >> b >> c;
         DString rest;
         f.get_linea_CR(rest);
         f >> x >> y;
         return S(a) + S(b) + S(c) + "|" + S(rest) + "|" + Num(x) + "," + Num(y);
       }},
      {"lines", FQ_READ | FQ_TEXT, text,
       [](TFicheroQOR& f) {
         std::string log;
         DString l;
         while (f.get_linea_CR(l)) log += "<" + S(l) + ">";
         return log + Num(f.eof());
       }},
      {"values", FQ_READ | FQ_TEXT, text,
       [](TFicheroQOR& f) {
         std::string log;
         DString v;
         for (int i = 0; i < 4; ++i) log += Num(f.get_linea(v)) + ":" + S(v) + ";";
         return log;
       }},
      {"positions", FQ_READ | FQ_TEXT, text,
       [](TFicheroQOR& f) {
         std::string log = Num(f.PosActual64()) + " " + Num(f.FileSize64());
         f.Posicionate64(10);
         log += " " + std::string(1, f.fgetc());
         f.Skip(2);
         log += std::string(1, f.fgetc()) + " " + Num(f.PosActual64());
         f.PosicionateFinal();
         log += " " + Num(f.PosActual64()) + " " + Num(f.Posicionate64(2));
         DString all;
         log += " " + Num(f.Lee_Todo_Str(all, true)) + "[" + S(all) + "]";
         return log;
       }},
      {"binary", FQ_READ | FQ_BINARY, bin,
       [](TFicheroQOR& f) {
         int v = 0;
         DString s;
         double d = 0;
         char c = 0;
         f >> v >> s >> d >> c;
         uint8_t more[4];
         int32_t n = 0;
         bool ok = f.LeeTokenBin(more, 4, nullptr, 0, &n);
         return Num(v) + S(s) + std::to_string(d) + c + Num(ok) + Num(n);
       }},
      {"raw counts", FQ_READ, bin,
       [](TFicheroQOR& f) {
         uint8_t b[8];
         std::string log;
         for (int i = 0; i < 4; ++i) log += Num(f.LeeBytesN(b, 8)) + ",";
         return log;
       }},
  };
  for (const auto& o : ops) {
    const std::string expect = RunRead(kKinds[0], o.mode, o.input, o.op);
    for (const auto& k : kKinds) EXPECT_EQ(RunRead(k, o.mode, o.input, o.op), expect) << o.what << " on " << k.name;
  }
  // What the table compares, spelled out once.
  EXPECT_EQ(RunRead(kKinds[0], ops[0].mode, ops[0].input, ops[0].op),
            "[name][=][value][;][c][12][0x10][word][last]1");
  EXPECT_EQ(RunRead(kKinds[0], ops[2].mode, ops[2].input, ops[2].op), "<name = value ; c><12 0x10\tword><last>1");
}

TEST(SameOnEveryStream, Writing) {
  struct {
    const char* what;
    int mode;
    std::function<void(TFicheroQOR&)> op;
  } ops[] = {
      {"text", FQ_WRITE | FQ_TEXT,
       [](TFicheroQOR& f) {
         f.sepToken = ' ';
         f << 1 << -2.5 << "word" << true;
         f.fprintf("%05d", 42);
       }},
      {"binary", FQ_WRITE | FQ_BINARY, [](TFicheroQOR& f) { f << 1 << 2.0f << "ab" << static_cast<short>(-1); }},
      {"overwrite", FQ_WRITE | FQ_BINARY,
       [](TFicheroQOR& f) {
         f.PonTokenBin("0123456789", 10);
         f.Posicionate64(3);
         f.PonTokenBin("xy", 2);
         f.PosicionateFinal();
         f.PonTokenBin("!", 1);
       }},
  };
  for (const auto& o : ops) {
    const Bytes expect = RunWrite(kKinds[0], o.mode, o.op);
    for (const auto& k : kKinds) EXPECT_EQ(Hex(RunWrite(k, o.mode, o.op)), Hex(expect)) << o.what << " on " << k.name;
  }
  EXPECT_EQ(RunWrite(kKinds[0], ops[0].mode, ops[0].op), B("1 -2.5 word 1 00042 "));
  EXPECT_EQ(RunWrite(kKinds[0], ops[2].mode, ops[2].op), B("012xy56789!"));
}

}  // namespace
