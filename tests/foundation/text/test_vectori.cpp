#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text/textlog.h"
#include "foundation/text/vectors.h"
#include "tests/foundation/text/text_log_capture.h"

namespace {

// Silences the log and keeps its lines for inspection.
class VectorTest : public TextLogCapture {};

// Runs `f`, expects a TXErrorVectoresDG with `code`.
int ThrownCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const TXErrorVectoresDG& e) {
    return e.code;
  }
  return -1;
}

// An element that counts its live instances, to check deletions.
struct Counted {
  static int live;
  int v = 0;
  Counted() { ++live; }
  explicit Counted(int x) : v(x) { ++live; }
  Counted(const Counted& o) : v(o.v) { ++live; }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --live; }
  bool operator<(const Counted& o) const { return v < o.v; }
  bool operator==(const Counted& o) const { return v == o.v; }
};
int Counted::live = 0;

std::vector<int> Values(const VectorI<int>& v) {
  std::vector<int> out;
  for (int i = 0; i < v.Numero(); ++i) out.push_back(v.Existe(i) ? v[i] : -999);
  return out;
}

// ---------------------------------------------------------------- growth

TEST_F(VectorTest, GrowthFollowsStepAndDoublesNegativeStep) {
  VectorS<int> a(0, 10);
  EXPECT_EQ(a.Maxelem(), 0);
  a << 1;
  EXPECT_EQ(a.Maxelem(), 13);

  VectorS<int> b(0, -4);
  b << 1;
  EXPECT_EQ(b.Maxelem(), 7);  // 1 + 4 + 2, step now -8
  for (int i = 2; i <= 7; ++i) b << i;
  EXPECT_EQ(b.Maxelem(), 7);
  b << 8;
  EXPECT_EQ(b.Maxelem(), 18);  // 8 + 8 + 2
  EXPECT_EQ(Values(b), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  VectorS<int> c(5, 10);  // allocated at once, no growth needed up to 5
  for (int i = 0; i < 5; ++i) c << i;
  EXPECT_EQ(c.Maxelem(), 5);
  EXPECT_TRUE(records.empty());
}

TEST_F(VectorTest, StepZeroRefusesGrowthWithLogLineAndCode6) {
  VectorS<int> v(3, 0);
  v << 1 << 2 << 3;
  EXPECT_EQ(ThrownCode([&] { v << 4; }), 6);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].route, TextLogRoute::Log);
  EXPECT_EQ(records[0].flags, 1);
  EXPECT_EQ(records[0].text, "VDGerr:6-int-tot:3,index:1,max:3,delta:0 THREAD MAIN " +
                               std::to_string(TextCurrentThreadId()));

  // After Vacia the slot array is gone but the initial capacity is allocated again.
  v.Vacia();
  EXPECT_EQ(v.Numero(), 0);
  v << 7;
  EXPECT_EQ(v.Maxelem(), 3);
}

TEST_F(VectorTest, MisuseFromAWorkerNamesItsThread) {
  uint32_t tid = 0;
  std::thread t([&] {
    tid = TextCurrentThreadId();
    VectorS<int> v(0, 10);
    EXPECT_EQ(ThrownCode([&] { v[0]; }), 7);
  });
  t.join();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "VDGerr:7-int-tot:0,index:0,max:0,delta:10 THREAD " + std::to_string(tid));
}

TEST_F(VectorTest, NumMaximoReservesWithoutChangingTheCount) {
  VectorS<int> v(0, 10);
  v << 1;
  v.Num_Maximo(40, false);
  EXPECT_EQ(v.Numero(), 1);
  EXPECT_EQ(v.Maxelem(), 43);
  for (int i = 2; i <= 44; ++i) v << i;
  EXPECT_EQ(v.Maxelem(), 44 + 10 + 2);  // the step is back to 10
  v.Num_Maximo(3, true);                // below the count: nothing
  EXPECT_EQ(v.Maxelem(), 56);
}

// ---------------------------------------------------------------- hostile arguments

