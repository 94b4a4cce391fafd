#pragma once
// TElementoGPS: the root class of every element of the data tree. It holds
// what every element has (a name or file path, one 32-bit flags word, a
// non-owning parent pointer) and the 177 virtual operations, slots 0 to 176
// in this order, whose defaults make a plain element: it paints nothing, has
// no children, cannot be read or saved and forwards tree-wide questions to
// its parent. The root of the tree (the main controller) answers those.
//
// Threads: the element belongs to the main thread, except the two block
// counters that workers change under the block lock. Every change of `bits`
// is one atomic read-modify-write, so a worker's counter change never undoes
// a flag the main thread set at the same moment.
//
// The bodies of the field slots live in elementogps_campos.cpp, the icon
// slots in elementogps_iconos.cpp, the sort slots in elementogps_orden.cpp
// and the menu slots in elementogps_menus.cpp.

#include <atomic>
#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"
#include "model/tree/elementogps_params.h"
#include "model/config/providers.h"
#include "model/tree/tipoobjetogps.h"

class IDC;
class IDCcoord;
class TAltServer;
class TCampos;
class TCommandVornalisadv;
class TDatosPintaElem;
class TDibIG;
class TDibIGyMask;
class TDifTemps;
class TFicheroStreamElementoGPS;
class TMonitorProc;
class TNuvolFileData;
class TObtenHijosParams;
class TProyeccion;
class TPuntoCoord;
class TRectCoord;
class TSortBy;
class TStringErr;
class TTempsUTC;
class TValCampo;
class TvarConfig;
class TVectorComandas;
class vector2D;
struct TParamsRetValCampo;
struct TParamsSubTDib;
struct TRectCoordProy;

// Flag sets whose values belong to the subsystems that read them.
enum EFlagsDesplazaObj : int32_t;
enum EPreferedPosView : int32_t;
enum EFlagsContextMenuElemGPS : int32_t;
enum TEnumTipoMagnitudes : int32_t;

class TElementoGPS {
 public:
  // ---- The flags word ----
  static constexpr uint32_t kSinFichero = 1u << 0;
  static constexpr uint32_t kGuardarSinPreguntar = 1u << 1;
  static constexpr uint32_t kVisible = 1u << 2;
  static constexpr uint32_t kExpandido = 1u << 3;
  static constexpr uint32_t kSoloLectura = 1u << 4;
  static constexpr uint32_t kModificado = 1u << 5;
  static constexpr uint32_t kMarcaMapas = 1u << 6;
  static constexpr int kTipoShift = 8;
  static constexpr uint32_t kTipoMask = 0xFFu << kTipoShift;
  static constexpr int kNblwShift = 16;
  static constexpr uint32_t kNblwMask = 7u << kNblwShift;
  static constexpr int kNblrShift = 19;
  static constexpr uint32_t kNblrMask = 7u << kNblrShift;
  static constexpr uint32_t kSaveProhibido = 1u << 22;
  static constexpr uint32_t kLinkRegistrado = 1u << 24;
  static constexpr uint32_t kBorradoPendiente = 1u << 25;
  static constexpr uint32_t kNombreAutomatico = 1u << 26;

  // ---- Records of the interface ----

  // Icon request and answer (bodies with the icon slots).
  struct TParamsGetIcon {
    int32_t valor1 = 0;
    int32_t valor2 = -1;
    TColorIG color{TColorIG::kNull};
    TDibIG* image = nullptr;  // not owned
    TRectIG imageRect{0, 0, 0, 0};
    TRectIG imageRectRot{0, 0, 0, 0};
    TRectIG overlayRect{0, 0, 0, 0};
    int32_t iconIndex = -1;
    int32_t overlayIndex = -1;
    int32_t index3 = -1;
    int64_t valor64 = 0;
    TStringNomFitx iconPath;

