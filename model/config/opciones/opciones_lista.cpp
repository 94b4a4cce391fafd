#include "model/config/opciones/opciones_lista.h"

#include "foundation/files/iterador_fitx.h"
#include "model/tree/valcampo.h"

void Anyade_Lista_Ficheros(VectorP<TValCampo>& list, const TStringNomFitx& pattern) {
  TIteradorFitx it(pattern);
  int n = 0;
  while (it.Siguiente()) {
    if (it.is_folder) continue;
    list.Anyade(new TValCampo(n++, it.nom_fitx_ext(), nullptr), -1);
  }
}

bool Preselecciona_Por_Texto(const VectorP<TValCampo>& choices, TValCampo& value) {
  bool found = false;
  for (int i = 0; i < choices.Numero(); i++) {
    if (choices[i].text == value.text) {
      value.number = choices[i].number;
      found = true;
    }
  }
  return found;
}

bool Preselecciona_Por_Numero(const VectorP<TValCampo>& choices, TValCampo& value) {
  bool found = false;
  for (int i = 0; i < choices.Numero(); i++) {
    if (choices[i].number == value.number) {
      value.text = choices[i].text;
      found = true;
    }
  }
  return found;
}

int TruncaEntero(double number) {
  if (!(number == number)) return 0;
  if (number >= 2147483647.0) return 2147483647;
  if (number <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(number);
}
