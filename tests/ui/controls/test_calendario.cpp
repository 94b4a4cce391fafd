// The activity calendar: grid dates, month steps, layout, value texts,
// pointer selection, and a painted month read through its owner's callbacks
// and the paint box's back buffer.

#include <gtest/gtest.h>

#include <map>
#include <string>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/drawing/idcpaintbox.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/calendario.h"

#include <QApplication>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

QApplication& calApp = vornalis_test::WidgetApp();

TTempsLocal Dia(int y, int m, int d) { return TTempsLocal(y, m, d, 0, 0, 0); }

std::string Str(const TTemps& t) {
  DString s;
  t.A_str_aaaa_mm_dd(s);
  return s.c_str();
}

// A calendar laid out for a plain month at scale 1 over a w × h area.
void Layout(TCalendario& cal, int w, int h, bool stats, bool continuous = false) {
  IDC::SetDefaultScreenScale(1.0f);
  cal.estadisticas = stats;
  cal.continuo = continuous;
  int rows = 0;
  cal.Calcula_Rects(TRectIG(0, 0, w, h), rows, 1.0f);
}

struct GridCase {
  TTempsLocal month;
  int row, column;
  const char* expected;
};

class CalendarGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(CalendarGrid, CellDates) {
  const GridCase& c = GetParam();
  TCalendario cal;
  cal.SetFecha(c.month);
  TTemps d;
  ASSERT_TRUE(cal.Celda_a_Fecha(c.row, c.column, d));
  EXPECT_EQ(Str(d), c.expected);
  EXPECT_EQ(d.Dia_Semana(), c.column % 7 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Months, CalendarGrid,
    ::testing::Values(GridCase{Dia(2021, 9, 15), 1, 0, "2021-08-30"},  // 1 September 2021 is a Wednesday
                      GridCase{Dia(2021, 9, 15), 1, 2, "2021-09-01"},
                      GridCase{Dia(2021, 3, 10), 1, 0, "2021-02-22"},  // a Monday 1st starts in row 2
                      GridCase{Dia(2021, 3, 10), 2, 0, "2021-03-01"},
                      GridCase{Dia(2021, 3, 10), 6, 6, "2021-04-04"}));

TEST(CalendarGrid, RowZeroIsNoDateAndTheTopDateAnchorsTheGrid) {
  TCalendario cal;
  cal.SetFecha(Dia(2021, 9, 15));
  TTemps d;
  EXPECT_FALSE(cal.Celda_a_Fecha(0, 0, d));
  EXPECT_TRUE(cal.SetFechaTop(Dia(2021, 3, 5)));
  EXPECT_FALSE(cal.SetFechaTop(Dia(2021, 3, 5)));
  ASSERT_TRUE(cal.Celda_a_Fecha(2, 0, d));
  EXPECT_EQ(Str(d), "2021-03-01");
}

struct StepCase {
  TTempsLocal from;
  int delta;
  const char* expected;
};

class CalendarStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CalendarStep, ClampsAndWraps) {
  const StepCase& c = GetParam();
  TCalendario cal;
  cal.SetFecha(c.from);
  cal.fechaFinRango = Dia(2022, 1, 1);
  cal.CambiaMes(c.delta);
  EXPECT_EQ(Str(cal.GetFecha()), c.expected);
  EXPECT_FALSE(cal.fechaFinRango.Es_Valido());
}

INSTANTIATE_TEST_SUITE_P(Months, CalendarStep,
                         ::testing::Values(StepCase{Dia(2021, 1, 31), 1, "2021-02-28"},
                                           StepCase{Dia(2020, 1, 31), 1, "2020-02-29"},
                                           StepCase{Dia(2021, 1, 15), -1, "2020-12-15"},
                                           StepCase{Dia(2021, 12, 31), 1, "2022-01-31"}));

TEST(CalendarModel, SetFechaReportsWhatChanged) {
  TCalendario cal;
  cal.SetFecha(Dia(2021, 3, 10));
  EXPECT_FALSE(cal.SetFecha(TTempsLocal(2021, 3, 10, 15, 0, 0)));
  cal.fechaFinRango = Dia(2021, 3, 14);
  EXPECT_TRUE(cal.SetFecha(Dia(2021, 3, 10)));
  EXPECT_FALSE(cal.fechaFinRango.Es_Valido());
  EXPECT_TRUE(cal.SetFecha(Dia(2021, 3, 11)));
}

