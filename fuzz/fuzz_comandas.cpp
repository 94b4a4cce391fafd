// Fuzz target of the command-list files, which users copy between machines
// and editions: the first byte picks the form (even: the XML "Menu"
// document, odd: the binary form with its format and list version), the rest
// is the file. Whatever the input, a list that reads writes out in its form
// and that text reads back and writes out to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/files/fichero_qor_datos.h"
#include "foundation/runtime/version.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "fuzz_scratch.h"
#include "model/commands/lista/vectorcomandas.h"
#include "platform/bytes.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool LeeXml(const uint8_t* p, size_t n, TVectorComandas& l) {
  DString texto;
  texto.memcpy(reinterpret_cast<const char*>(p), static_cast<int>(n));
  TItemXML raiz;
  TGestorXML g;
  TStringErr err(eReported);
  return g.Lee_Str(texto, raiz, err, nullptr) && l.Lee_Vector_XML(raiz, err);
}

std::string EscribeXml(TVectorComandas& l) {
  TFicheroQORdatos f(FQ_WRITE | FQ_TEXT | FQ_NO_BOM, 1000);
  Check(l.Guarda_Vector_XML(f, 0));
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  delete[] p;
  return s;
}

// The whole-file layout: format, the list version from format 5, the list.
bool LeeCgp(const uint8_t* p, size_t n, TVectorComandas& l) {
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, p, static_cast<int32_t>(n));
  TStringErr err(eReported);
  uint8_t b[4];
  if (!f.LeeBytes(b, 4)) return false;
  const int32_t formato = static_cast<int32_t>(platform::LoadLE32(b));
  if (formato >= 5 && formato < 7) {
    if (!f.LeeBytes(b, 4)) return false;
    l.version = static_cast<int32_t>(platform::LoadLE32(b));
  }
  return l.Lee_Vector_cgp(f, formato, err);
}

std::string EscribeCgp(const TVectorComandas& l) {
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 1000);
  uint8_t cab[8];
  platform::StoreLE32(cab, 6);
  platform::StoreLE32(cab + 4, static_cast<uint32_t>(l.version));
  Check(f.GuardaBytes(cab, 8));
  Check(l.Guarda_Vector_cgp(f));
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  delete[] p;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  fuzz::Quiet();
  SetVersionPrograma100(894);
  const bool xml = (data[0] & 1) == 0;
  const uint8_t* p = data + 1;
  const size_t n = size - 1;

  TVectorComandas l;
  if (xml) {
    if (!LeeXml(p, n, l)) return 0;
    const std::string uno = EscribeXml(l);
    TVectorComandas otra;
    Check(LeeXml(reinterpret_cast<const uint8_t*>(uno.data()), uno.size(), otra));
    Check(EscribeXml(otra) == uno);
  } else {
    if (!LeeCgp(p, n, l)) return 0;
    const std::string uno = EscribeCgp(l);
    TVectorComandas otra;
    Check(LeeCgp(reinterpret_cast<const uint8_t*>(uno.data()), uno.size(), otra));
    Check(EscribeCgp(otra) == uno);
  }
  return 0;
}