TEST_F(VectorTest, BadIndexesAreThrownOrRefusedNeverOutOfBounds) {
  VectorS<int> v(0, 10);
  v << 10 << 20 << 30;
  const VectorS<int>& cv = v;
  struct Case {
    const char* what;
    std::function<void()> call;
    int code;
  };
  const Case cases[] = {
      {"[-1]", [&] { v[-1]; }, 7},
      {"[count]", [&] { v[3]; }, 7},
      {"[INT_MIN]", [&] { v[INT_MIN]; }, 7},
      {"[INT_MAX]", [&] { v[INT_MAX]; }, 7},
      {"const [-1]", [&] { cv[-1]; }, 9},
      {"Anyade(value,-2)", [&] { v.Anyade(5, -2); }, 12},
      {"Anyade(value,INT_MIN)", [&] { v.Anyade(5, INT_MIN); }, 12},
      {"Anyade(index -3)", [&] { v.Anyade(-3); }, 13},
      {"Anyade(index past count)", [&] { v.Anyade(4); }, 13},
      {"QuickSortF past end", [&] { v.QuickSortF(0, 3, nullptr, nullptr); }, 7},
      {"QuickSortF negative", [&] { v.QuickSortF(-1, 2, nullptr, nullptr); }, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ThrownCode(c.call), c.code) << c.what;
  // Refused calls leave the vector as it was, with no stray hole.
  EXPECT_EQ(Values(v), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(records.size(), std::size(cases));

  EXPECT_FALSE(v.Elimina(-1));
  EXPECT_FALSE(v.Elimina(3));
  EXPECT_FALSE(v.Elimina(INT_MIN));
  EXPECT_FALSE(v.Elimina_sinDesp(INT_MAX));
  EXPECT_FALSE(v.Swap(-1, 0));
  EXPECT_FALSE(v.Swap(0, 3));
  EXPECT_FALSE(v.Swap(1, 1));
  EXPECT_FALSE(v.Intercambia(0, INT_MAX));
  EXPECT_FALSE(v.Desplaza(-1, 2));
  EXPECT_FALSE(v.Desplaza(0, 3));
  EXPECT_FALSE(v.Existe(-1));
  EXPECT_FALSE(v.Existe(INT_MIN));
  EXPECT_FALSE(v.SetNumero(-1));
  v.Eliminado_Objeto(-1);
  v.Eliminado_Objeto(3);
  v.Incre_Numero(-5);
  EXPECT_EQ(Values(v), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(v.Busca_Numero(99), -1);

  v.ReduceElementosA(-3);
  EXPECT_EQ(v.Numero(), 0);
  EXPECT_EQ(ThrownCode([&] { v.Ultimo(); }), 7);
  EXPECT_EQ(ThrownCode([&] { v.Pop(); }), 7);
  v.Reordena(nullptr, nullptr);  // empty: nothing to compare
}

TEST_F(VectorTest, NegativeCapacityIsTakenAsNone) {
  VectorS<int> v(-50, 3);
  EXPECT_EQ(v.Maxelem(), 0);
  v << 1;
  EXPECT_EQ(v.Maxelem(), 6);
  VectorP<int> p(INT_MIN, 0, false);
  int x = 1;
  EXPECT_EQ(ThrownCode([&] { p.Anyade(&x); }), 6);
}

TEST_F(VectorTest, PointerVectorRefusesNullAndIndexesBelowTheBase) {
  VectorP<int> v(0, 10, false);
  int a = 1;
  EXPECT_EQ(ThrownCode([&] { v.Anyade(nullptr); }), 16);
  EXPECT_EQ(ThrownCode([&] { v.Anyade(&a, -2); }), 14);
  VectorPO<int> po(0, 10, false);
  po.Anyade(&a);
  EXPECT_EQ(ThrownCode([&] { po.Anyade(&a, 2); }), 14);
  EXPECT_EQ(ThrownCode([&] { po.Anyade(&a, -7); }), 14);
  EXPECT_EQ(ThrownCode([&] { po.Anyade(nullptr); }), 16);
  EXPECT_EQ(v.Numero(), 0);
  EXPECT_EQ(po.Numero(), 1);
}

TEST_F(VectorTest, FlatArrayChecksIndexAndBuffer) {
  VectorF<int> f;
  EXPECT_EQ(ThrownCode([&] { f[0]; }), 1);
  EXPECT_EQ(ThrownCode([&] { f.Crea(-1); }), 15);
  f.Crea(4);
  for (long i = 0; i < 4; ++i) f[i] = int(i * 2);
  EXPECT_EQ(f[3], 6);
  EXPECT_EQ(ThrownCode([&] { f[4]; }), 1);
  EXPECT_EQ(ThrownCode([&] { f[-1]; }), 1);
  EXPECT_EQ(ThrownCode([&] { f[LONG_MIN]; }), 1);
  f.Vacia();  // the count stays, the buffer goes
  EXPECT_EQ(f.Numero(), 4);
  EXPECT_EQ(ThrownCode([&] { f[0]; }), 2);
  EXPECT_EQ(ThrownCode([] { VectorIBase::Verifica_Ptr(nullptr, 4, 10); }), 15);
  EXPECT_EQ(records.back().text.rfind("VDGerr:15--tot:4,index:10,max:-1,delta:-1 ", 0), 0u);
}

// ---------------------------------------------------------------- holes

TEST_F(VectorTest, IndexBeyondTheEndLeavesHolesThatCanBeFilled) {
  int a = 1, b = 2, p = 5, q = 3;
  VectorP<int> v(0, 10, false);
  v << &a << &b;
  EXPECT_EQ(v.Anyade(&p, 5), 5);
  EXPECT_EQ(v.Numero(), 6);
  EXPECT_FALSE(v.Existe(3));
  EXPECT_TRUE(v.HayAgujeros());
  EXPECT_EQ(ThrownCode([&] { v[3]; }), 8);
  EXPECT_EQ(ThrownCode([&] { static_cast<const VectorP<int>&>(v)[3]; }), 10);
  EXPECT_EQ(v.GetNext(1), &p);
  EXPECT_EQ(v.GetNext(INT_MIN), &a);
  EXPECT_EQ(v.GetNext(INT_MAX), nullptr);

  EXPECT_EQ(v.Anyade(&q, 3), 3);  // fills the hole in place
  EXPECT_EQ(v.Numero(), 6);
  EXPECT_EQ(&v[5], &p);
  EXPECT_EQ(v.Anyade(&q, 1), 1);  // a taken slot moves the rest up
  EXPECT_EQ(v.Numero(), 7);
  EXPECT_EQ(&v[6], &p);
}

TEST_F(VectorTest, RemovingWithoutShiftTrimsTrailingHoles) {
  int x[6] = {0, 1, 2, 3, 4, 5};
  VectorP<int> v(0, 10, false);
  for (int& e : x) v << &e;
  v.Elimina_sinDesp_sinDelete(2);
  v.Elimina_sinDesp_sinDelete(3);
  v.Elimina_sinDesp_sinDelete(4);
  EXPECT_EQ(v.Numero(), 6);
  v.Elimina_sinDesp_sinDelete(5);
  EXPECT_EQ(v.Numero(), 2);
  v.Elimina_sinDesp_sinDelete(0);
  v.Elimina_sinDesp_sinDelete(1);
  EXPECT_EQ(v.Numero(), 0);
}

TEST_F(VectorTest, CompactaWithoutForceLeavesAFullVectorAlone) {
  VectorS<int> v(4, 0);
  v << 1 << 2 << 3 << 4;
  v.Elimina_sinDesp(1);
  v.Compacta(false);
  EXPECT_EQ(v.Numero(), 4);
  EXPECT_TRUE(v.HayAgujeros());
  v.Compacta(true);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(v.Maxelem(), 4);
}

TEST_F(VectorTest, EliminaRepetidosLeavesNoHolesEvenWhenFull) {
  VectorS<int> v(5, 0);
  for (int x : {1, 1, 2, 2, 3}) v << x;
  EXPECT_EQ(v.Maxelem(), v.Numero());
  EXPECT_EQ(v.EliminaRepetidos(), 2);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(v.HayAgujeros());
}

TEST_F(VectorTest, SortedLookupsOnAVectorWithHolesThrowInsteadOfCrashing) {
  int a = 1, b = 5;
  VectorPO<int> v(0, 10, false);
  v.AnyadeDes(&a, 0);
  v.AnyadeDes(&b, 3);
  EXPECT_EQ(ThrownCode([&] { v.Busca_Numero_Dico(5); }), 10);
  EXPECT_EQ(ThrownCode([&] { v.Busca_Posicion(3); }), 10);
  EXPECT_EQ(ThrownCode([&] { v.Reordena(); }), 8);
  EXPECT_EQ(v.Busca_Numero_SinOrden(5), 3);  // linear look-ups skip holes
  EXPECT_EQ(v.Busca(5), &b);
  EXPECT_TRUE(v.Verifica_Orden(false));
}

// ---------------------------------------------------------------- order

TEST_F(VectorTest, SortedPointerInsertionPositions) {
  int b = 'b', d = 'd';
  VectorPO<int> v(0, 10, false);
  v << &b << &d;
  struct Case {
    int value, pos;
  } cases[] = {{'c', 1}, {'a', 0}, {'e', 2}, {'b', 0}, {'d', 1}};
  for (const Case& c : cases) EXPECT_EQ(v.Busca_Posicion(c.value), c.pos) << char(c.value);
  EXPECT_EQ(v.Busca_Numero_Dico('c'), -1);
  EXPECT_EQ(v.Busca_Numero_Dico('d'), 1);
  VectorPO<int> empty(0, 10, false);
  EXPECT_EQ(empty.Busca_Posicion(1), 0);
  EXPECT_EQ(empty.Busca_Numero_Dico(1), -1);
}

TEST_F(VectorTest, SortedPointerVectorStaysOrderedAndSearchable) {
  std::mt19937 rng(7);
  std::vector<int> store(500);
  VectorPO<int> v(0, -4, false);
  for (int& x : store) {
    x = int(rng() % 200);
    v.Anyade(&x);
  }
  ASSERT_TRUE(v.Verifica_Orden(true));
  for (int x = 0; x < 200; ++x) {
    const bool present = std::find(store.begin(), store.end(), x) != store.end();
    const int k = v.Busca_Numero_Dico(x);
    EXPECT_EQ(k >= 0, present) << x;
    if (k >= 0) {
      EXPECT_EQ(v[k], x);
    }
  }
}

TEST_F(VectorTest, OrderedCopiesGoBeforeEqualOnes) {
  VectorO<Counted> v(0, 10);
  for (int x : {5, 1, 3, 3, 9}) v << Counted(x);
  std::vector<int> got;
  for (int i = 0; i < v.Numero(); ++i) got.push_back(v[i].v);
  EXPECT_EQ(got, (std::vector<int>{1, 3, 3, 5, 9}));

  Counted* before = &v[1];
  EXPECT_EQ(v.Anyade(Counted(3), 77), 1);  // the index is ignored
  EXPECT_EQ(&v[2], before);
  EXPECT_EQ(v.Busca_Numero(Counted(3)), 1);
  EXPECT_EQ(v.Busca(Counted(4)), nullptr);

  const int n = v.Numero();
  EXPECT_EQ(v.Busca_o_Anyade(Counted(9)), &v[n - 1]);
  EXPECT_EQ(v.Numero(), n);
  EXPECT_EQ(v.Busca_o_Anyade(Counted(4))->v, 4);
  EXPECT_EQ(v.Numero(), n + 1);
}

TEST_F(VectorTest, SortingMatchesTheStandardSortAndSurvivesBadComparisons) {
  std::mt19937 rng(11);
  VectorS<int> v(0, -8);
  std::vector<int> ref;
  for (int i = 0; i < 2000; ++i) {
    const int x = int(rng() % 100);
    v << x;
    ref.push_back(x);
  }
  v.Reordena([](const int* a, const int* b, void*) { return *a - *b; }, nullptr);
  std::sort(ref.begin(), ref.end());
  EXPECT_EQ(Values(v), ref);

  // A comparison that is no order at all must still keep every element and
  // stay inside the array.
  for (auto cmp : {+[](const int*, const int*, void*) { return -1; },
                   +[](const int*, const int*, void*) { return 1; },
                   +[](const int*, const int*, void* u) { return int((*static_cast<std::mt19937*>(u))() % 3) - 1; }}) {
    v.Reordena(cmp, &rng);
    std::vector<int> got = Values(v);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, ref);
  }

  // Many equal keys and an already sorted run: no deep recursion.
  VectorS<int> big(0, -64);
  for (int i = 0; i < 200000; ++i) big << (i < 100000 ? i : 7);
  big.Reordena1();
  std::vector<int> sorted = Values(big);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST_F(VectorTest, ReorderingMovesElements) {
  VectorS<int> v(0, 10);
  for (int x : {0, 1, 2, 3, 4}) v << x;
  EXPECT_TRUE(v.Desplaza(0, 3));
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3, 0, 4}));
  EXPECT_TRUE(v.Desplaza(4, 1));
  EXPECT_EQ(Values(v), (std::vector<int>{1, 4, 2, 3, 0}));
  v.Invierte();
  EXPECT_EQ(Values(v), (std::vector<int>{0, 3, 2, 4, 1}));
  EXPECT_TRUE(v.Elimina(1));
  EXPECT_EQ(Values(v), (std::vector<int>{0, 2, 4, 1}));
  EXPECT_EQ(v.Pop(), 1);
  EXPECT_EQ(Values(v), (std::vector<int>{0, 2, 4}));
}

