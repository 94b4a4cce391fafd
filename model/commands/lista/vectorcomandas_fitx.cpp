// The program's standing command lists: where their files lie for each
// edition, how a personal copy falls back to the shipped ones, how it takes
// in the entries of a newer default, and which keys may be shortcuts.
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/version.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "model/commands/lista/campos_fitx.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"

DString g_CarpetaBotones;

// Named, so that its helpers meet no other file's in a unity batch.
namespace vcfitx {

// Formats 1 to 6 of the binary form; a later one comes from a newer program.
constexpr int32_t kVersionCgpMax = 6;

struct TListaGlobal {
  const char* nombre;
  ETipoComandasVornalis tipo;
};

// In this order: the configuration reset and the start read the first ten.
constexpr TListaGlobal kListas[] = {
    {"buttons.cxml", tcBotones},       {"buttons2D.cxml", tcBotones2D}, {"buttons3D.cxml", tcBotones3D},
    {"keys.cxml", tcTeclas},           {"RivezoRud.cxml", tcRivezoRud}, {"main.cxml", tcMain},
    {"left.cxml", tcLeft},             {"EditPol.cxml", tcEditPol},     {"EditTrack.cxml", tcEditTrack},
    {"Distance.cxml", tcDistance},     {"PopupMap.cxml", tcPopupMap},   {"PopupTrack.cxml", tcPopupTrack},
    {"PopupWpt.cxml", tcPopupWpt},
};
constexpr int kNumListas = int(sizeof(kListas) / sizeof(kListas[0]));

// Built on first use, so that no other global's construction order matters;
// named from the table, so that a list added there needs no other line.
TVectorComandas* Listas() {
  static TVectorComandas* const listas = [] {
    static TVectorComandas l[kNumListas];
    for (int i = 0; i < kNumListas; ++i) l[i].nomFitx = kListas[i].nombre;
    return l;
  }();
  return listas;
}

struct TEdicion {
  const char* letra;    // null: no edition letter
  const char* carpeta;  // null: the program folder itself
};

TEdicion Edicion() {
  const int e = Config ? int(Config->ProgrammType) : 1;
  switch (e) {
    case 0: return {"Y", "buttons_Syla"};
    case 1: return {"T", "Buttons_Terv"};
    case 4: return {"N", "buttons_Nerra"};
    default: return {nullptr, nullptr};
  }
}

// The folder of the shipped lists below the program folder; empty for none.
DString CarpetaEdicion() {
  if (!g_CarpetaBotones.IsEmpty()) return g_CarpetaBotones;
  const char* c = Edicion().carpeta;
  return DString(c ? c : "");
}

// Files written on Windows name folders in any case: when the exact path is
// missing, the one that matches ignoring case is taken (for a file still to
// be written, its folder).
void RutaEnDisco(TStringNomFitx& path) {
  if (LocalExiste(path.c_str())) return;
  DString found;
  if (BuscaNombreSinCaso(path.c_str(), found, true) || BuscaNombreSinCaso(path.c_str(), found, false))
    path = found;
}

bool Existe(TStringNomFitx& path) {
  RutaEnDisco(path);
  return TFitxUtils::Verifica_Existencia_Archivo(path);
}

void EnProgramaYCarpeta(TStringNomFitx& name, const DString& carpeta) {
  if (carpeta.IsEmpty()) name.Set_Path_Exe();
  else name.Set_Path_ExeD(carpeta.c_str());
}

bool LeeXML(TVectorComandas& lista, const TStringNomFitx& fitx, TStringErr& error) {
  TFicheroQOR f;
  if (!f.Abre(fitx, FQ_READ | FQ_TEXT, &error)) return false;
  TItemXML menu;
  TGestorXML xml;
  if (!xml.Lee(f, menu, error, nullptr)) return false;
  return lista.Lee_Vector_XML(menu, error);
}

bool LeeCgp(TVectorComandas& lista, const TStringNomFitx& fitx, TStringErr& error) {
  TFicheroQOR f;
  if (!f.Abre(fitx, FQ_READ | FQ_BINARY, &error)) return false;
  int32_t formato = 0;
  if (!campos_fitx::LeeInt(f, formato)) return campos_fitx::Truncado(f, error);
  lista.version = 0;
  lista.versionForce = 0;
  // A format too new is refused by the list reader, before any field.
  if (formato >= 5 && formato <= kVersionCgpMax && !campos_fitx::LeeInt(f, lista.version))
    return campos_fitx::Truncado(f, error);
  if (!lista.Lee_Vector_cgp(f, formato, error)) return false;
  lista.modificado = false;
  return true;
}

bool GuardaCgp(TVectorComandas& lista, TFicheroQOR& f) {
  lista.version = VersionPrograma100();
  return campos_fitx::GuardaInt(f, kVersionCgpMax) && campos_fitx::GuardaInt(f, lista.version) &&
         lista.Guarda_Vector_cgp(f);
}

// The items and version fields of `otra`, the list keeping its own file.
void TomaContenido(TVectorComandas& lista, const TVectorComandas& otra) {
  const TStringNomFitx nom(lista.nomFitx);
  lista = otra;
  lista.nomFitx = nom;
}

}  // namespace vcfitx

