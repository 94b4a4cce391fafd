// The element base: data, the parent chain, names and paths, the
// modification notice and the defaults of every slot that is not a field,
// icon, sort or menu slot.

#include "model/tree/elementogps.h"

#include "foundation/coords/configcoords.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/tree/elementlock.h"
#include "model/tree/links.h"
#include "model/tree/rectcoordproy.h"

namespace {

// The stored parent for the climbs that use it: a root that is its own
// parent ends the climb as a missing parent does, instead of recursing.
inline TElementoGPS* Stored(const TElementoGPS* e) {
  TElementoGPS* p = e->GetPadre();
  return p != e ? p : nullptr;
}

void ForgetLink(const TElementoGPS* e) {
  if (TLinkPtrsElementosGPS* r = TLinkPtrsElementosGPS::Get()) r->Deleting(e);
}

bool EsDireccionWeb(const DString& s) { return s.StartsWith("http://", false) || s.StartsWith("https://", false); }

}  // namespace

TElementoGPS::TElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent)
    : bits(kVisible | ((static_cast<uint32_t>(kind) & 0xFFu) << kTipoShift)), padre(parent) {}

void TElementoGPS::SetTipo_Obj(TTipoObjetoGPS kind) {
  const uint32_t k = (static_cast<uint32_t>(kind) & 0xFFu) << kTipoShift;
  UpdateBits([k](uint32_t old) { return (old & ~kTipoMask) | k; });
}

// Virtual calls here reach this class's bodies and the parents' overrides:
// the subclass parts are gone already.
TElementoGPS::~TElementoGPS() {
  if (LinkRegistrado()) ForgetLink(this);
  Destroying(this);
}

// ---- Parent chain ----

TElementoGPS* TElementoGPS::GetMain() {
  TElementoGPS* e = this;
  while (Stored(e)) e = Stored(e);
  return e;
}

bool TElementoGPS::EsDescendienteDe(const TElementoGPS& e) const {
  for (const TElementoGPS* p = Stored(this); p; p = Stored(p))
    if (p == &e) return true;
  return false;
}

bool TElementoGPS::SomeParentHasThisObject(const TElementoGPS* e) {
  if (!e) return false;
  for (TElementoGPS* p = this; p; p = p->GetPadre())
    if (p == e) return true;
  return false;
}

bool TElementoGPS::EsSoloLectura() const {
  for (const TElementoGPS* p = this; p; p = Stored(p))
    if (p->BitSoloLectura()) return true;
  return false;
}

bool TElementoGPS::ChangeParent(TElementoGPS& newParent, TStringErr& err) {
  TElementoGPS* old = GetPadre();
  if (!old) return false;
  if (old == &newParent) return true;
  if (!old->Saca_Hijo(*this)) return false;
  TParamsInsertaHijo params;
  return newParent.Inserta_Hijo(*this, params, err);
}

bool TElementoGPS::SetNewNameAutoNumeric(const TStringNomFitx& pattern, int& counter, bool inNewFilesFolder) {
  TStringNomFitx name(pattern);
  TStringNomFitx folder;
  const bool withFolder = inNewFilesFolder && Config;
  if (withFolder) folder = Config->GetDirNewFilesOGC();
  if (!TFitxUtils::SetNewNameAutoNumeric(name, counter, withFolder ? &folder : nullptr)) return false;
  nom = name;
  SetNombreAutomatico(true);
  return true;
}

bool TElementoGPS::FreeToCopy() const {
  for (const TElementoGPS* p = this; p; p = Stored(p))
    if (p->SaveProhibido()) return false;
  return true;
}

bool TElementoGPS::SavedOk() { return IsFile() && !Modificado(true) && TFitxUtils::Verifica_Existencia_Archivo(nom); }

void TElementoGPS::CreateGlobals() {
  ElementBlocks_CreateGlobals();
  TLinkPtrsElementosGPS::CreateGlobal();
  TTablaLinksElemGPS::Rearm();
}

void TElementoGPS::DeleteGlobals() { ElementBlocks_DeleteGlobals(); }

// ---- Slots ----

void TElementoGPS::SetLoadingNom(DString& out) { out = Texto_Idioma("Menu", 784, "Loading..."); }

void TElementoGPS::PreDelete() {
  if (LinkRegistrado()) {
    ForgetLink(this);
    SetLinkRegistrado(false);
  }
  Destroying(this);
  padre = nullptr;
}

bool TElementoGPS::GarbageDelete(TElementoGPS& e) {
  TElementoGPS* p = Stored(this);
  return p ? p->GarbageDelete(e) : false;
}

