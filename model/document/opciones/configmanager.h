#pragma once
// The pages of the options window. The options are not laid out in forms:
// they are pages described in "options.cxml", each page an element of the
// data tree (TConfigManager), so that the property table shows its options
// as rows, edits them as field values and goes from page to page as it goes
// between elements. Each option is an option field (TCampoConfigBase) that
// registered its own data field; every field request is forwarded to it.
//
// TConfigManagerMain is the root page; it knows the options file.
//
// Main thread only.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TCampoConfigBase;
class TItemXML;
class TStringErr;
class TVisor_Vornalis_Comun;

// Makes the option of an entry whose "extype" is not 0 (options computed by
// code), installed by their library at start. Null, or a null answer: such
// entries are skipped and take no position on their page.
using TCreaCampoConfigRaro = TCampoConfigBase* (*)(int extype, int aux, DString& name, TEnumCampo campo,
                                                   DString& command, DString& icon, TVisor_Vornalis_Comun* visor);

class TConfigManager : public TElementoGPS {
 public:
  // A row value from here up stands for a sub-page (1000 + its position).
  static constexpr int kBasePaginas = 1000;

  TConfigManager(TElementoGPS* parent, TVisor_Vornalis_Comun* visor);
  ~TConfigManager() override;

  static void SetCreaCampoConfigRaro(TCreaCampoConfigRaro fn);
  static TCreaCampoConfigRaro GetCreaCampoConfigRaro();

  // Fills the page from a page element of the description; false with err
  // set when an entry is wrong (what was read before stays).
  bool Lee_XML(TItemXML& item, TStringErr& err);

  // The option whose field is f: this page's first, then each sub-page in
  // order, depth first; null when none.
  TCampoConfigBase* BuscaProperty(TEnumCampo f) const;
  TCampoConfigBase* BuscaPropertyC(TEnumCampo f) const { return BuscaProperty(f); }
  // The first sub-page, depth first, with that id (this page not tested);
  // detached for showing alone: it may not go up and has no parent, though
  // its parent page still owns it. Null when none.
  TConfigManager* RetornaPaginaId(const DString& id);

  // Every sub-page, recursively, then every option of the page to its default.
  void SetByDefault();
  // The listed flag of the page and its sub-pages by the search text; a page
  // whose name holds it shows whole. The number of matches.
  int SetSearchFilter(const DString& text);
  // Names again from the raw names after a change of language.
  void ReTranslate();

  // Visibility expression on this page; pos is the position of the option
  // being shown, -1 for none.
  bool EvaluaVisibleEx(const DString& expr, int pos);
  bool EvaluaVisible(const DString& term, int pos);

  // ---- Element behaviour ----
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  TvarConfig* GetConfig(TEnumCampo f) const override;
  void Nom__Elemento(DString& out) override;
  void Vacia() override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo f) override;
  bool PintaPropiedad(IDC& dc, const TRectIG& cell, TColorIG& back, TColorIG& textColour, TEnumCampo f,
                      TValCampo* v, bool withText) override;
  bool PropiedadDeleteable(TEnumCampo f) override;
  bool PropiedadAnyadible(TEnumCampo f) override;
  bool PropsGotoParentOk() override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  int GetTimerInterval() override;
  bool GetIconEx(TParamsGetIcon& p) override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Campo_Global_PreExecute(TEnumCampo f) const override;
  void Campo_Global_PreExecute_Command(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  int Magnitud_Campo(TEnumCampo f) const override;
  int GetComandaCampo(TEnumCampo f, DString& text) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int PuedeEmpilarPropUndo(TEnumCampo f) override;
  bool PuedePredeterminar(TEnumCampo f, DString& text) const override;
  void Predeterminar(TEnumCampo f, const char* text) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // ---- The page ----
  VectorP<TCampoConfigBase> properties;  // owned, file order
  VectorP<TConfigManager> pages;         // owned, file order
  VectorS<int> order;                    // rows: option positions, or kBasePaginas + page
  DString id;
  int32_t idHelp = 0;
  DString rawName;  // "name" as written, language identifiers kept
  int32_t icon = -1;
  bool upOk = true;
  DString visibleExpr;
  DString description;
  int32_t scanCommand = -1;
  int32_t command = -1;
  int32_t timerInterval = 0;
  TVisor_Vornalis_Comun* visor;  // not owned
  TEnumCampo campoPagina = 0;    // the page's own field (link rows)

 protected:
  // The common entries of the context menus.
  void AnyadeMenuComun(TVectorComandas& menu) const;

 private:
  bool LeeProperty(TItemXML& item, TStringErr& err);
  bool LeePagina(TItemXML& item, TStringErr& err);
  void CreaCampoId();
};

class TConfigManagerMain : public TConfigManager {
 public:
  explicit TConfigManagerMain(TVisor_Vornalis_Comun* visor);
  ~TConfigManagerMain() override;

  // Reads the options file into the (empty) tree. False with the reader's
  // error, or "Error reading xml options " and the inner error.
  bool Load_XML(TStringErr& err);
  // The options file; never changed by the root's "name".
  void GetXMLOptionsPath(TStringNomFitx& path) const;
  // Another options file (tests, tools).
  void SetXMLOptionsPath(const TStringNomFitx& path) { pathOptions_ = path; }

  void Nom__Elemento(DString& out) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // Applicability of an entry from its attributes "platform" and "prodvers"
  // (decimal; absent, empty or not a number count as 0). No caller passes a
  // word list yet; it is not looked at.
  static bool VerificaPlataform(TItemXML& item, VectorS<DString>* words);
  // A non-zero platform must include bit 1 (this desktop platform). Then a
  // prodvers of 0 applies everywhere; bit 8 limits the entry to the Syla
  // edition; otherwise bit 4 says whether it applies.
  static bool VerificaPlataform(int platform, int prodvers);

 private:
  TStringNomFitx pathOptions_;
};
