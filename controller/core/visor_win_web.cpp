// The window binding's way to the main window's web window and favourites
// bar.
#include "controller/core/visor.h"

void TVisor_Vornaliswin::Start_Web_Navigator(const char* url, bool modal, bool bannerSuperior, int altura) {
  if (web_.startWeb)
    web_.startWeb(web_.owner, url, modal, bannerSuperior, altura);
  else
    TVisor_Vornalis::Start_Web_Navigator(url, modal, bannerSuperior, altura);
}

void TVisor_Vornaliswin::Actu_Favoritos(bool threaded, bool showAfter) {
  if (web_.actuFavoritos) web_.actuFavoritos(web_.owner, threaded, showAfter);
}
