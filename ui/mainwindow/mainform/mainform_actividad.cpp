// The activity monitor: while maps load their cells or the cloud syncs, the
// third status panel shows the progress and the views repaint as cells
// arrive. The review re-arms its own timer only while there is work.

#include <QLabel>
#include <QTimer>

#include "controller/core/visor.h"
#include "elements/mapset/cjtocharts.h"
#include "foundation/runtime/language/idiomagps.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace {
TAForm_VeduzIZU::TServiciosNube g_serviciosNube;
}  // namespace

void TAForm_VeduzIZU::Instala_Servicios_Nube(const TServiciosNube& servicios) { g_serviciosNube = servicios; }

void TAForm_VeduzIZU::TimerMonitorProcesosChartsTimer(QObject*) { Revisa_ThreadsCharts(false); }

void TAForm_VeduzIZU::Revisa_ThreadsCharts(bool force) {
  TimerMonitorProcesosCharts->stop();
  double porcentaje = 100, segundo = 100;
  DString texto;
  bool pendiente = false;
  bool ocupado = false;
  TCjtoCharts* charts = datos_ ? &datos_->charts : nullptr;
  if (charts) ocupado = charts->EstadoProcesos(porcentaje, texto, segundo, pendiente, visor_.get());

  const bool fallan = !TVisorVornalisFormat_Cache::isDownloadsOk();
  if (visor_ && fallan != visor_->descargasFallan) {
    visor_->descargasFallan = fallan;
    force = true;
  }
  if (!ocupado && g_serviciosNube.syncOcupado && g_serviciosNube.syncOcupado()) {
    ocupado = true;
    porcentaje = 0;
    texto = "";
    if (g_serviciosNube.progreso) g_serviciosNube.progreso(porcentaje, texto);
  }
  if (force) ocupado = true;

  if (ocupado) {
    QString panel = QString::fromUtf8(texto.c_str());
    if (porcentaje > 1.0 && porcentaje < 99.0) panel += QStringLiteral(" %1%").arg(int(porcentaje));
    StatusPanels[2]->setText(panel);
    if (visor_) {
      visor_->porcentajeTrabajo = int(porcentaje);
      visor_->porcentajeTrabajo2 = int(segundo);
    }
  } else {
    StatusPanels[2]->setText(QString());
    if (visor_) visor_->porcentajeTrabajo = 0;
  }
  if (visor_) visor_->trabajando = ocupado;
  Actu_Cursor_Arrow();

  bool repintar = ocupado;
  if (!ocupado && (TVisorVornalisFormat_Cache::isBusy() || (visor_ && visor_->AltServer_RequiresRepaint())))
    repintar = true;
  if (visor_ && ((repintar && visor_->Puedo_Repintar_Ahora()) || force)) visor_->InvalidateAll(nullptr);

  if (ocupado || pendiente) TimerMonitorProcesosCharts->start();

  DString aviso;
  if (charts && charts->GetCopyrightStartMessages(aviso))
    MessageBoxGGPS(aviso.c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), 0, 0, nullptr);
}
