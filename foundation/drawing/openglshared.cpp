#include "foundation/drawing/openglshared.h"

#include "foundation/drawing/idcopengl.h"
#include "platform/gl/wgl.h"

TOpenGL_Shared OpenGL_Shared;

bool LinkOpenGL(const char*, DString&) { return true; }

void TOpenGL_Shared::Anyade(IDCOpenGL& gl) {
  std::lock_guard<std::mutex> hold(lock);
  const int n = contextos.Numero();
  contextos.Anyade(&gl, -1);
  if (n > 0) {
    wglShareLists(contextos.fastget(n - 1).GetOpenGL_hRC(), gl.GetOpenGL_hRC());
  } else if (!carga) {
    // Every context of the platform shares one list space, so a later first
    // context sees what workers load here as well.
    carga = wglCreateContext(gl.Get_DC());
    if (carga) wglShareLists(gl.GetOpenGL_hRC(), carga);
  }
  (void)GlGetLastError();
}

void TOpenGL_Shared::Cierra(IDCOpenGL& gl) {
  std::lock_guard<std::mutex> hold(lock);
  contextos.EliminaP(&gl);
}

int TOpenGL_Shared::Numero() const {
  std::lock_guard<std::mutex> hold(lock);
  return contextos.Numero();
}

bool TOpenGL_Shared::SetCurrent_for_TextureLoadingThreading() {
  IDCOpenGL* first = contextos.Numero() > 0 ? &contextos.fastget(0) : nullptr;
  if (!first || !carga) return false;
  const bool ok = wglMakeCurrent(first->Get_DC(), carga);
  (void)glGetError();
  (void)GlGetLastError();
  return ok;
}

TOpenGL_Shared::TCargaTexturas::TCargaTexturas(TOpenGL_Shared& shared) : hold(shared.lock) {
  previo = wglGetCurrentContext();
  dc_previo = wglGetCurrentDC();
  activa = shared.SetCurrent_for_TextureLoadingThreading();
  if (!activa && previo && wglGetCurrentContext() != previo) wglMakeCurrent(dc_previo, previo);
}

TOpenGL_Shared::TCargaTexturas::~TCargaTexturas() {
  if (!activa) return;
  // The texture must be whole before a drawing context on another thread
  // binds it.
  glFinish();
  if (previo) wglMakeCurrent(dc_previo, previo);
  else wglMakeCurrent(nullptr, nullptr);
}
