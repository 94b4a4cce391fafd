#include "ui/dialogs/editsearchbutton.h"

#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QToolButton>

#include "controller/core/visor.h"
#include "model/commands/comandas/comandas.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"

TFrame_EditSearchButton::TFrame_EditSearchButton(QWidget* parent) : QFrame(parent) {
  resize(159, 31);
  Panel = new QFrame(this);
  Panel->setGeometry(rect());
  EditSearch = new QLineEdit(Panel);
  EditSearch->setGeometry(3, 4, 121, 21);
  EditSearch->setFrame(false);
  BotBuscarD = new QToolButton(Panel);
  BotBuscarD->setGeometry(126, 2, 28, 24);
  BotBuscarD->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
  BotBuscarD->setAutoRaise(true);

  DString hint;
  NomComanda(cmd_195, hint, nullptr, false);
  setToolTip(QString::fromUtf8(hint.c_str()));
  Panel->setFrameShape(QFrame::NoFrame);

  setMouseTracking(true);
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Panel), static_cast<QWidget*>(EditSearch),
                     static_cast<QWidget*>(BotBuscarD)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  connect(BotBuscarD, &QToolButton::clicked, this, [this] { BotBuscarClick(); });
  connect(EditSearch, &QLineEdit::returnPressed, this, [this] { BotBuscarClick(); });
  // The frame paints its own background, not its parent's.
  setAutoFillBackground(true);
  Desactiva_Sel();
}

void TFrame_EditSearchButton::Desactiva_Sel() {
  seleccionado_ = false;
  Panel->setFrameShape(QFrame::NoFrame);
  Panel->setPalette(palette());
  Panel->setAutoFillBackground(false);
  Panel->update();
}

void TFrame_EditSearchButton::Activa_Sel() {
  seleccionado_ = true;
  QPalette p = Panel->palette();
  p.setColor(QPalette::Window, QColor(colorHover.Red(), colorHover.Green(), colorHover.Blue()));
  Panel->setPalette(p);
  Panel->setAutoFillBackground(true);
  Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel->update();
}

bool TFrame_EditSearchButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) Activa_Sel();
  return QFrame::eventFilter(watched, event);
}

void TFrame_EditSearchButton::leaveEvent(QEvent* event) {
  Desactiva_Sel();
  QFrame::leaveEvent(event);
}

void TFrame_EditSearchButton::BotBuscarClick() {
  if (!visor) return;
  const QByteArray texto = EditSearch->text().toUtf8();
  visor->Click_Comand_Popup_Vistas_Buscar(cmd_195, texto.constData(), nullptr);
}

bool TFrame_EditSearchButton::DropFiles(TDragDropDataQOR& data) {
  if (!data.texto.IsEmpty()) EditSearch->setText(QString::fromUtf8(data.texto.c_str()));
  return true;
}
