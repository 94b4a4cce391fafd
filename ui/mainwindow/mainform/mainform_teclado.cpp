// The main window's keyboard: every key of the window and its docked frames
// passes here before the focused control sees it.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <string>

#include "controller/core/visor.h"
#include "foundation/runtime/logfile.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "platform/vcl/menus_qt.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"

namespace {
constexpr int kTeclaEsc = 27;
constexpr int kF1 = 0x70, kF12 = 0x7B;
// F3 to F12 run the moving map's and the zoom commands unless the user
// changed them.
constexpr int kFKeysDefecto[12] = {-1, -1, 201, 202, 203, 204, 101, 102, 205, 206, 207, 208};
}  // namespace

void TAForm_VeduzIZU::Comanda_Por_Tecla(int key, int& comanda, DString& param) {
  comanda = -1;
  param = "";
  if (TVectorComandas* teclas = GetVectorComandas_porTipo(tcTeclas)) {
    for (int i = 0; i < teclas->Numero(); ++i) {
      const TItemComanda& item = (*teclas)[i];
      if ((item.teclaRapida & 0xFFFF) == (key & 0xFFFF)) {
        comanda = static_cast<int>(item.comanda);
        param = item.param;
        return;
      }
    }
  }
  if (key < kF1 || key > kF12) return;
  const int n = key - kF1;
  int valor = kFKeysDefecto[n];
  if (Config) valor = Config->GetValorInt("FKeys", ("F" + std::to_string(n + 1)).c_str(), valor);
  comanda = valor < 0 ? -1 : valor;
}

void TAForm_VeduzIZU::FormKeyDownUp(QObject*, int& key, bool down) {
  if (QApplication::activeModalWidget() || !construido_) return;
  int comanda = -1;
  DString param;
  Comanda_Por_Tecla(key, comanda, param);
  const bool delMenu =
      Busca_Command_Menu(comanda, param.c_str()) && TVectorComandas::Valida_Tecla_Rapida(key);
  visor_->Mostrar_UsoShortcut(key, comanda);
  if (!delMenu && !down) {
    if (comanda != -1) {
      TCommandVornalisadv cmd(static_cast<TComandasVornalis>(comanda), param.c_str());
      Ejecuta_Comanda(cmd);
      return;
    }
    if (key == kTeclaEsc) {
      visor_->Aborta();
      Actu_Cursor_Arrow();
      return;
    }
  }
  VLogG("TAForm_VeduzIZU", eLogDebug, eLogFile, 0, "%s", down ? "WM_KEYDOWN" : "WM_KEYUP");
  if (gestor_) {
    int codigo = key;
    gestor_->ExecKeyDownUp(codigo, down);
    if (codigo == 0) key = 0;
  }
}

bool TAForm_VeduzIZU::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return QMainWindow::eventFilter(watched, e);
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this) return false;
  // A key travels up the parents when a control ignores it: only its
  // first stop, the focused control, is the preview's.
  QWidget* foco = QApplication::focusWidget();
  if (foco ? w != foco : w != this) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // Auto-repeat comes as release and press pairs; a held key is one press
  // and, at the end, one release.
  if (k->isAutoRepeat() && e->type() == QEvent::KeyRelease) return false;
  int key = platform::vcl::ShortCutOfKeySequence(QKeySequence(k->keyCombination()));
  if (key == 0) return false;
  FormKeyDownUp(this, key, e->type() == QEvent::KeyPress);
  return key == 0;
}