TVectorComandas* GetVectorComandas_porTipo(ETipoComandasVornalis tipo) {
  for (int i = 0; i < vcfitx::kNumListas; ++i)
    if (vcfitx::kListas[i].tipo == tipo) return &vcfitx::Listas()[i];
  return nullptr;
}

void TVectorComandas::InitGlobals() {
  // From the plain names each time, so that a second call (a new controller
  // in the same process) does not add a second letter.
  for (int i = 0; i < vcfitx::kNumListas; ++i) {
    vcfitx::Listas()[i].nomFitx = vcfitx::kListas[i].nombre;
    vcfitx::Listas()[i].Init();
  }
}

void TVectorComandas::Init() {
  if (tipoLista != 0) return;
  const char* letra = vcfitx::Edicion().letra;
  if (letra) nomFitx.StrcatNom(letra);
}

void TVectorComandas::SetPath_Personalized(TStringNomFitx& nom, bool personal) const {
  if (personal) nom.Set_Path_AppData();
  else vcfitx::EnProgramaYCarpeta(nom, tipoLista == 0 ? vcfitx::CarpetaEdicion() : DString());
}

void TVectorComandas::SetNomDefault(TStringNomFitx& nom) const {
  DString base(nom.nom_fitx_sinext());
  base << "_D.cxml";
  nom.Set_nom_fitx_ext(base.c_str());
  vcfitx::EnProgramaYCarpeta(nom, vcfitx::CarpetaEdicion());
}

void TVectorComandas::SetPostFixProduct(TStringNomFitx& nom) const {
  const char* letra = vcfitx::Edicion().letra;
  if (!letra) return;
  const DString base(nom.nom_fitx_sinext());
  const int n = base.strlen();
  if (n == 0 || base[n - 1] != letra[0]) nom.StrcatNom(letra);
}

bool TVectorComandas::Lee() {
  TStringErr error;
  const bool ok = Lee(error);
  if (!ok && !error.IsEmpty()) {
    Warning_Vornalis(59001, error.c_str(), eWarnDebug);
    error.Reported();
  }
  return ok;
}

bool TVectorComandas::Lee(TStringErr& error) {
  Vacia();
  if (!nomFitx.Path_Absoluto()) SetPath_Personalized(nomFitx, true);

  TStringNomFitx personal(nomFitx);
  personal.Cambia_Ext("cxml");
  TStringNomFitx copia(nomFitx);
  SetPath_Personalized(copia, false);
  TStringNomFitx porDefecto(nomFitx);
  SetNomDefault(porDefecto);

  bool ok = false;
  // The personal copy, else the shipped one; a damaged personal copy gives
  // way to the shipped one too, and is reported, since the user's changes
  // are not in use.
  for (TStringNomFitx* fitx : {&personal, &copia}) {
    if (!vcfitx::Existe(*fitx)) continue;
    TStringErr_i intento;
    ok = Lee(*fitx, intento);
    if (ok) {
      nomFitx = *fitx;
      if (version != VersionPrograma100()) Merge_With_New_Default();
      break;
    }
    if (fitx == &personal) Warning_Vornalis(59001, intento.c_str(), eWarnDebug);
    Vacia();
  }
  if (!ok) {
    error.Vacia();
    vcfitx::RutaEnDisco(porDefecto);
    ok = Lee(porDefecto, error);
  }
  if (ok) modificado = false;
  return ok;
}

bool TVectorComandas::Lee(const TStringNomFitx& fitx, TStringErr& error) {
  try {
    return fitx.es_extension("cxml") ? vcfitx::LeeXML(*this, fitx, error) : vcfitx::LeeCgp(*this, fitx, error);
  } catch (...) {
  }
  error = "Undef Err. TVectorComandas::Lee ";
  return false;
}

bool TVectorComandas::Guarda() { return GuardaXML(); }

bool TVectorComandas::GuardaXML() {
  nomFitx.Set_Path_AppData();
  nomFitx.Cambia_Ext("cxml");
  return Guarda(nomFitx);
}

bool TVectorComandas::Guarda(const TStringNomFitx& fitx) {
  const bool xml = fitx.es_extension("cxml");
  TStringNomFitx destino(fitx);
  vcfitx::RutaEnDisco(destino);
  TStringErr error;
  TFicheroQOR f;
  // Through a temporary beside the file: the old list stays until the new
  // one is whole.
  if (!f.Abre(destino, (xml ? FQ_TEXT : FQ_BINARY) | FQ_WRITE | FQ_SAFE_SAVE, &error)) return false;
  const bool escrito = xml ? Guarda_Vector_XML(f, 0) : vcfitx::GuardaCgp(*this, f);
  const bool cerrado = f.CierraEx(escrito, &error);
  return escrito && cerrado;
}

