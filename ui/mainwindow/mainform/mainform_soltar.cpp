// Files and links dropped on the main window from other programs: the
// toolbar, then the frame under the pointer, get the first chance; what
// is left opens at the dropped place of the map.

#include <QPoint>
#include <QWidget>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "model/tree/tipoarchivos.h"
#include "ui/controls/dragdropstr.h"
#include "platform/vcl/controls_qt.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/framefloat.h"
#include "ui/mainwindow/frames/gestorforms.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/toolbars/marco/marco.h"

TAForm_VeduzIZU::TServiciosArchivos& ServiciosArchivosForm();

void TAForm_VeduzIZU::Registra_Soltar() {
  // Owned by the window as a child object; it lets go of the window and of
  // drops not yet handed over when it goes.
  auto* destino = new TDropTarjetFiles_QOR;
  destino->setParent(this);
  destino->onDrop = TDragDropCallbackQOR::Of<&TAForm_VeduzIZU::EvOnDrop>(this);
  destino->onDrag = TDragDropCallbackQOR::Of<&TAForm_VeduzIZU::EvOnDragOver>(this);
  destino->Init(this, false, 0);
}

void TAForm_VeduzIZU::ScreenToPaintBox(void* form, int sx, int sy, int& x, int& y) {
  auto* f = static_cast<TAForm_VeduzIZU*>(form);
  QWidget* box = f->frame2D_ ? platform::vcl::Widget(f->frame2D_->PaintBoxGPS()) : nullptr;
  const QPoint p = box ? box->mapFromGlobal(QPoint(sx, sy)) : QPoint(-1, -1);
  x = p.x();
  y = p.y();
}

void TAForm_VeduzIZU::TamanyoPaintBox(void* form, int& width, int& height) {
  auto* f = static_cast<TAForm_VeduzIZU*>(form);
  width = height = 0;
  if (!f->frame2D_) return;
  width = f->frame2D_->PaintBoxGPS().Width();
  height = f->frame2D_->PaintBoxGPS().Height();
}

void TAForm_VeduzIZU::EvOnDragOver(TDragDropDataQOR& data) {
  data.NoAccept();
  if (Frame_Tools_1 && Frame_Tools_1->iDragOver(data)) return;
  if (gestor_ && gestor_->iDragOver(data)) return;
  if (data.IsFiles()) data.SiAccept();
}

void TAForm_VeduzIZU::EvOnDrop(TDragDropDataQOR& data) {
  if (Frame_Tools_1 && Frame_Tools_1->DropFiles(data)) return;
  if (gestor_)
    if (TFrameFlotante* f = gestor_->BuscaEnPos(data.pointVCL()); f && f->DropFiles(data)) return;

  switch (data.tipo) {
    case TDragDropDataQOR::tdFiles:
    case TDragDropDataQOR::tdFileContents: {
      const TPointIG p = data.pointVCL();
      TPointIG punto(0, 0);
      const bool enMapa = visor_ && visor_->ScreenToClientIG(p.x, p.y, punto.x, punto.y);
      std::vector<TStringNomFitx> ficheros;
      for (int i = 0; i < data.files.Numero(); ++i) {
        // A cloud login code comes only back to the login that asked for it.
        if (EsEnlaceCodigoNube(data.files[i].c_str())) {
          LogC("A cloud login code dropped on the window was refused");
          continue;
        }
        ficheros.push_back(data.files[i]);
      }
      if (ficheros.empty()) return;
      const TServiciosArchivos& s = ServiciosArchivosForm();
      if (s.abreArchivos) {
        s.abreArchivos(visor_.get(), ficheros, enMapa ? &punto : nullptr, 0, taNinguno, nullptr);
      } else if (s.abreArchivo) {
        for (TStringNomFitx& f : ficheros) s.abreArchivo(visor_.get(), f, enMapa ? &punto : nullptr, nullptr, 0, taNinguno);
      }
      if (s.eventoArchivoAbierto)
        for (const TStringNomFitx& f : ficheros) s.eventoArchivoAbierto(f, "DragAndDrop");
      Actu_Checks_Global(nullptr, false);
      return;
    }
    case TDragDropDataQOR::tdText: {
      if (EsEnlaceCodigoNube(data.texto.c_str())) {
        LogC("A cloud login code dropped on the window was refused");
        return;
      }
      TStringNomFitx nombre(data.texto.c_str());
      Abre_Archivo(nombre, nullptr, nullptr, taNinguno);
      return;
    }
    default:
      return;
  }
}
