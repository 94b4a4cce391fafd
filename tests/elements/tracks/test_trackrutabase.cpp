// The common base of tracks and routes: the neutral answers of a line that
// overrides nothing, the point index at a time, the points-of-interest
// cache, the graph captions and the minimal HTML page; and the route as a
// waypoint list on that base.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "elements/tracks/ruta.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/files/nom_fitx.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/sortby.h"
#include "model/tree/valcampo.h"

namespace {

// The least concrete line: it answers only what a test sets.
class TLineaMinimaTRB : public TTrackRutaBase {
 public:
  explicit TLineaMinimaTRB(TElementoGPS* parent = nullptr) : TTrackRutaBase(togTrack, parent) {}
  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }

  // Posicion_TiempoF answers this.
  float fraccion = -1.0f;
  float Posicion_TiempoF(const TTempsUTC&, bool) const override { return fraccion; }

  // Distancia_entre_wpt records what it was asked.
  mutable int pedidoDesde = -100, pedidoHasta = -100;
  float Distancia_entre_wpt(int i, int j) const override {
    pedidoDesde = i;
    pedidoHasta = j;
    return 7.0f;
  }

  // Point fields 331 (picture) and 97 (text), per point.
  TDibIG* imagen = nullptr;
  const char* texto = "";
  bool Retorna_Val_Campo_Punto(TEnumCampo f, int, TValCampo& v, TParamsRetValCampo& p) override {
    EXPECT_TRUE(p.flag4);
    EXPECT_FALSE(p.inSI || p.withUnit || p.flag3);
    if (f == 331) {
      v.icon = imagen;
      return true;
    }
    if (f == 97) {
      v.text = texto;
      return true;
    }
    return false;
  }
};

// A parent that places lines under one element and activities under another.
class TPadreArbolTRB : public TElementoGPS {
 public:
  TPadreArbolTRB() : TElementoGPS(togCjtoTracks, nullptr) {}
  TElementoGPS lineas{togCjtoTracks, nullptr};
  TElementoGPS actividades{togCjtoTracks, nullptr};
  TElementoGPS* pedido = nullptr;
  TElementoGPS* GetPadreArbolDatos(TElementoGPS* e, bool actividad) override {
    pedido = e;
    return actividad ? &actividades : &lineas;
  }
};

class TActividadTRB : public TLineaMinimaTRB {
 public:
  using TLineaMinimaTRB::TLineaMinimaTRB;
  bool esActividad() const override { return true; }
};

