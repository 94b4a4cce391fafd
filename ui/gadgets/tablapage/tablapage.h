#pragma once
// A web page (XHTML 1.0 Transitional) holding one table: a header row of
// named columns, then rows of text or picture cells. Every text is escaped;
// pictures are PNG files in an "images" folder beside the page, each under a
// name of its own.

#include <set>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"

class TDibIGyMask;
class TStringErr;

struct THeaderTabla {
  DString titulo;
  int peso = 0;
  int ancho = 0;  // whole percent of the table's width
};

class TPaginaWEBTabla {
 public:
  // temporary: a page shown or printed at once; its pictures go to the
  // images folder all the same.
  TPaginaWEBTabla(const char* title, const TStringNomFitx& file, bool temporary);

  void Anyade_Header(const char* title, int weight);
  // Once per page: the table start and the header row. Widths are whole
  // percentages of the total weight (rounded by largest remainder, so they
  // add up to 100); a total of 0 or less shares the width evenly.
  void Crea_Cabecera_Tabla();
  // One row from tab-separated fields, one cell per column.
  void Anyade_Linea_Tabla(const DString& line);
  // One cell of the current row; cells beyond the columns are dropped.
  void Anyade_Item_Tabla(const DString& content);
  void Fin_Linea();
  // Writes image as a PNG into the images folder and adds its cell. False
  // with err, and no cell, when it cannot be written.
  bool Anyade_Imagen_Tabla(const TDibIGyMask& image, TStringErr& err);
  // A cell showing an existing picture file, by its own path.
  void Anyade_Imagen_Tabla(const TStringNomFitx& file, int height, int width);
  void Termina_Fichero();
  // Writes the page (UTF-8 with a byte-order mark) through a temporary file
  // renamed over it; false with err, the old page intact, on failure.
  bool Guarda(TStringErr& err) const;

  const DString& Texto() const { return texto; }

 private:
  void Linea(const char* text);
  void Celda(int column, const std::string& html);
  bool CarpetaImagenes();
  void CeldaImagen(const std::string& src, int height, int width);
  void CeldaHtml(const std::string& html);

  TStringNomFitx fichero;
  bool temporal = false;
  TStringNomFitx carpetaImagenes;
  DString texto;
  std::vector<THeaderTabla> headers;
  bool headerEscrito = false;
  int celdas = 0;
  std::set<std::string> nombresUsados;  // picture names given by this page
};

// "&", "<", ">", '"' and "'" as entities.
std::string EscapaHtml(const char* text);
// A relative link: back-slashes become "/", every byte but unreserved ones
// and "/" is percent-encoded.
std::string CodificaSrc(const std::string& path);
