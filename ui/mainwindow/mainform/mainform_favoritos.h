#pragma once
// TDatosCrearFavoritos: builds the favourites bar's buttons (one open-file
// command per favourite file, with the file's icon) in a thread of its own,
// since extracting icons can be slow; the main window fills the bar when
// the build has ended.

#include <atomic>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/thread_qor.h"
#include "model/commands/lista/vectorcomandas.h"

class TDatosCrearFavoritos : public TThreadQOR {
 public:
  enum { eCreado = 0, eIniciado = 1, eConstruyendo = 2, eTerminado = 3 };
  using TFinCallback = void (*)(void* ctx);

  TDatosCrearFavoritos();
  ~TDatosCrearFavoritos() override;

  void StartThreaded();
  void Run() override;
  // The items of the favourite files, in list order; a missing file's item
  // is red.
  void CreaLista();
  // A temporary picture of the file's icon; false (icon empty) without one.
  bool GetIconFile(const TStringNomFitx& file, TStringNomFitx& icon);
  // Deletes the icon files and empties the items.
  void Fin();
  void peFin(void*);

  TVectorComandas commands;
  std::vector<TStringNomFitx> iconFiles;
  std::atomic<int32_t> state{eCreado};
  int32_t count = 0;
  bool showAfter = false;
  TFinCallback finCallback = nullptr;
  void* finCtx = nullptr;

  // Test hook: called in the builder's thread before the list is built.
  static void SetAntesDeConstruir(void (*fn)());
};
