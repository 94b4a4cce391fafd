// The main window's title.

#include "controller/core/visor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"

void TVisor_Vornalis::ComponTitulo(const TPartesTitulo& partes, bool calibrando, bool modoLocal, DString& text) {
  DString sufijo;
  if (calibrando && partes.hayMapa) {
    sufijo += " ";
    sufijo += IdiomaDefGPS.secMapas[48];
    sufijo += " ";
    sufijo += partes.ficheroMapa;
  }
  if (partes.hayMapa && !partes.nombreMapa.IsEmpty() && !partes.mapaVacio) {
    sufijo += " ";
    sufijo += IdiomaDefGPS.secMapas[10];
    sufijo += " ";
    sufijo += partes.nombreMapa;
  }
  if (!partes.ficheroBalizas.IsEmpty()) {
    sufijo += " ";
    sufijo += IdiomaDefGPS.secBalizas[59];
    sufijo += ":  ";
    sufijo += partes.ficheroBalizas;
  }
  text = IdiomaDefGPS.secVeduzIZU[1];
  text += sufijo;
  if (modoLocal) text += " [ModoLocal]";
}

void TVisor_Vornalis::GetTituloVorna(DString& text) {
  TPartesTitulo partes;
  if (hookPartesTitulo_) hookPartesTitulo_(hookPartesTituloCtx_, partes);
  ComponTitulo(partes, GetEstado() == ewmCalibrarMapa, Config && Config->EsModoLocal(), text);
}
