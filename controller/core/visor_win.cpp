// The window binding's forwards to the main form and its 2D map frame.

#include <cstdlib>

#include "controller/core/visor.h"
#include "foundation/drawing/tipoinvalidate.h"
#include "foundation/text/dstring.h"

void TVisor_Vornaliswin::PostMessageW(unsigned msg, long long first, long long second) {
  switch (msg) {
    case kMsgTiempoReal2:
      if (ventana_.postMessage) ventana_.postMessage(ventana_.owner, msg, first, second);
      break;
    case kMsgRepintaTodo:
      InvalidateAll(InvTodo);
      break;
    case kMsgIniciaPlay:
      if (first && ventana_.iniciaPlay) ventana_.iniciaPlay(ventana_.owner, first);
      break;
    default:
      break;
  }
}

bool TVisor_Vornaliswin::OnEventoAPI(int event, DString& text) {
  if (!ventana_.postMessage) return TVisor_Vornalis::OnEventoAPI(event, text);
  // The receiver owns the copy: the sender's text dies with this call.
  auto* copia = new DString(text);
  ventana_.postMessage(ventana_.owner, kMsgEventoAPI, event, reinterpret_cast<long long>(copia));
  return true;
}

void TVisor_Vornaliswin::SetTitulo() {
  if (ventana_.setTitulo) ventana_.setTitulo(ventana_.owner);
}

void TVisor_Vornaliswin::SetStatusBarRivezoRud(const char* text) {
  if (ventana_.setStatusBarRivezoRud) ventana_.setStatusBarRivezoRud(ventana_.owner, text ? text : "");
}

void TVisor_Vornaliswin::Actu_Checks_Global(bool flag) {
  if (ventana_.actuChecksGlobal) ventana_.actuChecksGlobal(ventana_.owner, flag);
}

void TVisor_Vornaliswin::ModificadoAreaSubtrack() {
  if (ventana_.modificadoAreaSubtrack) ventana_.modificadoAreaSubtrack(ventana_.owner);
}

void* TVisor_Vornaliswin::GetVideo() { return ventana_.getVideo ? ventana_.getVideo(ventana_.owner) : nullptr; }

bool TVisor_Vornaliswin::ScreenToClientIG(int sx, int sy, int& x, int& y) {
  if (!ventana_.screenToPaintBox || !ventana_.tamanyoPaintBox) return false;
  ventana_.screenToPaintBox(ventana_.owner, sx, sy, x, y);
  int w = 0, h = 0;
  ventana_.tamanyoPaintBox(ventana_.owner, w, h);
  return x > 0 && x < w && y > 0 && y < h;
}

int TVisor_Vornaliswin::Pregunta_Size_VideoRec(int& width, int& height, int& fps) {
  struct TTamanyo {
    const char* texto;
    int w, h, fps;
  };
  // 382 wide, as the recorder has always written it.
  static constexpr TTamanyo kTamanyosVideo[] = {
      {"160x120 4:3  15 f/s", 160, 120, 15},  {"320x240 4:3  25 f/s", 320, 240, 25},
      {"382x288 4:3  25 f/s", 382, 288, 25},  {"720x576 4:3  25 f/s", 720, 576, 25},
      {"1280x720 16:9 25 f/s", 1280, 720, 25},
  };
  constexpr int n = sizeof(kTamanyosVideo) / sizeof(kTamanyosVideo[0]);
  if (!ventana_.preguntaRadios) return 0;
  const char* textos[n];
  for (int i = 0; i < n; ++i) textos[i] = kTamanyosVideo[i].texto;
  int eleccion = 0;  // the first choice comes preselected
  if (!ventana_.preguntaRadios(ventana_.owner, "", "", textos, n, eleccion)) return 0;
  if (eleccion < 0 || eleccion >= n) return 2;
  width = kTamanyosVideo[eleccion].w;
  height = kTamanyosVideo[eleccion].h;
  fps = kTamanyosVideo[eleccion].fps;
  return 1;
}

void TVisor_Vornaliswin::Resize_Frame2D(int width, int height) {
  if (ventana_.maximizado && ventana_.restaura && ventana_.maximizado(ventana_.owner)) ventana_.restaura(ventana_.owner);
  if (!ventana_.resizeTo || !ventana_.tamanyoVista) return;
  // The panel may not take the whole step (docking, minimum sizes): approach
  // by halves and give up after a bounded number of rounds.
  for (int ronda = 0; ronda < 20; ++ronda) {
    int w = 0, h = 0;
    ventana_.tamanyoVista(ventana_.owner, w, h);
    int dx = width - w;
    int dy = height - h;
    if (std::abs(dx) > 10) dx /= 2;
    if (std::abs(dy) > 10) dy /= 2;
    if (dx == 0 && dy == 0) return;
    ventana_.resizeTo(ventana_.owner, dx, dy, 1);
  }
}

uintptr_t TVisor_Vornaliswin::Get_hWnd_Ppal() { return ventana_.hWndPpal ? ventana_.hWndPpal(ventana_.owner) : 0; }

void TVisor_Vornaliswin::Repinta_Ventana_Miniatura() {
  if (ventana_.repintaMiniatura) ventana_.repintaMiniatura(ventana_.owner);
}

void TVisor_Vornaliswin::Actu_Cursor_Arrow() {
  if (ventana_.actuCursorArrow) ventana_.actuCursorArrow(ventana_.owner);
}

void TVisor_Vornaliswin::Anula_ZoomPan() {
  if (ventana_.anulaZoomPan) ventana_.anulaZoomPan(ventana_.owner);
}

int TVisor_Vornaliswin::Click_Command_Vistas_Ver_Lupa(int parameter) {
  return ventana_.verLupa ? ventana_.verLupa(ventana_.owner, parameter) : 0;
}

void TVisor_Vornaliswin::Click_Command_Vistas_Ver_MapaTotal() {
  if (!ventana_.verMapaTotal) return;
  const bool on = ventana_.verMapaTotal(ventana_.owner);
  Envia_Evento_Uso("OpenOtherWindow", {{"Tool", on ? "ActivateMiniatureMap_ON" : "ActivateMiniatureMap_OFF"}});
}

void TVisor_Vornaliswin::Click_Command_Vistas_Ver_MapaTotal_Docked() {
  if (ventana_.verMapaTotalDocked) ventana_.verMapaTotalDocked(ventana_.owner);
}

int TVisor_Vornaliswin::GetNFrame2D() { return ventana_.nFrame ? ventana_.nFrame(ventana_.owner) : -1; }

void TVisor_Vornaliswin::SetCursor(int cursor) {
  if (ventana_.setCursor) ventana_.setCursor(ventana_.owner, cursor);
}

bool TVisor_Vornaliswin::Calibrando_Usar_Cruz() {
  return ventana_.usarCursorCruz && ventana_.usarCursorCruz(ventana_.owner);
}