TElementoGPS* TElementoGPS::GetPersistentElem() const {
  if (IsFile()) return const_cast<TElementoGPS*>(this);
  TElementoGPS* p = Stored(this);
  return p ? p->GetPersistentElem() : nullptr;
}

bool TElementoGPS::IsFile() const { return false; }
bool TElementoGPS::CanShowCloseX() const { return IsFile(); }

bool TElementoGPS::PermisoBorrarArchivo() const {
  return IsFile() && !SaveProhibido() && TFitxUtils::Verifica_Existencia_Archivo(nom);
}

void TElementoGPS::Pinta_Elemento(IDCcoord&, TParamsSubTDib*, TTElementoGPS_Sels*) {}

bool TElementoGPS::Incre_Extremos(TRectCoord& r) {
  TPuntoCoord* p = CoordPtr(-1);
  if (!p) return false;
  r.Incrementa(*p, 0, true);
  return true;
}

bool TElementoGPS::Incre_Extremos2(TRectCoordProy& r) { return Incre_Extremos(r.rc); }
void TElementoGPS::Pinta_Drag(IDCcoord&, const TPointIG&, int, int) {}

bool TElementoGPS::Click_Edit(TPuntoCoord&, long long&, TElementoGPS*, DString& text, unsigned short) {
  text.Vacia();
  return false;
}

bool TElementoGPS::Localiza_SubObjeto(const TPointIG&, IDCcoord&, int&) { return false; }
bool TElementoGPS::GetProyeccion(TProyeccion&) { return false; }
TPuntoCoord* TElementoGPS::CoordPtr(int) { return nullptr; }
float TElementoGPS::Rumbo(int) { return -1.0f; }
bool TElementoGPS::Punto_Interior(const TPuntoCoord&, float) { return false; }

// Lists the deepest elements under p: a container only when none of its
// children is hit.
bool TElementoGPS::Busca_Objetos_en(const TPuntoCoord& p, float radius, VectorP<TElementoGPS>& out) {
  int hits = 0;
  const int n = Numero();
  for (int i = 0; i < n; ++i) {
    TElementoGPS* child = ElemN(i);
    if (child && child->Busca_Objetos_en(p, radius, out)) ++hits;
  }
  if (hits == 0 && Punto_Interior(p, radius)) {
    out.Anyade(this, -1);
    return true;
  }
  return hits > 0;
}

void TElementoGPS::Hint_Elemento(THintElementoParams& h) { h.texto.Vacia(); }
bool TElementoGPS::Desplaza_a(TPuntoCoord&, int, EFlagsDesplazaObj) { return false; }
bool TElementoGPS::Desplaza_Todo(const vector2D&, float, float, const TDifTemps&) { return false; }
bool TElementoGPS::GetCoordsView(int, TPuntoCoord&, float&, bool&, float&, EPreferedPosView&, int, float&) {
  return false;
}
void TElementoGPS::SetViewedPos(const TPuntoCoord&) {}

bool TElementoGPS::GetCoordProximityCenter(TPuntoCoord& p) {
  TElementoGPS* parent = GetPadre();
  return parent ? parent->GetCoordProximityCenter(p) : false;
}

void TElementoGPS::ApoyaSuelo(TAltServer&, int*) {}
bool TElementoGPS::Asocia_Icono(const TDibIGyMask&, long long, const TPuntoCoord&) { return false; }

// A web address names a non-file element as a whole; anything else by its
// last path component.
void TElementoGPS::Nom__Elemento(DString& out) {
  if (!IsFile() && EsDireccionWeb(nom))
    out = nom;
  else
    out = nom.nom_fitx_ext();
}

void TElementoGPS::Nom__Elemento_Debug(DString& out) { Nom__Elemento(out); }
TElementoGPS* TElementoGPS::GetContenedor(int) { return nullptr; }
TElementoGPS* TElementoGPS::CreateContenedor(TElementoGPS*) { return nullptr; }
void TElementoGPS::DeleteContenedor() {}

void TElementoGPS::Vacia() {
  SetBitModificado(false);
  SetSinFichero(true);
}

bool TElementoGPS::GravateI(TStringErr& err, TMonitorProc* mon) { return GravateComo(nom, err, mon, nullptr); }

bool TElementoGPS::GravateComo(const TStringNomFitx&, TStringErr& err, TMonitorProc*, const char*) {
  err = "Save: Command not implemented";
  return false;
}

