#pragma once
// The program's symbol cache: the pictures of waypoint symbols and of the
// program's own marks, each loaded once from its file and kept until the
// cache goes. The program makes one at start and installs it for the
// element tree (Set_CacheBMP). Main thread only.
//
// Names come from data files, so a name is only ever read as a picture from
// a plain local file, by its extension: no downloads, no archive members.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "model/tree/cachebmp.h"

class TDibIG;

class TCacheSimbolos : public TCacheBMP {
 public:
  // carpetaPrograma holds "symbols/internal"; the symbol folders are
  // searched in order for names without a folder.
  TCacheSimbolos(const TStringNomFitx& carpetaPrograma, std::vector<TStringNomFitx> carpetasSimbolos);
  ~TCacheSimbolos() override;

  TDibIG* Carga_buttonsCampos16() override;
  TDibIG* Carga_DIB_symbols_internal(const char* name) override;
  TDibIG* Carga_DIB_symbols_skins(const char* name) override;
  bool EstaCacheada(const TStringNomFitx& key) override;
  void SetDIB(const char* key, const TDibIG& image) override;
  // A path, or a name looked for in the symbol folders as it is and then
  // with ".png" and ".bmp"; null when no picture loads. A miss is kept too,
  // so a missing symbol is looked for once.
  TDibIG* Carga_DIB_nomfitx(const TStringNomFitx& key) override;

  int Numero() const { return int(imagenes_.size()); }

 private:
  TDibIG* Lee(const std::string& path);

  TStringNomFitx programa_;
  std::vector<TStringNomFitx> carpetas_;
  std::map<std::string, std::unique_ptr<TDibIG>> imagenes_;  // by path or stored key, owned
  std::map<std::string, TDibIG*> nombres_;                   // as asked; null: known missing
};
