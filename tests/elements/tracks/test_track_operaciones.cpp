// Cutting a track, a new start point, a linked video, kilometre posts, the
// element answers and the clean-up of point attachments.
#include <gtest/gtest.h>

#include <string>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/waypoints/rkbaliza.h"
#include "model/config/config.h"
#include "tests/elements/tracks/campos_track_fixture.h"

namespace {

constexpr double kSalidaOper = 1'700'000'000.0;
// 25 m of the equator on the track's sphere, in degrees.
constexpr double kGrados25mOper = 0.01 * 25.0 / 1111.95;

class OperacionesTrack : public CamposTrack {
 protected:
  // n points 25 m apart along the equator, 10 s apart, at 100 + i metres;
  // recalculated, so every point after the first continues the line.
  static void Recta(TTrackPrueba& t, int n) {
    for (int i = 0; i < n; ++i) t.AnyadePunto(kSalidaOper + 10.0 * i, i * kGrados25mOper, 0.0, 100.0f + float(i));
    t.Recalculate(true, true, true, nullptr);
  }
  static double X(const TTrack& t, int i) { return t.Punto(i).coord.Get_x(); }
  static std::string Txt(const DString& d) { return d.c_str(); }
};

TEST_F(OperacionesTrack, CuttingIntoAnotherTrackSharesThePointAtTheCut) {
  TTrackPrueba t;
  Recta(t, 10);
  TTrackPrueba otra;
  t.Corta_Track(4, &otra);
  ASSERT_EQ(t.NumPuntos(), 5);
  ASSERT_EQ(otra.NumPuntos(), 6);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(X(t, i), i * kGrados25mOper, 1e-6) << i;
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(X(otra, i), (i + 4) * kGrados25mOper, 1e-6) << i;
  EXPECT_DOUBLE_EQ(otra.Punto(0).tiempo.Segs1970(), kSalidaOper + 40.0);
  // Both are recalculated: their lengths are their own points'.
  EXPECT_FALSE(t.needs_recalc);
  EXPECT_FALSE(otra.needs_recalc);
  EXPECT_NEAR(t.TotalDistance(), 100.0, 0.5);
  EXPECT_NEAR(otra.TotalDistance(), 125.0, 0.5);
}

TEST_F(OperacionesTrack, CuttingWithoutAnotherTrackStartsALapWithACopyOfThePoint) {
  TTrackPrueba t;
  Recta(t, 10);
  t.Crea_Pk_Punt(4, 1.0);
  t.Corta_Track(4, nullptr);
  ASSERT_EQ(t.NumPuntos(), 11);
  // The attachment stays on the point alone: a copy would list its files
  // twice and repeat the post.
  EXPECT_NE(t.Punto(4).GetBaliza(), nullptr);
  EXPECT_EQ(t.Punto(5).GetBaliza(), nullptr);
  EXPECT_DOUBLE_EQ(X(t, 5), X(t, 4));
  EXPECT_NE(t.Punto(5).datos_tramo, nullptr);
  EXPECT_FALSE(t.Punto(5).Continua());
  EXPECT_TRUE(t.Punto(4).Continua());
  EXPECT_TRUE(t.Punto(6).Continua());
  EXPECT_NEAR(X(t, 10), 9 * kGrados25mOper, 1e-6);
  // The line is not longer: the copy stands on the point it copies.
  EXPECT_NEAR(t.TotalDistance(), 225.0, 0.5);

  // Where a break already follows, nothing changes.
  t.Corta_Track(4, nullptr);
  EXPECT_EQ(t.NumPuntos(), 11);
}

TEST_F(OperacionesTrack, ANewStartPointMovesTheEarlierPointsToTheEnd) {
  TTrackPrueba t;
  Recta(t, 6);
  t.Cambiar_Punto_Inicio(2);
  ASSERT_EQ(t.NumPuntos(), 6);
  const int orden[] = {2, 3, 4, 5, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(X(t, i), orden[i] * kGrados25mOper, 1e-6) << i;
  // The moved points are later by the time from the old first point to the new one.
  EXPECT_DOUBLE_EQ(t.Punto(4).tiempo.Segs1970(), kSalidaOper + 20.0);
  EXPECT_DOUBLE_EQ(t.Punto(5).tiempo.Segs1970(), kSalidaOper + 30.0);

  // Point 0 moves nothing and still recalculates.
  t.needs_recalc = true;
  t.Cambiar_Punto_Inicio(0);
  EXPECT_NEAR(X(t, 0), 2 * kGrados25mOper, 1e-6);
  EXPECT_FALSE(t.needs_recalc);
}

TEST_F(OperacionesTrack, KilometrePostsProposeTheDistanceRunSinceTheLastPost) {
  TTrackPrueba t;
  Recta(t, 25);
  // No post yet: kilometres from the first point.
  EXPECT_NEAR(t.Calcula_Pk_Punt(20), 0.5, 1e-3);
  t.Crea_Pk_Punt(10, 3.0);
  ASSERT_NE(t.Punto(10).GetBaliza(), nullptr);
  EXPECT_EQ(std::string(t.Punto(10).GetBaliza()->GetShortName()), "PK 3.0");
  EXPECT_NEAR(t.Calcula_Pk_Punt(20), 3.25, 1e-3);
  EXPECT_NEAR(t.Calcula_Pk_Punt(10), 3.0, 1e-6);
  // Before the post the first point still counts.
  EXPECT_NEAR(t.Calcula_Pk_Punt(4), 0.1, 1e-3);
  // A later post wins; a negative one counts as 0.
  t.Crea_Pk_Punt(16, -2.0);
  EXPECT_NEAR(t.Calcula_Pk_Punt(20), 0.1, 1e-3);
}

TEST_F(OperacionesTrack, AVideoBecomesALapOfItsOwn) {
  TTrackPrueba t;
  Recta(t, 10);
  DString err;
  const TStringNomFitx video("/videos/vuelo.mp4");
  // From point 3 plus 1 s, 30 s long: the stretch of points 3 to 6.
  ASSERT_TRUE(t.Vincula_Video_a_Track(video, TTempsUTC(TTemps64_UTC(kSalidaOper + 31.0)), TDifTemps(30.0), err));
  ASSERT_EQ(t.NumPuntos(), 12);
  const TPuntVol& inicio = t.Punto(3);
  EXPECT_DOUBLE_EQ(inicio.coord.Get_x(), X(t, 2));
  EXPECT_FALSE(inicio.Continua());
  ASSERT_NE(inicio.datos_tramo, nullptr);
  ASSERT_NE(inicio.datos_tramo->adjuntos, nullptr);
  const TContenedor& c = *inicio.datos_tramo->adjuntos;
  ASSERT_EQ(c.Numero(), 1);
  const TFitxCont& f = c[c.fitxers.Base()];
  EXPECT_EQ(std::string(f.fichero.c_str()), "/videos/vuelo.mp4");
  EXPECT_EQ(int(f.tipo), 7);
  EXPECT_TRUE(f.descripcion.IsEmpty());
  // The second break comes after point 5 of the lengthened list.
  EXPECT_FALSE(t.Punto(6).Continua());
  EXPECT_DOUBLE_EQ(X(t, 6), X(t, 5));
}

TEST_F(OperacionesTrack, AVideoOutsideTheTrackFailsAndChangesNothing) {
  struct TCaso {
    const char* nombre;
    double inicio, duracion;
  };
  const TCaso casos[] = {
      {"starts at point 0", kSalidaOper, 30.0},
      {"ends after the last point", kSalidaOper + 81.0, 30.0},
      {"widened past the last point", kSalidaOper + 81.0, 0.5},
  };
  for (const TCaso& k : casos) {
    TTrackPrueba t;
    Recta(t, 10);
    int cabeceras = 0;
    for (int i = 0; i < 10; ++i) cabeceras += t.Punto(i).datos_tramo ? 1 : 0;
    DString err;
    EXPECT_FALSE(t.Vincula_Video_a_Track(TStringNomFitx("v.mp4"), TTempsUTC(TTemps64_UTC(k.inicio)),
                                         TDifTemps(k.duracion), err))
        << k.nombre;
    EXPECT_EQ(Txt(err), "Menu 308") << k.nombre;
    EXPECT_EQ(t.NumPuntos(), 10) << k.nombre;
    int despues = 0;
    for (int i = 0; i < 10; ++i) despues += t.Punto(i).datos_tramo ? 1 : 0;
    EXPECT_EQ(despues, cabeceras) << k.nombre;
  }
}

TEST_F(OperacionesTrack, FileNamesForSavingAndCategories) {
  struct TCaso {
    const char* nombre;
    const char* guardar;
    bool categorias;
  };
  const TCaso casos[] = {
      {"/t/a.plt", "/t/a.trk", false}, {"/t/a.CMP", "/t/a.trk", false}, {"/t/a.trk", "/t/a.trk", true},
      {"/t/a.BTRK", "/t/a.BTRK", true}, {"/t/a.gpx", "/t/a.gpx", true},  {"/t/a.Fit", "/t/a.Fit", true},
      {"/t/a.igc", "/t/a.igc", false},
  };
  for (const TCaso& k : casos) {
    TTrackPrueba t;
    t.nom = TStringNomFitx(k.nombre);
    EXPECT_EQ(std::string(t.Get_Nom_Guardar_Como().c_str()), k.guardar) << k.nombre;
    EXPECT_EQ(t.SoportaCategorias(), k.categorias) << k.nombre;
  }
}

TEST_F(OperacionesTrack, ALiveTrackHidesItsProvisionalPointAndIsNotAutoSaved) {
  TTrackPrueba t;
  Recta(t, 4);
  EXPECT_EQ(t.NumberGraphPoints(), 4);
  EXPECT_TRUE(t.PuedeAutoGuardar());
  t.live = true;
  EXPECT_EQ(t.NumberGraphPoints(), 3);
  EXPECT_FALSE(t.PuedeAutoGuardar());
  TTempsUTC salida;
  EXPECT_TRUE(t.GetElemTime(salida));
  EXPECT_DOUBLE_EQ(salida.Segs1970(), kSalidaOper);
  TTrackPrueba vacia;
  EXPECT_FALSE(vacia.GetElemTime(salida));
  EXPECT_FALSE(vacia.Punto_Interior(TPuntoCoord(), 100.0f));
}

TEST_F(OperacionesTrack, AttachedFilesOfThePointsAreListedButForBinaryFiles) {
  TTrackPrueba t;
  Recta(t, 3);
  t.Punto(1).CreateContenedor(&t);
  t.Punto(1).GetContenedor()->Anyade_Archivo(TStringNomFitx("/fotos/a.jpg"), nullptr, eFitxContNormal);
  for (const char* nombre : {"/t/x.trk", "/t/x.BTRK"}) {
    t.nom = TStringNomFitx(nombre);
    VectorS<TStringNomFitx> files(4, 4), others(4, 4);
    t.Lista_Todos_Archivos(files, others);
    const bool binario = std::string(nombre).find("BTRK") != std::string::npos;
    ASSERT_EQ(files.Numero(), binario ? 1 : 2) << nombre;
    EXPECT_EQ(std::string(files[files.Base()].c_str()), nombre);
    if (!binario) EXPECT_EQ(std::string(files[files.Base() + 1].c_str()), "/fotos/a.jpg");
  }
}

TEST_F(OperacionesTrack, AnImportThatCommentedEveryPointLosesThePointAttachments) {
  struct TCaso {
    int puntos, conAdjunto;
    bool quedan;
  };
  const TCaso casos[] = {{5, 5, false}, {5, 2, true}, {1002, 1001, false}, {1002, 1000, true}};
  for (const TCaso& k : casos) {
    TTrackPrueba t;
    for (int i = 0; i < k.puntos; ++i) t.AnyadePunto(kSalidaOper + i, i * kGrados25mOper, 0.0, 100.0f);
    for (int i = 0; i < k.conAdjunto; ++i) t.Punto(i).CreateContenedor(&t);
    t.VerificaComentarios();
    int quedan = 0;
    for (int i = 0; i < t.NumPuntos(); ++i)
      if (t.Punto(i).GetBaliza()) ++quedan;
    EXPECT_EQ(quedan, k.quedan ? k.conAdjunto : 0) << k.puntos << " " << k.conAdjunto;
  }
}

TEST_F(OperacionesTrack, AnExtraFieldIsRegisteredOnceAndKeepsTheValues) {
  TTrackPrueba t;
  Recta(t, 3);
  ASSERT_TRUE(t.Punto(1).Modifica_Campo_Global2_xtra(376, 120.0));
  const int antes = t.extra_fields.Numero();
  t.EnsureDatosExtra(376);
  EXPECT_EQ(t.extra_fields.Numero(), antes);
  t.EnsureDatosExtra(377);
  EXPECT_EQ(t.extra_fields.Numero(), antes + 1);
  EXPECT_GE(t.extra_fields.Busca(377), 0);
  double v = 0.0;
  ASSERT_TRUE(t.Punto(1).Get_Campo_Global2_xtra(376, v));
  EXPECT_DOUBLE_EQ(v, 120.0);
}

TEST_F(OperacionesTrack, TheCurrentKindTellsActivitiesWhenTheSettingAsks) {
  TConfig config;
  TConfig* antes = Config;
  Config = &config;
  struct TRestaura {
    TConfig* c;
    ~TRestaura() { Config = c; }
  } restaura{antes};
  config.MyKeltraUser = "ana";
  TTrackPrueba t;
  config.Activities_and_Tracks = false;
  EXPECT_EQ(t.Tipo_Obj_Act(), togTrack);
  config.Activities_and_Tracks = true;
  EXPECT_EQ(t.Tipo_Obj_Act(), togTrackNoActividad);
  t.summary.usuario = "ana";
  EXPECT_TRUE(t.esActividad());
  EXPECT_EQ(t.Tipo_Obj_Act(), togTrackActividad);
}

}  // namespace
