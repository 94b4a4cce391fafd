#include "ui/mainwindow/frames/cjtoframes_arrastre.h"

#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>

#include "ui/mainwindow/frames/cjtoframes.h"
#include "ui/mainwindow/frames/formflotante.h"
#include "ui/mainwindow/frames/gestorforms.h"

TPointIG TArrastrePestanya::destino_{0, 0};

bool TArrastrePestanya::SuperaUmbral(QPoint desde, QPoint hasta) {
  return std::abs(hasta.x() - desde.x()) + std::abs(hasta.y() - desde.y()) > kUmbralDesanclar;
}

TArrastrePestanya* TArrastrePestanya::Instala(TFrame_Cjto_Frames* set, QWidget* cabecera) {
  return set && cabecera ? new TArrastrePestanya(set, cabecera) : nullptr;
}

TArrastrePestanya* TArrastrePestanya::De(const TFrame_Cjto_Frames* set) {
  if (!set) return nullptr;
  for (QObject* o : set->children())
    if (auto* a = dynamic_cast<TArrastrePestanya*>(o)) return a;
  return nullptr;
}

TArrastrePestanya::TArrastrePestanya(TFrame_Cjto_Frames* set, QWidget* cabecera)
    : QObject(set), set_(set), cabecera_(cabecera) {
  cabecera->installEventFilter(this);
}

TArrastrePestanya::~TArrastrePestanya() = default;

bool TArrastrePestanya::PuedeMover() const {
  if (set_->userCollapsed) return false;
  TFrameFlotante* c = set_->GetSelCFrame();
  return c && c->PuedeMoverse();
}

QPoint TArrastrePestanya::Destino(QPoint punto) const {
  const QPoint origen = cabecera_ ? cabecera_->mapToGlobal(QPoint(0, 0)) : QPoint();
  return origen + (punto - press_);
}

void TArrastrePestanya::Arma(QPoint press) {
  fantasma_.reset();
  press_ = press;
  armado_ = true;
}

void TArrastrePestanya::Desarma() {
  armado_ = false;
  fantasma_.reset();
}

void TArrastrePestanya::Mueve(QPoint punto) {
  if (!armado_) return;
  if (std::abs(punto.x() - press_.x()) < 2 && std::abs(punto.y() - press_.y()) < 2) return;
  if (!PuedeMover()) return;
  if (!fantasma_) {
    fantasma_ = std::make_unique<TForm_Flotante>(nullptr);
    DString titulo;
    set_->GetSelCFrame()->GetTitle(titulo);
    fantasma_->setWindowTitle(QString::fromUtf8(titulo.c_str()));
    fantasma_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    fantasma_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    fantasma_->resize(set_->size());
    fantasma_->CalcRegionTransp();
  }
  fantasma_->move(Destino(punto));
  fantasma_->show();
}

bool TArrastrePestanya::Suelta(QPoint punto) {
  const bool armado = armado_;
  Desarma();
  if (!armado || !PuedeMover()) return false;
  if (!SuperaUmbral(press_, punto)) return false;
  TGestorFormsPpal* gestor = set_->GetSelCFrame()->gestor;
  if (!gestor) return false;
  const QPoint d = Destino(punto);
  destino_ = TPointIG(d.x(), d.y());
  gestor->Mueve_Frame(set_->GetSelCFrame(), epfFlotante, &destino_, true);
  return true;
}

bool TArrastrePestanya::eventFilter(QObject* watched, QEvent* e) {
  if (watched != cabecera_) return false;
  // Only watched: the header goes on choosing tabs as before.
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::LeftButton) Arma(m->position().toPoint());
      break;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->buttons() & Qt::LeftButton) Mueve(m->position().toPoint());
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::LeftButton) Suelta(m->position().toPoint());
      break;
    }
    default:
      break;
  }
  return false;
}
