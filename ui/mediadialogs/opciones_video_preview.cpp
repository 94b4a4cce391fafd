#include "ui/mediadialogs/opciones_video_preview.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/opciones/opciones_video.h"

TForm_Opciones_Video_Preview* Form_Opciones_Video_Preview = nullptr;

TForm_Opciones_Video_Preview::TForm_Opciones_Video_Preview(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      PanelVideoGrabber(new QWidget(this)) {
  setWindowTitle(QString::fromUtf8(IdiomaDefGPS.secVideo[31].c_str()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PanelVideoGrabber);
  setFixedSize(308, 175);
  if (owner) {
    const QWidget* main = owner->window();
    move(main->x() + main->width() - width() - 20, main->y() + main->height() - height() - 40);
  }
  hide();
}

void TForm_Opciones_Video_Preview::Msg_WM_OPCIONES_VIDEO_PREVIEW_HIDE_FORM(int wParam, int) {
  if (wParam == 0)
    Tanca_Video();
  else
    setVisible(Get_PreviewVideoActiva());
}

void TForm_Opciones_Video_Preview::closeEvent(QCloseEvent* e) {
  Set_PreviewVideoActiva(false);
  hide();
  e->ignore();
}
