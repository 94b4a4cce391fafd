// The window binding's way to the main window's web window.
#include "controller/core/visor.h"

void TVisor_Vornaliswin::Start_Web_Navigator(const char* url, bool modal, bool bannerSuperior, int altura) {
  if (web_.startWeb)
    web_.startWeb(web_.owner, url, modal, bannerSuperior, altura);
  else
    TVisor_Vornalis::Start_Web_Navigator(url, modal, bannerSuperior, altura);
}

