#pragma once
// The registry of the program's OpenGL drawing contexts and the extra
// context on which worker threads make textures.

#include <mutex>

#include "foundation/text/vectors.h"
#include "platform/gdi/gdi.h"

class IDCOpenGL;
struct GlContext;
using HGLRC = GlContext*;

class TOpenGL_Shared {
 public:
  TOpenGL_Shared() = default;
  TOpenGL_Shared(const TOpenGL_Shared&) = delete;
  TOpenGL_Shared& operator=(const TOpenGL_Shared&) = delete;

  // Registers a made context; the first one also gets the texture-loading
  // context on its device context, made once for the life of the program.
  void Anyade(IDCOpenGL& gl);
  // The texture-loading context stays.
  void Cierra(IDCOpenGL& gl);
  int Numero() const;
  // Makes the texture-loading context current on this thread, on the device
  // context of the first registered context; false with none registered.
  // Callers hold a TCargaTexturas, which calls it.
  bool SetCurrent_for_TextureLoadingThreading();
  HGLRC Get_hRC_Carga() const { return carga; }

  // The texture-loading context is current on one thread at a time: this
  // holds it for a worker's upload. Activa() says whether it is current;
  // the destructor finishes the upload, gives the thread back the context
  // it had (or none) and lets the next worker in.
  class TCargaTexturas {
   public:
    explicit TCargaTexturas(TOpenGL_Shared& shared);
    ~TCargaTexturas();
    TCargaTexturas(const TCargaTexturas&) = delete;
    TCargaTexturas& operator=(const TCargaTexturas&) = delete;
    bool Activa() const { return activa; }

   private:
    std::unique_lock<std::mutex> hold;
    HGLRC previo = nullptr;
    HDC dc_previo = nullptr;
    bool activa = false;
  };

 private:
  // Drawing contexts register on the main thread, but workers read the
  // first one's device context: the same lock as the loading context's.
  mutable std::mutex lock;
  VectorP<IDCOpenGL> contextos{10, 10, false};
  HGLRC carga = nullptr;
};

// The one registry of the program.
extern TOpenGL_Shared OpenGL_Shared;

// OpenGL is linked with the program: always true; the name is not used.
bool LinkOpenGL(const char* library, DString& error);
