#pragma once
// A main window laid out as the main form lays out its panels (banner on
// top, left, map and right in the middle row, bottom below), a frame
// manager over it, a settings object on a fresh gps.ini and a hand-pumped
// main-thread queue. Fake controllers record what the manager asks of them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/postexecute_pump.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "platform/folders.h"
#include "tests/qt_app.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/mainwindow/frames/cjtoframes.h"
#include "ui/mainwindow/frames/datosframe.h"
#include "ui/mainwindow/frames/formflotante.h"
#include "ui/mainwindow/frames/gestorforms.h"

namespace frames_test {

// The widget of a fake frame; counts the re-parent notices it receives.
class FakeWidget : public QFrame {
 public:
  int movidos = 0;
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Type(WM_QOR_FRAME_MOVIDOHWND)) ++movidos;
    return QFrame::event(e);
  }
};

class TCFake : public TFrameFlotante {
 public:
  TCFake(std::string name, std::vector<std::string>* log, EPosFrames def = epfIzquierda, int w = 150, int h = 150)
      : name_(std::move(name)), log_(log), def_(def), w_(w), h_(h), frame_(new FakeWidget) {
    frame_->setFocusPolicy(Qt::StrongFocus);
  }
  ~TCFake() override {
    if (log_) log_->push_back("~" + name_);
    delete frame_.data();
  }
  void GetTitle(DString& t) override { t = (title.empty() ? name_ : title).c_str(); }
  EPosFrames GetDefaultPos() override { return def_; }
  QWidget* GetFrame() override { return frame_.data(); }
  FakeWidget* W() { return frame_.data(); }
  void GetRecomendedSizes(int& w, int& h) override {
    w = w_;
    h = h_;
  }
  bool GetFrameName(DString& n) override {
    if (!stored) return false;
    n = name_.c_str();
    return true;
  }
  bool QueryClose() override { return canClose; }
  void Closing() override { Log("Closing"); }
  bool Ejecuta_Comanda(TCommandVornalisadv&) override {
    Log("cmd");
    return cmdResult;
  }
  bool ExecKeyDownUp(int& key, bool down) override {
    Log("key " + std::to_string(key) + (down ? " down" : " up"));
    key = 0;
    return true;
  }
  bool DoShowHint(DString& hint, QWidget*) override {
    Log("hint");
    if (hint_.empty()) return hintAnswer;
    hint = hint_.c_str();
    return true;
  }
  bool EvTimer() override {
    Log("timer");
    return timerResult;
  }
  void Datos_Modificados(TElementoGPS*, EFlgaDatosModificados) override { Log("mod"); }
  void InvalidateAll(TTipoInvalidate*) override { Log("inv"); }
  bool DragOver(TDragDropDataQOR& d) override {
    Log("drag " + std::to_string(d.tipo));
    return true;
  }
  bool DropFiles(TDragDropDataQOR& d) override {
    Log("drop " + std::to_string(d.tipo));
    return true;
  }
  bool esMaximizable() override { return maximizable; }
  bool PuedeMoverse() override { return puedeMoverse; }
  TElementoGPS* GetMainElem() override { return elem; }
  int Get_atipo() override { return atipo; }

  void Log(const std::string& what) {
    if (log_) log_->push_back(name_ + " " + what);
  }

  std::string title;  // the tab caption when set, else the name
  bool stored = true;
  bool canClose = true;
  bool maximizable = false;
  bool puedeMoverse = true;
  bool cmdResult = true;
  bool timerResult = false;
  bool hintAnswer = false;
  std::string hint_;
  TElementoGPS* elem = nullptr;
  int atipo = -1;

 private:
  std::string name_;
  std::vector<std::string>* log_;
  EPosFrames def_;
  int w_, h_;
  QPointer<FakeWidget> frame_;
};

class TCFakeOtra : public TCFake {
 public:
  using TCFake::TCFake;
};

class FramesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vornalis_test::WidgetApp(); }

  void SetUp() override {
    std::filesystem::create_directories(platform::DataFolder());
    std::remove((platform::DataFolder() + "/gps.ini").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    AbreVentana();
  }

  void TearDown() override {
    CierraVentana();
    Config = nullptr;
    config_.reset();
  }

  // The main window and its manager; closing and opening them again is a
  // new run over the same settings.
  void AbreVentana() {
    form = std::make_unique<QWidget>();
    auto* top = new QVBoxLayout(form.get());
    top->setContentsMargins(0, 0, 0, 0);
    Panel_Ppal = new QWidget;
    top->addWidget(Panel_Ppal);
    auto* ppal = new QVBoxLayout(Panel_Ppal);
    ppal->setContentsMargins(0, 0, 0, 0);
    ppal->setSpacing(0);
    Banner = new QWidget;
    Middle = new QWidget;
    Bottom = new QWidget;
    ppal->addWidget(Banner);
    ppal->addWidget(Middle, 1);
    ppal->addWidget(Bottom);
    auto* row = new QHBoxLayout(Middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Left = new QWidget;
    Map = new QWidget;
    Right = new QWidget;
    row->addWidget(Left);
    row->addWidget(Map, 1);
    row->addWidget(Right);
    for (QWidget* p : {Banner, Left, Right, Bottom}) p->hide();
    form->resize(1000, 700);
    form->show();
    QCoreApplication::processEvents();
    gestor = std::make_unique<TGestorFormsPpal>(form.get(), Panel_Ppal, Bottom, Left, Right, Middle, Map, Banner);
  }

  void CierraVentana() {
    gestor.reset();
    form.reset();
  }

  // A fake controller added at `pos` (its default when none).
  TCFake* Add(const std::string& name, EPosFrames pos = epfNinguna, int w = 150, int h = 150) {
    auto* c = new TCFake(name, &log, pos == epfNinguna ? epfIzquierda : pos, w, h);
    TGestorFormsPpal::TParamsAnyade p;
    p.posicion = pos;
    gestor->AnyadeFrame8s(c, p);
    return c;
  }

  std::string Stored(const char* key) {
    DString v;
    return Config->GetPrivateProfileString2(v, "FramePos", key) ? v.c_str() : "<none>";
  }

  TPostExecutePump pump;
  std::vector<std::string> log;
  std::unique_ptr<TConfig> config_;
  std::unique_ptr<QWidget> form;
  QWidget *Panel_Ppal, *Banner, *Middle, *Bottom, *Left, *Map, *Right;
  std::unique_ptr<TGestorFormsPpal> gestor;
};

}  // namespace frames_test