// ---------------------------------------------------------------- ownership

TEST_F(VectorTest, OwnershipDecidesWhatIsDeleted) {
  Counted::live = 0;
  {
    VectorP<Counted> owning(0, 10, true);
    VectorP<Counted> view(0, 10, eVectorNotOwning);
    for (int i = 0; i < 4; ++i) {
      Counted* c = new Counted(i);
      owning << c;
      view << c;
    }
    EXPECT_TRUE(view.Elimina(0));  // not owned: still alive
    EXPECT_EQ(Counted::live, 4);
    Counted* first = &owning[0];
    EXPECT_TRUE(owning.Elimina_sinDelete(0));
    EXPECT_EQ(Counted::live, 4);
    delete first;
    EXPECT_TRUE(owning.Elimina(0));
    EXPECT_EQ(Counted::live, 2);
    view.Vacia();
    EXPECT_EQ(Counted::live, 2);
  }
  EXPECT_EQ(Counted::live, 0);

  {
    VectorS<Counted> s(0, 10);
    s << Counted(1) << Counted(2);
    EXPECT_EQ(Counted::live, 2);
    s.Vacia();
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(s.Maxelem(), 0);
  }
}

TEST_F(VectorTest, CopyingAndDevouringThemselvesLoseNothing) {
  VectorS<int> a(0, 10);
  a << 1 << 2;
  VectorS<int>& alias = a;
  a = alias;
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));
  a.Devora(alias);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));

  VectorS<int> b(0, 10);
  b << 9;
  b = a;
  EXPECT_EQ(Values(b), (std::vector<int>{1, 2}));
  b.Devora(a);
  EXPECT_EQ(Values(b), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(a.Numero(), 0);

  int x = 1, y = 2;
  VectorP<int> p(0, 10, false);
  p << &x << &y;
  p.Anyade(p);  // appends its own two pointers once
  EXPECT_EQ(p.Numero(), 4);
  p.Devora(p);
  EXPECT_EQ(p.Numero(), 4);
}

