#include "ui/webdialogs/webnavigator.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "foundation/runtime/logfile.h"
#include "foundation/text/stringerr.h"
#include "tools/script/vornascript.h"

namespace {
bool EsWeb(const char* a) {
  return QString::fromUtf8(a).startsWith("http://", Qt::CaseInsensitive) ||
         QString::fromUtf8(a).startsWith("https://", Qt::CaseInsensitive);
}

// The file a local address names; empty for a web one.
QString ArchivoLocal(const DString& a) {
  if (EsWeb(a.c_str())) return QString();
  const QUrl u(QString::fromUtf8(a.c_str()));
  if (u.isLocalFile()) return u.toLocalFile();
  return QString::fromUtf8(a.c_str());
}
}  // namespace

void Tamanyo_Web_Modal(int mainWidth, int mainHeight, int& width, int& height) {
  width = static_cast<int>(mainWidth < 801 ? mainWidth * 0.7 : mainWidth * 0.625);
  height = mainHeight < 501 ? 500 : static_cast<int>(mainHeight * 0.8);
}

TCFrame_Web_Navigator::TCFrame_Web_Navigator(QWidget* owner, int atipo) : atipo_(atipo) {
  browser_ = new QTextBrowser(owner);
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  QObject::connect(browser_.data(), &QTextBrowser::anchorClicked, browser_.data(),
                   [this](const QUrl& u) { OnLink(u); });
}

TCFrame_Web_Navigator::~TCFrame_Web_Navigator() { delete browser_.data(); }

void TCFrame_Web_Navigator::GetTitle(DString& title) { title = titulo.IsEmpty() ? DString("Web") : titulo; }

QWidget* TCFrame_Web_Navigator::GetFrame() { return browser_.data(); }

void TCFrame_Web_Navigator::GetRecomendedSizes(int& width, int& height) {
  if (ancho > 0) width = ancho;
  if (alto > 0) height = alto;
}

void TCFrame_Web_Navigator::Closing() { puente_ = false; }

DString TCFrame_Web_Navigator::CarpetaWeb() {
  TStringNomFitx settle("x");
  settle.Set_Path_AppData();
  const QString d = QString::fromUtf8(TStringNomFitx::Ret_Path_AppData().c_str()) + "/web";
  return DString(QFileInfo(d).absoluteFilePath().toUtf8().constData());
}

bool TCFrame_Web_Navigator::ParseVornaScript(const DString& address, TStringNomFitx& tempFile, TVornaScriptHtml&,
                                             TStringErr& error) {
  tempFile = "";
  const QString f = ArchivoLocal(address);
  if (f.isEmpty()) return true;
  if (!QFileInfo(f).isFile()) {
    error.Dsprintf("The page %s cannot be found", address.c_str());
    return false;
  }
  return true;
}

void TCFrame_Web_Navigator::Init(TVisor_Vornalis* visor, const DString& address, const char* extra) {
  visor_ = visor;
  direccion_ = address;
  extra_ = extra ? extra : "";
  puente_ = false;
  if (!browser_) return;
  const QString f = ArchivoLocal(address);
  if (!f.isEmpty()) {
    // Symbolic links and ".." are resolved before the folder is compared.
    const QString real = QFileInfo(f).canonicalFilePath();
    const QString carpeta = QFileInfo(QString::fromUtf8(CarpetaWeb().c_str())).canonicalFilePath();
    puente_ = !real.isEmpty() && !carpeta.isEmpty() && real.startsWith(carpeta + "/");
    browser_->setSource(QUrl::fromLocalFile(real.isEmpty() ? f : real));
    return;
  }
  // No web engine here: a web page shows as the offline page, when there
  // is one, with its address to open outside.
  const QString off = QString::fromUtf8(paginaOffline.c_str());
  if (!off.isEmpty() && QFileInfo(off).isFile())
    browser_->setSource(QUrl::fromLocalFile(off));
  else
    browser_->setPlainText(QString::fromUtf8(address.c_str()));
}

void TCFrame_Web_Navigator::ReInit() {
  if (browser_) browser_->clear();
}

void TCFrame_Web_Navigator::OnLink(const QUrl& url) {
  const QString s = url.toString();
  if (!s.startsWith("vlps:", Qt::CaseInsensitive)) return;
  if (!puente_ || !evExecScript || !evExecScript->isOk()) {
    LogC("A script link of a page outside the program's web folder was refused");
    return;
  }
  QString src = s.mid(5);
  if (src.startsWith("//")) src = src.mid(2);
  TParamsExecVornaScript r;
  r.source = QUrl::fromPercentEncoding(src.toUtf8()).toUtf8().constData();
  TStringErr message;
  evExecScript->DoFunc(&r, message, true);
  if (!message.IsEmpty()) {
    LogC(message.c_str());
    message.Reported();
  }
}
