// The stream form of the selection: the exact bytes written, reading back
// through the document's factory, entries skipped, the private clipboard
// refused, and damaged streams read as far as they can be trusted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/files/fichero_qor_datos.h"
#include "platform/bytes.h"
#include "tests/model/commands/multisel/multisel_fixture.h"

namespace {

// Bytes built by hand, the way the stream form lays them out.
struct Bytes {
  std::string b;
  Bytes& i32(int32_t v) {
    char x[4];
    platform::StoreLE32(x, static_cast<uint32_t>(v));
    b.append(x, 4);
    return *this;
  }
  Bytes& cabecera(int32_t count, const char* tipo = TElementoGPSMultipleProps::kTipoStream) {
    char n[2];
    platform::StoreLE16(n, static_cast<uint16_t>(std::strlen(tipo)));
    b.append(n, 2);
    b.append(tipo, std::strlen(tipo) + 1);
    return i32(1).i32(count);
  }
  Bytes& entrada(int32_t kind, const std::string& datos) {
    i32(kind).i32(static_cast<int32_t>(datos.size()));
    b += datos;
    return *this;
  }
};

// What a test track writes of itself.
std::string Track(const char* name, double km) {
  TFicheroQORdatos mem(FQ_WRITE | FQ_BINARY, 1000);
  TFicheroStreamElementoGPS s(mem);
  TTrackPrueba t(nullptr, name, km);
  EXPECT_TRUE(t.GravaStream(s));
  int32_t n = 0;
  const uint8_t* p = mem.Vacia_Retornando_Ptr(n);
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

std::string Escribe(TElementoGPSMultipleProps& m, bool esperado = true, int32_t mode = 1) {
  TFicheroQORdatos mem(FQ_WRITE | FQ_TEXT, 1000);
  TFicheroStreamElementoGPS s(mem);
  s.mode = mode;
  EXPECT_EQ(m.GravaStream(s), esperado);
  s.err.Reported();
  if (mode != 3) {
    EXPECT_EQ(mem.modo & (FQ_BINARY | FQ_TEXT), FQ_BINARY);
  }
  int32_t n = 0;
  const uint8_t* p = mem.Vacia_Retornando_Ptr(n);
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

class MultiSelStream : public ::testing::Test {
 protected:
  // Reads the bytes into sel_; the result of LeeStream.
  bool Lee(const std::string& bytes, int32_t mode = 1) {
    TFicheroQORdatos mem(FQ_READ | FQ_TEXT, bytes.data(), static_cast<int32_t>(bytes.size()));
    TFicheroStreamElementoGPS s(mem);
    s.mode = mode;
    const bool r = sel_.LeeStream(s);
    posicion_ = mem.PosActual64();
    return r;
  }
  std::vector<std::string> Nombres() {
    std::vector<std::string> n;
    for (int i = 0; i < sel_.Numero(); ++i) n.push_back(Txt(sel_[i].nom));
    return n;
  }
  void TearDown() override { BorraLeidos(sel_); }

  TDocumentoPrueba doc_;
  TElementoGPSMultipleProps sel_;
  int64_t posicion_ = -1;
};

TEST_F(MultiSelStream, TwoTracksWriteTheLayoutAndReadBack) {
  TTrackPrueba a(nullptr, "a.trk", 5), b(nullptr, "b.trk", 7);
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(b);
  const std::string bytes = Escribe(m);
  EXPECT_EQ(bytes, Bytes().cabecera(2).entrada(0, Track("a.trk", 5)).entrada(0, Track("b.trk", 7)).b);

  ASSERT_TRUE(Lee(bytes));
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"a.trk", "b.trk"}));
  for (int i = 0; i < sel_.Numero(); ++i) {
    EXPECT_EQ(sel_[i].Tipo_Obj(), togTrack);
    EXPECT_EQ(sel_[i].GetPadre(), &sel_);
  }
  EXPECT_EQ(static_cast<TTrackPrueba&>(sel_[1]).km, 7);
}

TEST_F(MultiSelStream, EntriesTheFactoryDoesNotCreateOrThatFailAreSkipped) {
  const std::string bytes = Bytes()
                                .cabecera(5)
                                .entrada(togPolilinea, "not a line at all")  // creatable, not by this document
                                .entrada(110, "unknown")                      // no class
                                .entrada(0, Track("a.trk", 1))
                                .entrada(0, "xy")  // too short for a track
                                .entrada(0, Track("b.trk", 2))
                                .b;
  ASSERT_TRUE(Lee(bytes));
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"a.trk", "b.trk"}));
  EXPECT_EQ(posicion_, static_cast<int64_t>(bytes.size()));
}

