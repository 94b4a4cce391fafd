// Names of pictures that do not come as plain local files: web addresses,
// zip members standing for their folder, and the names handed to the raster
// plug-ins for container, zip, stream and FTP members.
#include <stdlib.h>
#include <strings.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/dibformat_internal.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_ftp.h"
#include "foundation/files/fichero_qor_istream.h"
#include "foundation/files/fichero_qor_zip.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/zip_archive.h"
#include "foundation/text/stringerr.h"

namespace dibformat_impl {

namespace {

// Members are read whole into memory for the plug-ins.
constexpr int64_t kMaxMiembro = int64_t(1) << 30;
// Room after a container member's bytes: decoders may read a little past
// the end of their data.
constexpr int64_t kMargenMiembro = 4100;
constexpr size_t kMaxNombre = 200;

void QuitaCarpeta(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace

bool Opcion(const char* options, const char* key) { return options && key && std::strstr(options, key); }

bool NoDisponible(TStringErr& err, const char* what) {
  err = what;
  err << " not available on this system";
  return false;
}

bool NombreMemoriaAjeno(const char* name) {
  if (!name || strncasecmp(name, "rmap:", 5) != 0) return false;
  const uint8_t* data = nullptr;
  size_t size = 0;
  return !TNombresMemoria::Busca(name, data, size);
}

DString NombreBaseSeguro(const char* text) {
  std::string s = text ? text : "";
  const size_t sep = s.find_last_of("/\\");
  if (sep != std::string::npos) s.erase(0, sep + 1);
  if (s.size() > kMaxNombre) {
    // Cut the base, keep a short extension: it chooses the reader. Cut
    // before cleaning, so that the cut cannot undo it ("x." + ".png").
    const size_t dot = s.rfind('.');
    const std::string ext = dot != std::string::npos && s.size() - dot <= 17 ? s.substr(dot) : "";
    size_t keep = kMaxNombre - ext.size();
    while (keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0) == 0x80) --keep;  // whole UTF-8 characters
    s = s.substr(0, keep) + ext;
  }
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    const bool reservado = c < 0x20 || c == 0x7F || std::strchr("<>:\"|?*", ch);
    const char v = reservado ? '_' : ch;
    if (v == '.' && !out.empty() && out.back() == '.') continue;  // no ".."
    out += v;
  }
  while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(0, 1);
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return DString(out.empty() ? "download" : out.c_str());
}

DString ExtensionSegura(const char* extension) {
  const std::string e = extension ? extension : "";
  if (e.empty() || e.size() > 16) return DString();
  for (const char c : e)
    if (!std::isalnum(static_cast<unsigned char>(c))) return DString();
  return DString(e.c_str());
}

bool DescargaLocal(const TStringNomFitx& url, TStringNomFitx& local, TStringErr& err, TMonitorProc* monitor) {
  const TServiciosImagenes& s = ServiciosImagenes();
  // The last part of the address's path, without query or fragment; an
  // address with no path has no name of its own.
  const std::string u = url.c_str();
  size_t start = u.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  const size_t end = u.find_first_of("?#", start);
  const std::string path = u.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const size_t host = path.find('/');
  const std::string segment = host == std::string::npos ? "" : path.substr(path.rfind('/') + 1);

  const bool permanente = s.SaveDownloadsPermanent && s.SaveDownloadsPermanent();
  if (permanente) {
    const DString folder = s.DirDownloads ? s.DirDownloads() : DString();
    if (folder.IsEmpty()) return NoDisponible(err, "The downloads folder");
    local.Set_Path_y_Fitx(folder.c_str(), NombreBaseSeguro(segment.c_str()).c_str());
    if (TFitxUtils::Verifica_Existencia_Archivo(local)) return true;
  } else {
    if (!s.NuevoTemporal) return NoDisponible(err, "Temporary files");
    const TStringNomFitx named(segment.c_str());
    local = s.NuevoTemporal(ExtensionSegura(named.extension()).c_str());
    if (local.IsEmpty()) {
      err = "Error creating a temporary file";
      return false;
    }
  }
  auto descartar = [&] {
    // A partial download must never pass for the picture later.
    if (permanente)
      TFitxUtils::Delete_File(local, nullptr);
    else if (s.FinTemporal)
      s.FinTemporal(local);
  };
  if (!s.DescargaHTTP) {
    descartar();
    return NoDisponible(err, "Downloads");
  }
  if (!s.DescargaHTTP(url.c_str(), local, err, monitor)) {
    descartar();
    if (err.IsEmpty()) {
      err = "Error downloading ";
      err << url.c_str();
    }
    return false;
  }
  return true;
}

bool LeeDeZip(TDibIGformat& dib, const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor,
              const char* options) {
  const TServiciosImagenes& s = ServiciosImagenes();
  const DString temporal = s.DirTemporal ? s.DirTemporal() : DString();
  // A folder of our own inside "Temporal2": a fixed name there could be
  // another process's file, or replaced between extraction and reading.
  std::string folder;
  if (!temporal.IsEmpty()) {
    std::string pattern = std::string(temporal.c_str()) + "/vzipXXXXXX";
    if (::mkdtemp(pattern.data())) folder = pattern;
  }
  bool ok = false;
  {
    // Without a folder of ours it makes its own in the temporary folder.
    TZiperReaderT zip(name, true, false, folder.empty() ? nullptr : folder.c_str());
    // A member read is a new attempt: its error replaces the first one.
    if (zip.extracted) ok = dib.Lee2(zip.extracted_file, err, monitor, options);
  }
  if (!folder.empty()) QuitaCarpeta(folder);
  return ok;
}

bool LeeZona(TVisorGrandesBitmaps& reader, const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params,
             const char* exceptionText) {
  try {
    return reader.Lee_Zona_Ex(zone, destination, params);
  } catch (...) {
    params.err = exceptionText;
    return false;
  }
}

TNombreParaPlugIn::~TNombreParaPlugIn() {
  if (datos_) TNombresMemoria::Quita(nombre_.c_str());
  if (!carpeta_.IsEmpty()) QuitaCarpeta(carpeta_.c_str());
}

namespace {

// Reads what is left of f into a block with `margin` zero bytes after it.
bool LeeTodo(TFicheroQOR& f, int64_t size, int64_t margin, std::unique_ptr<uint8_t[]>& data, int64_t& got,
             const TStringNomFitx& name, TStringErr& err) {
  if (size < 0 || size > kMaxMiembro) {
    err = "Image member too large or of unknown size: ";
    err << name.c_str();
    return false;
  }
  data.reset(new (std::nothrow) uint8_t[size_t(size + margin + 1)]());
  if (!data) {
    err = "Out of memory reading ";
    err << name.c_str();
    return false;
  }
  if (size > 0 && !f.LeeBytes(data.get(), int32_t(size))) {
    data.reset();
    err = "Error reading ";
    err << name.c_str();
    return false;
  }
  got = size;
  return true;
}

}  // namespace

bool TNombreParaPlugIn::Prepara(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor) {
  nombre_ = name;
  int64_t size = 0;
  {
    TFicheroQOR f;
    TStringNomFitx container(name);
    if (f.GetMultipleFilePos(container, size) >= 0) {
      if (!LeeTodo(f, size, kMargenMiembro, datos_, size, name, err)) return false;
      nombre_ = TNombresMemoria::Registra(datos_.get(), size_t(size), name.extension());
      return true;
    }
  }
  if (TFicheroQOR_zip::Smell(name) || TFicheroQOR_iStream::Smell(name)) {
    TFicheroQOR f;
    if (!f.Abre(name, FQ_READ | FQ_BINARY, &err)) return false;
    if (!LeeTodo(f, f.FileSize64(), 0, datos_, size, name, err)) return false;
    nombre_ = TNombresMemoria::Registra(datos_.get(), size_t(size), name.extension());
    return true;
  }
  TStringNomFitx rest;
  if (TFicheroQOR_FTP::SmellFTPPath_QOR(name, rest)) {
    if (!carpeta_.SetTempPath()) {
      err = "Error creating a temporary folder";
      return false;
    }
    TStringNomFitx copy;
    copy.Set_Path_y_Fitx(carpeta_.c_str(), NombreBaseSeguro(name.nom_fitx_ext()).c_str());
    if (!TFitxUtils::Copy(name, copy, err, true, monitor, false)) return false;
    nombre_ = copy;
  }
  return true;
}

}  // namespace dibformat_impl