bool TElementoGPS::Lee(const TStringNomFitx&, TStringErr& err, TMonitorProc*) {
  err = "Load: Command not implemented";
  return false;
}

bool TElementoGPS::LeeEx(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool, const char*) {
  return Lee(path, err, mon);
}

bool TElementoGPS::GravaStream(TFicheroStreamElementoGPS&) { return false; }
bool TElementoGPS::LeeStream(TFicheroStreamElementoGPS&) { return false; }
bool TElementoGPS::Es_Vacio() const { return false; }
bool TElementoGPS::Valida(DString&) { return true; }
TStringNomFitx TElementoGPS::Get_Nom_Guardar_Como() const { return nom; }

// The file's path, then "#" and the name of every element from just below
// the file down to this one.
TStringNomFitx TElementoGPS::GetFullPath() const {
  const TElementoGPS* file = GetPersistentElem();
  if (!file) return TStringNomFitx();
  if (file == this) return nom;
  DString path;
  DString name;
  for (TElementoGPS* c = const_cast<TElementoGPS*>(this); c && c != file;) {
    c->Nom__Elemento(name);
    if (!path.IsEmpty()) {
      name << "#" << path.c_str();
    }
    path = name;
    TElementoGPS* up = c->GetPadre();
    if (up == c) return TStringNomFitx();
    c = up;
  }
  // Joined as text: a path's own operators would add separators.
  DString result(file->nom);
  result << "#" << path.c_str();
  return TStringNomFitx(result);
}

void TElementoGPS::Cambia_Datums_Todo(int, int) {}
bool TElementoGPS::Retorna_Val_Campo_Punto(TEnumCampo, int, TValCampo&, TParamsRetValCampo&) { return false; }
bool TElementoGPS::AnyadeSubCampos(TCampos&, TEnumCampo) { return false; }
bool TElementoGPS::Retorna_Descripcion_Listas(DString&, bool) { return false; }
bool TElementoGPS::Pinta_Descripcion_Listas(IDC&, const TRectIG&, TParamsPintaDescr&) { return false; }
bool TElementoGPS::Pinta_TreeItem(IDC&, TDatosPintaElem&) { return false; }
bool TElementoGPS::PintaDetalle(IDC&, TDatosPintaElem&) { return false; }
TColorIG TElementoGPS::GetTreeTextColor() { return TColorIG(TColorIG::kNull); }
bool TElementoGPS::PropiedadDeleteable(TEnumCampo) { return false; }
bool TElementoGPS::PropiedadAnyadible(TEnumCampo) { return false; }
bool TElementoGPS::PropsGotoParentOk() { return false; }
double TElementoGPS::GetScaleMPixZooms() const { return -1.0; }
int TElementoGPS::Indice_Subobjeto(const TElementoGPS*) const { return -1; }
TElementoGPS* TElementoGPS::GetSubObjeto(int) { return nullptr; }
bool TElementoGPS::Clonate(TParamsClonate&) const { return false; }
bool TElementoGPS::CanDoObtenHijos_Adv_Delayed() { return false; }
int TElementoGPS::ObtenHijos_Adv(VectorP<TElementoGPS>&, TObtenHijosParams*) { return -1; }
TElementoGPS* TElementoGPS::ObtenHijoSelect() { return nullptr; }
int TElementoGPS::TieneHijos(TObtenHijosParams*) const { return 0; }
int TElementoGPS::GetOverlayIconIndex() { return -1; }
int TElementoGPS::GetTimerInterval() { return 0; }

TDibIG* TElementoGPS::GetIcon(int& index, TStringNomFitx& file) {
  index = -1;
  file.Vacia();
  return nullptr;
}

bool TElementoGPS::NombreElemNatural() const { return true; }
bool TElementoGPS::RequierePreguntarProy(const TStringNomFitx&) const { return false; }
void TElementoGPS::Obten_Campos_Props(TCampos&) {}
void TElementoGPS::Obten_Campos_Listas(TCampos& c) { Obten_Campos_Props(c); }
bool TElementoGPS::Campo_Global_Visible(TEnumCampo) const { return true; }
bool TElementoGPS::Modifica_Campo_Global2(TEnumCampo, TValCampo&, TStringErr&) { return false; }
int TElementoGPS::Tipo_Firma() const { return 0; }
bool TElementoGPS::Cancela_Firma(int) { return true; }
bool TElementoGPS::Desplaza_Orden_hijo(TElementoGPS*, int) { return false; }
bool TElementoGPS::HideElement() { return false; }
void TElementoGPS::VectorQ_ReAllocked() {}
void TElementoGPS::VectorQ_Destroying() { Destroying(this); }

