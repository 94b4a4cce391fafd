#include "model/tree/comandas.h"

TCommandVornalisadv::TCommandVornalisadv() = default;
TCommandVornalisadv::TCommandVornalisadv(TComandasVornalis c) : cmd(c) {}
TCommandVornalisadv::~TCommandVornalisadv() = default;

TCommandVornalisadv& TVectorComandas::Anyade_Comanda(TComandasVornalis cmd, bool porDefecto, const char* text,
                                                     const char* parameter, const char* icon, int position,
                                                     bool flag, const char* extraText) {
  auto item = std::make_unique<TCommandVornalisadv>(cmd);
  item->porDefecto = porDefecto;
  item->text = text ? text : "";
  item->parameter = parameter ? parameter : "";
  item->icon = icon ? icon : "";
  item->flags = flag ? 1 : 0;
  item->extraText = extraText ? extraText : "";
  TCommandVornalisadv& ref = *item;
  if (position < 0 || position >= Numero())
    items_.push_back(std::move(item));
  else
    items_.insert(items_.begin() + position, std::move(item));
  return ref;
}

TCommandVornalisadv& TVectorComandas::Anyade_Popup(const char* title, TVectorComandas& list, TComandasVornalis cmd,
                                                   const char* icon) {
  TCommandVornalisadv& item = Anyade_Comanda(cmd, false, title, nullptr, icon);
  item.submenu = std::make_unique<TVectorComandas>();
  item.submenu->items_ = std::move(list.items_);
  list.items_.clear();
  return item;
}

TCommandVornalisadv* TVectorComandas::Busca(TComandasVornalis cmd) {
  for (auto& i : items_)
    if (i->cmd == cmd) return i.get();
  return nullptr;
}
