// The controller's small records: what they start as and what they own.
#include <gtest/gtest.h>

#include "controller/core/visor.h"
#include "controller/core/visor_registros.h"

namespace {

TEST(RegistrosVisor, StartValuesAndOwnership) {
  TIntervalSubtrack sub;
  EXPECT_TRUE(sub.Es_NULL());
  EXPECT_EQ(sub.valor, 0);
  EXPECT_EQ(sub.inicio, -1.0f);
  EXPECT_EQ(sub.fin, -1.0f);

  // The opened elements belong to the tree: the record leaves them alive
  // (AddressSanitizer would catch a delete of the stack elements).
  TElementoGPS a(togTrack, nullptr), b(togBaliza, nullptr);
  VectorS<TStringNomFitx> archivos(2, 2);
  {
    TDatosAbreArchivos d(archivos, nullptr);
    d.abiertos << &a << &b;
    EXPECT_EQ(d.tipoArchivo, -1);
    EXPECT_EQ(d.puntoDrop, nullptr);
  }
  EXPECT_EQ(a.Tipo_Obj(), togTrack);

  int contador = 7;
  ImportMapsData im("/x=1", contador);
  EXPECT_EQ(contador, 0);
  EXPECT_FALSE(im.hecho);
  EXPECT_STREQ(im.parametros.c_str(), "/x=1");

  EXPECT_STREQ(getSinDegradCode().c_str(), "0");

  TVisor_Vornalis_Comun::TElemPilaDlgStats p, q;
  EXPECT_TRUE(p.texto.IsEmpty());
  p.estado = 3;
  p.elemento = &a;
  p.texto = "x";
  q = p;
  EXPECT_EQ(q.estado, 3);
  EXPECT_EQ(q.elemento, &a);
  EXPECT_STREQ(q.texto.c_str(), "x");

  TCallbackVorna cb;
  EXPECT_EQ(cb.respuesta, 0);
  EXPECT_EQ(cb.parametro, -1);
  EXPECT_EQ(cb.elemento, nullptr);
}

}  // namespace
