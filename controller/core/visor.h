#pragma once
// The main controller: the root element of the data tree and the main
// thread's receiver of the events that device and command threads post.
//
//   TVisor_Vornalis_Comun  the common controller
//   TVisor_Vornalis        the desktop controller
//   TVisor_Vornaliswin     the window binding, which the main form creates
//
// This is the event path: the binding of event objects to the controller
// and the two sinks, GPS events and events of the named-pipe command
// interface.

#include "foundation/runtime/funcevent.h"
#include "model/tree/elementogps.h"

class DString;
class TEventoGPSb;
class TTipoInvalidate;

class TVisor_Vornalis_Comun : public TBasePostExecute, public TElementoGPS {
 public:
  TVisor_Vornalis_Comun();
  ~TVisor_Vornalis_Comun() override;

  // Makes e deliver its events to OnEventoGPS (the document's object).
  void Enlaza_EventoGPS(TEventoGPSb& e);
  // Makes e deliver its events to OnEventoAPI (the command thread's copy).
  void Enlaza_EventoAPI(TEventoGPSb& e);

  // Main thread: an event of the command interface; the caller frees the
  // text afterwards. Hands it to ExecVornalisAPI.
  virtual bool OnEventoAPI(int event, DString& text);
  // Main thread: the two values of a GPS event (its number is not passed).
  // Whatever they point to is the handler's.
  virtual void OnEventoGPS(long long wParam, long long lParam) = 0;
  // Main thread: runs a command of the command interface. False: not
  // carried out (none is, yet, at this level).
  virtual bool ExecVornalisAPI(int command, DString& text);

  // What the desktop document forwards: elements changed (elem, or all when
  // null) and the views repaint, wholly or in part. The panels and views
  // that answer them live in the window controller; here they do nothing.
  virtual void Modificado_Objetos(bool /*all*/, TElementoGPS* /*elem*/, int /*flags*/) {}
  virtual void InvalidateAll(TTipoInvalidate* /*kind*/) {}
  virtual void Invalidate(TTipoInvalidate* /*kind*/) {}
  // The map view's scale as a share of its natural scale.
  virtual double GetEscalaPorcent() { return 1.0; }

 private:
  // The event objects' callbacks: take the message over, pass it on, free
  // it (and the command text).
  void func_OnEventoGPS(TParamsFuncEvent& params);
  void func_OnEventoAPI(TParamsFuncEvent& params);
};

class TVisor_Vornalis : public TVisor_Vornalis_Comun {
 public:
  TVisor_Vornalis() = default;
  ~TVisor_Vornalis() override;
};

class TVisor_Vornaliswin : public TVisor_Vornalis {
 public:
  // What the main form installs when it creates the controller; owner (the
  // form) is passed back as the first argument of every call. A missing
  // hook is a service not available.
  struct THooksForm {
    void* owner = nullptr;
    // The form's real-time handler of live-GPS events.
    void (*msgTiempoReal2)(void* owner, long long wParam, long long lParam) = nullptr;
  };

  TVisor_Vornaliswin() = default;
  ~TVisor_Vornaliswin() override;

  void SetHooksForm(const THooksForm& hooks) { hooks_ = hooks; }
  const THooksForm& GetHooksForm() const { return hooks_; }

  // Hands the values to the form's real-time handler.
  void OnEventoGPS(long long wParam, long long lParam) override;

 private:
  THooksForm hooks_;
};
