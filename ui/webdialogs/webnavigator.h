#pragma once
// TCFrame_Web_Navigator: the frame controller of the embedded web window.
// Its kind (Get_atipo) says where the main window placed it: 0 docked, 1
// modal, 2 free position, 3 top banner. Links "vlps:" of a page run as
// scripts through the host's script event, and only for pages of the
// program's own web folder; any other page gets no script bridge.

#include <QPointer>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"
#include "ui/mainwindow/frames/framefloat.h"

class QTextBrowser;
class QUrl;
class TStringErr;
class TVisor_Vornalis;
class TVornaScriptHtml;

// The optional parameters of a request for a web window.
struct TParamsStartWebNavigator {
  bool wide = true;  // default width 0.7 of the map area, else 0.6
  bool topBanner = false;
  bool modal = false;
  bool freePosition = false;
  bool showFrame = true;
  int32_t position = -1;  // the docking position with freePosition
  const char* extra = nullptr;
  const char* title = nullptr;        // modal: text 59 of "Menu" when null
  const char* offlinePage = nullptr;  // "$(VornalisData)/web/NoInet.html" when empty
  int32_t width = -1;                 // used when above 0
  int32_t height = -1;
  TFrameFlotante* reuse = nullptr;
};

// The default size of a modal web window over a main window of that size.
void Tamanyo_Web_Modal(int mainWidth, int mainHeight, int& width, int& height);

class TCFrame_Web_Navigator : public TFrameFlotante {
 public:
  TCFrame_Web_Navigator(QWidget* owner, int atipo);
  ~TCFrame_Web_Navigator() override;

  void GetTitle(DString& title) override;
  EPosFrames GetDefaultPos() override { return epfCentral; }
  QWidget* GetFrame() override;
  bool GetFrameName(DString&) override { return false; }
  int Get_atipo() override { return atipo_; }
  void GetRecomendedSizes(int& width, int& height) override;
  void Closing() override;

  // Shows the address (a local page, or the offline page for a web one).
  void Init(TVisor_Vornalis* visor, const DString& address, const char* extra);
  void ReInit();
  // Gets a page ready before it is shown: a local page must exist and be a
  // file. tempFile stays empty (no copy is made here).
  bool ParseVornaScript(const DString& address, TStringNomFitx& tempFile, TVornaScriptHtml& runner,
                        TStringErr& error);

  // The program's own web folder: "web" in the data folder.
  static DString CarpetaWeb();
  // Whether the page shown may run scripts: a local file inside CarpetaWeb.
  bool PuenteScripts() const { return puente_; }
  const DString& Direccion() const { return direccion_; }
  const DString& Extra() const { return extra_; }
  // A click on a link of the page (tests call it directly).
  void OnLink(const QUrl& url);

  DString paginaOffline;
  DString titulo;
  int32_t ancho = -1;
  int32_t alto = -1;
  TFuncEvent* evExecScript = nullptr;  // the host's, not owned

 private:
  int atipo_;
  QPointer<QTextBrowser> browser_;
  DString direccion_;
  DString extra_;
  bool puente_ = false;
  TVisor_Vornalis* visor_ = nullptr;
};
