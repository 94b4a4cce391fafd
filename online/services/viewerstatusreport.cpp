#include "online/services/viewerstatusreport.h"

#include <filesystem>

#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/queuethreads.h"
#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/settings/datamap.h"
#include "foundation/text/dstring.h"
#include "model/commands/comandas/comando.h"
#include "model/tree/datosvornalis.h"

TViewerStatusReport::TViewerStatusReport(TEjecutaComanda ejecuta, TThreadFuncEventsQueue* queue,
                                         TConfiguracion* settings, std::unique_ptr<TStatusReportStorage> storage)
    : ejecuta_(std::move(ejecuta)), queue_(queue), settings_(settings), storage_(std::move(storage)) {
  DString usuario;
  int maximo = 0;
  if (settings_) {
    settings_->GetValorStr("General", "MyKeltraUser", usuario, "");
    maximo = settings_->GetValorInt("General", "NumMaxPendingReportsInFolder", 0);
  }
  manager_ = std::make_unique<TStatusReportManager>(storage_.get(), StatusReport_CarpetaPendientes(),
                                                    usuario.c_str(), maximo);
}

TViewerStatusReport::~TViewerStatusReport() { RegistraComun("~TViewerStatusReport"); }

bool TViewerStatusReport::AutomaticosPermitidos() const {
  return settings_ && settings_->GetValorBool("General", "SendStatusReportsAutomatically", false);
}

bool TViewerStatusReport::Ejecuta_Comanda(TCommandVornalisadv& comanda) {
  switch (static_cast<int>(comanda.comanda)) {
    case 681: {
      std::string file;
      const bool generado = GenerateReport(file, true);
      comanda.dataResultado->AddBool("reportGenerated", generado);
      comanda.dataResultado->AddString("reportName", file);
      const bool enviado = generado && manager_->SendReport(file, true);
      comanda.dataResultado->AddBool("reportSent", enviado);
      if (!enviado && !manager_->LastError().empty())
        RegistraComun(("[STATUS_REPORT] Not sent: " + manager_->LastError()).c_str());
      TDatos_Vornalis* d = TDatos_Vornalis::Documento();
      const char* titulo = IdiomaDefGPS.secVeduzIZU[1].c_str();
      if (enviado) {
        if (d) d->MessageBoxGPS(IdiomaDefGPS.secMenu[2319].c_str(), titulo, 0, 0, nullptr);
        std::error_code ec;
        std::filesystem::remove(file, ec);
      } else {
        if (d) d->MessageBoxGPS(IdiomaDefGPS.secMenu[764].c_str(), titulo, 0, 0, nullptr);
        if (generado && ejecuta_) {
          TCommandVornalisadv abre(static_cast<TComandasVornalis>(2609), file.c_str());
          ejecuta_(abre);
        }
      }
      return true;
    }
    case 6003:
      if (AutomaticosPermitidos()) EnqueueFuncToSendStatusReports(&func_GenerateAndSendStatusReport);
      return true;
    case 6004:
      if (AutomaticosPermitidos()) EnqueueFuncToSendStatusReports(&func_SendPendingStatusReport);
      return true;
    default:
      return false;
  }
}

void TViewerStatusReport::EnqueueFuncToSendStatusReports(void (*fn)(TParamsFuncEvent&)) {
  if (!queue_) return;
  auto* ev = new TFuncEvent(fn, this);
  queue_->Enqueue(*ev);
}

bool TViewerStatusReport::GenerateReport(std::string& file, bool interactive) {
  std::unique_ptr<TStatusReport> r = TStatusReportFactory::Build(settings_);
  const bool ok = r->Generate(interactive);
  if (ok) file = r->GetReportName();
  return ok;
}

void TViewerStatusReport::GenerateAndSendStatusReport(bool interactiveBuild, bool interactiveSend) {
  RegistraComun("[STATUS_REPORT] Generating and automatically sending status report...");
  std::string file;
  if (!GenerateReport(file, interactiveBuild)) {
    RegistraComun("[STATUS_REPORT] Status report generation has failed.");
    return;
  }
  RegistraComun(("[STATUS_REPORT] Generated file: " + file).c_str());
  if (!manager_->SendReport(file, interactiveSend)) manager_->MoveReportToPending(file);
}

void TViewerStatusReport::SendPendingStatusReport() {
  if (manager_->SendNextPendingReport() && manager_->HasPendingReports())
    EnqueueFuncToSendStatusReports(&func_SendPendingStatusReport);
}

void TViewerStatusReport::func_GenerateAndSendStatusReport(TParamsFuncEvent& params) {
  if (params.event && params.event->user1)
    static_cast<TViewerStatusReport*>(params.event->user1)->GenerateAndSendStatusReport(false, false);
}

void TViewerStatusReport::func_SendPendingStatusReport(TParamsFuncEvent& params) {
  if (params.event && params.event->user1)
    static_cast<TViewerStatusReport*>(params.event->user1)->SendPendingStatusReport();
}