TEST(TrackRutaBase, NeutralAnswersOfALineThatOverridesNothing) {
  TLineaMinimaTRB l;
  TTempsUTC t;
  double mn = 5, mx = 6;
  int a = 11, b = 12, x = 13, esWpt = 9;
  TColorIG c(1, 2, 3);
  TValCampo v;
  TParamsRetValCampo p;
  TPuntoCoord pos;
  float rumbo = 3.0f;
  TDatosBuscarPunto busca;

  EXPECT_FALSE(l.esActividad());
  EXPECT_EQ(l.NumeroPuntos(), 0);
  EXPECT_EQ(l.NumberGraphPoints(), 0);
  EXPECT_EQ(l.TTrackRutaBase::Posicion_TiempoF(t, false), -1.0f);
  EXPECT_EQ(l.Posicion_Metros_Tiempo(t, false), -1.0f);
  EXPECT_FALSE(l.PuntoExiste(0));
  EXPECT_FALSE(l.Retorna_Extremos_Campo(1, mn, mx, false, 0, -1));
  EXPECT_EQ(mn, 5);
  EXPECT_EQ(mx, 6);
  EXPECT_TRUE(l.Track_sin_Fecha());
  EXPECT_TRUE(l.Temps_Punt_Local(0).Es_NULL());
  EXPECT_TRUE(l.Temps_Punt_UTC(0).Es_NULL());
  EXPECT_TRUE(l.Temps_Punt_UTC_2(0, 1).Es_NULL());
  EXPECT_EQ(l.TotalProjectedDistance(), -1.0f);
  EXPECT_EQ(l.TotalDistance(), -1.0);
  EXPECT_EQ(l.Distancia_Total_Hasta(3), 0.0f);
  EXPECT_EQ(l.Distancia_Total_Hasta_2(3, 1), 0.0f);
  EXPECT_EQ(l.Altura_En_Punto(0), -1.0f);
  EXPECT_TRUE(l.Comentario_Tramo_2(0, 0).IsEmpty());
  EXPECT_EQ(l.Imagen_Tramo_2(0, 0, esWpt), nullptr);
  EXPECT_EQ(esWpt, 0);
  EXPECT_TRUE(l.TieneDescripciones());
  EXPECT_EQ(l.Posicion_Distancia(100.0), -1);
  EXPECT_FALSE(l.BuscaTramoPunto(0, a, b));
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 12);
  EXPECT_TRUE(l.GetTramoColor(0, x, c));
  EXPECT_EQ(x, 13);
  EXPECT_EQ(c, TColorIG(1, 2, 3));
  EXPECT_FALSE(l.Retorna_Val_Campo_Punto_2(1, 0, 0, v, p));
  EXPECT_TRUE(l.Vuelo_con_Alturas());
  EXPECT_EQ(l.GetIconName_2D(), nullptr);
  EXPECT_FALSE(l.EsRutaOnRoad());
  EXPECT_EQ(l.GetRutaOnRoad(), nullptr);
  EXPECT_FALSE(l.EsRuta());
  EXPECT_FALSE(l.EsTrack());
  EXPECT_FALSE(l.EsDetallada());
  EXPECT_TRUE(l.RutaPolilinea());
  EXPECT_TRUE(l.HayPolilinea_Tras_wpt(0));
  EXPECT_FALSE(l.Localiza_Punto_Polilinea(0, pos, busca));
  EXPECT_FALSE(l.Extrapola_Posicion(0, 10, pos, rumbo));
  EXPECT_EQ(rumbo, 3.0f);
  DString piloto("x");
  EXPECT_FALSE(l.GetPilotName(piloto));
  TTemps64_UTC t64(1000.0);
  EXPECT_FALSE(l.Rew_Previus(t64));
  EXPECT_FALSE(l.FF_Next(t64));
  EXPECT_EQ(t64.Segs1970(), 1000.0);

  // A line is its own waypoint list, of the route-and-track kind, sorted by
  // field 0 in direction 1.
  EXPECT_EQ(l.tipoBalizas, tbRutaTrack);
  EXPECT_EQ(l.colorLinea, TColorIG(0));
  EXPECT_EQ(l.colorVariable, nullptr);
  EXPECT_FALSE(l.rutaNavegador);
  TSortBy s(5, -1);
  EXPECT_TRUE(l.GetSortBy(s));
  EXPECT_EQ(s.campo, 0);
  EXPECT_EQ(s.sentido, 1);
}

// A line that is a track is detailed; a route only when on the road network.
TEST(TrackRutaBase, DetailedFollowsTheTrackAndTheOnRoadTests) {
  struct TTrackSoloTRB : TLineaMinimaTRB {
    bool EsTrack() const override { return true; }
  } track;
  struct TRutaOnRoadSolaTRB : TLineaMinimaTRB {
    bool EsRutaOnRoad() const override { return true; }
  } onRoad;
  EXPECT_TRUE(track.EsDetallada());
  EXPECT_TRUE(onRoad.EsDetallada());
}

TEST(TrackRutaBase, PointIndexAtATime) {
  struct Caso {
    float fraccion;
    int esperado;
  };
  for (const Caso& c : {Caso{3.005f, 3}, Caso{3.02f, 4}, Caso{-1.0f, -1}, Caso{-0.3f, 0}, Caso{-0.6f, -1},
                        Caso{0.0f, 0}, Caso{7.5f, 8}, Caso{2.999f, 3}}) {
    TLineaMinimaTRB l;
    l.fraccion = c.fraccion;
    EXPECT_EQ(l.Posicion_TiempoI(TTempsUTC(), false), c.esperado) << c.fraccion;
  }
}

