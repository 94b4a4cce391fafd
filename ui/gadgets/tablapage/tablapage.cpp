#include "ui/gadgets/tablapage/tablapage.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/bitmaps/dibymask.h"
#include "foundation/text/stringerr.h"

namespace {

// Names pictures that carry none; shared by every page of the run.
int contadorImagenes = 1;

std::string Base(const DString& path) {
  std::string s = path.c_str();
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

}  // namespace

std::string EscapaHtml(const char* text) {
  std::string out;
  for (const char* p = text; p && *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += *p;
    }
  }
  return out;
}

std::string CodificaSrc(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c == '\\') c = '/';
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || c == '/') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

TPaginaWEBTabla::TPaginaWEBTabla(const char* title, const TStringNomFitx& file, bool temporary)
    : fichero(file), temporal(temporary) {
  Linea("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
  Linea("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
  Linea("<head>");
  Linea("<meta name=\"GENERATOR\" content=\"Vornalis\" />");
  Linea(("<title>" + EscapaHtml(title) + "</title>").c_str());
  Linea("</head>");
  Linea("<body>");
}

void TPaginaWEBTabla::Linea(const char* text) { texto << text << "\r\n"; }

void TPaginaWEBTabla::Anyade_Header(const char* title, int weight) { headers.push_back({title, weight, 0}); }

void TPaginaWEBTabla::Crea_Cabecera_Tabla() {
  if (headerEscrito) return;
  headerEscrito = true;
  Linea("<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">");
  const int n = int(headers.size());
  if (n == 0) return;
  long total = 0;
  for (const THeaderTabla& h : headers) total += h.peso > 0 ? h.peso : 0;
  // Largest remainder: whole percentages that add up to 100.
  std::vector<long> resto(n);
  int suma = 0;
  for (int i = 0; i < n; ++i) {
    const long w = total > 0 ? (headers[i].peso > 0 ? headers[i].peso : 0) : 1;
    const long t = total > 0 ? total : n;
    headers[i].ancho = int(w * 100 / t);
    resto[i] = w * 100 % t;
    suma += headers[i].ancho;
  }
  for (; suma < 100; ++suma) {
    int best = 0;
    for (int i = 1; i < n; ++i)
      if (resto[i] > resto[best]) best = i;
    headers[best].ancho++;
    resto[best] = -1;
  }
  Linea("<tr>");
  for (int i = 0; i < n; ++i) Celda(i, EscapaHtml(headers[i].titulo.c_str()));
  Linea("</tr>");
}

void TPaginaWEBTabla::Celda(int column, const std::string& html) {
  const int width = column < int(headers.size()) ? headers[column].ancho : 0;
  Linea(("   <td width=\"" + std::to_string(width) + "%\">&#160;" + html + "</td>").c_str());
}

void TPaginaWEBTabla::Anyade_Linea_Tabla(const DString& line) {
  Crea_Cabecera_Tabla();
  if (celdas > 0) Fin_Linea();
  std::vector<std::string> fields;
  std::string s = line.c_str();
  size_t start = 0;
  for (size_t tab; (tab = s.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(s.substr(start, tab - start));
  fields.push_back(s.substr(start));
  Linea("<tr>");
  for (int i = 0; i < int(headers.size()); ++i)
    Celda(i, i < int(fields.size()) ? EscapaHtml(fields[i].c_str()) : std::string());
  Linea("</tr>");
}

void TPaginaWEBTabla::Anyade_Item_Tabla(const DString& content) {
  CeldaHtml(EscapaHtml(content.c_str()));
}

void TPaginaWEBTabla::CeldaHtml(const std::string& html) {
  Crea_Cabecera_Tabla();
  if (celdas >= int(headers.size())) return;
  if (celdas == 0) Linea("<tr>");
  Celda(celdas++, html);
}

void TPaginaWEBTabla::Fin_Linea() {
  if (celdas > 0) Linea("</tr>");
  celdas = 0;
}

bool TPaginaWEBTabla::CarpetaImagenes() {
  if (carpetaImagenes.IsEmpty()) {
    std::string folder = Base(fichero.Obten_Carpeta());
    if (!folder.empty() && folder.back() != '/') folder += '/';
    carpetaImagenes = (folder + "images").c_str();
  }
  std::error_code ec;
  std::filesystem::create_directories(carpetaImagenes.c_str(), ec);
  return !ec;
}

void TPaginaWEBTabla::CeldaImagen(const std::string& src, int height, int width) {
  CeldaHtml("<img src=\"" + EscapaHtml(CodificaSrc(src).c_str()) + "\" height=\"" + std::to_string(height) +
            "\"  width=\"" + std::to_string(width) + "\" border=\"0\" />");
}

bool TPaginaWEBTabla::Anyade_Imagen_Tabla(const TDibIGyMask& image, TStringErr& err) {
  if (!CarpetaImagenes()) return err.Set(TStringErr::eGenericError, carpetaImagenes.c_str(), nullptr);
  std::string stem;
  const std::string own = Base(image.file_name);
  if (own.empty()) {
    stem = "_" + std::to_string(contadorImagenes++);
  } else {
    const std::string folder = own.substr(0, own.rfind('/') == std::string::npos ? 0 : own.rfind('/'));
    const std::string file = Base(image.file_name.nom_fitx_sinext());
    stem = folder.substr(folder.rfind('/') + 1) + "_" + file.substr(file.rfind('/') + 1);
  }
  // Two pictures whose names meet, or a file already in the folder, take
  // the next free number.
  std::string name = stem + ".png";
  const std::string dir = std::string(carpetaImagenes.c_str()) + "/";
  for (int n = 2; nombresUsados.count(name) || std::filesystem::exists(dir + name); ++n)
    name = stem + "_" + std::to_string(n) + ".png";
  TDibIGyMask copy(image);
  if (!copy.Guarda2(TStringNomFitx((dir + name).c_str()), err, nullptr)) return false;
  nombresUsados.insert(name);
  CeldaImagen("images/" + name, std::abs(image.Height()), image.Width());
  return true;
}

void TPaginaWEBTabla::Anyade_Imagen_Tabla(const TStringNomFitx& file, int height, int width) {
  CeldaImagen(Base(file), height, width);
}

void TPaginaWEBTabla::Termina_Fichero() {
  if (!headerEscrito) {
    headerEscrito = true;
    Linea("<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">");
  }
  Fin_Linea();
  Linea("</table>");
  Linea("</body>");
  Linea("</html>");
}

bool TPaginaWEBTabla::Guarda(TStringErr& err) const {
  std::string tmp = std::string(fichero.c_str()) + ".XXXXXX";
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return err.Set(TStringErr::eFileNotFound, fichero.c_str(), nullptr);
  const std::string bytes = "\xEF\xBB\xBF" + std::string(texto.c_str());
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) break;
    done += size_t(w);
  }
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(tmp.c_str(), fichero.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return err.Set(TStringErr::eGenericError, fichero.c_str(), nullptr);
  }
  return true;
}
