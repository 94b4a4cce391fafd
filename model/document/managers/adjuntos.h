#pragma once
// TContenedorManager: the element the property table shows for the files
// attached to an element, one editable row per file (fields 2851 to 2860).
// Typing a path into a row adds or replaces a file; clearing it removes the
// file. Two global instances live until the program ends: the main one,
// re-pointed at the element whose properties are shown, and a read-only one
// that lists every file attached anywhere under an element.

#include "elements/folders/contenedor/contenedor.h"
#include "model/tree/singleton.h"

class TContenedorManager : public TElementoGPS_Singleton {
 public:
  static constexpr TEnumCampo kPrimerCampo = 2851;
  static constexpr int kMaxFilas = 10;

  TContenedor* contenedor = nullptr;  // borrowed; null while the parent has none
  TContenedor contenedorPropio;       // the list-all instance's own, borrowing list
  bool editable = false;

  TContenedorManager();
  ~TContenedorManager() override;

  // The main instance, made on first use, now showing parent's files.
  static TContenedorManager* GetGlobalContenedorManager(TElementoGPS* parent, bool editable);
  // The list-all instance: no parent, read-only, showing its own list.
  static TContenedorManager* GetGlobalContenedorManager2();

  // Takes the parent's container (which may be null) and the edit mode.
  void SetContenedor(bool editable);
  // Attaches path, creating the parent's container when needed; nothing
  // when the parent cannot hold one.
  void AddFile(const TStringNomFitx& path, bool noAuto);

  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool PropiedadDeleteable(TEnumCampo f) override;
  bool PropsGotoParentOk() override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  int PuedeEmpilarPropUndo(TEnumCampo f) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;

 private:
  // The container, asking the parent to create one when there is none.
  TContenedor* ContenedorCreado();
  // The container's file for a row field, or null.
  TFitxCont* FitxCampo(TEnumCampo f);
};
