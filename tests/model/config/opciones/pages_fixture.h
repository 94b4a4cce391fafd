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
#include "model/config/opciones/visoropciones.h"
#include "model/config/opciones/visoropcionesraro.h"
#include "model/tree/valcampo.h"
#include "platform/folders.h"

namespace opciones_test {

// The controller as the options see it: stored settings go into the
// settings object, commands are recorded and answered from a table.
class ServiciosFalsos {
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

  bool Config_SetValorStr(const char* section, const char* key, const char* text) {
    guardados.push_back(std::string(section) + "/" + key + "=" + text);
    return Config->SetValorStr(section, key, text, true);
  }

  // The controller the options are given: only ever handed back to the
  // installed operations, which find this object through it.
  TVisor_Vornalis_Comun* Visor() { return reinterpret_cast<TVisor_Vornalis_Comun*>(this); }
  static ServiciosFalsos& De(TVisor_Vornalis_Comun* v) { return *reinterpret_cast<ServiciosFalsos*>(v); }
  static ServiciosFalsos*& Actual() {
    static ServiciosFalsos* s = nullptr;
    return s;
  }
  // Installs this object's answers as the controller's operations.
  void Instala() {
    Actual() = this;
    TVisorOpciones ops;
    ops.Config_SetValorStr = [](TVisor_Vornalis_Comun* v, const char* s, const char* k, const char* t) {
      return De(v).Config_SetValorStr(s, k, t);
    };
    SetVisorOpciones(ops);
    TVisorOpcionesRaro raro;
    raro.Ejecuta_Comanda = [](TVisor_Vornalis_Comun* v, TCommandVornalisadv& c) { return De(v).Ejecuta_Comanda(c); };
    raro.Retorna_Val_Campo_Global1 = [](TVisor_Vornalis_Comun* v, TEnumCampo f, TValCampo& val, bool a, bool b) {
      return De(v).Retorna_Val_Campo_Global1(f, val, a, b);
    };
    raro.CheckConfigFolderChanges = [](TVisor_Vornalis_Comun* v) { De(v).CheckConfigFolderChanges(); };
    raro.Get_Lista_Iconos_Pointers = [](VectorP<TValCampo>& l, bool f) { return Actual()->Get_Lista_Iconos_Pointers(l, f); };
    raro.Anyade_Campos_ColorVariable = [](VectorP<TValCampo>& l) { Actual()->Anyade_Campos_ColorVariable(l); };
    raro.GetActivityName = [](int f, int y, int mo, int d, int h, int mi, int s) {
      return Actual()->GetActivityName(f, y, mo, d, h, mi, s);
    };
    SetVisorOpcionesRaro(raro);
  }
  static void Desinstala() {
    Actual() = nullptr;
    SetVisorOpciones(TVisorOpciones());
    SetVisorOpcionesRaro(TVisorOpcionesRaro());
  }
  bool Ejecuta_Comanda(TCommandVornalisadv& c) {
    int servicio = -1;
    c.dataParams->GetInt("credentialsService", servicio);
    comandas.push_back({static_cast<int>(c.comanda), servicio});
    if (c.comanda == 6203 && respondeOnline) c.dataResultado->AddBool("isLoggedIn", conectado);
    if (c.comanda == 6205 && respondeOnline) c.dataResultado->AddString("loginValue", login);
    return true;
  }
  bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& value, bool, bool) {
    campoPedido = campo;
    value.text = valorCampo.c_str();
    return true;
  }
  void CheckConfigFolderChanges() { cambiosCarpetas++; }
  bool Get_Lista_Iconos_Pointers(VectorP<TValCampo>& list, bool) {
    for (size_t i = 0; i < punteros.size(); i++)
      list.Anyade(new TValCampo(static_cast<double>(i), punteros[i].c_str(), nullptr), -1);
    return !punteros.empty();
  }
  void Anyade_Campos_ColorVariable(VectorP<TValCampo>& list) {
    for (size_t i = 0; i < camposColor.size(); i++)
      list.Anyade(new TValCampo(static_cast<double>(100 + i), camposColor[i].c_str(), nullptr), -1);
  }
  DString GetActivityName(int format, int y, int mo, int d, int h, int mi, int s) {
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
