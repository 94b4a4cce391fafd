#pragma once
// TBaliza: the waypoint, the element of kind 2. A named position with its
// altitude, time, eight texts packed into the element's name text, symbol,
// display word, circle radius, and optionally attached files, a leg
// polyline and a label font of its own. The holder (a waypoint list, a
// track point, a route) owns it; it owns its container, polyline and font.
// Fields are in baliza_campos.cpp, painting in baliza_pinta.cpp, hint and
// menu in baliza_menu.cpp.

#include <cstdint>
#include <memory>

#include "elements/waypoints/baliza_tipos.h"
#include "foundation/bitmaps/colour.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps.h"

class IDC;
class IDCcoord;
class TContenedor;
class TFontIG;
class TPolilineaCoords;

// ---- Own waypoint file lines (WPT): declarations ----
#include "elements/waypoints/wptformato.h"

class TFicheroQOR;
// ---- end ----

class TBaliza : public TElementoGPS {
 public:
  // Indices of the packed texts.
  enum { kTxtNombre = 0, kTxtDescripcion, kTxtSimbolo, kTxtSimbolo2, kTxtURL, kTxtPais, kTxtCiudad, kTxtCalle };
  static constexpr float kSinAltura = -9999.0f;

  TPuntoCoord coord;     // empty: a waypoint without coordinates
  TTemps64_UTC tiempo;   // 0: no time
  TDibIG* icono = nullptr;  // the symbol cache's, not owned; null until looked up
  TModoPresentacion modo;
  int16_t simbolo = 18;
  int16_t variante_icono = 0;
  short_float10 escala_visible = -1;  // metres per 100 pixels; -1 always visible
  TColorIG16 color_fondo;
  TColorIG16 color_texto;
  short_float10 radio = 0;  // metres; 0: the default radius
  std::unique_ptr<TPolilineaCoords> polilinea;
  std::unique_ptr<TContenedor> contenedor;
  std::unique_ptr<TFontIG> fuente;
  uint16_t tipo_mapa = 0;

  explicit TBaliza(TElementoGPS* parent);
  ~TBaliza() override;

  TBaliza& operator=(const TBaliza& b);
  // The look of another waypoint without its identity (name, position,
  // label position, background mode, link and address stay).
  void Importa_Props(const TBaliza& b);

  // ---- texts ----
  CDString GetSubString(int i) const;
  void SetSubString(int i, const char* s);
  void SetAllSubStrings(const char* const texts[8]);
  void DeleteStrings() { nom.Deletea(); }
  const char* GetShortName() const { return GetSubString(kTxtNombre).c_str(); }
  void SetShortName(const char* s) { SetSubString(kTxtNombre, s); }
  const char* GetDescription() const { return GetSubString(kTxtDescripcion).c_str(); }
  void SetDescription(const char* s) { SetSubString(kTxtDescripcion, s); }
  const char* GetNomSimbolo2() const { return GetSubString(kTxtSimbolo2).c_str(); }
  void SetNomSimbolo2(const char* s) { SetSubString(kTxtSimbolo2, s); }
  // Also clears the icon-not-found bit, so that the icon is looked up again.
  void SetNomSimbolo(const char* s);
  const char* GetURL() const { return GetSubString(kTxtURL).c_str(); }
  // A non-empty link without "http://" or "https://" (case-sensitive) gets
  // "http://" in front.
  void SetURL(const char* s);
  void SetCountryName(const char* s) { SetSubString(kTxtPais, s); }
  void SetCityName(const char* s) { SetSubString(kTxtCiudad, s); }
  void SetAddressName(const char* s) { SetSubString(kTxtCalle, s); }

  // ---- colours and radius ----
  TColorIG GetColorTexto() const { return color_texto.AsColor24(); }
  TColorIG GetColorFondo() const { return color_fondo.AsColor24(); }
  void SetColorTexto(const TColorIG& c) { color_texto = c; }
  void SetColorFondo(const TColorIG& c) { color_fondo = c; }
  // The circle radius in metres, by which routes also tell that a waypoint
  // was reached.
  float GetRadioProximidad() const { return radio.AsFloat(); }
  void SetRadioProximidad(float metros) { radio = metros; }

  // ---- tests ----
  bool operator==(const TBaliza& b) const;  // same name
  bool tieneMismaCoordenada(const TBaliza& b) const { return coord == b.coord; }
  bool IsContainedInRoute() const;
  bool IsNavionicsPOI(bool exact);
  bool IsGeoCache();
  bool TieneAltura() const { return coord.GetAltura() > -9998.0f; }
  // Radians, -1 without a direction.
  float GetRumbo() const;
  // s in pixels per metre.
  bool VisibleNivZoom(float s) const;
  void Elimina_Polilinea();
  // The number of attached files.
  int NumAdjuntos() const;
  // Looks the symbol up once; false (and the icon-not-found bit set) when
  // no image exists.
  bool Verifica_Carga_DIB();

  // ---- the waypoint's own slots ----
  virtual const char* GetNomSimbolo() const;
  virtual int GetSizeOf() const { return int(sizeof(TBaliza)); }
  virtual bool EsPtoRoadbook() const { return false; }
  virtual bool EsPtoOnlineProv() const { return false; }
  // Selects the label font.
  virtual void SetFont(IDC& dc);