TEST(CalendarModel, StatisticExtremesAndWeekListBounds) {
  TCalendario cal;
  EXPECT_STREQ(cal.GetStrEstDebug().c_str(), "");
  cal.RevisaLimitesEst(5, Dia(2021, 3, 1));
  cal.RevisaLimitesEst(2, Dia(2021, 3, 2));
  cal.RevisaLimitesEst(9, Dia(2021, 3, 3));
  EXPECT_EQ(cal.estMin, 2);
  EXPECT_EQ(cal.estMax, 9);
  EXPECT_EQ(Str(cal.fechaMin), "2021-03-02");
  EXPECT_EQ(Str(cal.fechaMax), "2021-03-03");
  cal.Reset_Estadisticas();
  EXPECT_FALSE(cal.limitesOk);
  EXPECT_STREQ(cal.GetNameNumSemana(3).c_str(), "TCalendario::GetNameNumSemana");
  EXPECT_EQ(cal.GetYSemana(3), 0);
}

TEST(CalendarModel, YearBarsAreFoundOnceAndMonthBarsNeverOpen) {
  TCalendario cal;
  cal.SetFecha(Dia(2021, 1, 31));
  cal.SetModoTree(true);
  TCalendario::TTimeBar* year = cal.BuscaTimeBar(Dia(2021, 6, 3), 1, false);
  ASSERT_NE(year, nullptr);
  EXPECT_TRUE(year->expandido);
  EXPECT_EQ(cal.barraMesActual, cal.BuscaTimeBar(Dia(2021, 1, 2), 2, false));
  EXPECT_EQ(cal.BuscaTimeBar(Dia(2021, 2, 1), 2, false), nullptr);
  EXPECT_EQ(Str(cal.BuscaTimeBar(Dia(2021, 12, 1), 2, true)->Gett2()), "2022-01-01");
  EXPECT_FALSE(cal.isTimeBarExpanded(Dia(2021, 1, 1), 2));
  EXPECT_EQ(cal.barras.Numero(), 3);
}

struct LayoutCase {
  const char* name;
  int w, h;
  bool stats, continuous;
  int cellW, cellH, rows;
};

class CalendarLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CalendarLayout, CellsAndRows) {
  const LayoutCase& c = GetParam();
  TCalendario cal;
  Layout(cal, c.w, c.h, c.stats, c.continuous);
  EXPECT_EQ(cal.rCabecera.Height(), 40) << c.name;
  EXPECT_EQ(cal.rNombres.Height(), 24) << c.name;
  EXPECT_EQ(cal.anchoCelda, c.cellW) << c.name;
  EXPECT_EQ(cal.altoCelda, c.cellH) << c.name;
  EXPECT_EQ(cal.numFilas, c.rows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Views, CalendarLayout,
    ::testing::Values(LayoutCase{"plain with statistics", 700, 400, true, false, 87, 56, 6},
                      // 625 less the 25-pixel month column; grid 300 high.
                      LayoutCase{"continuous", 625, 364, false, true, 85, 100, 3},
                      LayoutCase{"narrow continuous", 130, 124, false, true, 15, 30, 2}));

struct ValueCase {
  float v;
  char unit;
  const char* expected;
};

class CalendarValueText : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CalendarValueText, Formats) {
  const ValueCase& c = GetParam();
  DString out;
  FormatStringEst(c.v, c.unit, " Km", out);
  EXPECT_STREQ(out.c_str(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Units, CalendarValueText,
                         ::testing::Values(ValueCase{7.26f, 'f', "7.3 Km"}, ValueCase{7.26f, 'F', "7 Km"},
                                           ValueCase{150.4f, 'f', "150 Km"}, ValueCase{10.0f, 'T', "10.0 Km"}));

// ---- pointer ----

class CalendarPointer : public ::testing::Test {
 protected:
  TCalendario cal;
  void SetUp() override {
    cal.SetFecha(Dia(2021, 3, 20));
    Layout(cal, 700, 400, false);
  }
  // Centre of the cell holding a day of March 2021 (1 March is row 2, column 0).
  TPointIG At(int day) const {
    const int n = day - 1 + 7;
    const TRectIG r = cal.GetRectDia(n / 7 + 1, n % 7, false);
    return TPointIG(r.CenterX(), r.CenterY() + 8);
  }
  struct Result {
    bool chosen = false, dot = false, month = false;
  };
  Result Click(TPointIG down, TPointIG up, bool left = true) {
    Result r;
    cal.MouseDown(down.x, down.y, left);
    cal.MouseMove(up.x, up.y, left);
    cal.MouseUp(up.x, up.y, r.chosen, r.dot, r.month);
    return r;
  }
};

struct RangeCase {
  int press, release;
  bool rangeOn;
  const char *current, *end;
};

class CalendarRange : public CalendarPointer, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CalendarRange, PressAndReleaseOnDays) {
  const RangeCase& c = GetParam();
  cal.seleccionRango = c.rangeOn;
  EXPECT_TRUE(Click(At(c.press), At(c.release)).chosen);
  EXPECT_EQ(Str(cal.GetFecha()), c.current);
  EXPECT_EQ(cal.fechaFinRango.Es_Valido() ? Str(cal.fechaFinRango) : "", c.end);
  TTemps from, to;
  cal.GetIntervalSelect(from, to);
  EXPECT_EQ(Str(to), *c.end ? c.end : c.current);
}

INSTANTIATE_TEST_SUITE_P(Selection, CalendarRange,
                         ::testing::Values(RangeCase{10, 14, true, "2021-03-10", "2021-03-14"},
                                           RangeCase{14, 10, true, "2021-03-10", "2021-03-14"},
                                           RangeCase{10, 14, false, "2021-03-14", ""},
                                           RangeCase{12, 12, true, "2021-03-12", ""}));

TEST_F(CalendarPointer, ARightPressInsideTheRangeKeepsItOutsideClearsIt) {
  cal.seleccionRango = true;
  Click(At(10), At(14));
  Result r = Click(At(12), At(12), false);
  EXPECT_TRUE(r.chosen);
  EXPECT_EQ(Str(cal.GetFecha()), "2021-03-10");
  EXPECT_TRUE(cal.fechaFinRango.Es_Valido());
  r = Click(At(20), At(20), false);
  EXPECT_TRUE(r.chosen);
  EXPECT_EQ(Str(cal.GetFecha()), "2021-03-20");
  EXPECT_FALSE(cal.fechaFinRango.Es_Valido());
}

TEST_F(CalendarPointer, HeaderButtonsStepOnlyWhenReleasedWherePressed) {
  const TPointIG next = cal.rSiguiente.Centro(), prev = cal.rAnterior.Centro();
  Result r = Click(next, prev);
  EXPECT_FALSE(r.chosen);
  EXPECT_EQ(Str(cal.GetFecha()), "2021-03-20");
  r = Click(next, next);
  EXPECT_TRUE(r.chosen && r.month);
  EXPECT_EQ(Str(cal.GetFecha()), "2021-04-20");
  int clicks = 0;
  cal.OnClickTitulo.closure = {[](void* o, TParamsFuncEvent&) { ++*static_cast<int*>(o); }, &clicks};
  Click(cal.rTitulo.Centro(), cal.rTitulo.Centro());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(cal.MouseWheel(3));
}

TEST_F(CalendarPointer, ContinuousDragMovesByWholeWeeks) {
  Layout(cal, 625, 364, false, true);  // cells 100 high
  const TPointIG p = At(3);
  cal.MouseDown(p.x, p.y, true);
  cal.MouseMove(p.x, p.y + 250, true);
  Result r;
  cal.MouseUp(p.x, p.y + 250, r.chosen, r.dot, r.month);
  EXPECT_TRUE(r.chosen && r.month);
  EXPECT_EQ(Str(cal.GetFecha()), "2021-03-06");
  EXPECT_EQ(cal.desplDrag, 0);
  r = Click(p, TPointIG(p.x, p.y + 50));
  EXPECT_FALSE(r.chosen);
  EXPECT_EQ(Str(cal.GetFecha()), "2021-03-06");
}

TEST_F(CalendarPointer, AWeekSummaryClickSelectsTheNextMonday) {
  Layout(cal, 700, 400, true);
  const TRectIG r = cal.GetRectDia(2, 7, false);  // after the week of 1-7 March
  Click(r.Centro(), r.Centro());
  EXPECT_EQ(Str(cal.GetFecha()), "2021-03-08");
}

TEST_F(CalendarPointer, YearViewMonthBarSetsTheMonthClampingTheDay) {
  cal.SetFecha(Dia(2021, 1, 31));
  cal.SetModoTree(true);
  TCalendario::TTimeBar* feb = cal.BuscaTimeBar(Dia(2021, 2, 1), 2, true);
  feb->rect = TRectIG(0, 100, 300, 124);
  Result r;
  cal.MouseDown(10, 110, true);
  cal.MouseUp(10, 110, r.chosen, r.dot, r.month);
  EXPECT_TRUE(r.chosen && r.month);
  EXPECT_EQ(Str(cal.GetFecha()), "2021-02-28");
  EXPECT_EQ(cal.barraPulsada, nullptr);
}

TEST_F(CalendarPointer, HintAndDropLocation) {
  struct Owner {
    static void Fill(TParamsFuncEvent& p) {
      auto* d = static_cast<TDatosDiaCalendario*>(p.arg);
      if (d->fecha.dia == 5) d->numTareas = 2, d->hint = "ruta";
    }
  };
  cal.OnGetDatosDia.fn = Owner::Fill;
  const TPointIG p = At(5);
  cal.MouseMove(p.x, p.y, false);
  EXPECT_STREQ(cal.GetStrHintOver().c_str(), "05-MAR-2021\r\n2 tareas\r\nruta");
  TTemps d;
  bool repaint = false;
  EXPECT_TRUE(cal.DragOver(p.x, p.y, d, repaint));
  EXPECT_EQ(Str(d), "2021-03-05");
  EXPECT_FALSE(cal.DragOver(cal.rTitulo.left + 1, cal.rTitulo.top + 1, d, repaint));
  EXPECT_TRUE(cal.MouseLeave());
  EXPECT_FALSE(cal.MouseLeave());
}

// ---- painted month over a fixture of activities ----

class CalendarPaint : public ::testing::Test {
 protected:
  TWinControl form;
  TPaintBox box{&form};
  TCalendario cal;
  std::map<std::string, std::string> labels{{"2021-03-03", "Ruta"}, {"2021-03-17", "Vuelo"}};
  std::map<std::string, int> asked;

