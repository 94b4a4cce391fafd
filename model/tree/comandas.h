#pragma once
// The least of the commands subsystem that element menus need: command
// numbers, one menu item, and a list of items that owns its submenus. The
// commands subsystem shows these lists and runs the commands; an item
// without text takes the command's standard name when shown.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/dstring.h"

// Command numbers; the values are those of the command table.
enum TComandasVornalis : int32_t {
  cmdNinguno = 0,
  cmdArchivoEnviarEmail = 580,
  cmdArchivoEliminarDisco = 598,
  cmdArchivoRenombrar = 599,
  cmdVuelosEnviarTracks = 780,
  cmdFiltroCampos = 872,
  cmdArchivoClose = 2604,
  cmdArchivoEliminar = 2617,
  cmdArchivoSendToDropBox = 2619,
  cmdSendToFriend = 2626,
  cmdArchivoShareWithFriends = 2631,
  cmdArchivoSendToSuunto = 2648,
};

class TVectorComandas;

// A track service taken from the provider list, handed to the upload
// command as data: its handler reads these members, never a text that
// embeds them.
struct TTrackProviderData {
  DString id;
  DString name;
  std::vector<DString> formats;
  DString credentials;  // set for the maker's own service only
};

class TCommandVornalisadv {
 public:
  TComandasVornalis cmd = cmdNinguno;
  bool porDefecto = false;
  DString text;       // empty: the command's standard name
  DString icon;       // an icon file or an icon reference
  DString parameter;  // built by the program only
  int32_t flags = 0;
  DString extraText;
  std::unique_ptr<TVectorComandas> submenu;        // a submenu item owns its list
  std::unique_ptr<TTrackProviderData> provider;  // command 780 only

  TCommandVornalisadv();
  explicit TCommandVornalisadv(TComandasVornalis c);
  ~TCommandVornalisadv();
  bool HasParameter() const { return !parameter.IsEmpty(); }
};

class TVectorComandas {
 public:
  int Numero() const { return static_cast<int>(items_.size()); }
  TCommandVornalisadv& operator[](int i) { return *items_[static_cast<size_t>(i)]; }
  const TCommandVornalisadv& operator[](int i) const { return *items_[static_cast<size_t>(i)]; }

  // Appends (position -1 or past the end) or inserts a command item; null
  // texts count as empty. Returns the item.
  TCommandVornalisadv& Anyade_Comanda(TComandasVornalis cmd, bool porDefecto = false, const char* text = nullptr,
                                      const char* parameter = nullptr, const char* icon = nullptr, int position = -1,
                                      bool flag = false, const char* extraText = nullptr);
  // Appends a submenu titled title that takes over list's items (list is
  // left empty).
  TCommandVornalisadv& Anyade_Popup(const char* title, TVectorComandas& list, TComandasVornalis cmd = cmdNinguno,
                                    const char* icon = nullptr);
  TVectorComandas& operator<<(TComandasVornalis cmd) {
    Anyade_Comanda(cmd);
    return *this;
  }
  // The first item of cmd at this level, or null.
  TCommandVornalisadv* Busca(TComandasVornalis cmd);
  void Vacia() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TCommandVornalisadv>> items_;
};