TEST_F(VectorTest, PairedListDeletesEachObjectOnce) {
  Counted::live = 0;
  {
    VectorPw<Counted> w(0, 10);
    Counted* kept = new Counted(1);
    w.Anyade(new Counted(0), -1, true);
    w.Anyade(kept, -1, true);
    w.Anyade(new Counted(2), -1, true);
    Counted outside(3);
    w.Anyade(&outside, -1, false);
    EXPECT_EQ(w.Numero(), 4);
    EXPECT_EQ(Counted::live, 4);

    EXPECT_TRUE(w.Elimina(0));  // from the view, deleted through the list
    EXPECT_EQ(Counted::live, 3);
    EXPECT_TRUE(w.Elimina_sinDelete(0));  // leaves both lists, stays alive
    EXPECT_EQ(Counted::live, 3);
    EXPECT_EQ(w.Numero(), 2);
    EXPECT_EQ(w[0].v, 2);
    delete kept;
    EXPECT_TRUE(w.Elimina(1));  // the outside object: in the view only
    EXPECT_EQ(Counted::live, 2);

    Counted* refused = new Counted(9);
    EXPECT_EQ(ThrownCode([&] { w.Anyade(refused, -5, true); }), 14);
    EXPECT_EQ(w.Numero(), 1);
    delete refused;  // never taken by the list
  }
  EXPECT_EQ(Counted::live, 0);
}

