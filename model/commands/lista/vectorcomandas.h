#pragma once
// Command lists: the one structure behind the menu bar, every context menu,
// every toolbar and the key set, with their two file forms (XML ".cxml",
// binary ".cgp"/".cgd"/".cgn") and the thirteen program-wide lists.
#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/settings/datamap.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "model/commands/comandas/comandas.h"

class TCampos;
class TCommandVornalisadv;
class TElementoGPS;
class TFicheroQOR;
class TItemXML;
class TVectorComandas;

class TItemComanda {
 public:
  TComandasVornalis comanda = cmdNinguna;  // 10 is the separator
  int32_t teclaRapida = 0;                 // Windows virtual key | 0x2000 Shift | 0x4000 Ctrl | 0x8000 Alt
  DString texto;                           // empty: the command's own name
  DString param;
  TDataMap dataParams;
  TElementoGPS* objeto = nullptr;  // not owned; null: the selected element
  bool porDefecto = false;
  int32_t versionNuevo = 0;  // program version the entry appeared in (binary form only)
  TVectorComandas* subMenu = nullptr;  // owned
  DString icono;
  DString icono2;  // overlay picture, e.g. ".elems103"
  bool flag = false;
  bool activo = true;
  int32_t toolButton = 0;
  int32_t toolGroup = 0;
  TColorIG colorTexto;  // none in a new item; neither copied nor stored
  bool tieneColorTexto = false;

  TItemComanda() = default;
  TItemComanda(const TItemComanda&) = delete;
  virtual ~TItemComanda();
  // Copies what a stored entry holds, with its own deep copy of the
  // submenu; element, flag and enabled of the target stay.
  TItemComanda& operator=(const TItemComanda& other);
  // Same command and same parameter text.
  bool operator==(const TItemComanda& other) const;

  DString Nombre(bool largo) const;
  DString GetId2() const;  // "<command>-<param>"

  bool Lee_XML(TItemXML& item, TStringErr& error);
  // Appends an "Item" element to `padre`.
  void Guarda_XML(TItemXML& padre) const;
  bool Lee_cgp(TFicheroQOR& f, int version, TStringErr& error);
  bool Guarda_cgp(TFicheroQOR& f) const;
};

class TVectorComandas : public VectorP<TItemComanda> {
 public:
  TStringNomFitx nomFitx;
  int32_t tipoLista = 0;  // 0: the program's own lists (edition letter and folder)
  bool modificado = false;
  int32_t version = 0;
  int32_t versionForce = 0;

  TVectorComandas();
  TVectorComandas(const char* nomFitx, int32_t tipoLista);
  TVectorComandas(const TVectorComandas&) = delete;
  ~TVectorComandas() override;
  TVectorComandas& operator=(const TVectorComandas& other);

  // ---- building ----
  TItemComanda& Anyade_Comanda(TComandasVornalis comanda, bool porDefecto = false, const char* texto = nullptr,
                               const char* param = nullptr, const char* icono = nullptr, int posicion = -1,
                               bool flag = false, const char* icono2 = nullptr);
  TItemComanda& Anyade_Comanda(const TCommandVornalisadv& cmd);
  void Anyade_Comanda_norep(TComandasVornalis comanda);
  TVectorComandas& operator<<(TComandasVornalis comanda) {
    Anyade_Comanda(comanda);
    return *this;
  }
  // Takes ownership of `lista`.
  TItemComanda& Anyade_Popup(const char* texto, TVectorComandas& lista, TComandasVornalis comanda = cmdNinguna,
                             const char* icono = nullptr);
  void Anyade_Vector_Copia(const TVectorComandas& otra);
  bool Elimina_Comanda(TComandasVornalis comanda);
  bool Elimina_Popup(TVectorComandas& lista);
  // Merges another list; "+menu+" placeholders are filled by the element.
  // Defined with the element tree, which it calls.
  void Anyade(const TVectorComandas& otra, TElementoGPS* elem);

  // ---- finding ----
  int Busca(TComandasVornalis comanda) const;
  int Busca(const TItemComanda& item) const;
  TItemComanda* BuscaI(const TItemComanda& item);
  TItemComanda* BuscaSubMenu(const TVectorComandas& lista);
  int32_t Busca_Tecla_Comm(TComandasVornalis comanda, const char* param) const;
  bool TieneSubItems() const;
  TComandasVornalis GetComandaDefault() const;
  void SetComandaDefault(TComandasVornalis comanda);
  void SetObject(TElementoGPS* elem);

  // ---- shaping a menu before it is shown ----
  int TrimSeparators();
  void InsertaSeparadores(TComandasVornalis separador);
  bool Anyade_Cjto_Comandas(const TVectorComandas& otra);
  void Elimina_Comanda_Propiedades();
  void SetSelectedZoomToTalVez();
  void Set_EditPolilinea();
  void Anyade_Submenu_Sort(const TCampos& campos);

  // ---- file forms ----
  // The options manager's applicability test of an "Item" element, asked for
  // every item Lee_Vector_XML reads; without one every item is accepted.
  static void SetVerificaPlataforma(bool (*verifica)(TItemXML& item));
  bool Lee_Vector_XML(TItemXML& menu, TStringErr& error);
  // Fills `menu` (a "Menu" element) / writes it at an indentation level.
  void Guarda_Vector_XML(TItemXML& menu);
  bool Guarda_Vector_XML(TFicheroQOR& f, int nivel);
  bool Lee_Vector_cgp(TFicheroQOR& f, int version, TStringErr& error);
  bool Guarda_Vector_cgp(TFicheroQOR& f) const;
  bool GuardaElem_CGN(int posicion) const;

  // ---- files, defaults and shortcuts ----
  static void InitGlobals();
  void Init();
  void SetPath_Personalized(TStringNomFitx& nom, bool personal) const;
  void SetNomDefault(TStringNomFitx& nom) const;
  void SetPostFixProduct(TStringNomFitx& nom) const;
  bool Lee();
  bool Lee(TStringErr& error);
  bool Lee(const TStringNomFitx& fitx, TStringErr& error);
  bool Guarda();
  bool GuardaXML();
  bool Guarda(const TStringNomFitx& fitx);
  bool LoadDefault(TStringErr& error);
  bool SaveAsDefault();
  static void DelOldDefault(const TStringNomFitx& nom);
  void Merge_With_New_Default();
  bool Verifica_Teclas_Ok(DString& mensaje) const;
  static bool Valida_Tecla_Rapida(int32_t tecla);
};

// The program-wide list of a kind; null for kinds without one.
TVectorComandas* GetVectorComandas_porTipo(ETipoComandasVornalis tipo);
// Set from "/btn:<folder>" on the command line: replaces the edition folder.
extern DString g_CarpetaBotones;
// Sets g_CarpetaBotones from the text after "/btn:": one folder name below
// the program folder. An empty name, ".", "..", an absolute path or a name
// holding a separator is refused (false), and the override is left empty, so
// an argument cannot point the program at any other folder.
bool SetCarpetaBotones(const DString& carpeta);