// A file element whose file has gone unloads itself; the error has nobody
// to go to.
void TElementoGPS::DesvinculaLink(TElementoGPS*) {
  if (IsFile() && !TFitxUtils::Verifica_Existencia_Archivo(nom)) {
    TStringErr err(eReported);
    UnLoad(err);
  }
}

void TElementoGPS::Destroying(TElementoGPS* e) {
  if (TElementoGPS* p = Stored(this)) p->Destroying(e);
}

TElementoGPS* TElementoGPS::CancelVectorQ(TElementoGPS& e) { return &e; }
int TElementoGPS::Visible_Modificable() { return 0; }
bool TElementoGPS::Visible_Modificado(TStringErr&) { return true; }

bool TElementoGPS::Modifica_Visible(bool v, TStringErr& err) {
  SetBitVisible(v);
  return Visible_Modificado(err);
}

bool TElementoGPS::IsLoadChecked() const { return BitVisible(); }
bool TElementoGPS::IsVisible() { return BitVisible(); }
int TElementoGPS::Load_Modificable() { return Visible_Modificable(); }
bool TElementoGPS::Load(TStringErr& err) { return Modifica_Visible(true, err); }
bool TElementoGPS::Refresh() { return false; }
bool TElementoGPS::PostRefresh() { return false; }
bool TElementoGPS::UnLoad(TStringErr& err) { return Modifica_Visible(false, err); }
bool TElementoGPS::CanUnfold() { return false; }
bool TElementoGPS::CanBeLoaded() { return false; }
void TElementoGPS::Set_Default_New_Name() {}
bool TElementoGPS::Busca_Elemento_GPS(const TElementoGPS&) const { return false; }

bool TElementoGPS::SaveElement(TElementoGPS* e) {
  TElementoGPS* p = Stored(this);
  return p ? p->SaveElement(e) : false;
}

bool TElementoGPS::DeleteElement(TElementoGPS* e, int mode) {
  TElementoGPS* p = Stored(this);
  return p ? p->DeleteElement(e, mode) : false;
}

bool TElementoGPS::LoadElement(TStringNomFitx&, TElementoGPS*, const char*, TElementoGPS*) { return false; }
TElementoGPS* TElementoGPS::Busca_Elemento_GPS_nom(const TStringNomFitx&) { return nullptr; }

// The asker travels up unchanged so that an ancestor can answer per asker.
bool TElementoGPS::IsReadOnlyElement(const TElementoGPS* asker) const {
  const TElementoGPS* target = asker ? asker : this;
  if (target->BitSoloLectura()) return true;
  TElementoGPS* stored = Stored(this);
  if (stored && stored->BitSoloLectura()) return true;
  TElementoGPS* parent = const_cast<TElementoGPS*>(this)->GetPadre();
  return parent ? parent->IsReadOnlyElement(target) : false;
}

int TElementoGPS::Numero() const { return 0; }
TElementoGPS* TElementoGPS::ElemN(int) { return nullptr; }
bool TElementoGPS::CopyObjectToDevice(TElementoGPS&, TElementoGPS&) { return false; }

void TElementoGPS::Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>&) {
  files.Anyade(nom, -1);
}

int TElementoGPS::PuedeEmpilarPropUndo(TEnumCampo) { return 1; }

// The mark climbs to the root, or stops at the first read-only element,
// which it leaves unmarked.
void TElementoGPS::TeModifique(TeModifiqueParam* param) {
  if (BitSoloLectura()) return;
  SetBitModificado(true);
  if (TElementoGPS* p = Stored(this)) p->TeModifique(param);
}

// An auto-named element without a file is offered for saving although
// nothing changed in it.
bool TElementoGPS::Modificado(bool all) const {
  if (all && NombreAutomatico() && SinFichero()) return true;
  return BitModificado();
}

