// What the controller's option and help commands need of the main form:
// the about window, the options window, the map view's scroll bars and the
// edition's icon.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "controller/core/visor.h"
#include "foundation/runtime/version.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/modales/about.h"
#include "ui/mainwindow/modales/opciones.h"

void TAForm_VeduzIZU::InstalaHooksConfig(TVisor_Vornaliswin& visor) {
  TVisor_Vornalis::THooksConfig h;
  h.form = this;
  h.muestraAbout = [](void* f, TVisor_Vornalis& v) {
    TAboutEdicion edicion;
    const int version = VersionPrograma100();
    edicion.version = std::to_string(version / 100) + "." + std::to_string(version % 100);
    TForm_YoAbout about(static_cast<TAForm_VeduzIZU*>(f), edicion);
    about.visor = &v;
    about.exec();
  };
  h.muestraOpciones = [](void*, TVisor_Vornalis& v, const char* page) {
    if (!Form_Opciones_New) {
      Form_Opciones_New = new TForm_Opciones_New(nullptr);
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete Form_Opciones_New; });
    }
    Form_Opciones_New->Init(v, page);
  };
  h.scrollsVisibles = [](void* f, bool visible) {
    if (TFrame_2D* frame = static_cast<TAForm_VeduzIZU*>(f)->Frame2D()) frame->Set_Scrolls_Visible(visible);
  };
  h.iconoAplicacion = [](void*, const char* file) {
    if (QFileInfo::exists(QString::fromUtf8(file))) QApplication::setWindowIcon(QIcon(QString::fromUtf8(file)));
  };
  h.traduceTodo = [](void* f) {
    static_cast<TAForm_VeduzIZU*>(f)->Traduce_Todo();
    if (Form_Opciones_New) Form_Opciones_New->ReTranslate();
  };
  visor.SetHooksConfig(h);
}