TEST(TrackRutaBase, DistancesFromAndToAWaypointAskBetweenWaypoints) {
  TLineaMinimaTRB l;
  for (int i = 0; i < 4; ++i) l.Anyade(*new TBaliza(&l), -1, false);
  EXPECT_EQ(l.Distancia_desde_wpt(1), 7.0f);
  EXPECT_EQ(l.pedidoDesde, 1);
  EXPECT_EQ(l.pedidoHasta, 3);
  EXPECT_EQ(l.Distancia_hasta_wpt(2), 7.0f);
  EXPECT_EQ(l.pedidoDesde, 0);
  EXPECT_EQ(l.pedidoHasta, 2);
}

TEST(TrackRutaBase, PointsOfInterestCacheIsMadeOnDemandAndResetKeepsTheFinds) {
  TLineaMinimaTRB l;
  l.Reset_WptOverRoute();
  EXPECT_EQ(l.GetWptsOverRoute(false), nullptr);
  TWptOverRoute* w = l.GetWptsOverRoute(true);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(l.GetWptsOverRoute(false), w);
  for (int i = 0; i < TTrackRutaBase::kNumWptsOverRoute; ++i) {
    EXPECT_EQ(w[i].baliza, nullptr);
    EXPECT_EQ(w[i].distancia, 0.0f);
    EXPECT_EQ(w[i].estado, 0);
    EXPECT_EQ(w[i].indicePunto, -1);
  }
  TBaliza camara(nullptr);
  w[0] = {&camara, 120.0f, 1, 4};
  w[5].estado = 2;
  l.Reset_WptOverRoute();
  EXPECT_EQ(w[0].estado, 0);
  EXPECT_EQ(w[5].estado, 0);
  EXPECT_EQ(w[0].baliza, &camara);
  EXPECT_EQ(w[0].distancia, 120.0f);
  EXPECT_EQ(w[0].indicePunto, 4);
}

TEST(TrackRutaBase, GraphCaptionGivesNoPictureToTheLastPoint) {
  TDibIG dib;
  TLineaMinimaTRB l;
  l.imagen = &dib;
  l.texto = "cumbre";

  DString caption("a ");
  TDibIG* picture = nullptr;
  l.GetGraphPointCaption(2, 5, caption, picture);
  EXPECT_EQ(picture, &dib);
  EXPECT_STREQ(caption.c_str(), "a cumbre");

  DString ultimo;
  TDibIG* sinImagen = nullptr;
  l.GetGraphPointCaption(4, 5, ultimo, sinImagen);
  EXPECT_EQ(sinImagen, nullptr);
  EXPECT_STREQ(ultimo.c_str(), "cumbre");

  // Without a picture at the point nothing at all is given.
  l.imagen = nullptr;
  DString nada;
  l.GetGraphPointCaption(1, 5, nada, sinImagen);
  EXPECT_TRUE(nada.IsEmpty());
}

TEST(TrackRutaBase, TreeParentIsAskedOfTheParentAsLineOrActivity) {
  TPadreArbolTRB padre;
  TLineaMinimaTRB linea(&padre);
  TActividadTRB actividad(&padre);
  EXPECT_EQ(linea.GetPadreArbol(), &padre.lineas);
  EXPECT_EQ(padre.pedido, &linea);
  EXPECT_EQ(actividad.GetPadreArbol(), &padre.actividades);
  TLineaMinimaTRB huerfana;
  EXPECT_EQ(huerfana.GetPadreArbol(), nullptr);
}