  static void Fill(void* self, TParamsFuncEvent& p) {
    auto* t = static_cast<CalendarPaint*>(self);
    auto* d = static_cast<TDatosDiaCalendario*>(p.arg);
    if (d->tipo != TDatosDiaCalendario::eDia) return;
    const std::string key = Str(d->fecha);
    ++t->asked[key];
    auto it = t->labels.find(key);
    if (it != t->labels.end()) d->descripcion = it->second.c_str();
  }

  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    form.SetBounds(0, 0, 800, 500);
    box.SetBounds(0, 0, 700, 400);
    cal.SetFecha(Dia(2021, 3, 20));
    cal.minPisos = 2;
    cal.sombrearPasado = false;
    cal.OnGetDatosDia.closure = {&CalendarPaint::Fill, this};
    box.OnPaint = [this](TPaintBox* sender) {
      IDCPaintBox dc(sender, 1);
      cal.Pinta(dc, 0);
    };
    (void)platform::vcl::Widget(box)->grab();
  }
  static uint32_t Pixel(const TControl& c, int x, int y) {
    platform::gdi::BitmapDescription d;
    HWND w = platform::vcl::WindowSurface(c);
    if (!w || !platform::gdi::GetObject(platform::gdi::WindowBackBuffer(w), d) || !d.bits) return 0xFFFFFFFFu;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(d.bits) + int64_t(y) * d.width_bytes)[x] &
           0xFFFFFFu;
  }
  // Dark pixels in the lower half of a day's cell, where its label sits.
  int LabelInk(int day) const {
    const int n = day - 1 + 7;
    const TRectIG r = cal.GetRectDia(n / 7 + 1, n % 7, false);
    int ink = 0;
    for (int y = r.CenterY() + 2; y < r.bottom - 1; ++y)
      for (int x = r.left + 2; x < r.right - 2; ++x) {
        const uint32_t p = Pixel(box, x, y);
        ink += (p & 0xFF) < 100 && (p >> 8 & 0xFF) < 100 && (p >> 16 & 0xFF) < 100;
      }
    return ink;
  }
};

TEST_F(CalendarPaint, EveryShownDayIsAskedOnceAndLabelsLandOnTheirDays) {
  EXPECT_EQ(asked.size(), 42u);
  EXPECT_EQ(asked.begin()->first, "2021-02-22");
  EXPECT_EQ(asked.rbegin()->first, "2021-04-04");
  for (const auto& [day, n] : asked) EXPECT_EQ(n, 1) << day;
  EXPECT_GT(LabelInk(3), 5);
  EXPECT_GT(LabelInk(17), 5);
  for (int day : {2, 4, 10, 16, 18, 24}) EXPECT_EQ(LabelInk(day), 0) << day;
  EXPECT_EQ(Pixel(box, 2, 2), 0x0000FFu);  // the header band's blue
}

}  // namespace
