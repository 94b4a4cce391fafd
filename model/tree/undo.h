#pragma once
// The undo stack of the document. The controller records an entry just
// before it changes the data tree; undoing an entry records its reverse on
// the redo twin, and redoing records it back. Entries keep whole copies of
// elements, so they stay valid whatever the element does later; the live
// elements they name are checked by the controller before use, so an entry
// whose element has gone fails quietly. Main thread only.
//
// Raster edits use self-undoing records (TUndoVirtual): a brush stroke is
// one TRasterUndoGroup holding one TRasterUndo per raster it touched.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"
#include "model/tree/valcampo.h"

class TColorIG;
class TDibIG;
class TElementoGPS;
class TStringNomFitx;

enum EUndoAccion : int32_t {
  euaNinguna = -1,    // an entry not filled yet
  euaEliminar = 0,    // an element about to be deleted: undone by re-inserting its copy
  euaNuevo = 1,       // an element just created: undone by deleting it
  euaModif = 2,       // an element about to change: undone by copying it back
  euaPropiedad = 3,   // one field about to change: undone by writing the old value
  euaUndoV = 4,       // a self-undoing record
  euaCloseFile = 5,   // a file element about to be closed: undone by opening it again
};

// What the stack asks of the main controller, which lies above the tree and
// implements it (tests give their own).
class TUndoVisor {
 public:
  virtual ~TUndoVisor() = default;
  // The live-element test: e still exists somewhere the controller knows.
  virtual bool Verifica_Objeto(const TElementoGPS* e, int kind) = 0;
  // Deletes e from the tree; undoArg >= 0 records the deletion first.
  virtual bool Elimina_Objeto(TElementoGPS* e, int undoArg, bool sound) = 0;
  // The sub-index of the current selection.
  virtual int GetSubNObjetoSeleccionado() = 0;
  virtual void SetObjetoSeleccionado(TElementoGPS* e, int subIndex, bool flag) = 0;
  // Opens a file as an element of the tree; null when it cannot.
  virtual TElementoGPS* Abre_Archivo(const TStringNomFitx& path, void* dropPoint, const char* options, int zoomMode,
                                     int fileKind) = 0;
  // The track editor's edit polyline of e while e is being edited, else null.
  virtual TElementoGPS* GetTrackEdit(TElementoGPS& e) = 0;
};

// A record that undoes itself.
class TUndoVirtual {
 public:
  virtual ~TUndoVirtual() = default;
  // The base does nothing and returns false.
  virtual bool Undo();
  // Bytes the record holds beyond its own object.
  virtual int64_t MemoriaUsada() const;
};

// The first old value of every cell of one raster that a stroke touched.
class TRasterUndo {
 public:
  TElementoGPS* elem = nullptr;  // not owned
  int32_t x0 = 0, y0 = 0;
  int32_t ancho = 0, alto = 0;         // raster size in cells, set by the subclass
  int32_t anchoBuf = 0, altoBuf = 0;   // size of buffer
  int32_t* buffer = nullptr;           // owned, row by row; null until the first cell
  int32_t valorVacio = 0;              // a cell not recorded yet

  explicit TRasterUndo(TElementoGPS* e) : elem(e) {}
  TRasterUndo(const TRasterUndo&) = delete;
  TRasterUndo& operator=(const TRasterUndo&) = delete;
  virtual ~TRasterUndo();
  // The base writes nothing back and returns false.
  virtual bool Undo();

  // Records the value of cell (x, y) unless the cell holds one already: the
  // value before the stroke wins. x in [0, ancho), y in [0, alto).
  void AddPoint(int x, int y, int valor);
  int64_t MemoriaUsada() const;
};

class TRasterUndoGroup : public TUndoVirtual {
 public:
  VectorP<TRasterUndo> registros{10, 10, true};

  // The first record of e, or null.
  TRasterUndo* Busca(const TElementoGPS& e);
  // Takes ownership; the record's index.
  int Anyade(TRasterUndo& registro);
  // At least one record.
  bool Compacta() const { return registros.Numero() > 0; }
  // Every record, first to last; true when any wrote something back.
  bool Undo() override;
  int64_t MemoriaUsada() const override;
};

// One entry of the stack.
class TUnUndoEditElementoGPS {
 public:
  TElementoGPS* padre = nullptr;      // not owned
  TElementoGPS* elem = nullptr;       // live element of kinds 1, 2, 3; not owned
  TElementoGPS* copia = nullptr;      // owned copy for kinds 0, 1, 2: its parent is padre, not among padre's children
  TUndoVirtual* undoV = nullptr;      // owned record of kind 4
  TElementoGPS* elemSelec = nullptr;  // selected after undoing; not owned
  int32_t nSelec = -1;
  EUndoAccion accion = euaNinguna;
  TValCampo valor;                    // kind 3: the old value; kind 5: the file's path in text
  TEnumCampo campo = 0;
  int32_t posicion = -1;              // kinds 0, 5: index among the parent's children
  bool agrupado = false;              // undone in one step with the entry below
  uint32_t ticks = 0;

