// Fuzz target of the multiple selection's stream form, which the private
// clipboard and the file preview read from outside data. A document of the
// target's own creates a small element for kinds 0 and 2 and a selection for
// kind 51, so nested selections are followed too. Whatever the input,
// LeeStream answers true exactly when it read a member, and what it read
// writes out and reads back to the same members.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/files/fichero_qor_datos.h"
#include "fuzz_scratch.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogpslist.h"
#include "platform/bytes.h"

namespace {

// A member that streams its name and one number.
class TElementoFuzz : public TElementoGPS {
 public:
  int32_t valor = 0;

  TElementoFuzz(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPS(kind, parent) {}
  bool GravaStream(TFicheroStreamElementoGPS& f) override {
    f.file << nom.c_str();
    uint8_t b[4];
    platform::StoreLE32(b, static_cast<uint32_t>(valor));
    return f.file.PonTokenBin(b, 4);
  }
  bool LeeStream(TFicheroStreamElementoGPS& f) override {
    DString n;
    f.file >> n;
    uint8_t b[4];
    if (!f.file.LeeTokenBin(b, 4)) return false;
    nom = n.c_str();
    valor = static_cast<int32_t>(platform::LoadLE32(b));
    return true;
  }
};

class TDocumentoFuzz : public TDatos_Vornalis {
 public:
  TDocumentoFuzz() { SetDocumento(this); }
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override {
    if (kind == togTrack || kind == togBaliza) return new TElementoFuzz(kind, parent);
    if (kind == togMultipleProps) {
      auto* m = new TElementoGPSMultipleProps;
      m->SetPadre(parent);
      return m;
    }
    return nullptr;
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

// The selection never owns its members: what a stream created is freed here.
void Borra(TElementoGPSMultipleProps& m) {
  for (int i = m.Base(); i < m.Base() + m.Numero(); ++i) {
    TElementoGPS* e = &m[i];
    if (auto* sub = dynamic_cast<TElementoGPSMultipleProps*>(e)) Borra(*sub);
    delete e;
  }
  m.Vacia();
}

// Kinds, names, numbers and nesting, as one comparable text.
std::string Forma(TElementoGPSMultipleProps& m) {
  std::string s = "(";
  for (int i = m.Base(); i < m.Base() + m.Numero(); ++i) {
    TElementoGPS& e = m[i];
    s += std::to_string(e.Tipo_Obj()) + ":";
    if (auto* sub = dynamic_cast<TElementoGPSMultipleProps*>(&e))
      s += Forma(*sub);
    else
      s += std::string(e.nom.c_str()) + "=" + std::to_string(static_cast<TElementoFuzz&>(e).valor);
    s += ";";
  }
  return s + ")";
}

bool Lee(const void* data, size_t size, TElementoGPSMultipleProps& m) {
  TFicheroQORdatos mem(FQ_READ | FQ_BINARY, data, static_cast<int32_t>(size));
  TFicheroStreamElementoGPS s(mem);
  return m.LeeStream(s);
}

std::string Escribe(TElementoGPSMultipleProps& m) {
  TFicheroQORdatos mem(FQ_WRITE | FQ_BINARY, 1000);
  TFicheroStreamElementoGPS s(mem);
  Check(m.GravaStream(s));
  int32_t n = 0;
  const uint8_t* p = mem.Vacia_Retornando_Ptr(n);
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzz::Quiet();
  static TDocumentoFuzz documento;

  TElementoGPSMultipleProps m;
  const bool leido = Lee(data, size, m);
  Check(leido == (m.Numero() > 0));
  if (leido) {
    const std::string bytes = Escribe(m);
    TElementoGPSMultipleProps otra;
    Check(Lee(bytes.data(), bytes.size(), otra));
    Check(Forma(otra) == Forma(m));
    Borra(otra);
  }
  Borra(m);
  return 0;
}