  // ---- painting (baliza_pinta.cpp) ----
  void Pinta(IDCcoord& dc, bool names, bool descriptions, int state, bool full);
  // Draws at p, or with a probe answers 1 when the probe lies on the icon
  // or the label (the probe (12345, 12345) asks for the label anchor, which
  // is written back into it).
  int Pinta2w(IDCcoord& dc, const TPointIG& p, float radius, bool names, bool descriptions, int state, bool dot,
              TPointIG* probe);
  float CalculaRadioPintar();
  bool Visible(IDCcoord& dc);
  // True (dist 0) when the waypoint as drawn covers pixel; otherwise false
  // and dist the Manhattan distance from its pixel (INT_MAX when it cannot
  // be shown).
  bool IsPointOver(IDCcoord& dc, const TPointIG& pixel, int& dist);
  void Pinta_Radio(IDCcoord& dc, float radius);
  void Obten_String_Altura(DString& text) const;
  // The label rectangle for a position (0 takes "TextPos").
  static void Posiciona_Rect_Texto(int position, TRectIG& rect, const TPointIG& q, int w, int h, int offset);
  // One row of a printed waypoint list at p.
  void Imprime_Datos(IDC& dc, const TPointIG& p, int column2, int column3);

  // ---- texts for devices (baliza_menu.cpp) ----
  DString nom_curt_GPS(int length) const;
  DString descripcion_GPS() const;
  void Set_Nombre_Altura_Brauniger();

  // ---- TElementoGPS ----
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  bool Incre_Extremos(TRectCoord& r) override;
  void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int a, int b) override;
  TPuntoCoord* CoordPtr(int) override { return &coord; }
  bool Punto_Interior(const TPuntoCoord&, float) override { return false; }
  void Hint_Elemento(THintElementoParams& h) override;
  bool Desplaza_a(TPuntoCoord& p, int sub, EFlagsDesplazaObj flags) override;
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  void Nom__Elemento(DString& out) override;
  TElementoGPS* GetContenedor(int i) override;
  TElementoGPS* CreateContenedor(TElementoGPS* e) override;
  void DeleteContenedor() override;
  void Vacia() override;
  bool Es_Vacio() const override;
  bool Valida(DString& err) override;
  void Cambia_Datums_Todo(int from, int to) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool AnyadeSubCampos(TCampos& set, TEnumCampo f) override;
  bool Retorna_Descripcion_Listas(DString& out, bool b) override;
  bool Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) override;
  bool GetCoordsView(int sub, TPuntoCoord& p, float& bearing, bool& atRest, float& speed, EPreferedPosView& pref,
                     int i, float& scale) override;
  bool Asocia_Icono(const TDibIGyMask& icon, long long id, const TPuntoCoord& p) override;
  bool Clonate(TParamsClonate& p) const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  bool GetIconEx(TParamsGetIcon& p) override;
  void Obten_Campos_Props(TCampos& c) override;
  void Obten_Campos_Listas(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  bool Hay_Lista_Campo(TEnumCampo f) override;
  void VectorQ_ReAllocked() override;
  int Visible_Modificable() override { return 1; }
  void Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) override;
  int Dragable(int, int) const override { return 3; }
  bool Aceptas_Drag(TElementoGPS& e, bool drop) override;
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  bool Saca_Hijo(TElementoGPS& e) override;
  int PuedeCopiarCortarPegarBorrar() override { return 15; }
  bool PuedePredeterminar(TEnumCampo, DString&) const override { return true; }
  void Predeterminar(TEnumCampo f, const char* text) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
  const char* StrForComparations() const override { return GetShortName(); }
  bool GetTitulo(DString& out) override;
  float GetHeightOnTreeView() override;
  int64_t MemoriaUsada() override;
  bool GetElemTime(TTempsUTC& t) override;
  bool SetElemTime(TTempsUTC& t, int mode) override;

 private:
  bool Retorna_Val_Campo_Baliza(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p);

  // ---- Own waypoint file lines (WPT) ----
 public:
  // The presentation and label font as the w and t lines carry them.
  TPresentacionWPT PresentacionWPT() const;
  void SetPresentacionWPT(const TPresentacionWPT& p);

  // The waypoint group: the W line and, when full, the w line (empty when
  // none of its conditions holds), the t line and the attachment lines; in
  // the chart-plotter edition the m line alone.
  // datum -1 is the working datum; any other converts before writing.
  // False when the stream refused a byte.
  bool Grava_Linea_WPT(TFicheroQOR& f, EProyeccion sistema, int datum, bool full) const;
  // The same into text (replaced): W line, and when full the w and t lines.
  void Grava_Linea_WPT(DString& out, EProyeccion sistema, int datum, bool full) const;
  // Appends the w line's text without its line end (nothing when none of
  // its conditions holds).
  void Grava_Linea_WPT_w(DString& out) const;
  // The m line of the plotter form, with its line end.
  void Grava_Linea_m(DString& out, EProyeccion sistema, int datum) const;
  // A W line; false on failure, with the message in error for a short line
  // and without one when the position cannot be read.
  bool Lee_Linea_WPT(const char* line, int datum, DString& error, EProyeccion sistema);
  // A w line, or a t line when it begins with "t".
  void Lee_Linea_WPT_Ext(const char* line);
  bool Lee_Linea_m(const char* line, int datum, DString& error, EProyeccion sistema);
  // An "a" line to the container, made first when there is none (and
  // dropped again when the line is refused).
  bool Lee_Linea_Contenedor(const DString& line);
  // ---- end ----
};
