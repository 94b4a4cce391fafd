#include "model/commands/multisel/multipleprops.h"

#include <cstring>
#include <vector>

#include "foundation/coords/rectcoord.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogpslist.h"
#include "model/tree/valcampo.h"
#include "platform/bytes.h"

namespace {

// The private clipboard format carries pointers of this process: a selection
// is never written to it nor read from it.
constexpr int32_t kModoPortapapeles = 3;
constexpr int32_t kVersionStream = 1;
// A member's entry: its kind and its length, then its bytes.
constexpr int64_t kCabeceraMiembro = 8;
// A member writes into memory growing by this much.
constexpr int32_t kPasoMemoria = 100000;
constexpr int32_t kFlagMenuSinSeleccion = 0x80;
constexpr int kMascaraBorrar = 8;

int32_t LongitudTipo() { return static_cast<int32_t>(std::strlen(TElementoGPSMultipleProps::kTipoStream)); }

void ModoBinario(TFicheroQOR& file) { file.modo = (file.modo | FQ_BINARY) & ~FQ_TEXT; }

bool Escribe32(TFicheroQOR& file, int32_t v) {
  uint8_t b[4];
  platform::StoreLE32(b, static_cast<uint32_t>(v));
  return file.PonTokenBin(b, 4);
}

bool Lee32(TFicheroQOR& file, int32_t& v) {
  uint8_t b[4];
  if (!file.LeeTokenBin(b, 4)) return false;
  v = static_cast<int32_t>(platform::LoadLE32(b));
  return true;
}

int64_t BytesQueQuedan(TFicheroQOR& file) {
  const int64_t n = file.FileSize64() - file.PosActual64();
  return n > 0 ? n : 0;
}

// A member's own stream in memory, with the outer stream's purpose and
// context.
struct TStreamMiembro {
  TFicheroQORdatos datos;
  TFicheroStreamElementoGPS stream{datos};

  explicit TStreamMiembro(const TFicheroStreamElementoGPS& exterior)
      : datos(FQ_WRITE | FQ_BINARY, kPasoMemoria) {
    Hereda(exterior);
  }
  TStreamMiembro(const TFicheroStreamElementoGPS& exterior, const uint8_t* p, int32_t n)
      : datos(FQ_READ | FQ_BINARY, p, n) {
    Hereda(exterior);
  }

 private:
  void Hereda(const TFicheroStreamElementoGPS& exterior) {
    stream.mode = exterior.mode;
    stream.version = exterior.version;
    stream.monitor = exterior.monitor;
    stream.options = exterior.options;
    stream.err.Reported();  // what a member fails with goes to the outer stream
  }
};

// Nested selections being read by this thread.
thread_local int anidamientoLectura = 0;

struct TNivelLectura {
  TNivelLectura() { ++anidamientoLectura; }
  ~TNivelLectura() { --anidamientoLectura; }
};

float Area(TElementoGPS& e) {
  TRectCoord r;
  if (!e.Incre_Extremos(r)) return 0.0f;
  return static_cast<float>(r.Ancho() * r.Alto());
}

}  // namespace

TElementoGPSMultipleProps::TElementoGPSMultipleProps() : TElementoGPS(togMultipleProps, nullptr) {}

TElementoGPSMultipleProps::~TElementoGPSMultipleProps() { elems_.Vacia(false); }

// ---- The list ----

int TElementoGPSMultipleProps::Anyade(TElementoGPS& e) { return elems_.Anyade(&e, -1); }

int TElementoGPSMultipleProps::Numero() const { return elems_.Numero(); }

bool TElementoGPSMultipleProps::Elimina(int i) { return elems_.Elimina_sinDelete(i); }

void TElementoGPSMultipleProps::Vacia() { elems_.Vacia(false); }

void TElementoGPSMultipleProps::Swap(VectorP<TElementoGPS>& other) {
  // Pointers move one by one: the vectors' own swap would take their
  // ownership along, and an owning list handed in would make the selection
  // delete elements of the tree.
  if (&other == &elems_) return;
  VectorP<TElementoGPS> antes(other.Numero(), 10, false);
  antes.Devora(other);
  other.Devora(elems_);
  elems_.Devora(antes);
}

TTipoObjetoGPS TElementoGPSMultipleProps::Tipo_Obj_0() const {
  return Numero() > 0 ? elems_[Base()].Tipo_Obj() : togNinguno;
}

bool TElementoGPSMultipleProps::Todos_Mismo_Tipo() const {
  if (Numero() == 0) return false;
  const TTipoObjetoGPS k = Tipo_Obj_0();
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (elems_[i].Tipo_Obj() != k) return false;
  return true;
}

int TElementoGPSMultipleProps::func_orden_area(const TElementoGPS* a, const TElementoGPS* b, void*) {
  if (a == b) return 0;
  // Only the extent is asked for; the slot is not const.
  return Area(const_cast<TElementoGPS&>(*a)) < Area(const_cast<TElementoGPS&>(*b)) ? -1 : 1;
}

