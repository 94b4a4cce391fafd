// The flight logbook as the main window creates it and names it in its menu.

#include "elements/tracks/track/track.h"
#include "foundation/bitmaps/bitmapig.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "platform/vcl/menus.h"
#include "ui/gadgets/skin/skin.h"
#include "tools/logbook/librovuelos.h"
#include "ui/graphs/graficas.h"
#include "controller/core/visor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"

namespace {
TAForm_VeduzIZU::TServiciosLibro g_serviciosLibro;

void FuenteLibro(bool local, bool internet, bool virtual_) {
  FuenteLibroVuelo.local = local;
  FuenteLibroVuelo.internet = internet;
  FuenteLibroVuelo.virtual_ = virtual_;
}
}  // namespace

void TAForm_VeduzIZU::Instala_Servicios_Libro(const TServiciosLibro& servicios) { g_serviciosLibro = servicios; }

bool TAForm_VeduzIZU::Pon_Frame_Libro_Vuelo(int mode, const char* name) {
  const TServiciosLibro& s = g_serviciosLibro;
  const TCreaFrameForm creaFrame = RegistroCreaFrame(efLibroVuelo);
  if (!creaFrame) {
    LogC("The flight logbook is not available");
    return false;
  }
  if (mode == 0) {
    FuenteLibro(true, false, false);
    bool preguntar = true;
    if (!s.verificaLibro || !s.verificaLibro(preguntar)) {
      if (!preguntar || !s.verificaLibro) return false;
      TStringNomFitx nuevo(TStringNomFitx::Ret_Path_AppData().c_str());
      nuevo << "LOGBOOK.MDB";
      if (!Crea_LibroVuelo_Access(nuevo)) return false;
      preguntar = false;
      if (!s.verificaLibro(preguntar)) return false;
    }
  } else if (mode == 2) {
    FuenteLibro(true, false, true);
    if (s.vuelosVirtuales) s.vuelosVirtuales(*this);
  } else if (mode == 1) {
    TStringNomFitx fichero;
    DString elegido(name ? name : "");
    if (!s.descargaLibro || !s.descargaLibro(name, fichero, elegido) || fichero.IsEmpty()) return false;
    TStringErr err;
    if (!LibroVuelos().Abre_Fitx(fichero, err)) {
      MessageBoxGGPS(err.c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), 16, 0, nullptr);
      return false;
    }
    if (*LibroVuelos().Mensaje_Aviso())
      MessageBoxGGPS(LibroVuelos().Mensaje_Aviso(), IdiomaDefGPS.secVeduzIZU[1].c_str(), 64, 0, nullptr);
    FuenteLibro(false, true, false);
    FuenteLibroVuelo.nombreInternet = elegido;
  } else {
    return false;
  }
  TFrameFlotante* frame = creaFrame(*this);
  if (!frame) return false;
  Set_Frame_Inferior_new(frame, true, true, true);
  if (visor_) visor_->Modificado_Objetos(false, nullptr, 0);
  Actu_Checks_Global();
  return true;
}

void TAForm_VeduzIZU::MsgActuLibroVuelo() {
  TFrameFlotante* frame = BuscaFrameForm(efLibroVuelo);
  if (frame && g_serviciosLibro.actuLibro) g_serviciosLibro.actuLibro(frame);
}

void TAForm_VeduzIZU::Click_Command_Popup_Vuelos_Guardar_Libro() {
  if (!datos_ || !visor_ || !g_serviciosLibro.anyadeVuelo) return;
  TTrack* track = datos_->Busca_Vuelo(visor_->GetSeleccionado(), nullptr);
  if (!track || track->fueraDelLibro) return;
  TStringErr err;
  g_serviciosLibro.anyadeVuelo(*track, err);
}

