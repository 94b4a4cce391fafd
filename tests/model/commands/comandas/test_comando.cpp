// The command object: what construction sets, what assignment carries over.
#include <string>

#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "tests/model/commands/comandas/comandas_fixture.h"

namespace {

// Borrowed pointers are only carried, never followed: distinct addresses do.
template <class T>
T* Ptr(int n) {
  static char marcas[8];
  return reinterpret_cast<T*>(&marcas[n]);
}

std::string Texto(const TDataMap& m, const char* clave) { return m.GetStringDef(clave, "(none)"); }

TEST(Comando, ObjetoVacio) {
  TCommandVornalisadv c;
  EXPECT_EQ(c.comanda, cmdNinguna);
  EXPECT_STREQ(c.param.c_str(), "");
  ASSERT_NE(c.dataParams, nullptr);
  ASSERT_NE(c.dataResultado, nullptr);
  EXPECT_NE(c.dataParams, c.dataResultado);
  EXPECT_FALSE(c.dataParams->AlreadyInDataMap("fast"));
  EXPECT_EQ(c.reenvios, 1);
  EXPECT_EQ(c.objeto, nullptr);
  EXPECT_EQ(c.resultado, nullptr);
  EXPECT_EQ(c.frameOrigen, nullptr);
  EXPECT_EQ(c.monitor, nullptr);
  EXPECT_EQ(c.visor, nullptr);
  EXPECT_EQ(c.onTerminado, nullptr);
  EXPECT_FALSE(c.desdeMenu || c.postEjecutar || c.ejecutada);
  EXPECT_TRUE(c.error.IsEmpty());
  EXPECT_TRUE(c.textoMacro.IsEmpty());
}

TEST(Comando, ConstruidoConTexto) {
  TCommandVornalisadv c(static_cast<TComandasVornalis>(501), "/data/a.gpx", Ptr<TElementoGPS>(0), true,
                        Ptr<TMonitorProc>(1), Ptr<TFuncEvent>(2));
  EXPECT_EQ(c.comanda, 501);
  EXPECT_STREQ(c.param.c_str(), "/data/a.gpx");
  EXPECT_EQ(c.objeto, Ptr<TElementoGPS>(0));
  EXPECT_TRUE(c.desdeMenu);
  EXPECT_EQ(c.monitor, Ptr<TMonitorProc>(1));
  EXPECT_EQ(c.onTerminado, Ptr<TFuncEvent>(2));
  EXPECT_EQ(c.reenvios, 1);

  TCommandVornalisadv sinTexto(static_cast<TComandasVornalis>(501), static_cast<const char*>(nullptr));
  EXPECT_STREQ(sinTexto.param.c_str(), "");
}

TEST(Comando, ConstruidoConMapaGuardaSuCopia) {
  TDataMap params;
  params.AddString("file", "a.gpx");
  TCommandVornalisadv c(static_cast<TComandasVornalis>(501), params, Ptr<TElementoGPS>(0), Ptr<TMonitorProc>(1),
                        Ptr<TFuncEvent>(2));
  params.AddBool("fast", true);
  EXPECT_EQ(Texto(*c.dataParams, "file"), "a.gpx");
  EXPECT_FALSE(c.dataParams->AlreadyInDataMap("fast"));
  EXPECT_STREQ(c.param.c_str(), "");
  EXPECT_FALSE(c.desdeMenu);
  EXPECT_EQ(c.objeto, Ptr<TElementoGPS>(0));
  EXPECT_EQ(c.monitor, Ptr<TMonitorProc>(1));
  EXPECT_EQ(c.onTerminado, Ptr<TFuncEvent>(2));
}

// A queued copy: the request travels, the callback and what the handler
// gave back do not.
TEST(Comando, AsignacionCopiaLaPeticionYNoLaRespuesta) {
  TCommandVornalisadv origen(static_cast<TComandasVornalis>(3020), "17", Ptr<TElementoGPS>(0), true,
                             Ptr<TMonitorProc>(1), Ptr<TFuncEvent>(2));
  origen.dataParams->AddInt("n", 5);
  origen.frameOrigen = Ptr<TFrameFlotante>(3);
  origen.visor = Ptr<TVisor_Vornalis_Comun>(4);
  origen.reenvios = 0;
  origen.resultado = Ptr<TElementoGPS>(5);
  origen.postEjecutar = true;
  origen.ejecutada = true;
  origen.dataResultado->AddBool("reportSent", true);
  origen.error = "failed";
  origen.textoMacro = "Execute(3020)";

  TCommandVornalisadv copia;
  copia.dataParams->AddInt("viejo", 1);
  copia.onTerminado = Ptr<TFuncEvent>(6);
  copia = origen;

  EXPECT_EQ(copia.comanda, 3020);
  EXPECT_STREQ(copia.param.c_str(), "17");
  int n = 0;
  EXPECT_TRUE(copia.dataParams->GetInt("n", n));
  EXPECT_EQ(n, 5);
  EXPECT_FALSE(copia.dataParams->AlreadyInDataMap("viejo"));
  EXPECT_NE(copia.dataParams, origen.dataParams);
  EXPECT_EQ(copia.objeto, Ptr<TElementoGPS>(0));
  EXPECT_EQ(copia.monitor, Ptr<TMonitorProc>(1));
  EXPECT_EQ(copia.frameOrigen, Ptr<TFrameFlotante>(3));
  EXPECT_EQ(copia.visor, Ptr<TVisor_Vornalis_Comun>(4));
  EXPECT_EQ(copia.reenvios, 0);
  EXPECT_EQ(copia.resultado, Ptr<TElementoGPS>(5));
  EXPECT_TRUE(copia.desdeMenu);

  EXPECT_EQ(copia.onTerminado, Ptr<TFuncEvent>(6));
  EXPECT_FALSE(copia.postEjecutar);
  EXPECT_FALSE(copia.ejecutada);
  EXPECT_FALSE(copia.dataResultado->AlreadyInDataMap("reportSent"));
  EXPECT_TRUE(copia.error.IsEmpty());
  EXPECT_TRUE(copia.textoMacro.IsEmpty());

  // The maps stay apart after the copy.
  origen.dataParams->AddInt("m", 1);
  EXPECT_FALSE(copia.dataParams->AlreadyInDataMap("m"));

  copia = copia;
  EXPECT_EQ(copia.comanda, 3020);
  EXPECT_TRUE(copia.dataParams->GetInt("n", n));
}

TEST(Comando, InitNULLDejaTextosYMapas) {
  TCommandVornalisadv c(static_cast<TComandasVornalis>(501), "p", Ptr<TElementoGPS>(0), true);
  c.dataParams->AddInt("n", 1);
  c.textoMacro = "m";
  c.reenvios = 0;
  c.InitNULL();
  EXPECT_EQ(c.comanda, cmdNinguna);
  EXPECT_EQ(c.objeto, nullptr);
  EXPECT_FALSE(c.desdeMenu);
  EXPECT_EQ(c.reenvios, 1);
  EXPECT_STREQ(c.param.c_str(), "p");
  EXPECT_TRUE(c.dataParams->AlreadyInDataMap("n"));
  EXPECT_STREQ(c.textoMacro.c_str(), "m");
}

TEST_F(ComandasTest, ElNombreDelObjetoLeeSuParametro) {
  TCommandVornalisadv mpv(static_cast<TComandasVornalis>(3020), "17");
  TCommandVornalisadv track(static_cast<TComandasVornalis>(3020), "14");
  EXPECT_STREQ(mpv.NomComanda().c_str(), "Edit Buttons MPV");
  EXPECT_EQ(std::string(mpv.NomComanda().c_str()), Nombre(3020, "17"));
  EXPECT_STREQ(track.NomComanda().c_str(), "Track Popup Menu");
  EXPECT_STREQ(TCommandVornalisadv().NomComanda().c_str(), "_!!!!");
}

}  // namespace
