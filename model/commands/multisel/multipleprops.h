#pragma once
// TElementoGPSMultipleProps: several elements of the data tree held, shown
// and edited as one element of kind 51. The members stay owned by their
// places in the tree: emptying or destroying the selection never deletes
// them. The property table shows the first member's fields; a changed field
// goes to every member as a slow task; painting, extent, files, loading and
// saving go to every member.
//
// Main thread, but for the members' field changes, which run in the slow
// task's worker.

#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TElementoGPSMultipleProps : public TElementoGPS {
 public:
  // The type text that opens the stream form.
  static constexpr const char* kTipoStream = "TElementoGPSMultipleProps";
  // Selections inside selections that LeeStream follows before it refuses
  // the entry: the stream is outside data and the reader recurses.
  static constexpr int kMaxAnidamiento = 8;

  TElementoGPSMultipleProps();
  // Empties the list; the members stay.
  ~TElementoGPSMultipleProps() override;

  // ---- The list ----
  // Appends at the end and answers the new member's position; the same
  // element twice gives two members. Not owned.
  int Anyade(TElementoGPS& e);
  int Numero() const override;
  int Base() const { return elems_.Base(); }
  bool Existe(int i) const { return elems_.Existe(i); }
  TElementoGPS& operator[](int i) { return elems_[i]; }
  const TElementoGPS& operator[](int i) const { return elems_[i]; }
  // The first position of this very element, or -1.
  int Busca_Numero(const TElementoGPS& e) const { return elems_.Busca_Numero(&e); }
  // Removes the member at i (the later ones move down); false outside.
  bool Elimina(int i);
  // Empties the list; the members stay.
  void Vacia() override;
  // Exchanges the members with the content of other. Each list keeps its own
  // ownership, so the selection never comes to own what it is handed.
  void Swap(VectorP<TElementoGPS>& other);
  // The kind of the first member; -1 when empty.
  TTipoObjetoGPS Tipo_Obj_0() const;
  // Every member has the first one's kind; false when empty.
  bool Todos_Mismo_Tipo() const;
  // Sorts by area (extent width × height), smallest first. Different
  // elements never compare equal, so equal areas keep no stable order.
  void Ordena_Menor_a_Mayor();
  // -1 when a's area is smaller than b's, 0 for the same element, else 1.
  static int func_orden_area(const TElementoGPS* a, const TElementoGPS* b, void* context);

  // ---- The element ----
  // True when every member is a file element (true when empty).
  bool IsFile() const override;
  bool PermisoBorrarArchivo() const override;
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  // True when some member has an extent.
  bool Incre_Extremos(TRectCoord& r) override;
  // The first member's list that exists.
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  // Appends the members' names, ", " between them, empty names left out.
  void Nom__Elemento(DString& out) override;
  // Each member saved under the path's folder and extension with its own
  // base name; the first failure stops and gives false.
  bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, const char* options) override;
  // The stream form: type text, version 1, count, then per member its kind,
  // its length and its own stream. Refused (false, nothing written) for the
  // private clipboard format (purpose 3).
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  // Reads the stream form; every element it creates has the selection as
  // parent and is then a member, owned by the caller like every member. A
  // member that fails or whose kind the factory does not create is skipped.
  // False for purpose 3, a foreign or truncated header, or when no member
  // was read.
  bool LeeStream(TFicheroStreamElementoGPS& f) override;
  // The first member's value; a further member whose display text differs
  // empties the text. False when no member answers.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  // Applies v to every member in the slow-process runner's worker; true
  // when some member took it.
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  // Loads every member (over a copy of the list, which loading may change);
  // true when some member loaded.
  bool Load(TStringErr& err) override;
  void Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) override;
  // The drag modes every member allows; a member named with a folder adds
  // bit 1 to its own answer.
  int Dragable(int x, int y) const override;
  // Copy, cut and delete; never paste.
  int PuedeCopiarCortarPegarBorrar() override;
  // What suits the whole group; false, nothing added, when empty or for a
  // context menu of flag 0x80.
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
  // The first member's answer.
  TElementoGPS* GetPadreTipo(TTipoObjetoGPS k) override;

 private:
  VectorP<TElementoGPS> elems_{10, 10, false};
};

// The field change handed to the slow task; lives on the caller's stack.
struct TDatosMofificaCamposGlobales {
  TEnumCampo campo;
  TValCampo* valor;
  TElementoGPSMultipleProps* multi;
};

// The slow task of Modifica_Campo_Global2: one monitor step a member; a
// member's failure does not stop the others, a stop request does. True when
// some member took the value.
bool funcModificaCampoGlobal2(void* datos, TStringErr& err, TMonitorProc* monitor);