void TAForm_VeduzIZU::Graficas(TCommandVornalisadv& cmd) {
  const TServiciosLibro& s = g_serviciosLibro;
  TTrack* track = dynamic_cast<TTrack*>(cmd.objeto);
  if (TFrameFlotante* abierto = IsFrameOn(nullptr, 755, nullptr, track)) {
    Cierra_Frame_new(abierto, true, false, true);
    Actu_Checks_Global();
    return;
  }
  const bool syla = Config && int(Config->ProgrammType) == 0;
  if ((syla || (Config && bool(Config->Draw_LandAltitude_Graph))) && s.cargaDEMSuelo) s.cargaDEMSuelo(*this);
  if (datos_ && datos_->tracks.Numero() > 0) {
    if (s.proximidades) s.proximidades(*this);
    TFrameFlotante* frame = BuscaFrameForm(efGraficas);
    if (!frame) {
      if (const TCreaFrameForm crea = RegistroCreaFrame(efGraficas)) {
        frame = crea(*this);
        if (frame) Set_Frame_Inferior_new(frame, true, true, true);
      }
    }
    if (frame && s.activaGraficas) s.activaGraficas(frame, track, cmd);
  }
  Actu_Checks_Global();
}

bool TAForm_VeduzIZU::Crea_LibroVuelo_Access(TStringNomFitx& file) {
  file.Cambia_Ext("MDB");
  // The extension changed after the name was chosen: the file it now names
  // may be one the user never saw, possibly a logbook full of flights.
  if (TFitxUtils::Verifica_Existencia_Archivo_Disk(file)) {
    DString msg("Error creating the new logbook. The file already exists: ");
    msg << file.c_str();
    MessageBoxGGPS(msg.c_str(), nullptr, 16, 0, nullptr);
    return false;
  }
  TStringNomFitx plantilla(TStringNomFitx::Ret_Path_Exe().c_str());
  plantilla << "template_logbook.dat";
  TStringErr err;
  // Without overwriting, through a temporary file: a copy that fails half
  // way leaves no half logbook behind.
  const bool copiado = TFitxUtils::Verifica_Existencia_Archivo_Disk(plantilla) &&
                       TFitxUtils::Copy(plantilla, file, err, false, nullptr, true) && err.IsEmpty() &&
                       TFitxUtils::Verifica_Existencia_Archivo_Disk(file);
  if (!copiado) {
    MessageBoxGGPS("Error creating the new logbook. File not found", nullptr, 16, 0, nullptr);
    return false;
  }
  if (Config) Config->Logbook_Name = file.c_str();
  return true;
}

void TAForm_VeduzIZU::Actu_MenuLibroAbrir() {
  auto* item = static_cast<TMenuItem*>(Busca_Command_Menu(704, ""));
  if (!item || !Config) return;
  TStringNomFitx libro(Config->Logbook_Name.c_str());
  DString caption(Texto_Idioma("Vuelos", 133));
  caption << "  " << libro.nom_fitx_ext();
  item->SetCaption(UnicodeString(caption));
}

bool TAForm_VeduzIZU::EvCreateGraph(void*, TElementoGPS* element, TStringNomFitx& file, int width, int height,
                                    TStringErr& error) {
  auto* track = dynamic_cast<TTrack*>(element);
  if (!track) {
    error = "Error cast in TAForm_VeduzIZU::EvCreateGraph";
    return false;
  }
  if (width < 1 || height < 1) {
    error = "Error, bad size for the graph image";
    return false;
  }
  TGraficas_2011B grafica;
  grafica.AddAllTrackPoints(*track, nullptr);
  TFontIG normal, negrita;
  normal.Describe(SkinVornalis.fontName.c_str(), 14, 1, false, 1.0f, false);
  negrita.Describe(SkinVornalis.fontName.c_str(), 16, 1, true, 1.0f, false);
  grafica.setFont(normal, negrita);

  TBitmapIG bitmap;
  if (!bitmap.CreaCompatible_ds(width, -height, 24)) {
    error = "Error, no memory for the graph image";
    return false;
  }
  {
    IDCdir dc;
    dc.Set_hDC(bitmap.hdc);
    dc.SetPen(TColorIG(255, 255, 255));
    dc.SetBrush(TColorIG(255, 255, 255));
    dc.Rectangle(TRectIG(0, 0, width, height));
    dc.UseFontCallbacks(true);
    grafica.changeAxisX(Config && int(Config->ParamX_Graficas) == 1);
    grafica.Pinta(dc, TRectIG(0, 0, width, height));
    dc.Cerrar();
  }
  TDibIGformat imagen;
  if (!imagen.Crea_de_Bitmap(bitmap, true, false)) {
    error = "Error, the graph image cannot be read";
    return false;
  }
  return imagen.Guarda(file, error, nullptr);
}