TEST_F(MultiSelStream, NestedSelectionIsReadThroughTheFactory) {
  TTrackPrueba a(nullptr, "a.trk", 1), b(nullptr, "b.trk", 2);
  TElementoGPSMultipleProps dentro, fuera;
  dentro.Anyade(a);
  fuera.Anyade(dentro);
  fuera.Anyade(b);
  ASSERT_TRUE(Lee(Escribe(fuera)));
  ASSERT_EQ(sel_.Numero(), 2);
  auto& leida = dynamic_cast<TElementoGPSMultipleProps&>(sel_[0]);
  ASSERT_EQ(leida.Numero(), 1);
  EXPECT_EQ(Txt(leida[0].nom), "a.trk");
  EXPECT_EQ(leida.GetPadre(), &sel_);
}

// The reader recurses into nested selections; a stream nested deeper than
// any selection the program makes is refused there, not followed.
TEST_F(MultiSelStream, NestingIsBounded) {
  std::string interior = Bytes().cabecera(1).entrada(0, Track("deep.trk", 1)).b;
  for (int i = 0; i < 200; ++i) interior = Bytes().cabecera(1).entrada(togMultipleProps, interior).b;
  EXPECT_FALSE(Lee(interior));
  EXPECT_EQ(sel_.Numero(), 0);

  std::string poco = Bytes().cabecera(1).entrada(0, Track("deep.trk", 1)).b;
  for (int i = 1; i < TElementoGPSMultipleProps::kMaxAnidamiento; ++i)
    poco = Bytes().cabecera(1).entrada(togMultipleProps, poco).b;
  EXPECT_TRUE(Lee(poco));
}

TEST_F(MultiSelStream, PrivateClipboardPurposeIsRefusedBothWays) {
  TTrackPrueba a(nullptr, "a.trk", 5);
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  EXPECT_EQ(Escribe(m, false, 3), "");
  EXPECT_FALSE(Lee(Escribe(m), 3));
  EXPECT_EQ(posicion_, 0);
  EXPECT_EQ(sel_.Numero(), 0);
}

TEST_F(MultiSelStream, MemberThatCannotWriteStopsWritingAndKeepsWhatWasWritten) {
  TTrackPrueba a(nullptr, "a.trk", 5), b(nullptr, "b.trk", 7), c(nullptr, "c.trk", 9);
  b.fallaStream = true;
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(b);
  m.Anyade(c);
  const std::string bytes = Escribe(m, false);
  EXPECT_EQ(bytes, Bytes().cabecera(3).entrada(0, Track("a.trk", 5)).b);
  // What stays is still readable: the count promised more than is there.
  ASSERT_TRUE(Lee(bytes));
  EXPECT_EQ(Nombres(), std::vector<std::string>{"a.trk"});
}

TEST_F(MultiSelStream, DamagedStreamsAreReadOnlyAsFarAsTheyHold) {
  const std::string a = Track("a.trk", 1);
  struct Caso {
    const char* que;
    std::string bytes;
    bool resultado;
    size_t miembros;
  };
  const Caso casos[] = {
      {"empty", "", false, 0},
      {"other type text", Bytes().cabecera(1, "TElementoGPSMultiplePropz").entrada(0, a).b, false, 0},
      {"shorter type text", Bytes().cabecera(1, "TElementoGPS").entrada(0, a).b, false, 0},
      {"header cut", Bytes().cabecera(1).b.substr(0, 20), false, 0},
      {"no members", Bytes().cabecera(0).b, false, 0},
      {"count far beyond the data", Bytes().cabecera(0x7fffffff).entrada(0, a).b, true, 1},
      {"negative count", Bytes().cabecera(-5).entrada(0, a).b, false, 0},
      {"length beyond the end", Bytes().cabecera(2).entrada(0, a).i32(0).i32(0x7ffffff0).b + "zz", true, 1},
      {"negative length", Bytes().cabecera(2).entrada(0, a).i32(0).i32(-8).b + a, true, 1},
      {"entry header cut", Bytes().cabecera(2).entrada(0, a).i32(0).b, true, 1},
      {"empty entry", Bytes().cabecera(2).entrada(0, "").entrada(0, a).b, true, 1},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Lee(c.bytes), c.resultado) << c.que;
    EXPECT_EQ(static_cast<size_t>(sel_.Numero()), c.miembros) << c.que;
    BorraLeidos(sel_);
  }
}

}  // namespace
