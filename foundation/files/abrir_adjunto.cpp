#include "foundation/files/abrir_adjunto.h"

#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <cstdlib>
#include <string>

#include "foundation/files/disks.h"

namespace {

// The canonical path (links and ".." resolved); empty when it does not exist.
std::string RutaReal(const std::string& p) {
  char buf[PATH_MAX];
  return realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

bool EmpiezaSinMayus(const char* s, const char* prefijo) { return strncasecmp(s, prefijo, std::strlen(prefijo)) == 0; }

}  // namespace

EAbrirAdjunto AbreArchivoAdjunto(const TStringNomFitx& archivo, bool esPrograma, const TStringNomFitx& carpetaDatos,
                                 const TPreguntaAdjuntoFuera& pregunta, TStringErr& err) {
  if (esPrograma) {
    err = "Programs attached to data are not run: ";
    err << archivo.c_str();
    return eAdjuntoPrograma;
  }
  const char* a = archivo.c_str();
  if (EmpiezaSinMayus(a, "http://") || EmpiezaSinMayus(a, "https://")) {
    return Shell_Execute(archivo, nullptr, nullptr, false, -1, &err, false) ? eAdjuntoAbierto : eAdjuntoFallo;
  }
  std::string ruta = a;
  if (ruta.empty()) {
    err = "File Not Found";
    return eAdjuntoNoExiste;
  }
  if (ruta[0] != '/') {
    if (carpetaDatos.IsEmpty()) {
      err = "File Not Found: ";
      err << a;
      return eAdjuntoNoExiste;
    }
    std::string base = carpetaDatos.c_str();
    if (base.back() != '/') base += '/';
    ruta = base + ruta;
  }
  const std::string real = RutaReal(ruta);
  struct stat st {};
  if (real.empty() || stat(real.c_str(), &st) != 0) {
    err = "File Not Found: ";
    err << a;
    return eAdjuntoNoExiste;
  }
  if (!S_ISREG(st.st_mode)) {
    err = "Not a file: ";
    err << a;
    return eAdjuntoRehusado;
  }
  const size_t n = real.size();
  const bool lanzador = n >= 8 && strcasecmp(real.c_str() + n - 8, ".desktop") == 0;
  if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || lanzador) {
    err = "Programs attached to data are not run: ";
    err << a;
    return eAdjuntoPrograma;
  }
  // Links and ".." are resolved first, so a name inside the folder cannot
  // lead out of it unasked.
  std::string carpeta = carpetaDatos.IsEmpty() ? std::string() : RutaReal(carpetaDatos.c_str());
  if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
  const bool dentro = !carpeta.empty() && real.compare(0, carpeta.size(), carpeta) == 0;
  if (!dentro && !(pregunta && pregunta(TStringNomFitx(real.c_str())))) {
    err = "Not opened: the file is outside the data folder: ";
    err << real.c_str();
    return eAdjuntoRehusado;
  }
  return Shell_Execute(TStringNomFitx(real.c_str()), nullptr, nullptr, false, -1, &err, false) ? eAdjuntoAbierto
                                                                                                : eAdjuntoFallo;
}
