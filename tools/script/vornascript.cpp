#include "tools/script/vornascript.h"

#include <cctype>
#include <charconv>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"

namespace {

class TLectorScript {
 public:
  explicit TLectorScript(const char* s) : p_(s) {}

  void Blancos() {
    for (;;) {
      while (*p_ && std::isspace(static_cast<unsigned char>(*p_))) {
        if (*p_ == '\n') ++linea_;
        ++p_;
      }
      if (p_[0] == '/' && p_[1] == '/') {
        while (*p_ && *p_ != '\n') ++p_;
        continue;
      }
      return;
    }
  }
  bool Fin() {
    Blancos();
    return !*p_;
  }
  bool Toma(const char* t) {
    Blancos();
    size_t n = 0;
    while (t[n] && p_[n] == t[n]) ++n;
    if (t[n]) return false;
    p_ += n;
    return true;
  }
  bool Entero(int& v) {
    Blancos();
    const char* fin = p_;
    if (*fin == '-') ++fin;
    while (*fin >= '0' && *fin <= '9') ++fin;
    const auto r = std::from_chars(p_, fin, v);
    if (r.ec != std::errc() || r.ptr != fin || fin == p_) return false;
    p_ = fin;
    return true;
  }
  bool Texto(std::string& out) {
    Blancos();
    if (*p_ != '"') return false;
    ++p_;
    out.clear();
    while (*p_ && *p_ != '"' && *p_ != '\n') {
      if (*p_ == '\\') {
        ++p_;
        if (*p_ != '"' && *p_ != '\\') return false;
      }
      out += *p_++;
    }
    if (*p_ != '"') return false;
    ++p_;
    return true;
  }
  int Linea() const { return linea_; }

 private:
  const char* p_;
  int linea_ = 1;
};

}  // namespace

bool TVornaScriptBase::Ejecuta(DString& source, DString& error, TStringNomFitx* file) {
  error.Vacia();
  TLectorScript l(source.c_str());
  const char* nombre = file && !file->IsEmpty() ? file->c_str() : "script";
  while (!l.Fin()) {
    int id = 0;
    std::string param;
    if (!(l.Toma("Vornalis.Exec") && l.Toma("(") && l.Entero(id) && l.Toma(",") && l.Texto(param) &&
          l.Toma(")") && l.Toma(";"))) {
      error.Dsprintf("%s, line %d: unknown statement", nombre, l.Linea());
      return false;
    }
    if (!evComanda.isOk()) {
      error.Dsprintf("%s, line %d: commands cannot run here", nombre, l.Linea());
      return false;
    }
    TCommandVornalisadv cmd(static_cast<TComandasVornalis>(id), param.c_str());
    // A threaded run hands each command to the main thread and waits: the
    // commands touch windows.
    if (TThreadQOR::InMainThreadNow()) {
      TStringErr err;
      evComanda.DoFunc(&cmd, err, true);
      if (!err.IsEmpty()) {
        error = err;
        return false;
      }
    } else {
      evComanda.ExecInMainThread(&cmd);
    }
  }
  return true;
}

DString Link_Script_Exec(int comanda, const char* param) {
  DString r;
  for (const char* p = param ? param : ""; *p; ++p)
    if (*p == '"' || *p == '\\' || *p == '\n' || *p == '\r') return r;
  r.Dsprintf("vlps://Vornalis.Exec(%d,\"%s\");", comanda, param ? param : "");
  return r;
}
