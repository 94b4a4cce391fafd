// Command 150: opening a file attached to an element.
#include "controller/core/visor.h"
#include "foundation/files/abrir_adjunto.h"
#include "foundation/runtime/logfile.h"
#include "foundation/system/messagebox.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoArchivoAdjunto = 2701;
constexpr int kTipoAdjuntoPrograma = 4;

// The folder of the data file that holds e; empty when it lies in none.
TStringNomFitx CarpetaDatos(TElementoGPS* e) {
  for (TElementoGPS* p = e; p; p = p->GetPadre() == p ? nullptr : p->GetPadre())
    if (p->IsFile() && !p->nom.IsEmpty()) return TStringNomFitx(p->nom.npath().c_str());
  return TStringNomFitx();
}

}  // namespace

void TVisor_Vornalis_Comun::Click_Command_Pupup_Vistas_EjecutaAsociado(TElementoGPS* e, const char* texto) {
  if (!e) return;
  // Only a file the element itself holds is opened, with the kind it was
  // stored with: the menu's text is not taken as a path of its own.
  VectorP<TElementoGPS> hijos(4, 4, false);
  e->ObtenHijos_Adv(hijos, nullptr);
  for (int i = hijos.Base(); i < hijos.Base() + hijos.Numero(); i++) {
    if (!hijos.Existe(i) || hijos[i].Tipo_Obj() != togFitxCont) continue;
    TValCampo v;
    TParamsRetValCampo p;
    if (!hijos[i].Retorna_Val_Campo_Global2(kCampoArchivoAdjunto, v, p)) continue;
    if (texto && *texto && v.text != texto) continue;
    TStringErr_i err;
    const auto pregunta = [](const TStringNomFitx& path) {
      DString q("This file is outside the folder of its data file. Open it?\r\n");
      q << path.c_str();
      return Application_MessageBox(q.c_str(), nullptr, messagebox::kYesNo | 0x20) == messagebox::kYes;
    };
    const EAbrirAdjunto r = AbreArchivoAdjunto(TStringNomFitx(v.text.c_str()), int(v.number) == kTipoAdjuntoPrograma,
                                               CarpetaDatos(e), pregunta, err);
    if (r != eAdjuntoAbierto && r != eAdjuntoRehusado) Application_MessageBox(err.c_str(), nullptr, 0x30);
    if (r != eAdjuntoAbierto) LogC(err.c_str());
    return;
  }
}