std::string LeeBytesTRB(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(TrackRutaBase, HtmlPageBesideTheFileWithItsPictureCopied) {
  // The picture under the program's symbols folder.
  TStringNomFitx simbolos("x");
  ASSERT_TRUE(simbolos.Set_Path_Exe());
  simbolos.cd("symbols", true);
  simbolos.cd("internal", true);
  const std::filesystem::path dirImagen = std::filesystem::path(simbolos.c_str()).parent_path();
  std::filesystem::create_directories(dirImagen);
  const std::filesystem::path imagen = dirImagen / "demoDulvane.jpg";
  if (!std::filesystem::exists(imagen)) std::ofstream(imagen, std::ios::binary) << "JPEG";

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vornalis-html-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TLineaMinimaTRB l;
  l.nom = (dir / "a.trk").string().c_str();
  TStringNomFitx path;
  EXPECT_TRUE(l.Generar_Report_HTML(path));
  EXPECT_EQ(std::string(path.c_str()), (dir / "a.html").string());
  EXPECT_EQ(LeeBytesTRB(dir / "a.html"),
            "\xEF\xBB\xBF<html>\r\n<body>\r\n<p><IMG SRC=\"demoDulvane.jpg\"/></p>\r\n</body>\r\n</html>\r\n");
  EXPECT_EQ(LeeBytesTRB(dir / "demoDulvane.jpg"), LeeBytesTRB(imagen));

  // A folder that cannot be written still answers true.
  TLineaMinimaTRB perdida;
  perdida.nom = (dir / "no-such-folder" / "b.trk").string().c_str();
  EXPECT_TRUE(perdida.Generar_Report_HTML(path));
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
  std::filesystem::remove_all(dir);

  // A line without a file writes nothing; a line beside the picture leaves
  // the picture as it is.
  TLineaMinimaTRB sinNombre;
  TStringNomFitx nada;
  EXPECT_TRUE(sinNombre.Generar_Report_HTML(nada));
  EXPECT_TRUE(nada.IsEmpty());
  const std::string antes = LeeBytesTRB(imagen);
  TLineaMinimaTRB junto;
  junto.nom = (dirImagen / "junto-imagen.trk").string().c_str();
  EXPECT_TRUE(junto.Generar_Report_HTML(path));
  EXPECT_EQ(LeeBytesTRB(imagen), antes);
  EXPECT_FALSE(antes.empty());
  std::filesystem::remove(dirImagen / "junto-imagen.html");
}

// The route keeps its waypoints in the base's list: owned, its children,
// emptied and destroyed with it.
TEST(TrackRutaBase, RouteIsAnOwningWaypointList) {
  auto* ruta = new TRuta(nullptr);
  EXPECT_TRUE(ruta->EsRuta());
  EXPECT_TRUE(ruta->Es_Vacio());
  EXPECT_TRUE(ruta->Track_sin_Fecha());
  EXPECT_TRUE(ruta->Temps_Punt_UTC(0).Es_NULL());
  EXPECT_EQ(ruta->Posicion_TiempoF(TTempsUTC(), false), -1.0f);
  auto* a = new TBaliza(nullptr);
  auto* b = new TBaliza(nullptr);
  EXPECT_EQ(ruta->Anyade(*a, -1), 0);
  EXPECT_EQ(ruta->Anyade(*b, 0), 0);
  EXPECT_EQ(a->GetPadre(), ruta);
  EXPECT_EQ(ruta->Numero(), 2);
  EXPECT_EQ(ruta->TieneHijos(nullptr), 2);
  EXPECT_EQ(&(*ruta)[0], b);
  EXPECT_EQ(ruta->ElemN(1), a);
  EXPECT_TRUE(ruta->Busca_Elemento_GPS(*a));
  VectorP<TElementoGPS> hijos{4, 4, false};
  EXPECT_EQ(ruta->ObtenHijos_Adv(hijos, nullptr), 2);
  EXPECT_EQ(ruta->tipoBalizas, tbRutaTrack);
  ruta->Vacia();
  EXPECT_TRUE(ruta->Es_Vacio());
  ruta->Anyade(*new TBaliza(nullptr), -1);
  delete ruta;  // the sanitizer sees the waypoint go with it
}

}  // namespace
