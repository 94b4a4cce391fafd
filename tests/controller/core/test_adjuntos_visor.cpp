// Command 150 opens only files the element holds, never programs, and asks
// before opening a file outside the data file's folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/files/disks.h"
#include "foundation/system/messagebox.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

std::vector<std::vector<std::string>> g_abiertos;
bool AnotaLanzado(const std::vector<std::string>& argv, const std::string&, bool, int&) {
  g_abiertos.push_back(argv);
  return true;
}
int g_preguntas = 0;
int g_respuesta = messagebox::kNo;
int Responde(const char*, const char*, int type) {
  if ((type & 0xF) == messagebox::kYesNo) g_preguntas++;
  return g_respuesta;
}

class VisorAdjuntos : public TVisor_Vornalis_Comun {
 public:
  void OnEventoGPS(long long, long long) override {}
};

// An attached file as the attachment container hands it out.
class Adjunto : public TElementoGPS {
 public:
  std::string path;
  int tipo;
  Adjunto(TElementoGPS* parent, std::string p, int k) : TElementoGPS(togFitxCont, parent), path(std::move(p)), tipo(k) {}
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    if (f != 2701) return false;
    v.SetString(path.c_str());
    v.number = tipo;
    return true;
  }
};

// A data file holding one element with attachments.
class Fichero : public TElementoGPS {
 public:
  Fichero() : TElementoGPS(togBalizas, nullptr) {}
  bool IsFile() const override { return true; }
};
class ConAdjuntos : public TElementoGPS {
 public:
  std::vector<std::unique_ptr<Adjunto>> adjuntos;
  explicit ConAdjuntos(TElementoGPS* p) : TElementoGPS(togBaliza, p) {}
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) override {
    for (auto& a : adjuntos) out.Anyade(a.get());
    return out.Numero();
  }
};

class AdjuntosVisor : public ::testing::Test {
 protected:
  std::string dir, otro;
  Fichero fichero;
  ConAdjuntos b{&fichero};
  VisorAdjuntos visor;

  void SetUp() override {
    char t1[] = "/tmp/adjuntos_XXXXXX", t2[] = "/tmp/adjuntos_XXXXXX";
    dir = mkdtemp(t1);
    otro = mkdtemp(t2);
    fichero.nom = (dir + "/trip.wpt").c_str();
    Escribe(dir + "/photo.jpg", 0644);
    Escribe(dir + "/tool", 0755);
    Escribe(otro + "/far.pdf", 0644);
    g_abiertos.clear();
    g_preguntas = 0;
    g_respuesta = messagebox::kNo;
    Set_Shell_Launcher(&AnotaLanzado);
    Set_Application_MessageBox(&Responde);
  }
  void TearDown() override {
    Set_Shell_Launcher(nullptr);
    Set_Application_MessageBox(nullptr);
    std::system(("rm -rf '" + dir + "' '" + otro + "'").c_str());
  }
  static void Escribe(const std::string& p, int mode) {
    FILE* f = std::fopen(p.c_str(), "w");
    std::fputs("x", f);
    std::fclose(f);
    chmod(p.c_str(), mode);
  }
  void Adjunta(const std::string& p, int kind) { b.adjuntos.push_back(std::make_unique<Adjunto>(&b, p, kind)); }
};

TEST_F(AdjuntosVisor, OpensTheHeldDocumentThroughXdgOpen) {
  Adjunta("photo.jpg", 2);
  visor.Click_Command_Pupup_Vistas_EjecutaAsociado(&b, "photo.jpg");
  ASSERT_EQ(g_abiertos.size(), 1u);
  EXPECT_EQ(g_abiertos[0], (std::vector<std::string>{"xdg-open", dir + "/photo.jpg"}));
  EXPECT_EQ(g_preguntas, 0);
}

TEST_F(AdjuntosVisor, RefusesProgramsAndPathsTheElementDoesNotHold) {
  Adjunta(dir + "/photo.jpg", 4);  // stored as a program
  Adjunta("tool", 0);               // executable bit
  visor.Click_Command_Pupup_Vistas_EjecutaAsociado(&b, (dir + "/photo.jpg").c_str());
  visor.Click_Command_Pupup_Vistas_EjecutaAsociado(&b, "tool");
  visor.Click_Command_Pupup_Vistas_EjecutaAsociado(&b, "/bin/sh");  // not attached
  EXPECT_TRUE(g_abiertos.empty());
}

TEST_F(AdjuntosVisor, AsksBeforeAFileOutsideTheDataFolder) {
  Adjunta(otro + "/far.pdf", 0);
  visor.Click_Command_Pupup_Vistas_EjecutaAsociado(&b, (otro + "/far.pdf").c_str());
  EXPECT_EQ(g_preguntas, 1);
  EXPECT_TRUE(g_abiertos.empty());
  g_respuesta = messagebox::kYes;
  visor.Click_Command_Pupup_Vistas_EjecutaAsociado(&b, (otro + "/far.pdf").c_str());
  ASSERT_EQ(g_abiertos.size(), 1u);
  EXPECT_EQ(g_abiertos[0][1], otro + "/far.pdf");
}

}  // namespace
