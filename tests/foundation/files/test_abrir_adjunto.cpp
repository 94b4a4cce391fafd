// Opening attached files: documents only, through xdg-open, asking first
// for anything outside the data file's folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files_test_util.h"
#include "foundation/files/abrir_adjunto.h"
#include "foundation/files/disks.h"

namespace {

std::vector<std::vector<std::string>> g_lanzados;
bool Lanza(const std::vector<std::string>& argv, const std::string&, bool, int&) {
  g_lanzados.push_back(argv);
  return true;
}

class AbrirAdjunto : public ::testing::Test {
 protected:
  TempDir datos, fuera;
  int preguntas = 0;
  bool respuesta = false;
  TPreguntaAdjuntoFuera pregunta = [this](const TStringNomFitx&) {
    preguntas++;
    return respuesta;
  };
  TStringErr_i err;

  void SetUp() override {
    g_lanzados.clear();
    Set_Shell_Launcher(&Lanza);
    WriteFile(datos("photo;$(rm x).jpg"), B("jpg"));
    WriteFile(datos("tool.sh"), B("#!/bin/sh\n"));
    chmod(datos("tool.sh").c_str(), 0755);
    WriteFile(datos("run.desktop"), B("[Desktop Entry]\nExec=x\n"));
    WriteFile(fuera("notes.txt"), B("n"));
    ASSERT_EQ(symlink(fuera("notes.txt").c_str(), datos("link.txt").c_str()), 0);
  }
  void TearDown() override { Set_Shell_Launcher(nullptr); }

  EAbrirAdjunto Abre(const std::string& path, bool programa = false) {
    return AbreArchivoAdjunto(TStringNomFitx(path.c_str()), programa, TStringNomFitx(datos.path().c_str()), pregunta,
                              err);
  }
};

TEST_F(AbrirAdjunto, DocumentInTheDataFolderOpensAsOneArgument) {
  EXPECT_EQ(Abre("photo;$(rm x).jpg"), eAdjuntoAbierto);  // relative to the data folder
  ASSERT_EQ(g_lanzados.size(), 1u);
  EXPECT_EQ(g_lanzados[0], (std::vector<std::string>{"xdg-open", datos("photo;$(rm x).jpg")}));
  EXPECT_EQ(preguntas, 0);
}

TEST_F(AbrirAdjunto, ProgramsAreNeverRun) {
  EXPECT_EQ(Abre(datos("photo;$(rm x).jpg"), true), eAdjuntoPrograma);  // stored kind: program
  EXPECT_EQ(Abre("tool.sh"), eAdjuntoPrograma);                          // executable bit
  EXPECT_EQ(Abre("run.desktop"), eAdjuntoPrograma);                      // desktop launcher
  EXPECT_TRUE(g_lanzados.empty());
  EXPECT_EQ(preguntas, 0);
}

TEST_F(AbrirAdjunto, OutsideTheFolderAsksFirst) {
  const std::string casos[] = {fuera("notes.txt"), "link.txt", "../" + fuera.path().substr(fuera.path().rfind('/') + 1) + "/notes.txt"};
  for (const std::string& c : casos) {
    preguntas = 0;
    respuesta = false;
    EXPECT_EQ(Abre(c), eAdjuntoRehusado) << c;
    EXPECT_EQ(preguntas, 1) << c;
    respuesta = true;
    EXPECT_EQ(Abre(c), eAdjuntoAbierto) << c;
  }
  ASSERT_EQ(g_lanzados.size(), 3u);
  for (const auto& argv : g_lanzados) EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", fuera("notes.txt")}));
  // No question to ask: no.
  EXPECT_EQ(AbreArchivoAdjunto(TStringNomFitx(fuera("notes.txt").c_str()), false, TStringNomFitx(datos.path().c_str()),
                               nullptr, err),
            eAdjuntoRehusado);
}

TEST_F(AbrirAdjunto, MissingFilesAndFolders) {
  EXPECT_EQ(Abre("nothing.jpg"), eAdjuntoNoExiste);
  EXPECT_EQ(Abre(""), eAdjuntoNoExiste);
  EXPECT_EQ(Abre(datos.path()), eAdjuntoRehusado);  // a folder is not a document
  EXPECT_TRUE(g_lanzados.empty());
}

TEST_F(AbrirAdjunto, WebPagesGoToTheViewer) {
  EXPECT_EQ(Abre("https://example.org/a b"), eAdjuntoAbierto);
  EXPECT_EQ(g_lanzados.back(), (std::vector<std::string>{"xdg-open", "https://example.org/a b"}));
}

}  // namespace