bool TVectorComandas::LoadDefault(TStringErr& error) {
  TVectorComandas leida;
  leida.tipoLista = tipoLista;
  TStringNomFitx porDefecto(nomFitx);
  SetNomDefault(porDefecto);
  vcfitx::RutaEnDisco(porDefecto);
  bool ok = leida.Lee(porDefecto, error);
  if (!ok) {
    TStringNomFitx antiguo(nomFitx);
    antiguo.Cambia_Ext("cgd");
    vcfitx::RutaEnDisco(antiguo);
    error.Vacia();
    ok = leida.Lee(antiguo, error);
  }
  if (!ok) return false;
  vcfitx::TomaContenido(*this, leida);

  // The personal copy is kept aside, not lost: the binary one first, since
  // an older program may have left both.
  TStringNomFitx personal(nomFitx);
  personal.Cambia_Ext("cgp");
  if (!vcfitx::Existe(personal)) {
    personal.Cambia_Ext("cxml");
    if (!vcfitx::Existe(personal)) return true;
  }
  TStringNomFitx bak(personal);
  static_cast<DString&>(bak) << ".bak";  // the path type's << would add a folder level
  TStringErr errorBak;
  if (TFitxUtils::Verifica_Existencia_Archivo(bak)) TFitxUtils::Delete_File(bak, &errorBak);
  TFitxUtils::Move_File(personal, bak, &errorBak, false);
  return true;
}

bool TVectorComandas::SaveAsDefault() {
  TStringNomFitx porDefecto(nomFitx);
  SetPostFixProduct(porDefecto);
  SetNomDefault(porDefecto);
  // The older binary default goes only once the new one is written.
  if (!Guarda(porDefecto)) return false;
  DelOldDefault(nomFitx);
  return true;
}

void TVectorComandas::DelOldDefault(const TStringNomFitx& nom) {
  TStringNomFitx cgd(nom);
  cgd.Cambia_Ext("cgd");
  if (!vcfitx::Existe(cgd)) return;
  TStringErr error;
  TFitxUtils::Delete_File(cgd, &error);
}

void TVectorComandas::Merge_With_New_Default() {
  if (TieneSubItems()) return;
  TVectorComandas def;
  def.tipoLista = tipoLista;
  TStringNomFitx porDefecto(nomFitx);
  SetNomDefault(porDefecto);
  vcfitx::RutaEnDisco(porDefecto);
  TStringErr_i error;
  if (!def.Lee(porDefecto, error) || def.TieneSubItems()) return;
  // A default from a newer program is not this program's to take in.
  if (def.version == 0 || def.version > VersionPrograma100()) return;

  if (version < def.versionForce) {
    vcfitx::TomaContenido(*this, def);
    return;
  }
  if (version >= def.version) return;
  // Each missing entry goes before the last entry found, so entries the
  // user kept stay where the user put them.
  int pos = 0;
  for (int i = 0; i < def.Numero(); ++i) {
    const int encontrado = Busca(def[i]);
    if (encontrado >= 0) {
      pos = encontrado;
      continue;
    }
    auto* copia = new TItemComanda;
    *copia = def[i];
    VectorP<TItemComanda>::Anyade(copia, pos);
  }
  Guarda();
}

bool TVectorComandas::Verifica_Teclas_Ok(DString& mensaje) const {
  int malo = -1;
  for (int i = 0; i < Numero(); ++i)
    if (!Valida_Tecla_Rapida((*this)[i].teclaRapida)) malo = i;
  if (malo < 0) return true;
  DString nombre;
  NomComanda((*this)[malo].comanda, nombre, nullptr, false);
  mensaje = "Fast Key file with error, in this command:";
  mensaje << nombre;
  return false;
}

bool SetCarpetaBotones(const DString& carpeta) {
  g_CarpetaBotones.Vacia();
  const TStringNomFitx nom(carpeta);
  if (carpeta.IsEmpty() || carpeta == "." || carpeta == ".." || nom.Path_Absoluto()) return false;
  for (int i = 0; i < nom.strlen(); ++i)
    if (TStringNomFitx::EsSeparador(nom[i])) return false;
  g_CarpetaBotones = carpeta;
  return true;
}

bool TVectorComandas::Valida_Tecla_Rapida(int32_t tecla) {
  // A plain or shifted letter or digit is typing, and F1 is help.
  tecla &= ~0x2000;
  if (tecla >= 48 && tecla <= 57) return false;   // digits
  if (tecla >= 65 && tecla <= 90) return false;   // letters
  if (tecla >= 96 && tecla <= 105) return false;  // numeric pad digits
  return tecla != 112;                            // F1 is help
}
