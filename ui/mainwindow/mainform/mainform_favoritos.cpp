// The favourites bar: the builder thread and the main window's side of it.

#include "ui/mainwindow/mainform/mainform_favoritos.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <memory>

#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/system/temporales.h"
#include "foundation/system/windowsutils.h"
#include "model/config/config.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogps.h"
#include "model/tree/tipoarchivos.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/toolbars/marco/marco.h"

namespace {
void (*g_antesDeConstruirFav)() = nullptr;
constexpr int kComandaAbrirArchivo = 554;
constexpr int kBarraFavoritos = 4;
constexpr int kListaFavoritos = 21;

bool HayFavoritos() {
  if (!Config) return false;
  TConfigRecent& lista = Config->Favorites_Files;
  for (int i = 0; i < lista.Numero(); ++i)
    if (!lista[i].IsEmpty()) return true;
  return false;
}
}  // namespace

void TDatosCrearFavoritos::SetAntesDeConstruir(void (*fn)()) { g_antesDeConstruirFav = fn; }

TDatosCrearFavoritos::TDatosCrearFavoritos() : TThreadQOR("Favoritos") {}

TDatosCrearFavoritos::~TDatosCrearFavoritos() {
  WaitForExit();
  // A queued end never reaches a builder that is gone.
  CancelPostExecute(TNotifyClosure::Of<&TDatosCrearFavoritos::peFin>(this));
  Fin();
}

void TDatosCrearFavoritos::StartThreaded() {
  state = eIniciado;
  Start();
}

void TDatosCrearFavoritos::Run() {
  state = eConstruyendo;
  if (g_antesDeConstruirFav) g_antesDeConstruirFav();
  CreaLista();
  // Finished before the end is queued: the end may ask for the next build.
  state = eTerminado;
  PostExecuteG(TNotifyClosure::Of<&TDatosCrearFavoritos::peFin>(this), nullptr);
}

void TDatosCrearFavoritos::peFin(void*) {
  if (finCallback) finCallback(finCtx);
}

void TDatosCrearFavoritos::CreaLista() {
  count = 0;
  Fin();
  if (!Config) return;
  TConfigRecent& lista = Config->Favorites_Files;
  for (int i = 0; i < lista.Numero(); ++i) {
    const DString path = lista[i];
    if (path.IsEmpty()) continue;
    TStringNomFitx file(path.c_str());
    TStringNomFitx icon;
    GetIconFile(file, icon);
    const QString ext = QFileInfo(QString::fromUtf8(path.c_str())).suffix();
    DString param;
    param.Dsprintf("\"%s\" /closeIfOpen", path.c_str());
    TItemComanda& item = commands.Anyade_Comanda(static_cast<TComandasVornalis>(kComandaAbrirArchivo), false,
                                                 ext.toUtf8().constData(), param.c_str(), icon.c_str());
    ++count;
    if (!QFileInfo::exists(QString::fromUtf8(path.c_str()))) item.colorTexto = TColorIG(0xFF);
  }
  DString t;
  t.Dsprintf("TDatosCrearFavoritos::CreaLista, nr=%d", count);
  LogC(t.c_str());
}

bool TDatosCrearFavoritos::GetIconFile(const TStringNomFitx& file, TStringNomFitx& icon) {
  icon = TGestorArchivosTemporales::Global().Nuevo("bmp");
  if (!icon.IsEmpty() && GetBMPIconoFile(file, icon)) {
    iconFiles.push_back(icon);
    return true;
  }
  if (!icon.IsEmpty()) TGestorArchivosTemporales::Global().Fin(icon);
  icon = "";
  // No system icon: the icon of the element kind the file holds, which the
  // command layer draws from the element icon list.
  const TTipoObjetoGPS kind = TipoExtension(file, togNinguno, taNinguno, true);
  if (kind != togNinguno) {
    std::unique_ptr<TElementoGPS> e(TDatos_Vornalis::CreaElementoGPS(kind, nullptr));
    TElementoGPS::TParamsGetIcon p;
    if (e && e->GetIconEx(p) && p.iconIndex > 0) icon.Dsprintf(".elems%d", p.iconIndex);
  }
  return false;
}

void TDatosCrearFavoritos::Fin() {
  for (const TStringNomFitx& f : iconFiles) TGestorArchivosTemporales::Global().Fin(f);
  iconFiles.clear();
  commands.Vacia_Delete();
  count = 0;
}

// ---- the main window's side ----

void TAForm_VeduzIZU::OnActu_Favoritos(void*, bool threaded, bool showAfter) { Actu_Favoritos(threaded, showAfter); }

void TAForm_VeduzIZU::Actu_Favoritos(bool threaded, bool showAfter) {
  if (!HayFavoritos()) threaded = false;
  if (favoritos_) {
    if (favoritos_->state != TDatosCrearFavoritos::eTerminado) {
      // Refusing would lose the change that asked for it: the next build
      // runs once this one has ended, however many times it was asked.
      favPendiente_ = true;
      favPendienteHilo_ = favPendienteHilo_ || threaded;
      favPendienteMostrar_ = favPendienteMostrar_ || showAfter;
      LogC("Favourites: a rebuild was asked while building; it follows this one");
      return;
    }
    favoritos_.reset();
  }
  favoritos_ = std::make_shared<TDatosCrearFavoritos>();
  favoritos_->showAfter = showAfter;
  if (threaded) {
    favoritos_->finCallback = &TAForm_VeduzIZU::sFunc_Fin_Actu_Favoritos;
    favoritos_->finCtx = this;
    favoritos_->StartThreaded();
  } else {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    favoritos_->CreaLista();
    favoritos_->state = TDatosCrearFavoritos::eTerminado;
    QApplication::restoreOverrideCursor();
    Func_Fin_Actu_Favoritos();
  }
}

void TAForm_VeduzIZU::sFunc_Fin_Actu_Favoritos(void* form) {
  static_cast<TAForm_VeduzIZU*>(form)->Func_Fin_Actu_Favoritos();
}

void TAForm_VeduzIZU::Func_Fin_Actu_Favoritos() {
  if (!favoritos_) return;
  const bool ver = Config && Config->GetValorBool("Vistas", "View_Favorites", true);
  const bool barra = favoritos_->count > 0 && ver;
  if (Frame_Tools_1)
    Frame_Tools_1->Crea_Botones(kBarraFavoritos, kListaFavoritos, &favoritos_->commands, visor_.get(), 24, true,
                                barra, 32, true);
  if (favoritos_->showAfter && !ver) Click_Command_Vistas_Ver_Favoritos();
  favoritos_->Fin();
  if (favPendiente_) {
    favPendiente_ = false;
    const bool hilo = favPendienteHilo_, mostrar = favPendienteMostrar_;
    favPendienteHilo_ = favPendienteMostrar_ = false;
    Actu_Favoritos(hilo, mostrar);
  }
}

void TAForm_VeduzIZU::evReorderFav(TParamsFuncEvent& p) {
  if (!p.event || !Config) return;
  const int de = static_cast<int>(p.event->extra1), a = static_cast<int>(p.event->extra2);
  if (de < 0 || a < 0) return;
  Config->Favorites_Files.Move(de, a);
  Actu_Favoritos(false, false);
}
