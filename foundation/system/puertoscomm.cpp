#include "foundation/system/puertoscomm.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "foundation/runtime/settings/configuracion.h"
#include "platform/serialports.h"

TListaPuertosCOMM* ListaPuertosCOMM = nullptr;

namespace {

// "COM" and number + 1: the port's name and its key in the table.
DString NombreCOM(int number) {
  DString key;
  key.Dsprintf("COM%d", number + 1);
  return key;
}

}  // namespace

TDescPuertoSerie::TDescPuertoSerie(int number, const char* description)
    : numero(number), nombre(NombreCOM(number)), descripcion(description ? description : "") {}

DString TDescPuertoSerie::GetStrComDesc() const {
  if (numero == TListaPuertosCOMM::kUSB) return descripcion;
  DString text = nombre;
  text += ": ";
  text += descripcion;
  return text;
}

void TListaPuertosCOMM::Recalcula() {
  EnumerateSerialPorts4(*this);
  Anyade(kUSB, "USB");
}

void TListaPuertosCOMM::Anyade(int number, const char* description) {
  puertos.Anyade(new TDescPuertoSerie(number, description));
}

void TListaPuertosCOMM::Modifica_Descr(int number, const char* description) {
  for (int i = 0; i < puertos.Numero(); ++i)
    if (puertos[i].numero == number) puertos[i].descripcion = description ? description : "";
}

int TListaPuertosCOMM::Indice(int number) const {
  for (int i = 0; i < puertos.Numero(); ++i)
    if (puertos[i].numero == number) return i;
  return -1;
}

void TListaPuertosCOMM::GetStrPort(int number, DString& out) const {
  const int i = Indice(number);
  if (i >= 0) {
    out = puertos[i].GetStrComDesc();
    return;
  }
  out += NombreCOM(number);
}

int TListaPuertosCOMM::BuscaPuertoNom(const char* description) {
  TCriticalSectionQOREntra lock(cs);
  Recalcula();
  const char* wanted = description ? description : "";
  for (int i = 0; i < puertos.Numero(); ++i)
    if (puertos[i].descripcion == wanted) return puertos[i].numero;
  return -1;
}

int TListaPuertosCOMM::Puerto_Inicial(int number) const {
  if (number >= 0 && Indice(number) >= 0) return number;
  return puertos.Numero() > 0 ? puertos[0].numero : -1;
}

int TListaPuertosCOMM::Puerto_Siguiente(int number) const {
  if (puertos.Numero() == 0) return -1;
  const int i = Indice(number);
  if (i < 0) return Puerto_Inicial(-1);
  return puertos[(i + 1) % puertos.Numero()].numero;
}

std::map<int, std::string> TListaPuertosCOMM::LeeTabla() const {
  if (!store_) return tablaMemoria_;
  std::map<int, std::string> table;
  for (int n = 0; n < kMaxPuertos; ++n) {
    DString value;
    if (store_->GetPrivateProfileString2(value, kSeccionTabla, NombreCOM(n).c_str()) && !value.IsEmpty())
      table[n] = value.c_str();
  }
  return table;
}

void TListaPuertosCOMM::GuardaEntrada(int number, const std::string& device) {
  if (store_) store_->WritePrivateProfileString2(kSeccionTabla, NombreCOM(number).c_str(), device.c_str());
  else tablaMemoria_[number] = device;
}

bool TListaPuertosCOMM::Ruta_Dispositivo(int number, DString& path) const {
  const std::map<int, std::string> table = LeeTabla();
  const auto it = table.find(number);
  if (it == table.end()) return false;
  path = it->second.c_str();
  return true;
}

bool EnumerateSerialPorts4(TListaPuertosCOMM& list) {
  list.puertos.Vacia();
  bool ok = false;
  const std::vector<platform::SerialPort> found = platform::ListSerialPorts(list.raiz_, &ok);
  std::map<int, std::string> table = list.LeeTabla();
  // A device written twice into the table by hand keeps its lower number.
  std::map<std::string, int> numberOf;
  for (const auto& [number, device] : table) numberOf.emplace(device, number);

  std::vector<std::pair<int, std::string>> listed;
  int nextFree = 0;
  for (const platform::SerialPort& port : found) {
    int number;
    const auto known = numberOf.find(port.Identity());
    if (known != numberOf.end()) {
      number = known->second;
    } else {
      while (nextFree < TListaPuertosCOMM::kMaxPuertos && table.count(nextFree)) ++nextFree;
      // Every number taken: the port cannot be offered.
      if (nextFree >= TListaPuertosCOMM::kMaxPuertos) continue;
      number = nextFree;
      table[number] = port.Identity();
      numberOf.emplace(port.Identity(), number);
      list.GuardaEntrada(number, port.Identity());
    }
    std::string description = port.description;
    if (description.empty()) description = port.device.substr(port.device.rfind('/') + 1);
    listed.emplace_back(number, std::move(description));
  }
  std::sort(listed.begin(), listed.end());
  for (const auto& [number, description] : listed) list.Anyade(number, description.c_str());
  return ok;
}