void TElementoGPSMultipleProps::Ordena_Menor_a_Mayor() {
  if (Numero() > 1) elems_.Reordena(&func_orden_area, nullptr);
}

// ---- The element ----

bool TElementoGPSMultipleProps::IsFile() const {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (!elems_[i].IsFile()) return false;
  return true;
}

bool TElementoGPSMultipleProps::PermisoBorrarArchivo() const {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (!elems_[i].PermisoBorrarArchivo()) return false;
  return true;
}

void TElementoGPSMultipleProps::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) {
  for (int i = Base(); i < Base() + Numero(); ++i) elems_[i].Pinta_Elemento(dc, params, sels);
}

bool TElementoGPSMultipleProps::Incre_Extremos(TRectCoord& r) {
  bool alguno = false;
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (elems_[i].Incre_Extremos(r)) alguno = true;
  return alguno;
}

bool TElementoGPSMultipleProps::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (elems_[i].Get_Lista_Campo(view, f, list)) return true;
  return false;
}

void TElementoGPSMultipleProps::Nom__Elemento(DString& out) {
  bool primero = true;
  for (int i = Base(); i < Base() + Numero(); ++i) {
    DString nombre;
    elems_[i].Nom__Elemento(nombre);
    if (nombre.IsEmpty()) continue;
    if (!primero) out << ", ";
    out << nombre.c_str();
    primero = false;
  }
}

bool TElementoGPSMultipleProps::GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon,
                                            const char* options) {
  const DString carpeta = path.Obten_Carpeta();
  const DString ext = path.extension();
  for (int i = Base(); i < Base() + Numero(); ++i) {
    TElementoGPS& e = elems_[i];
    DString nombre = carpeta;
    nombre << e.nom.nom_fitx_sinext().c_str();
    if (!ext.IsEmpty()) nombre << "." << ext.c_str();
    TStringNomFitx destino;
    destino.Set_nom_total(nombre.c_str());
    if (!e.GravateComo(destino, err, mon, options)) return false;
  }
  return true;
}

bool TElementoGPSMultipleProps::GravaStream(TFicheroStreamElementoGPS& f) {
  if (f.mode == kModoPortapapeles) return false;
  TFicheroQOR& file = f.file;
  ModoBinario(file);
  const int32_t n = LongitudTipo();
  uint8_t len[2];
  platform::StoreLE16(len, static_cast<uint16_t>(n));
  if (!file.PonTokenBin(len, 2) || !file.PonTokenBin(kTipoStream, n + 1) || !Escribe32(file, kVersionStream) ||
      !Escribe32(file, Numero()))
    return false;
  for (int i = Base(); i < Base() + Numero(); ++i) {
    TElementoGPS& e = elems_[i];
    TStreamMiembro m(f);
    if (!e.GravaStream(m.stream)) {
      f.err = m.stream.err;
      return false;
    }
    int32_t bytes = 0;
    const uint8_t* p = m.datos.Vacia_Retornando_Ptr(bytes);
    if (!Escribe32(file, e.Tipo_Obj()) || !Escribe32(file, bytes) || (bytes > 0 && !file.PonTokenBin(p, bytes)))
      return false;
  }
  return true;
}

bool TElementoGPSMultipleProps::LeeStream(TFicheroStreamElementoGPS& f) {
  if (f.mode == kModoPortapapeles) return false;
  if (anidamientoLectura >= kMaxAnidamiento) return false;
  TNivelLectura nivel;
  TFicheroQOR& file = f.file;
  ModoBinario(file);

  const int32_t n = LongitudTipo();
  uint8_t len[2];
  char tipo[32];
  if (!file.LeeTokenBin(len, 2) || platform::LoadLE16(len) != n || !file.LeeTokenBin(tipo, n + 1) ||
      std::memcmp(tipo, kTipoStream, static_cast<size_t>(n)) != 0)
    return false;
  int32_t version = 0, count = 0;
  if (!Lee32(file, version) || !Lee32(file, count)) return false;

  int leidos = 0;
  std::vector<uint8_t> bytes;
  // Every entry takes at least its header: the stream, not the count it
  // states, bounds the loop.
  for (int32_t k = 0; k < count && BytesQueQuedan(file) >= kCabeceraMiembro; ++k) {
    int32_t tipoMiembro = 0, longitud = 0;
    if (!Lee32(file, tipoMiembro) || !Lee32(file, longitud)) break;
    // An entry longer than what is left is a cut stream: nothing after it
    // can be found.
    if (longitud < 0 || longitud > BytesQueQuedan(file)) break;
    const int64_t siguiente = file.PosActual64() + longitud;
    TElementoGPS* e = TDatos_Vornalis::CreaElementoGPS(static_cast<TTipoObjetoGPS>(tipoMiembro), this);
    if (e) {
      bytes.resize(static_cast<size_t>(longitud));
      if (longitud == 0 || file.LeeTokenBin(bytes.data(), longitud)) {
        TStreamMiembro m(f, bytes.data(), longitud);
        if (e->LeeStream(m.stream)) {
          Anyade(*e);
          ++leidos;
          e = nullptr;
        }
      }
      delete e;
    }
    if (!file.Posicionate64(siguiente)) break;
  }
  return leidos > 0;
}

