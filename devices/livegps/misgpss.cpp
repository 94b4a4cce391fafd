#include "devices/livegps/misgpss.h"

#include "elements/tracks/trackresum.h"
#include "foundation/text/palabrasstr.h"
#include "model/config/config.h"

bool TVecMisGPSs::TMyGPSinfo::LeeLineaFitx(const DString& line) {
  DString texto(line);
  TPalabrasStr campos;
  campos.Lee(texto, "|", 4, true, true);
  if (campos.Numero() < 2) return false;
  FormatDeviceId(DString(campos[0]), Id);
  Nombre = DString(campos[1]);
  if (campos.Existe(2)) Tipo = DString(campos[2]).atoi();
  if (campos.Existe(3)) Oru = DString(campos[3]).atoi() != 0;
  return true;
}

TVecMisGPSs::TVecMisGPSs(TConfiguracion& store) : Setting(true, "General", "MyGPSs", store, "", false) {}

void TVecMisGPSs::FormatDeviceId(const DString& id, DString& out) {
  out = id;
  out.Caracter_Final('*');
}

void TVecMisGPSs::ReadValV() const {
  if (cargado_) return;
  cargado_ = true;
  DString texto(const_cast<TstringConfig&>(Setting).c_str());
  if (texto.IsEmpty()) return;
  TPalabrasStr registros;
  registros.Lee(texto, ",", -1, false, true);
  for (int i = 0; i < registros.Numero(); ++i) {
    const DString registro(registros[i]);
    auto* d = new TMyGPSinfo;
    // A record that is not one keeps its whole text as the identifier.
    if (!d->LeeLineaFitx(registro)) d->Id = registro;
    lista_ << d;
  }
}

int TVecMisGPSs::Numero() const {
  ReadValV();
  return lista_.Numero();
}

bool TVecMisGPSs::Existe(int i) const {
  ReadValV();
  return lista_.Existe(i);
}

const TVecMisGPSs::TMyGPSinfo& TVecMisGPSs::operator[](int i) const {
  ReadValV();
  return lista_[i];
}

int TVecMisGPSs::BuscaId(const DString& id) const {
  ReadValV();
  DString buscado;
  FormatDeviceId(id, buscado);
  for (int i = 0; i < lista_.Numero(); ++i)
    if (lista_.Existe(i) && lista_[i].Id == buscado) return i;
  return -1;
}

DString TVecMisGPSs::GetListaStr() const {
  ReadValV();
  DString t;
  for (int i = 0; i < lista_.Numero(); ++i)
    if (lista_.Existe(i)) t << lista_[i].Nombre << " (" << lista_[i].Id << "),\r\n";
  return t;
}

namespace {

TVecMisGPSs* Crea(TConfiguracion& store) { return new TVecMisGPSs(store); }
void Destruye(TVecMisGPSs* l) { delete l; }

void IdsPropios(std::vector<DString>& ids) {
  if (!Config || !Config->misGPSs) return;
  const TVecMisGPSs& l = *Config->misGPSs;
  for (int i = 0; i < l.Numero(); ++i) ids.push_back(l[i].Id);
}

}  // namespace

void InstalaMisGPSsEnConfig() {
  TConfig::TMisGPSsHooks h;
  h.crea = &Crea;
  h.destruye = &Destruye;
  TConfig::SetMisGPSsHooks(h);
  // A track summary counts a track recorded on one of these as the user's.
  TTrackResum::SetIdsDispositivosPropios(&IdsPropios);
}
