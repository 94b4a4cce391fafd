// The controller's device commands reach the document's device list once it
// is installed, with the arguments the commands carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "devices/storage/liststorage.h"
#include "foundation/text/stringerr.h"
#include "model/commands/comandas/comando.h"

namespace {

class VisorDispositivos : public TVisor_Vornalis {
 public:
  std::vector<TElementoGPS*> modificados;
  void OnEventoGPS(long long, long long) override {}
  void Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados) override { modificados.push_back(e); }
};

class ListaPrueba : public TListStorageElements {
 public:
  using TListStorageElements::TListStorageElements;
  std::vector<std::string> llamadas;
  TElementoGPS* conectado = nullptr;
  TElementoGPS* Click_Command_Comm_Connect_Keltra_byActiveSync(bool p) override {
    llamadas.push_back(p ? "activesync ask" : "activesync");
    return conectado;
  }
  void Click_Command_Comm_Connect_SerialGPS(bool, TProtocolo* pr, int puerto) override {
    llamadas.push_back("serial " + std::to_string(pr != nullptr) + " " + std::to_string(puerto));
  }
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    llamadas.push_back("comanda " + std::to_string(c.comanda));
    return true;
  }
};

std::string errorMostrado;

TEST(ListStorage, DeviceCommandsReachTheInstalledList) {
  VisorDispositivos v;
  ListaPrueba lista(v);
  lista.Instala_en_Visor();
  TElementoGPS pda(togTrack, nullptr);
  lista.conectado = &pda;
  TCommandVornalisadv activeSync(TComandasVornalis(1023), "");
  EXPECT_TRUE(v.Ejecuta_Comanda(activeSync));
  // The handheld found becomes the selection and the views hear of it.
  EXPECT_EQ(v.GetSeleccionado(), &pda);
  EXPECT_EQ(v.modificados, (std::vector<TElementoGPS*>{&pda}));
  TCommandVornalisadv serie(TComandasVornalis(1024), "");
  EXPECT_TRUE(v.Ejecuta_Comanda(serie));
  TCommandVornalisadv enDispositivo(TComandasVornalis(2623), "", &pda);
  v.Ejecuta_Comanda_Obj(enDispositivo);
  EXPECT_EQ(lista.llamadas, (std::vector<std::string>{"activesync ask", "serial 0 0", "comanda 2623"}));
}

TEST(ListStorage, AFailedSendIsShown) {
  VisorDispositivos v;
  TListStorageElements lista(v);
  lista.Instala_en_Visor();
  v.ServiciosComandas().showError = [](const char* t) { errorMostrado = t; };
  TElementoGPS pista(togTrack, nullptr);
  TCommandVornalisadv c(TComandasVornalis(2607), "device", &pista);
  v.Ejecuta_Comanda_Obj(c);
  EXPECT_FALSE(errorMostrado.empty());
  // Without a device list the handheld search finds nothing: no selection,
  // but the views still hear of it.
  VisorDispositivos sinLista;
  TCommandVornalisadv activeSync(TComandasVornalis(1023), "");
  EXPECT_TRUE(sinLista.Ejecuta_Comanda(activeSync));
  EXPECT_EQ(sinLista.GetSeleccionado(), nullptr);
  EXPECT_EQ(sinLista.modificados, (std::vector<TElementoGPS*>{nullptr}));
}

}  // namespace
