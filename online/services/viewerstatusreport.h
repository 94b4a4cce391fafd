#pragma once
// The status-report commands beside the main controller:
//   681  build a report now and send it, telling the user how it went; a
//        report not sent is left where it was built and its folder opened
//        (command 2609). Answers "reportGenerated", "reportName" and
//        "reportSent".
//   6003 build and send a report in the background
//   6004 send the waiting reports in the background, one queued call each
// The background commands run on the controller's fast-process queue, and
// only when the user agreed to automatic reports (["General"]
// "SendStatusReportsAutomatically"); without that they do nothing.

#include <functional>
#include <memory>
#include <string>

#include "model/commands/viewers/viewer.h"
#include "online/services/statusreport.h"

class TConfiguracion;
class TThreadFuncEventsQueue;
struct TParamsFuncEvent;

class TViewerStatusReport : public TViewer {
 public:
  // ejecuta runs a command as the controller does (the folder of a report
  // not sent is opened through it); queue is not owned; storage is (null:
  // nothing can be sent). The user name (["General"] "MyKeltraUser") and the most reports
  // kept waiting (["General"] "NumMaxPendingReportsInFolder", default 0: no
  // limit) are read once here.
  using TEjecutaComanda = std::function<bool(TCommandVornalisadv&)>;
  TViewerStatusReport(TEjecutaComanda ejecuta, TThreadFuncEventsQueue* queue, TConfiguracion* settings,
                      std::unique_ptr<TStatusReportStorage> storage);
  ~TViewerStatusReport() override;
  TViewerStatusReport(const TViewerStatusReport&) = delete;
  TViewerStatusReport& operator=(const TViewerStatusReport&) = delete;

  bool Ejecuta_Comanda(TCommandVornalisadv& comanda) override;

  // Queues fn on the fast-process queue with this viewer as its user1.
  void EnqueueFuncToSendStatusReports(void (*fn)(TParamsFuncEvent&));
  bool GenerateReport(std::string& file, bool interactive);
  // Builds and sends; a report that was not sent waits in the pending
  // folder.
  void GenerateAndSendStatusReport(bool interactiveBuild, bool interactiveSend);
  // Sends the oldest waiting report and queues itself again while more
  // wait; a failed send ends the chain.
  void SendPendingStatusReport();
  static void func_GenerateAndSendStatusReport(TParamsFuncEvent& params);
  static void func_SendPendingStatusReport(TParamsFuncEvent& params);

  TStatusReportManager& Manager() { return *manager_; }

 private:
  bool AutomaticosPermitidos() const;

  TEjecutaComanda ejecuta_;
  TThreadFuncEventsQueue* queue_;
  TConfiguracion* settings_;
  std::unique_ptr<TStatusReportStorage> storage_;
  std::unique_ptr<TStatusReportManager> manager_;
};
