#pragma once
// An element whose fields the test describes, a controller that records
// writes, and an editor over a parent widget.

#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/runtime/localeparams.h"
#include "model/commands/comandas/comando.h"
#include "foundation/text/stringerr.h"
#include "model/fields/paramsretvalcampo.h"
#include "tests/qt_app.h"
#include "ui/properties/propertyeditor.h"

namespace propeditor_test {

// One field as the element answers for it.
struct Campo {
  int magnitud = 0;
  TValCampo valor;
  std::vector<std::string> lista;  // allowed values, when any
  int comanda = -1;
};

struct Escritura {
  TEnumCampo campo;
  double numero;
  std::string texto;
};

class ElementoFalso : public TElementoGPS {
 public:
  std::map<TEnumCampo, Campo> campos;
  std::vector<Escritura> directas;  // written by the editor without the controller
  TElementoGPS* persistente = nullptr;

  ElementoFalso() : TElementoGPS(togBaliza, nullptr) {}
  Campo& Con(TEnumCampo f, int magnitud, const char* texto = "", double numero = 0) {
    Campo& c = campos[f];
    c.magnitud = magnitud;
    c.valor.SetString(texto);
    c.valor.number = numero;
    return c;
  }
  int Magnitud_Campo(TEnumCampo f) const override {
    auto it = campos.find(f);
    return it == campos.end() ? 0 : it->second.magnitud;
  }
  bool Campo_Global_Editable(TEnumCampo f) const override { return campos.count(f) > 0; }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    return Retorna_Val_Campo_Global1(f, v, false, false);
  }
  bool Retorna_Val_Campo_Global1(TEnumCampo f, TValCampo& v, bool, bool) override {
    auto it = campos.find(f);
    if (it == campos.end()) return false;
    v = it->second.valor;
    return true;
  }
  bool Get_Lista_Campo(IDCcoord*, TEnumCampo f, VectorP<TValCampo>& list) override {
    auto it = campos.find(f);
    if (it == campos.end() || it->second.lista.empty()) return false;
    for (size_t i = 0; i < it->second.lista.size(); ++i)
      list.Anyade(new TValCampo(double(i), it->second.lista[i].c_str(), nullptr));
    return true;
  }
  int GetComandaCampo(TEnumCampo f, DString&) override {
    auto it = campos.find(f);
    return it == campos.end() ? -1 : it->second.comanda;
  }
  TElementoGPS* GetPersistentElem() const override { return persistente; }
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr&) override {
    directas.push_back({f, v.number, v.text.c_str()});
    return true;
  }
};

class ControladorFalso : public TVisor_Vornalis_Comun {
 public:
  std::vector<Escritura> escritas;
  std::vector<std::pair<int, TElementoGPS*>> comandas;
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    comandas.push_back({int(c.comanda), c.objeto});
    return true;
  }
  void OnEventoGPS(long long, long long) override {}
  bool Modifica_Campo_Global3(TElementoGPS&, TEnumCampo f, TValCampo& v) override {
    escritas.push_back({f, v.number, v.text.c_str()});
    return true;
  }
};

// The display locale of a country that writes a decimal comma.
class LocaleComa : public TLocaleInfoSource {
 public:
  bool Get(ELocaleQuery what, DString& value, int&) const override {
    if (what != elqDecimal) return false;
    value = ",";
    return true;
  }
};

class EditorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vornalis_test::WidgetApp(); }
  void SetUp() override { padre.resize(400, 300); }
  void TearDown() override { PropertyEditorHooks() = TPropertyEditorHooks(); }

  bool Activa(TEnumCampo f, int key = 0) {
    celda = TRectIG(10, 20, 210, 42);
    return ed.Activate(celda, &elem, f, &padre, &ctrl, key);
  }

  QWidget padre;
  ElementoFalso elem;
  ControladorFalso ctrl;
  TPropertyEditorQOR ed;
  TRectIG celda{0, 0, 0, 0};
};

}  // namespace propeditor_test