  TUnUndoEditElementoGPS() = default;
  TUnUndoEditElementoGPS(const TUnUndoEditElementoGPS&) = delete;
  TUnUndoEditElementoGPS& operator=(const TUnUndoEditElementoGPS&) = delete;
  // Detaches the copy from its parent without telling it, then frees it.
  ~TUnUndoEditElementoGPS();

  // The bytes this entry keeps alive: itself, its texts, its copy's data
  // and its record's.
  int64_t MemoriaUsada() const;
};

// The stack; built with a null owner it is the main stack and makes its redo
// twin, built with an owner it is that twin.
class TUndoEditElementoGPS {
 public:
  // Seconds for which a push counts as recent.
  static constexpr int kTempsIconUndoStrong = 10;
  // A push of a self-undoing record trims the stack to this many entries.
  static constexpr int kMaxEntradasUndoV = 20;
  static constexpr int kComandaUndo = 1901;
  static constexpr int kComandaRedo = 1902;

  explicit TUndoEditElementoGPS(TUndoEditElementoGPS* owner = nullptr);
  TUndoEditElementoGPS(const TUndoEditElementoGPS&) = delete;
  TUndoEditElementoGPS& operator=(const TUndoEditElementoGPS&) = delete;
  ~TUndoEditElementoGPS();

  // Here and in the twin.
  void SetVisor(TUndoVisor* v);
  TUndoVisor* GetVisor() const { return visor; }

  // Records elem for kinds 0, 1, 2 or 5. nSelec -2: the controller's
  // selected sub-index. A non-zero noVaciarRedo keeps the redo entries.
  // False, nothing changed, when re-entered, undoing, for a kind of element
  // not recorded, without a parent or when no copy could be made.
  bool Empila(TElementoGPS& elem, EUndoAccion accion, bool agrupado, int nSelec, int noVaciarRedo);
  bool Empila_Modif(TElementoGPS& elem, int nSelec) { return Empila(elem, euaModif, false, nSelec, 0); }
  bool Empila_Eliminar(TElementoGPS& elem, bool agrupado) { return Empila(elem, euaEliminar, agrupado, -2, 0); }
  bool Empila_Nuevo(TElementoGPS& elem, bool agrupado) { return Empila(elem, euaNuevo, agrupado, -2, 0); }
  bool Empila_CloseFile(TElementoGPS& elem, bool agrupado) { return Empila(elem, euaCloseFile, agrupado, -2, 0); }
  // The current value of one field.
  void Empila_Propiedad(TElementoGPS& elem, TEnumCampo campo, int noVaciarRedo);
  // Takes ownership of registro (also when refused: then it is freed).
  bool Empila_UndoV(TUndoVirtual* registro);

  // Undoes the top entry and those grouped with it; the result of the last
  // one undone, false on an empty stack.
  bool Undo();
  bool Redo() { return pilaRedo ? pilaRedo->Undo() : false; }
  // Drops the top entry unapplied (elem is not looked at).
  bool UndoCancel(TElementoGPS& elem);

  int Numero() const { return pila.Numero(); }
  int NumeroRedo() const { return pilaRedo ? pilaRedo->Numero() : 0; }
  void Vacia() { pila.Vacia(); }
  // What the entries of this stack and its twin really hold.
  int64_t MemoriaUsada() const;

  // Line 120 (undo) or 202 (redo) of "VeduzIZU", then a blank and the top
  // entry's element name when there is one.
  DString GetHint(bool redo);
  // The command's button image, made once from the skin; null without it.
  TDibIG* GetBotIcon(bool redo);
  int GetTempsIconUndoStrong() const { return kTempsIconUndoStrong; }
  uint32_t TempsUltimoPush() const;
  bool IsRecent() const;
  // The element an edit of elem is recorded on; nSelec -2 resolved.
  TElementoGPS* GetElemToUndo(TElementoGPS& elem, int& nSelec);

  // The entries, oldest first.
  const TUnUndoEditElementoGPS& Entrada(int i) const { return pila[i]; }
  TUndoEditElementoGPS* GetPilaRedo() const { return pilaRedo; }

  // The skin's image of a command's button; installed by the commands
  // subsystem. False when there is none.
  using TCommandImageFn = bool (*)(int command, TDibIG& out);
  static void SetCommandImageHook(TCommandImageFn fn);
  static TCommandImageFn GetCommandImageHook();

 private:
  void EmpilaRedo(TUnUndoEditElementoGPS& e, TUndoEditElementoGPS& target, bool agrupado);
  bool Aplica(TUnUndoEditElementoGPS& e);
  bool Vivo(const TElementoGPS* e) const;
  void VaciaRedoSi(int noVaciarRedo);

  TUndoVisor* visor = nullptr;
  VectorP<TUnUndoEditElementoGPS> pila{10, 10, true};
  TUndoEditElementoGPS* pilaRedo = nullptr;  // owned; null in the twin
  TUndoEditElementoGPS* pilaUndo = nullptr;  // in the twin, its owner
  TDibIG* icono = nullptr;
  TDibIG* iconoRojo = nullptr;
  bool deshaciendo = false;
};

// Reddens a pixel of a blue-green-red-alpha bitmap: 128 more in its third
// byte, capped at 255.
void funcRojea(TColorIG& c);