    TParamsGetIcon();
    void SetDib(TDibIG* img);
    TRectIG CalcDest(const TPointIG& centre, float scale) const;
  };
  // Clone request: the target kind and the target element.
  struct TParamsClonate {
    TTipoObjetoGPS tipo = togNinguno;
    void* destino = nullptr;
    bool recalcular = false;
    TParamsClonate() = default;
    TParamsClonate(TTipoObjetoGPS t, void* target) : tipo(t), destino(target) {}
  };
  // Options of a list row; defined by the list painting.
  struct TParamsPintaDescr;

  // ---- Data ----
  TStringNomFitx nom;  // the file path of a file element, else the display name
  std::atomic<uint32_t> bits;
  TElementoGPS* padre = nullptr;  // never owning; null for a root

  // The kind -1 is stored as 255.
  TElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent);
  TElementoGPS(const TElementoGPS&) = delete;
  TElementoGPS& operator=(const TElementoGPS&) = delete;

  // ---- Flags ----
  uint32_t GetBits() const { return bits.load(std::memory_order_relaxed); }
  bool GetBit(uint32_t mask) const { return (GetBits() & mask) != 0; }
  void SetBit(uint32_t mask, bool on) {
    if (on)
      bits.fetch_or(mask, std::memory_order_relaxed);
    else
      bits.fetch_and(~mask, std::memory_order_relaxed);
  }
  // One atomic step over the whole word: f(old) gives the new word. For the
  // block counters, under the block lock.
  template <class F>
  uint32_t UpdateBits(F f) {
    uint32_t old = bits.load(std::memory_order_relaxed);
    while (!bits.compare_exchange_weak(old, f(old), std::memory_order_relaxed)) {
    }
    return old;
  }

  bool SinFichero() const { return GetBit(kSinFichero); }
  void SetSinFichero(bool on) { SetBit(kSinFichero, on); }
  bool GuardarSinPreguntar() const { return GetBit(kGuardarSinPreguntar); }
  void SetGuardarSinPreguntar(bool on) { SetBit(kGuardarSinPreguntar, on); }
  bool BitVisible() const { return GetBit(kVisible); }
  void SetBitVisible(bool on) { SetBit(kVisible, on); }
  bool Expandido() const { return GetBit(kExpandido); }
  void SetBitExpanded(bool on) { SetBit(kExpandido, on); }
  bool BitSoloLectura() const { return GetBit(kSoloLectura); }
  void SetSoloLectura(bool on) { SetBit(kSoloLectura, on); }
  bool BitModificado() const { return GetBit(kModificado); }
  void SetBitModificado(bool on) { SetBit(kModificado, on); }
  bool MarcaMapas() const { return GetBit(kMarcaMapas); }
  void SetMarcaMapas(bool on) { SetBit(kMarcaMapas, on); }
  bool SaveProhibido() const { return GetBit(kSaveProhibido); }
  void SetSaveProhibido(bool on) { SetBit(kSaveProhibido, on); }
  bool LinkRegistrado() const { return GetBit(kLinkRegistrado); }
  void SetLinkRegistrado(bool on) { SetBit(kLinkRegistrado, on); }
  bool BorradoPendiente() const { return GetBit(kBorradoPendiente); }
  void SetBorradoPendiente(bool on) { SetBit(kBorradoPendiente, on); }
  bool NombreAutomatico() const { return GetBit(kNombreAutomatico); }
  void SetNombreAutomatico(bool on) { SetBit(kNombreAutomatico, on); }
  int Nblw() const { return static_cast<int>((GetBits() & kNblwMask) >> kNblwShift); }
  int Nblr() const { return static_cast<int>((GetBits() & kNblrMask) >> kNblrShift); }
  // Some read or write block is held.
  bool Blockeado() const { return (GetBits() & (kNblwMask | kNblrMask)) != 0; }

  // ---- Kind and identity ----
  TTipoObjetoGPS Tipo_Obj() const { return static_cast<TTipoObjetoGPS>((GetBits() & kTipoMask) >> kTipoShift); }
  // Rewrites the kind byte (subclass constructors that refine the kind).
  void SetTipo_Obj(TTipoObjetoGPS kind);

  // ---- Parent chain (stored pointers) ----
  // The stored parent, without the self test of the virtual GetPadre: a
  // walk over it must stop at a root that is its own parent.
  TElementoGPS* GetPadre() const { return padre; }
  // The top of the stored chain; the element itself without a parent.
  TElementoGPS* GetMain();
  // e is the parent, the parent's parent...; false for the element itself.
  bool EsDescendienteDe(const TElementoGPS& e) const;
  // e is the element or one of its ancestors (virtual GetPadre); false when
  // either is null.
  bool SomeParentHasThisObject(const TElementoGPS* e);
  // solo_lectura on the element or on any ancestor.
  bool EsSoloLectura() const;
  // Moves the element under newParent. False without a parent or when the
  // old parent will not let it go; a failed insertion leaves the element
  // outside both parents, owned by the caller.
  bool ChangeParent(TElementoGPS& newParent, TStringErr& err);

  // A free numbered name from pattern (which holds "%d"); the counter goes
  // on from where it stopped. False, nothing changed, without "%d".
  bool SetNewNameAutoNumeric(const TStringNomFitx& pattern, int& counter, bool inNewFilesFolder);
  // False when save_prohibido is set here or up the chain.
  bool FreeToCopy() const;
  // A file element, unmodified, whose file exists.
  bool SavedOk();
  void BreakNextElemRepaint() {}
  void Anyade_Comanda_Debug_NextRepaint(TVectorComandas&) {}

  // The module globals, made at the program's start: the block lock, the
  // list of blocked elements and the link registry; the table of linked
  // pairs may be made again.
  static void CreateGlobals();
  // Frees the block lock and the list of blocked elements at shut-down (the
  // link registry goes with the main form).
  static void DeleteGlobals();
  // Sorting by name (bodies with the sort slots).
  static void Ordena_Por_Nombre(VectorP<TElementoGPS>& list, int first, int last);
  static void Ordena_Por_Visible_Nombre(VectorP<TElementoGPS>& list, int first, int last);

  // ---- Menu blocks and share commands (elementogps_menus.cpp) ----
  // Adds the blocks that options asks for ("+gpx", "+sortby", "+share");
  // true when the file submenu or sort commands were added.
  bool SetMenuRaro(TVectorComandas& menu, const DString& options) const;
  // The submenu of the file that holds the element (close, remove, delete).
  void Anyade_Submenu_SubItem_Conjunto(TVectorComandas& menu) const;
  // The share and track-service submenus for kind (-1: the own kind).
  void Anyade_Command_Popup_Share(TVectorComandas& menu, TTipoObjetoGPS kind) const;
  // One command 780 per valid entry of the provider list; true when the
  // list has entries.
  bool AddShareTrackProviders(TVectorComandas& list) const;
  static bool IsProviderAvailable(TAvailableProviders::eProviderType t);
  void AddShareFriends(TVectorComandas& share, TVectorComandas& services) const;
  // The parameter of command 598 for a file: /file:"<path>".
  static DString ParametroBorrarArchivo(const TStringNomFitx& path);

  // ---- Painting of field lists (elementogps_pinta.cpp) ----
  // The values of fields, left to right in rect, the sort field first.
  void Pinta_Lista_Campos(IDC& dc, const TRectIG& rect, const TCampos& fields, TParamsPintaDescr& p);
  // One field of e (or v when given) at the left of rect; rect.left moves
  // past what was painted. Nothing when e does not answer.
  static void Pinta_Lista_Campo_1Campo(IDC& dc, TDibIG* strip, float scale, TElementoGPS* e, TValCampo* v,
                                       TRectIG& rect, TEnumCampo f, bool sortField, int textHeight,
                                       TParamsPintaDescr& p);

  // ---- Field values (elementogps_campos.cpp, elementogps_formato.cpp) ----
  // Prepara_String_Campo_S with the element's own Magnitud_Campo(f).
  void Prepara_String_Campo(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) const;
  // The one place where numbers become text: v.number, in the internal unit
  // of m, goes to the user's unit (unless p.inSI) and v.text is written by
  // the magnitude's rules; an invalid value reads "--".
  static void Prepara_String_Campo_S(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p, TEnumTipoMagnitudes m);
  // The answer with the default options, in one value shared by the whole
  // program: the next call overwrites it, and whether the element answered
  // is not told (an unanswered field gives a cleared value). Main thread.
  TValCampo& operator[](TEnumCampo f);
  // The number of the field (default options when p is null: internal
  // unit); 0 when the element does not answer.
  double GetPropertyD(TEnumCampo f, TParamsRetValCampo* p = nullptr);
  // v.text = the caption of v.number in the field's list of allowed values;
  // without one, the number truncated is appended to v.text and false.
  bool GetValorStringCampo(TEnumCampo f, TValCampo& v);
  // One line with the values of a set in user units, each followed by two
  // blanks, with the field's abbreviation or name before it when withNames.
  void Obten_String_Campos(DString& out, const TCampos& set, bool abbreviations, bool withNames);
  // Whether a signed element may be changed, asking the user when needed;
  // false for a read-only element or when the user says no.
  bool Pregunta_Firma_Editable(bool always);
  // The previous (-1) or next (1) sibling, wrapping around; null for any
  // other step or without a parent.
  TElementoGPS* Siguiente_Elem(int step);

  // The swatch of a colour for colour choices: 24 × 24 pixels of the
  // colour, painted once and kept by the bitmap cache, which owns it; null
  // without a cache (cachebmp.h). Body with the icon slots.
  static TDibIG* GetColorIcon(uint32_t colour);

  // ---- The virtual operations, slot by slot ----
  /* 0, 1 */ virtual ~TElementoGPS();
  /*   2 */ virtual void SetLoadingNom(DString& out);
  /*   3 */ virtual void PreDelete();
  /*   4 */ virtual bool GarbageDelete(TElementoGPS& e);
  /*   5 */ virtual TElementoGPS* GetPersistentElem() const;
  /*   6 */ virtual bool IsFile() const;
  /*   7 */ virtual bool CanShowCloseX() const;
  /*   8 */ virtual bool PermisoBorrarArchivo() const;
  /*   9 */ virtual void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels);
  /*  10 */ virtual bool Incre_Extremos(TRectCoord& r);
  /*  11 */ virtual bool Incre_Extremos2(TRectCoordProy& r);
  /*  12 */ virtual void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int a, int b);
  /*  13 */ virtual bool Click_Edit(TPuntoCoord& p, long long& sub, TElementoGPS* e, DString& text, unsigned short key);
  /*  14 */ virtual bool Localiza_SubObjeto(const TPointIG& p, IDCcoord& dc, int& sub);
  /*  15 */ virtual bool GetProyeccion(TProyeccion& proy);
  /*  16 */ virtual TPuntoCoord* CoordPtr(int i);
  /*  17 */ virtual float Rumbo(int i);
  /*  18 */ virtual bool Punto_Interior(const TPuntoCoord& p, float radius);
  /*  19 */ virtual bool Busca_Objetos_en(const TPuntoCoord& p, float radius, VectorP<TElementoGPS>& out);
  /*  20 */ virtual void Hint_Elemento(THintElementoParams& h);
  /*  21 */ virtual bool Desplaza_a(TPuntoCoord& p, int sub, EFlagsDesplazaObj flags);
  /*  22 */ virtual bool Desplaza_Todo(const vector2D& d, float a, float b, const TDifTemps& t);
  /*  23 */ virtual bool GetCoordsView(int sub, TPuntoCoord& p, float& scale, bool& b, float& bearing,
                                       EPreferedPosView& pref, int i, float& tilt);
  /*  24 */ virtual void SetViewedPos(const TPuntoCoord& p);
  /*  25 */ virtual bool GetCoordProximityCenter(TPuntoCoord& p);
  /*  26 */ virtual void ApoyaSuelo(TAltServer& alt, int* n);
  /*  27 */ virtual bool Asocia_Icono(const TDibIGyMask& icon, long long id, const TPuntoCoord& p);
  /*  28 */ virtual bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list);
  /*  29 */ virtual TvarConfig* GetConfig(TEnumCampo f) const;
  /*  30 */ virtual void Nom__Elemento(DString& out);
  /*  31 */ virtual void Nom__Elemento_Debug(DString& out);
  /*  32 */ virtual TElementoGPS* GetContenedor(int i);
  /*  33 */ virtual TElementoGPS* CreateContenedor(TElementoGPS* e);
  /*  34 */ virtual void DeleteContenedor();
  /*  35 */ virtual void Vacia();
  /*  36 */ virtual bool GravateI(TStringErr& err, TMonitorProc* mon);
  /*  37 */ virtual bool GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon,
                                     const char* options);
  /*  38 */ virtual bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon);
  /*  39 */ virtual bool LeeEx(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool b,
                               const char* options);
  /*  40 */ virtual bool GravaStream(TFicheroStreamElementoGPS& f);
  /*  41 */ virtual bool LeeStream(TFicheroStreamElementoGPS& f);
  /*  42 */ virtual bool Es_Vacio() const;
  /*  43 */ virtual bool Valida(DString& err);
  /*  44 */ virtual TStringNomFitx Get_Nom_Guardar_Como() const;
  /*  45 */ virtual TStringNomFitx GetFullPath() const;
  /*  46 */ virtual void Cambia_Datums_Todo(int from, int to);
  /*  47 */ virtual bool Retorna_Val_Campo_Global1(TEnumCampo f, TValCampo& v, bool inSI, bool withUnit);
  /*  48 */ virtual bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p);
  /*  49 */ virtual bool Retorna_Val_Campo_Punto(TEnumCampo f, int i, TValCampo& v, TParamsRetValCampo& p);
  /*  50 */ virtual TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo f);
  /*  51 */ virtual bool AnyadeSubCampos(TCampos& set, TEnumCampo f);
  /*  52 */ virtual void InflaSubCampos(TCampos& set);
  /*  53 */ virtual bool Retorna_Descripcion_Listas(DString& out, bool b);
  /*  54 */ virtual bool Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p);
  /*  55 */ virtual bool Pinta_TreeItem(IDC& dc, TDatosPintaElem& d);
  /*  56 */ virtual bool PintaDetalle(IDC& dc, TDatosPintaElem& d);
  /*  57 */ virtual bool PintaPropiedad(IDC& dc, const TRectIG& cell, TColorIG& back, TColorIG& textColour,
                                        TEnumCampo f, TValCampo* v, bool withText);
  /*  58 */ virtual TColorIG GetTreeTextColor();
  /*  59 */ virtual bool HayPintaPropiedad(TEnumCampo f);
  /*  60 */ virtual bool PropiedadDeleteable(TEnumCampo f);
  /*  61 */ virtual bool PropiedadAnyadible(TEnumCampo f);
  /*  62 */ virtual bool PropsGotoParentOk();
  /*  63 */ virtual double GetScaleMPixZooms() const;
  /*  64 */ virtual int Indice_Subobjeto(const TElementoGPS* e) const;
  /*  65 */ virtual TElementoGPS* GetSubObjeto(int i);
  /*  66 */ virtual bool Clonate(TParamsClonate& p) const;
  /*  67 */ virtual bool CanDoObtenHijos_Adv_Delayed();
  /*  68 */ virtual int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params);
  /*  69 */ virtual TElementoGPS* ObtenHijoSelect();
  /*  70 */ virtual int TieneHijos(TObtenHijosParams* params) const;
  /*  71 */ virtual int GetOverlayIconIndex();
  /*  72 */ virtual int GetTimerInterval();
  /*  73 */ virtual bool GetIconEx(TParamsGetIcon& p);
  /*  74 */ virtual TDibIG* GetIcon(int& index, TStringNomFitx& file);
  /*  75 */ virtual bool NombreElemNatural() const;
  /*  76 */ virtual bool RequierePreguntarProy(const TStringNomFitx& path) const;
  /*  77 */ virtual void Obten_Campos_Props(TCampos& c);
  /*  78 */ virtual void Obten_Campos_Listas(TCampos& c);
  /*  79 */ virtual bool Campo_Global_Editable(TEnumCampo f) const;
  /*  80 */ virtual bool Campo_Global_PreExecute(TEnumCampo f) const;
  /*  81 */ virtual void Campo_Global_PreExecute_Command(TEnumCampo f) const;
  /*  82 */ virtual bool Campo_Global_Visible(TEnumCampo f) const;
  /*  83 */ virtual bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err);
  /*  84 */ virtual int Tipo_Firma() const;
  /*  85 */ virtual bool Cancela_Firma(int i);
  /*  86 */ virtual bool Desplaza_Orden_hijo(TElementoGPS* e, int delta);
  /*  87 */ virtual bool Hay_Lista_Campo(TEnumCampo f);
  /*  88 */ virtual int Magnitud_Campo(TEnumCampo f) const;
  /*  89 */ virtual int GetComandaCampo(TEnumCampo f, DString& text);
  /*  90 */ virtual bool HideElement();
  /*  91 */ virtual void VectorQ_ReAllocked();
  /*  92 */ virtual void VectorQ_Destroying();
  /*  93 */ virtual void DesvinculaLink(TElementoGPS* other);
  /*  94 */ virtual void Destroying(TElementoGPS* e);
  /*  95 */ virtual TElementoGPS* CancelVectorQ(TElementoGPS& e);
  /*  96 */ virtual int Visible_Modificable();
  /*  97 */ virtual bool Visible_Modificado(TStringErr& err);
  /*  98 */ virtual bool Modifica_Visible(bool v, TStringErr& err);
  /*  99 */ virtual bool IsLoadChecked() const;
  /* 100 */ virtual bool IsVisible();
  /* 101 */ virtual int Load_Modificable();
  /* 102 */ virtual bool Load(TStringErr& err);
  /* 103 */ virtual bool Refresh();
  /* 104 */ virtual bool PostRefresh();
  /* 105 */ virtual bool UnLoad(TStringErr& err);
  /* 106 */ virtual bool CanUnfold();
  /* 107 */ virtual bool CanBeLoaded();
  /* 108 */ virtual void Set_Default_New_Name();
  /* 109 */ virtual bool Busca_Elemento_GPS(const TElementoGPS& e) const;
  /* 110 */ virtual bool SaveElement(TElementoGPS* e);
  /* 111 */ virtual bool DeleteElement(TElementoGPS* e, int mode);
  /* 112 */ virtual bool LoadElement(TStringNomFitx& path, TElementoGPS* e, const char* options, TElementoGPS* parent);
  /* 113 */ virtual TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& path);
  /* 114 */ virtual bool IsReadOnlyElement(const TElementoGPS* asker) const;
  /* 115 */ virtual int Numero() const;
  /* 116 */ virtual TElementoGPS* ElemN(int i);
  /* 117 */ virtual bool CopyObjectToDevice(TElementoGPS& e, TElementoGPS& device);
  /* 118 */ virtual void Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others);
  /* 119 */ virtual int PuedeEmpilarPropUndo(TEnumCampo f);
  /* 120 */ virtual void TeModifique(TeModifiqueParam* p);
  /* 121 */ virtual bool Modificado(bool all) const;
  /* 122 */ virtual void TeGuarde();
  /* 123 */ virtual void TeLei();
  /* 124 */ virtual void Deselecciona();
  /* 125 */ virtual int Dragable(int a, int b) const;
  /* 126 */ virtual bool Aceptas_Drag(TElementoGPS& e, bool copy);
  /* 127 */ virtual bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err);
  /* 128 */ virtual bool Saca_Hijo(TElementoGPS& e);
  /* 129 */ virtual void Saca_Hijo_Destr(TElementoGPS& e);
  /* 130 */ virtual bool Elimina_SubObjeto(int i);
  /* 131 */ virtual TTipoObjetoGPS Tipo_Obj_Hijo() const;
  /* 132 */ virtual int PuedeCopiarCortarPegarBorrar();
  /* 133 */ virtual bool PuedePredeterminar(TEnumCampo f, DString& text) const;
  /* 134 */ virtual void Predeterminar(TEnumCampo f, const char* text);
  /* 135 */ virtual bool LeeImagen(bool b, TStringErr& err, TMonitorProc* mon, const char* options);
  /* 136 */ virtual bool GetCurrentBearing(float& bearing);
  /* 137 */ virtual void Post_DatosModificados(TElementoGPS* e, EFlgaDatosModificados f);
  /* 138 */ virtual bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i);
  /* 139 */ virtual bool AddMenuOrderByCommands(TVectorComandas& menu) const;
  /* 140 */ virtual bool Obten_Estado_Boton(TCommandVornalisadv& cmd, int& check, int& state2, bool& enabled,
                                            bool& flag2) const;
  /* 141 */ virtual bool Color_Campo_en_Lista(TEnumCampo f, TColorIG& text, TColorIG& back);
  /* 142 */ virtual TElementoGPS* CreaElementoToCopy(const char* options);
  /* 143 */ virtual int BuscaPosHijo(const TElementoGPS* e) const;
  /* 144 */ virtual TStringNomFitx GetPathIcons();
  /* 145 */ virtual bool BitsLoaded();
  /* 146 */ virtual bool OpenBits(TStringErr& err, TMonitorProc* mon, const char* options);
  /* 147 */ virtual void CloseBits();
  /* 148 */ virtual bool Siguientes_Info(DString& text, bool& hasPrev, bool& hasNext);
  /* 149 */ virtual const char* StrForComparations() const;
  /* 150 */ virtual bool IsActiveElem(const TElementoGPS& e) const;
  /* 151 */ virtual bool IsRadar();
  /* 152 */ virtual bool IsFolder();
  /* 153 */ virtual void SetSortBy(const TSortBy& s);
  /* 154 */ virtual bool GetSortBy(TSortBy& s);
  /* 155 */ virtual bool IsSortByChecked(TEnumCampo f);
  /* 156 */ virtual bool IsReorderNeeded() const;
  /* 157 */ virtual bool GetTitulo(DString& out);
  /* 158 */ virtual float GetHeightOnTreeView();
  /* 159 */ virtual int64_t MemoriaUsada();
  /* 160 */ virtual bool isInORU() const;
  /* 161 */ virtual bool GetElemTime(TTempsUTC& t);
  /* 162 */ virtual bool SetElemTime(TTempsUTC& t, int i);
  /* 163 */ virtual void RecalculateTodo();
  /* 164 */ virtual bool GetNuvol(TNuvolFileData& out, bool force);
  /* 165 */ virtual TTipoObjetoGPS Tipo_Obj2() const;
  /* 166 */ virtual TTipoObjetoGPS Tipo_Obj_Act() const;
  /* 167 */ virtual TElementoGPS* GetPadre();
  /* 168 */ virtual TElementoGPS* GetPadreArbol();
  /* 169 */ virtual TElementoGPS* GetPadreArbolDatos(TElementoGPS* e, bool b);
  /* 170 */ virtual TElementoGPS* GetPadreTipo(TTipoObjetoGPS k);
  /* 171 */ virtual bool PuedeAutoGuardar();
  /* 172 */ virtual void SetPadre(TElementoGPS* p);
  /* 173 */ virtual bool AddShareDevice(TVectorComandas& list, TElementoGPS* device, TElementoGPS* element) const;
  /* 174 */ virtual bool IsMapa();
  /* 175 */ virtual bool ShouldBeLocalCopiedToOpen(const char* prefix, const TStringNomFitx& path) const;
  /* 176 */ virtual void Modifica_Campo_Global(TEnumCampo f, int i, const char* text, double value);
};

// Kind tests through a pointer that may be null: == is false for null, !=
// true.
inline bool operator==(const TElementoGPS* e, TTipoObjetoGPS k) { return e != nullptr && e->Tipo_Obj() == k; }
inline bool operator!=(const TElementoGPS* e, TTipoObjetoGPS k) { return !(e == k); }