// ---------------------------------------------------------------- the count property

TEST_F(VectorTest, CountPropertyReadsTheCount) {
  VectorS<int> v(0, 10);
  v << 4 << 5;
  EXPECT_TRUE(v.Count == 2);
  EXPECT_EQ(int(v.Count), 2);
  EXPECT_EQ(&v.Count.gt(), static_cast<VectorIBase*>(&v));
  int sum = 0;
  for (int i = 0; i < v.Count; ++i) sum += v[i];
  EXPECT_EQ(sum, 9);
  EXPECT_EQ(v.MemoriaUsada(0), int64_t(13 * sizeof(void*) + 2 * sizeof(int)));
}

// ---------------------------------------------------------------- the log limit

TEST(VectorMisuseLimit, OnlyTheFirst255ReportsAreLogged) {
  // In a fresh process, so the counter starts at zero and other tests keep logging.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static int logged = 0;
        SetTextLogSink([](TextLogRoute, int, const char*, int) { ++logged; });
        VectorS<int> v(0, 10);
        int thrown = 0;
        for (int i = 0; i < 300; ++i) thrown += ThrownCode([&] { v[i]; }) == 7;
        std::exit(thrown == 300 && logged == 255 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

TEST(Pila, LastInFirstOut) {
  TPila<int> p;
  p.Empila(1);
  p.Empila(2);
  EXPECT_EQ(p.Numero(), 2);
  EXPECT_EQ(p.Desempila(), 2);
  EXPECT_EQ(p.Desempila(), 1);
  EXPECT_EQ(ThrownCode([&] { p.Desempila(); }), 7);
  p.Empila(3);
  p.Vacia();
  EXPECT_EQ(p.Numero(), 0);
}
