#include "foundation/system/temporales.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>

#include "foundation/files/fitx_utils.h"
#include "foundation/text/stringerr.h"

namespace {

bool TieneSeparador(const char* text) { return std::strpbrk(text, "/\\") != nullptr; }

}  // namespace

TGestorArchivosTemporales::~TGestorArchivosTemporales() { Vacia(); }

TGestorArchivosTemporales& TGestorArchivosTemporales::Global() {
  static TGestorArchivosTemporales global;
  return global;
}

TStringNomFitx TGestorArchivosTemporales::Nuevo(const char* extension) {
  std::string suffix;
  if (extension && *extension && !TieneSeparador(extension)) suffix = std::string(".") + extension;
  std::string name = std::string(TStringNomFitx::Ret_Path_Temp().c_str()) + "/TEMPXXXXXX" + suffix;
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return TStringNomFitx();
  ::close(fd);
  std::lock_guard<std::mutex> hold(lock_);
  entradas_.push_back({name, std::string()});
  return TStringNomFitx(name.c_str());
}

TStringNomFitx TGestorArchivosTemporales::Nuevo(const TStringNomFitx& like) {
  std::string own = like.nom_fitx_ext();
  if (own.empty() || own == "." || own == "..") own = "TEMP";
  std::string folder = std::string(TStringNomFitx::Ret_Path_Temp().c_str()) + "/TEMPXXXXXX";
  if (!::mkdtemp(folder.data())) return TStringNomFitx();
  const std::string name = folder + "/" + own;
  FILE* f = std::fopen(name.c_str(), "wbx");
  if (!f) {
    ::rmdir(folder.c_str());
    return TStringNomFitx();
  }
  std::fclose(f);
  std::lock_guard<std::mutex> hold(lock_);
  entradas_.push_back({name, folder});
  return TStringNomFitx(name.c_str());
}

void TGestorArchivosTemporales::Borra(const Entrada& e) {
  ::unlink(e.fichero.c_str());
  if (!e.carpeta.empty()) ::rmdir(e.carpeta.c_str());
}

void TGestorArchivosTemporales::Fin(const TStringNomFitx& path) {
  Entrada e;
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = entradas_.begin();
    while (it != entradas_.end() && it->fichero != path.c_str()) ++it;
    if (it == entradas_.end()) return;
    e = *it;
    entradas_.erase(it);
  }
  Borra(e);
}

bool TGestorArchivosTemporales::Renombra(const TStringNomFitx& from, const TStringNomFitx& to) {
  std::lock_guard<std::mutex> hold(lock_);
  for (Entrada& e : entradas_) {
    if (e.fichero != from.c_str()) continue;
    if (!TFitxUtils::Move_File(from, to, nullptr, false)) return false;
    // The file left the folder made for it: the folder goes now.
    if (!e.carpeta.empty()) ::rmdir(e.carpeta.c_str());
    e = {to.c_str(), std::string()};
    return true;
  }
  return false;
}

void TGestorArchivosTemporales::Vacia() {
  std::vector<Entrada> all;
  {
    std::lock_guard<std::mutex> hold(lock_);
    all.swap(entradas_);
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it) Borra(*it);
}

int TGestorArchivosTemporales::Numero() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(entradas_.size());
}

bool TGestorArchivosTemporales::Registrado(const TStringNomFitx& path) const {
  std::lock_guard<std::mutex> hold(lock_);
  for (const Entrada& e : entradas_)
    if (e.fichero == path.c_str()) return true;
  return false;
}