void TElementoGPS::TeGuarde() { SetBit(kModificado | kSinFichero, false); }
void TElementoGPS::TeLei() { SetBit(kModificado | kSinFichero, false); }
void TElementoGPS::Deselecciona() {}
int TElementoGPS::Dragable(int, int) const { return 0; }
bool TElementoGPS::Aceptas_Drag(TElementoGPS&, bool) { return false; }
bool TElementoGPS::Inserta_Hijo(TElementoGPS&, TParamsInsertaHijo&, TStringErr&) { return false; }
bool TElementoGPS::Saca_Hijo(TElementoGPS&) { return false; }
void TElementoGPS::Saca_Hijo_Destr(TElementoGPS&) {}
bool TElementoGPS::Elimina_SubObjeto(int) { return false; }
TTipoObjetoGPS TElementoGPS::Tipo_Obj_Hijo() const { return togNinguno; }
int TElementoGPS::PuedeCopiarCortarPegarBorrar() { return 0; }
bool TElementoGPS::PuedePredeterminar(TEnumCampo, DString&) const { return false; }
void TElementoGPS::Predeterminar(TEnumCampo, const char*) {}
bool TElementoGPS::LeeImagen(bool, TStringErr&, TMonitorProc*, const char*) { return true; }

bool TElementoGPS::GetCurrentBearing(float& bearing) {
  TElementoGPS* p = GetPadre();
  return p ? p->GetCurrentBearing(bearing) : false;
}

// Without a root to deliver to, the notice ends here.
void TElementoGPS::Post_DatosModificados(TElementoGPS* e, EFlgaDatosModificados f) {
  if (TElementoGPS* p = Stored(this)) p->Post_DatosModificados(e, f);
}

bool TElementoGPS::SetMenuPopup(TVectorComandas&, EFlagsContextMenuElemGPS, int) { return false; }
bool TElementoGPS::Color_Campo_en_Lista(TEnumCampo, TColorIG&, TColorIG&) { return false; }
TElementoGPS* TElementoGPS::CreaElementoToCopy(const char*) { return nullptr; }
int TElementoGPS::BuscaPosHijo(const TElementoGPS*) const { return -1; }

TStringNomFitx TElementoGPS::GetPathIcons() {
  TElementoGPS* p = Stored(this);
  return p ? p->GetPathIcons() : TStringNomFitx();
}

bool TElementoGPS::BitsLoaded() { return true; }
bool TElementoGPS::OpenBits(TStringErr&, TMonitorProc*, const char*) { return false; }
void TElementoGPS::CloseBits() {}
const char* TElementoGPS::StrForComparations() const { return nom.c_str(); }

bool TElementoGPS::IsActiveElem(const TElementoGPS& e) const {
  TElementoGPS* p = Stored(this);
  return p ? p->IsActiveElem(e) : false;
}

bool TElementoGPS::IsRadar() {
  TElementoGPS* p = GetPadre();
  return p ? p->IsRadar() : false;
}

bool TElementoGPS::IsFolder() { return false; }

bool TElementoGPS::IsReorderNeeded() const {
  TElementoGPS* p = Stored(this);
  return p ? p->IsReorderNeeded() : false;
}

bool TElementoGPS::GetTitulo(DString& out) {
  TElementoGPS* p = GetPadre();
  return p ? p->GetTitulo(out) : false;
}

float TElementoGPS::GetHeightOnTreeView() { return -1.0f; }
int64_t TElementoGPS::MemoriaUsada() { return 0; }
bool TElementoGPS::isInORU() const { return false; }
bool TElementoGPS::GetElemTime(TTempsUTC&) { return false; }
bool TElementoGPS::SetElemTime(TTempsUTC&, int) { return false; }
void TElementoGPS::RecalculateTodo() {}
bool TElementoGPS::GetNuvol(TNuvolFileData&, bool) { return false; }
TTipoObjetoGPS TElementoGPS::Tipo_Obj2() const { return Tipo_Obj(); }
TTipoObjetoGPS TElementoGPS::Tipo_Obj_Act() const { return Tipo_Obj(); }

// A parent pointer at the element itself marks a root.
TElementoGPS* TElementoGPS::GetPadre() { return padre != this ? padre : nullptr; }
TElementoGPS* TElementoGPS::GetPadreArbol() { return GetPadre(); }
TElementoGPS* TElementoGPS::GetPadreArbolDatos(TElementoGPS*, bool) { return this; }

TElementoGPS* TElementoGPS::GetPadreTipo(TTipoObjetoGPS k) {
  if (Tipo_Obj() == k) return this;
  TElementoGPS* p = GetPadre();
  return p ? p->GetPadreTipo(k) : nullptr;
}

bool TElementoGPS::PuedeAutoGuardar() { return true; }
void TElementoGPS::SetPadre(TElementoGPS* p) { padre = p; }
bool TElementoGPS::IsMapa() { return false; }
bool TElementoGPS::ShouldBeLocalCopiedToOpen(const char*, const TStringNomFitx&) const { return false; }
void TElementoGPS::Modifica_Campo_Global(TEnumCampo, int, const char*, double) {}
