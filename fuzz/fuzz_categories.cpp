// Fuzz target of the track categories' stored form, which track files and
// settings hand in as text: the first byte picks the kind (401 to 407, or
// a field that is none), the rest is the text. The value is shown, stored
// and read back (a terrain set keeps exactly its bits 1 to 14), offered as
// a list and filtered; the category catalogue, which reports carry as
// JSON, is printed and must parse back with every kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/maths/rect_ig.h"
#include "foundation/text/markup/json.h"
#include "fuzz_scratch.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

void Catalogue() {
  CJSON* c = TCategoriaTrack::Get_Descripciones();
  DString text;
  if (!c || !c->PrintUnformatted(text)) std::abort();
  CJSON back;
  if (!back.Parse(text)) std::abort();
  for (TEnumCampo k = 401; k <= 407; ++k)
    if (!back.GetObjectItem(TCategoriaTrack::GetCategotyType(k))) std::abort();
  delete c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1 << 16)) return 0;
  fuzz::Quiet();
  static const bool catalogued = (Catalogue(), true);
  (void)catalogued;
  const TEnumCampo kind = data[0] % 8 == 7 ? 0 : 401 + data[0] % 8;
  const DString text(std::string(reinterpret_cast<const char*>(data + 1), size - 1).c_str());

  TCategoriaTrack c(kind, size > 1 ? char(data[1]) : 0, false);
  c = text;
  DString shown, stored;
  c.Get_Descripcion(shown, false);
  c.Get_Descripcion(stored, true);
  c.Get_Descripcion_SinIdiomaDef(shown);
  TCategoriaTrack back(kind, 0, false);
  back = stored;
  if (c.multiple && back.valor != (c.valor & 0x7FFE)) std::abort();

  VectorP<TValCampo> list(10, 10, true);
  c.Get_Lista_Campo(list);
  TValCampo v;
  TParamsRetValCampo p;
  p.noText = (data[0] & 8) != 0;
  c.Retorna_Val_Campo(v, p);
  if (v.number != c.valor) std::abort();
  TStringNomFitx icon;
  c.Get_IconName(icon);
  (void)c.TrackFiltrado();
  (void)TCategoriaTrack::ActividadVelocidadMaxima(c.valor);
  c = c.valor;
  return 0;
}
