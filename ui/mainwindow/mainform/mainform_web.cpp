// Where the embedded web window goes and how big it is: docked, in the top
// banner, at a free position or modal over the main window; an open window
// of the same kind is reused, and an empty address closes it.

#include <QDialog>
#include <QVBoxLayout>
#include <charconv>
#include <cstdio>
#include <strings.h>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "tools/script/vornascript.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "ui/webdialogs/webnavigator.h"

namespace {
TAForm_VeduzIZU::TMuestraModalWeb g_muestraModalWeb = nullptr;

// A request handed over from another thread; the texts it points to are
// its own copies.
struct TParams_peStart_Web_Navigator {
  DString address;
  TParamsStartWebNavigator params;
  std::string extra, title, offline;
};

bool NumeroEstrictoWeb(const std::string& s, int& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads and strips the "/flag=" prefix; the mode, 0 when there is none.
int LeePrefijoFlag(std::string& address, TParamsStartWebNavigator& p) {
  if (address.size() < 6 || strncasecmp(address.c_str(), "/flag=", 6) != 0) return 0;
  const size_t pc = address.find(';');
  if (pc == std::string::npos || pc < 7) return 0;
  const std::string valores = address.substr(6, pc - 6);
  address.erase(0, pc + 1);
  std::vector<std::string> partes;
  for (size_t i = 0;;) {
    const size_t c = valores.find(',', i);
    partes.push_back(valores.substr(i, c == std::string::npos ? std::string::npos : c - i));
    if (c == std::string::npos) break;
    i = c + 1;
  }
  if (partes.size() < 3) return valores[0] >= '0' && valores[0] <= '9' ? valores[0] - '0' : 0;
  int modo = 0, w = 0, h = 0;
  if (!NumeroEstrictoWeb(partes[0], modo) || !NumeroEstrictoWeb(partes[1], w) || !NumeroEstrictoWeb(partes[2], h)) return 0;
  p.width = w;
  p.height = h;
  return modo;
}
}  // namespace

void TAForm_VeduzIZU::SetMuestraModalWeb(TMuestraModalWeb fn) { g_muestraModalWeb = fn; }

void TAForm_VeduzIZU::InstalaHooksWeb() {
  if (!visor_) return;
  TVisor_Vornaliswin::THooksWeb h;
  h.owner = this;
  h.startWeb = [](void* o, const char* url, bool modal, bool topBanner, int altura) {
    TParamsStartWebNavigator p;
    p.modal = modal;
    p.topBanner = topBanner;
    if (altura > 0) p.height = altura;
    static_cast<TAForm_VeduzIZU*>(o)->Start_Web_Navigator(url, &p);
  };
  visor_->SetHooksWeb(h);
}

void TAForm_VeduzIZU::EvStartWebNavigator(void*, const DString& address, TParamsStartWebNavigator* params) {
  Start_Web_Navigator(address.c_str(), params);
}

void TAForm_VeduzIZU::Cierra_Frame_Web() { Start_Web_Navigator("", nullptr); }

void TAForm_VeduzIZU::peStart_Web_Navigator(void* params) {
  std::unique_ptr<TParams_peStart_Web_Navigator> r(static_cast<TParams_peStart_Web_Navigator*>(params));
  Start_Web_Navigator(r->address.c_str(), &r->params);
}

TFrameFlotante* TAForm_VeduzIZU::Start_Web_Navigator(const char* address, TParamsStartWebNavigator* params) {
  TParamsStartWebNavigator p = params ? *params : TParamsStartWebNavigator();
  if (!TThreadQOR::InMainThreadNow()) {
    auto* r = new TParams_peStart_Web_Navigator{DString(address ? address : ""), p, "", "", ""};
    auto copia = [](const char* s, std::string& dst) -> const char* {
      if (!s) return nullptr;
      dst = s;
      return dst.c_str();
    };
    r->params.extra = copia(p.extra, r->extra);
    r->params.title = copia(p.title, r->title);
    r->params.offlinePage = copia(p.offlinePage, r->offline);
    r->params.reuse = nullptr;  // a window pointer from another thread may be gone by then
    if (!PostExecuteG(TNotifyClosure::Of<&TAForm_VeduzIZU::peStart_Web_Navigator>(this), r)) delete r;
    return nullptr;
  }
  if (!gestor_) return nullptr;
  std::string dir = address ? address : "";
  const int modo = LeePrefijoFlag(dir, p);

  int kind = p.modal ? 1 : p.freePosition ? 2 : -1;
  switch (modo) {
    case 1: p.modal = p.freePosition = false; kind = 0; break;
    case 2: p.modal = true; kind = 1; break;
    case 3: p.freePosition = true; p.modal = false; kind = 2; break;
    case 4: p.topBanner = true; p.freePosition = p.modal = false; kind = 3; break;
    default: break;
  }

  int ancho, alto = 0;
  if (p.modal) {
    Tamanyo_Web_Modal(width(), height(), ancho, alto);
  } else {
    int base = Panel_Map ? Panel_Map->width() : 0;
    if (PanelFramesDerecha && PanelFramesDerecha->isVisible()) base += PanelFramesDerecha->width();
    ancho = static_cast<int>(base * (p.wide ? 0.7 : 0.6));
  }
  if (p.width > 0) ancho = p.width;
  if (p.height > 0) alto = p.height;

  auto* w = dynamic_cast<TCFrame_Web_Navigator*>(gestor_->Busca(typeid(TCFrame_Web_Navigator), nullptr, kind, false));
  if (p.reuse && !p.freePosition) {
    if (!gestor_->ValidaTCFrame(p.reuse)) {
      p.reuse = nullptr;
    } else if (auto* r = dynamic_cast<TCFrame_Web_Navigator*>(p.reuse)) {
      if (r->Get_atipo() == 2)
        w = nullptr;
      else if (!dir.empty() && (kind == -1 || r->Get_atipo() == kind))
        w = r;
    }
  }

  if (dir.empty() && modalWebMostrado_) {
    gestor_->Close_Form_Modal();
    return nullptr;
  }
  if (modalWebMostrado_) {
    if (p.modal && !w) w = modalWeb_;
    if (w) {
      w->Init(visor_.get(), DString(dir.c_str()), p.extra);
      return w;
    }
  }

  if (w) {
    if (p.modal) {
      Cierra_Frame_new(w, true, true, false);
      w = nullptr;
    } else {
      w->ancho = ancho;
      w->alto = alto;
      gestor_->Set_Frame_Size(w, ancho, alto, true);
    }
  }
  if (w) {
    if (dir.empty()) {
      gestor_->CloseFrame8_delay(w);
      return nullptr;
    }
    Cierra_Frame_new(w, false, true, true);
  } else {
    if (dir.empty()) return nullptr;
    w = new TCFrame_Web_Navigator(nullptr, kind < 0 ? 0 : kind);
    evExecScript_.SetMemberFunc(this, &TAForm_VeduzIZU::feExecVornaScript);
    w->evExecScript = &evExecScript_;
  }

  w->paginaOffline = p.offlinePage && *p.offlinePage
                         ? DString(p.offlinePage)
                         : TCFrame_Web_Navigator::CarpetaWeb() + "/NoInet.html";
  w->ancho = ancho;
  w->alto = alto;

  if (!scriptHtml_) scriptHtml_ = std::make_shared<TVornaScriptHtml>();
  PreparaVornaScript(scriptHtml_.get());
  TStringNomFitx temporal;
  TStringErr error;
  if (!w->ParseVornaScript(DString(dir.c_str()), temporal, *scriptHtml_, error)) {
    if (!gestor_->Cierra_Frame_8s(w, true, true, false)) delete w;
    LogC(error.c_str());
    MessageBoxGGPS(error.c_str(), Texto_Idioma("VeduzIZU", 1), 16, 0, nullptr);
    error.Reported();
    return nullptr;
  }
  if (p.title && *p.title) w->titulo = p.title;

  TFrameFlotante* respuesta = w;
  if (p.modal) {
    QDialog dlg(this);
    auto* lay = new QVBoxLayout(&dlg);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(w->GetFrame());
    w->Init(visor_.get(), DString(dir.c_str()), p.extra);
    dlg.resize(ancho, alto);
    const char* t = p.title && *p.title ? p.title : Texto_Idioma("Menu", 59);
    dlg.setWindowTitle(QString::fromUtf8(t));
    modalWebMostrado_ = true;
    modalWeb_ = w;
    gestor_->Set_Form_Modal(&dlg, w);
    if (g_muestraModalWeb)
      g_muestraModalWeb(&dlg, w);
    else
      dlg.exec();
    gestor_->Set_Form_Modal(nullptr, nullptr);
    modalWebMostrado_ = false;
    modalWeb_ = nullptr;
    w->Closing();
    delete w;
    // The window is gone once its modal loop ended.
    respuesta = nullptr;
  } else {
    TGestorFormsPpal::TParamsAnyade a;
    if (p.topBanner)
      a.posicion = epfTopBanner;
    else if (p.freePosition && p.position >= epfInferior && p.position <= epfTopBanner)
      a.posicion = static_cast<EPosFrames>(p.position);
    else
      a.posicion = epfCentral;
    w->ReInit();
    gestor_->AnyadeFrame8s(w, a);
    w->Init(visor_.get(), DString(dir.c_str()), p.extra);
  }
  if (!temporal.IsEmpty()) std::remove(temporal.c_str());
  return respuesta;
}