bool TElementoGPSMultipleProps::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  bool alguno = false;
  for (int i = Base(); i < Base() + Numero(); ++i) {
    TValCampo uno;
    if (!elems_[i].Retorna_Val_Campo_Global2(f, uno, p)) continue;
    if (!alguno)
      v = uno;
    else if (uno.text != v.text)
      v.text.Vacia();
    alguno = true;
  }
  return alguno;
}

int TElementoGPSMultipleProps::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  for (int i = Base(); i < Base() + Numero(); ++i) out.Anyade(&elems_[i], -1);
  return out.Numero();
}

void TElementoGPSMultipleProps::Obten_Campos_Props(TCampos& c) {
  if (Numero() > 0) elems_[Base()].Obten_Campos_Props(c);
}

bool TElementoGPSMultipleProps::Campo_Global_Editable(TEnumCampo f) const {
  return Numero() > 0 && elems_[Base()].Campo_Global_Editable(f);
}

bool TElementoGPSMultipleProps::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  TDatosMofificaCamposGlobales datos{f, &v, this};
  return Ejecuta_Proceso_Lento(funcModificaCampoGlobal2, &datos, err, IdiomaDefGPS.secMenu[1400].c_str(),
                               IdiomaDefGPS.secVeduzIZU[1].c_str(), true, nullptr);
}

bool funcModificaCampoGlobal2(void* datos, TStringErr& err, TMonitorProc* monitor) {
  auto* d = static_cast<TDatosMofificaCamposGlobales*>(datos);
  TElementoGPSMultipleProps& multi = *d->multi;
  if (monitor) monitor->Start(multi.Numero());
  bool alguno = false;
  for (int i = multi.Base(); i < multi.Base() + multi.Numero(); ++i) {
    if (monitor && !monitor->Incre(1)) break;
    if (multi[i].Modifica_Campo_Global2(d->campo, *d->valor, err)) alguno = true;
  }
  return alguno;
}

bool TElementoGPSMultipleProps::Load(TStringErr& err) {
  VectorP<TElementoGPS> copia(Numero(), 10, false);
  copia.Anyade(elems_);
  bool alguno = false;
  for (int i = copia.Base(); i < copia.Base() + copia.Numero(); ++i)
    if (copia[i].Load(err)) alguno = true;
  copia.Vacia(false);
  return alguno;
}

void TElementoGPSMultipleProps::Lista_Todos_Archivos(VectorS<TStringNomFitx>& files,
                                                     VectorS<TStringNomFitx>& others) {
  for (int i = Base(); i < Base() + Numero(); ++i) elems_[i].Lista_Todos_Archivos(files, others);
}

int TElementoGPSMultipleProps::Dragable(int x, int y) const {
  int modos = 3;
  for (int i = Base(); i < Base() + Numero(); ++i) {
    const TElementoGPS& e = elems_[i];
    int uno = e.Dragable(x, y);
    if (!e.nom.npath().IsEmpty()) uno |= 1;
    modos &= uno;
  }
  return modos;
}

int TElementoGPSMultipleProps::PuedeCopiarCortarPegarBorrar() { return 1 | 2 | 8; }

bool TElementoGPSMultipleProps::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if ((static_cast<int32_t>(flags) & kFlagMenuSinSeleccion) != 0 || Numero() == 0) return false;
  const TTipoObjetoGPS tipo = Tipo_Obj_0();
  int borrables = 0, archivos = 0;
  for (int i = Base(); i < Base() + Numero(); ++i) {
    TElementoGPS& e = elems_[i];
    if ((e.PuedeCopiarCortarPegarBorrar() & kMascaraBorrar) != 0) ++borrables;
    if (e.Tipo_Obj() != togManagerFiles && e.nom.Path_Absoluto() && TFitxUtils::Verifica_Existencia_Archivo(e.nom))
      ++archivos;
  }
  const bool mismoTipo = Todos_Mismo_Tipo();
  if (mismoTipo) {
    if (tipo == togManagerFiles)
      menu.Anyade_Comanda(cmd_597, true);
    else if (tipo == togFriend)
      menu << cmd_3205;
    else if (tipo == togTrack)
      menu << cmd_729;
  }
  menu << Command_Popup_Vistas_Ver_Propiedades << cmd_123;
  if (archivos > 0 && tipo != togManagerFiles)
    menu << cmd_2604;
  else if (borrables > 0)
    menu << cmd_1909;
  if (mismoTipo) {
    if (archivos > 0 || tipo == togManagerFiles) menu << Command_Popup_Archivo_Eliminar_Disk;
    if (tipo == togTrack || tipo == togRuta || tipo == togBalizas || tipo == togMapa) menu << cmd_582;
    Anyade_Command_Popup_Share(menu, tipo);
  }
  return true;
}

TElementoGPS* TElementoGPSMultipleProps::GetPadreTipo(TTipoObjetoGPS k) {
  return Numero() > 0 ? elems_[Base()].GetPadreTipo(k) : TElementoGPS::GetPadreTipo(k);
}
