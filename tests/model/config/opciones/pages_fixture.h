#pragma once
// The options computed by code over a settings object of their own on
// gps.ini in the test's data folder, with recording controller services
// installed and a program folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <cstdio>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"

namespace opciones_test {

// The controller as the options see it: stored settings go into the
// settings object, commands are recorded and answered from a table.
class ServiciosFalsos : public TServiciosOpcionesRaro {
 public:
  struct Comanda {
    int numero;
    int servicio;  // "credentialsService", -1 when absent
  };
  std::vector<Comanda> comandas;
  std::vector<std::string> guardados;  // "section/key=text"
  int cambiosCarpetas = 0;
  // Answers of the online services: logged in, and the login text.
  bool conectado = false;
  std::string login;
  // What the controller gives as the value of a field.
  std::string valorCampo = "controller value";
  std::vector<std::string> punteros;
  std::vector<std::string> camposColor;

  // Without a controller every operation keeps its built-in answer.
  bool Config_SetValorStr(TVisor_Vornalis_Comun* v, const char* section, const char* key,
                          const char* text) override {
    if (!v) return TServiciosOpcionesRaro::Config_SetValorStr(v, section, key, text);
    guardados.push_back(std::string(section) + "/" + key + "=" + text);
    return Config->SetValorStr(section, key, text, true);
  }

  // The controller the options are given: a token only ever handed back to
  // these operations.
  TVisor_Vornalis_Comun* Visor() { return reinterpret_cast<TVisor_Vornalis_Comun*>(this); }
  // Installs this object's answers as the controller's operations.
  void Instala() { Set_Servicios_Opciones_Raro(this); }
  static void Desinstala() { Set_Servicios_Opciones_Raro(nullptr); }
  bool Ejecuta_Comanda(TVisor_Vornalis_Comun* v, TCommandVornalisadv& c) override {
    if (!v) return false;
    int servicio = -1;
    c.dataParams->GetInt("credentialsService", servicio);
    comandas.push_back({static_cast<int>(c.comanda), servicio});
    if (c.comanda == 6203 && respondeOnline) c.dataResultado->AddBool("isLoggedIn", conectado);
    if (c.comanda == 6205 && respondeOnline) c.dataResultado->AddString("loginValue", login);
    return true;
  }
  bool Retorna_Val_Campo_Global1(TVisor_Vornalis_Comun* v, TEnumCampo campo, TValCampo& value, bool,
                                 bool) override {
    if (!v) return false;
    campoPedido = campo;
    value.text = valorCampo.c_str();
    return true;
  }
  void CheckConfigFolderChanges(TVisor_Vornalis_Comun* v) override {
    if (v) cambiosCarpetas++;
  }
  bool Get_Lista_Iconos_Pointers(VectorP<TValCampo>& list, bool) override {
    for (size_t i = 0; i < punteros.size(); i++)
      list.Anyade(new TValCampo(static_cast<double>(i), punteros[i].c_str(), nullptr), -1);
    return !punteros.empty();
  }
  void Anyade_Campos_ColorVariable(VectorP<TValCampo>& list) override {
    for (size_t i = 0; i < camposColor.size(); i++)
      list.Anyade(new TValCampo(static_cast<double>(100 + i), camposColor[i].c_str(), nullptr), -1);
  }
  DString GetActivityName(int format, int y, int mo, int d, int h, int mi, int s) override {
    char t[80];
    snprintf(t, sizeof t, "f%d_%04d%02d%02d_%02d%02d%02d", format, y, mo, d, h, mi, s);
    return DString(t);
  }

  bool respondeOnline = true;
  TEnumCampo campoPedido = 0;
};

inline std::string RutaIni() { return platform::DataFolder() + "/gps.ini"; }

inline std::string LeeFichero(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A language text at position n of a section, filling the entries before it.
inline void Texto(TIdiomaSeccion& sec, int n, const char* text) {
  while (sec.Numero() <= n) sec.Anyade_Linea("", "");
  sec.Modifica_Linea(n, text);
}

class PaginasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(platform::DataFolder());
    std::filesystem::remove(RutaIni());
    programa_ = platform::DataFolder() + "/prog_opciones";
    std::filesystem::remove_all(programa_);
    std::filesystem::create_directories(programa_);
    TStringNomFitx::DeleteGlobals();
    TStringNomFitx::Set_this_Path_Exe((programa_ + "/Vornalis").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->Init();
    servicios_.Instala();
  }
  void TearDown() override {
    ServiciosFalsos::Desinstala();
    Config = nullptr;
    config_.reset();
    std::filesystem::remove_all(programa_);
    TStringNomFitx::DeleteGlobals();
  }
  // gps.ini as written on disk now.
  std::string IniEnDisco() {
    Config->Flush();
    return LeeFichero(RutaIni());
  }
  // The key's line "key=value" is in gps.ini on disk.
  bool EnIni(const std::string& line) { return IniEnDisco().find("\n" + line + "\r") != std::string::npos ||
                                                IniEnDisco().find("\n" + line + "\n") != std::string::npos; }

  std::string programa_;
  std::unique_ptr<TConfig> config_;
  ServiciosFalsos servicios_;
};

}  // namespace opciones_test
