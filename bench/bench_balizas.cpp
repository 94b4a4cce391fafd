// 100,000 waypoints painted into a 2048 × 2048 picture (a 16-pixel icon and
// the name beside it) plus 10,000 hit tests, through the waypoint's own
// painting on the software path, against plain QPainter drawing the same
// icons and labels at the same pixels and testing the same rectangles.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "elements/waypoints/baliza.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/imagenig.h"
#include "lcg.h"
#include "model/tree/cachebmp.h"
#include "ratio_reporter.h"

namespace {

constexpr int kSize = 2048;
constexpr int kBalizas = 100000;
constexpr int kPruebas = 10000;
constexpr int kIcono = 16;

// One icon for every waypoint, as the symbol cache would hand it out.
class CacheBench : public TCacheBMP {
 public:
  TDibIG icono;
  CacheBench() {
    icono.Crea(kIcono, kIcono, 32);
    for (int y = 0; y < kIcono; y++)
      for (int x = 0; x < kIcono; x++) icono.SetPixel(x, y, TColorIG(0, 160, (x * 16) & 0xFF), 255);
  }
  TDibIG* Carga_buttonsCampos16() override { return nullptr; }
  TDibIG* Carga_DIB_symbols_internal(const char*) override { return nullptr; }
  TDibIG* Carga_DIB_symbols_skins(const char*) override { return nullptr; }
  bool EstaCacheada(const TStringNomFitx&) override { return false; }
  void SetDIB(const char*, const TDibIG&) override {}
  TDibIG* Carga_DIB_nomfitx(const TStringNomFitx&) override { return &icono; }
};

// A plan view of 2048 × 2048 pixels at 1 pixel per metre, UTM 31N.
class Vista : public IDCcoord {
 public:
  float Escala() const override { return 1.0f; }
  void Centra(const vector2D& c) {
    modo_3D = 0;
    double* m = matriz2D.m;
    m[0] = 1, m[1] = 0, m[2] = kSize / 2 - c.x;
    m[3] = 0, m[4] = -1, m[5] = kSize / 2 + c.y;
    m[6] = 0, m[7] = 0, m[8] = 1;
    matriz2D.Inversa(matriz2D_inv);
    clientWidth = clientHeight = kSize;
  }
};

struct Datos {
  CacheBench cache;
  TProyeccion utm;
  vector2D centro;
  std::vector<std::unique_ptr<TBaliza>> balizas;
  std::vector<TPointIG> pixel;   // where each waypoint lands
  std::vector<TPointIG> sondas;  // hit-test points, near a waypoint or not
  std::vector<int> sondaDe;

  static Datos& Get() {
    static Datos d;
    return d;
  }

 private:
  Datos() {
    Set_CacheBMP(&cache);
    utm.Set_Proyeccion(DString("UTM 31N"));
    TPuntoCoord c0;
    c0 = TPuntoGrados(2.17, 41.4);
    Vista v;
    v.Set_Proyeccion(utm);
    vector3D p3;
    v.Coord_a_Proy(c0, p3);
    centro = vector2D(p3.x, p3.y);
    v.Centra(centro);
    TLcg rng(4242);
    for (int i = 0; i < kBalizas; i++) {
      auto b = std::make_unique<TBaliza>(nullptr);
      b->SetBitVisible(true);
      b->modo.valor = TModoPresentacion::kNombre | TModoPresentacion::kIcono | TModoPresentacion::kTransparente;
      b->modo.SetPosicionTexto(ePosTextoDerecha);
      char name[16];
      std::snprintf(name, sizeof name, "W%05d", i);
      b->SetShortName(name);
      b->SetNomSimbolo("icon");
      TPuntoCoord c;
      TPointIG px(int(rng.Next() % kSize), int(rng.Next() % kSize));
      v.cvar_inv(px, c);
      b->coord = c;
      v.cvar(c, px);
      pixel.push_back(px);
      balizas.push_back(std::move(b));
    }
    for (int k = 0; k < kPruebas; k++) {
      const int i = int(rng.Next() % kBalizas);
      sondaDe.push_back(i);
      sondas.push_back(TPointIG(pixel[size_t(i)].x + int(rng.Next() % 60) - 10, pixel[size_t(i)].y + int(rng.Next() % 20) - 10));
    }
  }
};

void Balizas(benchmark::State& state) {
  Datos& d = Datos::Get();
  TDibIGrasterizable dib;
  dib.Crea(kSize, -kSize);
  int aciertos = 0;
  for (auto _ : state) {
    Vista v;
    v.Set_Proyeccion(d.utm);
    v.Centra(d.centro);
    v.BeginPaint(dib);
    v.clientWidth = v.clientHeight = kSize;
    v.Clear(TColorIG(0xFFFFFFu));
    v.SetFont("DejaVu Sans", 10, eFontNoScale);
    for (auto& b : d.balizas) b->Pinta(v, true, true, 0, true);
    aciertos = 0;
    for (int k = 0; k < kPruebas; k++) {
      int dist = 0;
      aciertos += d.balizas[size_t(d.sondaDe[size_t(k)])]->IsPointOver(v, d.sondas[size_t(k)], dist);
    }
    v.EndPaint();
  }
  benchmark::DoNotOptimize(aciertos);
}

void PlainQPainter(benchmark::State& state) {
  Datos& d = Datos::Get();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  QImage icono(kIcono, kIcono, QImage::Format_ARGB32);
  for (int y = 0; y < kIcono; y++)
    for (int x = 0; x < kIcono; x++) icono.setPixel(x, y, qRgb((x * 16) & 0xFF, 160, 0));
  QFont font("DejaVu Sans");
  font.setPixelSize(10);
  const QFontMetrics fm(font);
  int aciertos = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    image.fill(Qt::white);
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    std::vector<QRect> rects;
    rects.reserve(d.balizas.size());
    for (size_t i = 0; i < d.balizas.size(); i++) {
      const TPointIG& p = d.pixel[i];
      painter.drawImage(p.x - kIcono / 2, p.y - kIcono / 2, icono);
      const QString t = QString::fromLatin1(d.balizas[i]->GetShortName());
      const QRect r = fm.boundingRect(t).translated(p.x + 11, p.y);
      painter.drawText(r, Qt::AlignLeft, t);
      rects.push_back(r);
    }
    aciertos = 0;
    for (int k = 0; k < kPruebas; k++) {
      const size_t i = size_t(d.sondaDe[size_t(k)]);
      const QPoint q(d.sondas[size_t(k)].x, d.sondas[size_t(k)].y);
      const QRect icon(d.pixel[i].x - 10, d.pixel[i].y - 10, 20, 20);
      aciertos += icon.contains(q) || rects[i].contains(q);
    }
  }
  benchmark::DoNotOptimize(aciertos);
}

BENCHMARK(Balizas)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainQPainter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts need it
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter("Waypoints / plain QPainter, 100,000 icons and labels on 2048 x 2048 and 10,000 hit tests:",
                         {{"Balizas/real_time", "PlainQPainter/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Set_CacheBMP(nullptr);
  return 0;
}
