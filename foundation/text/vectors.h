#pragma once
// The system's growable arrays.
//
// VectorI keeps an array of pointers ("slots"); a slot may be empty (a hole).
// VectorS owns heap copies of values, VectorO keeps those copies sorted,
// VectorP holds the pointers it is given (owning them or not), VectorPO keeps
// such pointers sorted for halving look-ups. VectorPw pairs an owning list with
// a non-owning view; VectorF is a flat array of values.
//
// Misuse (a bad index, an empty slot, growth that was forbidden, a null value)
// is logged through the text log sink and thrown as TXErrorVectoresDG. Calls
// that only test (Existe, Elimina, look-ups) report nothing and give false, -1
// or null.
//
// Numbering: indexes taken from callers are base-relative; Swap(int,int),
// fastget and the positions of the sorted insertions and Busca_Numero_Dico are
// raw slot numbers. Every vector starts at base 0, so the two coincide unless a
// base was copied in.
//
// All work that does not depend on the element type lives in VectorIBase
// (vectors.cpp); the templates only add typing, element creation and deletion.

#include <cassert>
#include <cstdint>
#include <new>
#include <typeinfo>

// The exception thrown on container misuse; it holds only the misuse code.
class TXErrorVectoresDG {
 public:
  explicit TXErrorVectoresDG(int c) : code(c) {}
  int code;
};

// Second constructor form of the pointer vectors: eVectorNotOwning (2) makes a
// vector that does not delete its elements; any other value an owning one.
enum eVectorCreatingFlags : int { eVectorOwning = 0, eVectorNotOwning = 2 };

class VectorIBase;

// Holds the count property as the first member of a standard-layout object,
// so the property can find its vector from its own address.
struct VectorICountHolder {
  struct TPropertyCount {
    operator int() const;
    bool operator==(int n) const;
    VectorIBase& gt();
    const VectorIBase& gt() const;
  } Count;
};

class VectorIBase : public VectorICountHolder {
 public:
  using Deleter = void (*)(void*);
  using SlotCompare = int (*)(void* a, void* b, void* ctx);

  int Numero() const { return count_; }
  int Base() const { return base_; }
  int Maxelem() const { return capacity_; }

  // True when i - base names a slot in use that is not empty.
  bool Existe(int i) const {
    const int64_t k = int64_t(i) - base_;
    return k >= 0 && k < count_ && slots_[k] != nullptr;
  }
  bool HayAgujeros() const;
  // Calls the debug-break hook when the vector has holes.
  void VerificaNoAguneros() const;

  // Exchanges raw slots a and b (both below the count). False when a equals b
  // or either is outside the count.
  bool Swap(int a, int b);
  // Exchanges two base-relative positions; false when either is outside.
  bool Intercambia(int a, int b);
  // Moves the element at `from` to `to` (base-relative), the ones between
  // moving one place towards `from`; false when either is outside.
  bool Desplaza(int from, int to);
  void Invierte();
  // The moving step of Elimina alone, at raw slot `slot`: later slots move
  // down, the count drops by one. Nothing is deleted; nothing when outside.
  void Eliminado_Objeto(int slot);

  // Formats the misuse line, logs it (the first 255 reports of the process)
  // and throws TXErrorVectoresDG(code).
  [[noreturn]] static void Error_Vectores_DG_x(int code, const char* typeName, int tot, int index, int max,
                                               int delta);
  // Misuse 15 when `p` is null (an allocation gave no memory).
  static void Verifica_Ptr(const void* p, int kind, int n);

 protected:
  VectorIBase() = default;
  ~VectorIBase() = default;
  VectorIBase(const VectorIBase&) = delete;
  VectorIBase& operator=(const VectorIBase&) = delete;

  // A negative capacity is taken as 0.
  void Init_VectorI(int capacity, int step, bool owns);
  // Destructor body: deletes every element (first to last) with `del` when it
  // is not null, frees the slots; count 0, capacity -1.
  void ReleaseAll(Deleter del);
  // Vacia body: deletes from the last slot to the first with `del` when it is
  // not null; slots freed, count 0, capacity and step back to their initial values.
  void Clear(Deleter del);
  // Incre_Numero: grows the count by n (nothing for a negative n).
  void GrowBy(int64_t n, const char* typeName);
  void Reserve(int n, bool exact, const char* typeName);
  // Removes base-relative i, moving the later slots down when `shift`; deletes
  // the element with `del` when it is not null. False when i is outside.
  bool Remove(int i, bool shift, Deleter del);
  void Compact(bool force, const char* typeName);
  // Puts `p` at raw slot k (k >= 0): an empty slot below the count is filled
  // in place when `fillHole`; otherwise the slots from k on move up, and a k
  // beyond the end grows the count to k + 1 leaving holes. When growth fails,
  // `onFail` (if any) is called with p before the misuse passes on.
  int PlaceAt(int64_t k, void* p, bool fillHole, Deleter onFail, const char* typeName);
  // Quicksort of raw slots lo..hi; misuse 7 for a range outside the count, 8
  // for an empty slot in it.
  void SortSlots(int lo, int hi, SlotCompare cmp, void* ctx, const char* typeName);
  void SwapFields(VectorIBase& other);
  int FindPointer(const void* p) const;  // base-relative, -1 when absent
  [[noreturn]] void Misuse(int code, int64_t index, const char* typeName) const;
  int64_t MemoryUsed(int elementSize) const;

  bool owns_ = true;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  int32_t initCapacity_ = 0;
  int32_t initStep_ = 0;
  int32_t step_ = 0;
  int32_t base_ = 0;
  void** slots_ = nullptr;

 private:
  void SortRange(int lo, int hi, SlotCompare cmp, void* ctx);
};

inline const VectorIBase& VectorICountHolder::TPropertyCount::gt() const {
  return static_cast<const VectorIBase&>(*reinterpret_cast<const VectorICountHolder*>(this));
}
inline VectorIBase& VectorICountHolder::TPropertyCount::gt() {
  return static_cast<VectorIBase&>(*reinterpret_cast<VectorICountHolder*>(this));
}
inline VectorICountHolder::TPropertyCount::operator int() const { return gt().Numero(); }
inline bool VectorICountHolder::TPropertyCount::operator==(int n) const { return gt().Numero() == n; }

template <class T>
class VectorI : public VectorIBase {
 public:
  using TPropertyCount = VectorICountHolder::TPropertyCount;
  using CompareFn = int (*)(const T* a, const T* b, void* user);
  using ForEachFn = void (*)(T* element, void* user);

  VectorI(int capacity, int step, bool owns) { Init_VectorI(capacity, step, owns); }
  VectorI(int capacity, int step, eVectorCreatingFlags flags) {
    Init_VectorI(capacity, step, flags != eVectorNotOwning);
  }
  virtual ~VectorI() { ReleaseAll(owns_ ? &DeleteOne : nullptr); }

  void Vacia(bool deleteElements) { Clear(deleteElements ? &DeleteOne : nullptr); }
  void Vacia() { Vacia(owns_); }

  // Misuse 7 when i - base is outside the count, 8 for an empty slot.
  T& operator[](int i) { return *Checked(i, 7, 8); }
  // Misuse 9 and 10 instead.
  const T& operator[](int i) const { return *Checked(i, 9, 10); }
  // Raw slot i, unchecked: for slots known to be in use.
  T& fastget(int i) {
    assert(i >= 0 && i < count_ && slots_[i] != nullptr);
    return *At(i);
  }
  const T& fastgetc(int i) const {
    assert(i >= 0 && i < count_ && slots_[i] != nullptr);
    return *At(i);
  }
  // The last element (misuse 7 on an empty vector).
  T& Ultimo() { return (*this)[count_ + base_ - 1]; }
  const T& Ultimo() const { return (*this)[count_ + base_ - 1]; }
  T& Ultima() { return Ultimo(); }
  T& Ultim() { return Ultimo(); }

  void Incre_Numero(int n) { GrowBy(n, Name()); }
  // Room for n slots without changing the count (capacity n + 3 when the step
  // is positive or `exact`).
  void Num_Maximo(int n, bool exact) { Reserve(n, exact, Name()); }
  void Compacta(bool force) { Compact(force, Name()); }

  bool Elimina(int i) { return Remove(i, true, Del()); }
  bool Elimina_sinDesp(int i) { return Remove(i, false, Del()); }
  bool Elimina_Ultimo() { return Elimina(count_ - 1 + base_); }
  bool EliminaP(const T* p) {
    const int i = FindPointer(p);
    return i >= 0 && Elimina(i);
  }
  void ReduceElementosA(int n) {
    while (count_ > 0 && count_ > n) Elimina(count_ - 1 + base_);
  }
  // Removes from the end down to n elements (never grows); false for a
  // negative n or when the count is not n afterwards.
  bool SetNumero(int n) {
    if (n < 0) return false;
    ReduceElementosA(n);
    return count_ == n;
  }
  // Removes each element equal to the last one kept (sorted input expected),
  // then compacts; returns the number removed.
  int EliminaRepetidos();

  using VectorIBase::Swap;
  void Swap(VectorI& other) { SwapFields(other); }

  // cmp(a, b, user) < 0, 0 or > 0. Misuse 8 when a slot is empty.
  void Reordena(CompareFn cmp, void* user) { QuickSortF(0, count_ - 1, cmp, user); }
  void Reordena1();
  void QuickSortF(int lo, int hi, CompareFn cmp, void* user) {
    UserCompare c{cmp, user};
    SortSlots(lo, hi, &CallUser, &c, Name());
  }

  int64_t MemoriaUsada(int elementSize) const {
    return MemoryUsed(elementSize > 0 ? elementSize : int(sizeof(T)));
  }
  void foreach(ForEachFn fn, void* user) {
    for (int k = 0; k < count_; ++k)
      if (T* e = At(k)) fn(e, user);
  }

  [[noreturn]] void Error_Vectores_DG_i(int code, int index) const { Misuse(code, index, Name()); }

 protected:
  static const char* Name() { return typeid(T).name(); }
  static void DeleteOne(void* p) { delete static_cast<T*>(p); }
  Deleter Del() const { return owns_ ? &DeleteOne : nullptr; }
  T* At(int raw) const { return static_cast<T*>(slots_[raw]); }
  T* Checked(int i, int outsideCode, int holeCode) const {
    const int64_t k = int64_t(i) - base_;
    if (k < 0 || k >= count_) Misuse(outsideCode, i, Name());
    if (slots_[k] == nullptr) Misuse(holeCode, i, Name());
    return At(int(k));
  }
  // For the sorted look-ups: raw slot k, misuse 10 when it is empty.
  const T& SortedAt(int k) const {
    if (slots_[k] == nullptr) Misuse(10, int64_t(k) + base_, Name());
    return *At(k);
  }
  // A new default-constructed T, assigned from *value when given.
  static T* NewElement(const T* value) {
    T* p = new (std::nothrow) T;
    Verifica_Ptr(p, int(sizeof(T)), 1);
    if (value) {
      try {
        *p = *value;
      } catch (...) {
        delete p;
        throw;
      }
    }
    return p;
  }
  static int CompareLess(void* a, void* b, void*) {
    const T& x = *static_cast<T*>(a);
    const T& y = *static_cast<T*>(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  }

 private:
  struct UserCompare {
    CompareFn fn;
    void* user;
  };
  static int CallUser(void* a, void* b, void* ctx) {
    auto* c = static_cast<UserCompare*>(ctx);
    return c->fn(static_cast<const T*>(a), static_cast<const T*>(b), c->user);
  }
  static int CompareEqLess(void* a, void* b, void*) {
    const T& x = *static_cast<T*>(a);
    const T& y = *static_cast<T*>(b);
    return x == y ? 0 : (x < y ? -1 : 1);
  }
};

template <class T>
int VectorI<T>::EliminaRepetidos() {
  int removed = 0;
  T* last = nullptr;
  for (int k = 0; k < count_; ++k) {
    T* e = At(k);
    if (e == nullptr) continue;
    if (last != nullptr && *e == *last) {
      Remove(k + base_, false, Del());
      ++removed;
    } else {
      last = e;
    }
  }
  // Forced when something went: a full vector would otherwise keep the holes.
  Compacta(removed > 0);
  return removed;
}

template <class T>
void VectorI<T>::Reordena1() {
  SortSlots(0, count_ - 1, &CompareEqLess, nullptr, Name());
}

// Owns heap copies of the values added.
template <class T>
class VectorS : public VectorI<T> {
 public:
  VectorS(int capacity, int step) : VectorI<T>(capacity, step, true) {}
  VectorS(const VectorS&) = delete;

  // Copies `value` into a new element at `index` (-1 appends; base-relative).
  // The elements from the index on move up; an index beyond the end leaves
  // holes. Returns the slot number. Misuse 12 below the base.
  virtual int Anyade(const T& value, int index);
  // Inserts a default T at `index` (-1 appends) and returns it; misuse 13
  // when the index is below the base or beyond the count.
  T* Anyade(int index);
  VectorS& operator<<(const T& value) {
    Anyade(value, -1);
    return *this;
  }
  // Empties this vector, copies the base and a copy of every element (holes
  // stay holes).
  VectorS& operator=(const VectorS& other);
  // Adds a copy of every element of `other` (through Anyade), then empties it.
  void Devora(VectorS& other);
  // First element equal to `value`, base-relative, or -1.
  int Busca_Numero(const T& value) const;
  // The value of the last element, which is removed (misuse 7 when empty).
  T Pop() {
    T v = this->Ultimo();
    this->Elimina_Ultimo();
    return v;
  }
};

template <class T>
int VectorS<T>::Anyade(const T& value, int index) {
  // Checked before anything grows, so a refused index leaves the vector as it was.
  const int64_t k = index == -1 ? this->count_ : int64_t(index) - this->base_;
  if (k < 0) this->Error_Vectores_DG_i(12, index);
  return this->PlaceAt(k, this->NewElement(&value), false, &VectorI<T>::DeleteOne, this->Name());
}

template <class T>
T* VectorS<T>::Anyade(int index) {
  const int64_t k = index == -1 ? this->count_ : int64_t(index) - this->base_;
  if (k < 0 || k > this->count_) this->Error_Vectores_DG_i(13, index);
  T* p = this->NewElement(nullptr);
  this->PlaceAt(k, p, false, &VectorI<T>::DeleteOne, this->Name());
  return p;
}

template <class T>
VectorS<T>& VectorS<T>::operator=(const VectorS& other) {
  if (this == &other) return *this;
  this->Vacia(true);
  this->base_ = other.base_;
  if (other.count_ == 0) return *this;
  this->GrowBy(other.count_, this->Name());
  for (int k = 0; k < other.count_; ++k)
    if (const T* e = other.At(k)) this->slots_[k] = this->NewElement(e);
  return *this;
}

template <class T>
void VectorS<T>::Devora(VectorS& other) {
  if (&other == this) return;
  for (int k = 0; k < other.count_; ++k)
    if (const T* e = other.At(k)) Anyade(*e, -1);
  other.Vacia(true);
}

template <class T>
int VectorS<T>::Busca_Numero(const T& value) const {
  for (int k = 0; k < this->count_; ++k)
    if (const T* e = this->At(k); e != nullptr && *e == value) return k + this->base_;
  return -1;
}

// Owns copies kept in ascending order of operator<.
template <class T>
class VectorO : public VectorS<T> {
 public:
  VectorO(int capacity, int step) : VectorS<T>(capacity, step) {}

  // Inserts a copy before the first element not less than `value`; the index
  // is ignored. Returns the slot number.
  int Anyade(const T& value, int index) override;
  // Adds at a given place without keeping the order (VectorS::Anyade).
  int AnyadeDes(const T& value, int index) { return VectorS<T>::Anyade(value, index); }
  // The equal element if there is one, else the newly inserted copy.
  T* Busca_o_Anyade(const T& value);
  // The first of the first count - 1 slots whose element is not less than
  // `value`, else count - 1; plus the base. Meant for a vector that has just
  // grown by the slot of the value being inserted.
  int Busca_Posicion(const T& value) const;
  // Scans from the start while elements are less than `value`: the element
  // there when it is equal, else null (or -1 for the slot number).
  T* Busca(const T& value) const;
  int Busca_Numero(const T& value) const;
  void Reordena() { this->SortSlots(0, this->count_ - 1, &VectorI<T>::CompareLess, nullptr, this->Name()); }

 private:
  int FirstNotLess(const T& value, int limit) const;
};

template <class T>
int VectorO<T>::FirstNotLess(const T& value, int limit) const {
  for (int k = 0; k < limit; ++k)
    if (const T* e = this->At(k); e != nullptr && !(*e < value)) return k;
  return limit;
}

template <class T>
int VectorO<T>::Anyade(const T& value, int) {
  // The place among the current elements is where Busca_Posicion would put it
  // after growing by one.
  const int pos = FirstNotLess(value, this->count_);
  return this->PlaceAt(pos, this->NewElement(&value), false, &VectorI<T>::DeleteOne, this->Name());
}

template <class T>
int VectorO<T>::Busca_Posicion(const T& value) const {
  const int limit = this->count_ > 0 ? this->count_ - 1 : 0;
  return FirstNotLess(value, limit) + this->base_;
}

template <class T>
int VectorO<T>::Busca_Numero(const T& value) const {
  for (int k = 0; k < this->count_; ++k) {
    const T* e = this->At(k);
    if (e == nullptr) continue;
    if (!(*e < value)) return *e == value ? k : -1;
  }
  return -1;
}

template <class T>
T* VectorO<T>::Busca(const T& value) const {
  const int k = Busca_Numero(value);
  return k < 0 ? nullptr : this->At(k);
}

template <class T>
T* VectorO<T>::Busca_o_Anyade(const T& value) {
  if (T* e = Busca(value)) return e;
  return this->At(Anyade(value, -1));
}

// Holds the pointers it is given; deletes them when created owning.
template <class T>
class VectorP : public VectorI<T> {
 public:
  VectorP(int capacity, int step, bool owns) : VectorI<T>(capacity, step, owns) {}
  VectorP(int capacity, int step, eVectorCreatingFlags flags) : VectorI<T>(capacity, step, flags) {}

  // -1 appends. An index below the count whose slot is empty receives the
  // pointer in place; a taken slot moves the rest up; an index beyond the end
  // leaves holes. Returns the slot number. Misuse 14 below the base, 16 for null.
  int Anyade(T* p, int index = -1);
  // A new default T, appended and returned.
  T* Anyade() {
    T* p = this->NewElement(nullptr);
    this->PlaceAt(this->count_, p, true, &VectorI<T>::DeleteOne, this->Name());
    return p;
  }
  VectorP& operator<<(T* p) {
    Anyade(p, -1);
    return *this;
  }
  // Appends every element of `other`; the pointers are then shared.
  void Anyade(VectorP& other);
  // Appends every element of `other`, then empties it without deleting.
  void Devora(VectorP& other) {
    if (&other == this) return;
    Anyade(other);
    other.Vacia(false);
  }
  void SetShouldDeleteTo(bool owns) { this->owns_ = owns; }

  // First slot holding that very object, base-relative, or -1.
  int Busca_Numero(const T* p) const { return this->FindPointer(p); }
  int Busca_Numero(const T& v) const { return this->FindPointer(&v); }
  // The next non-empty element after raw slot i, or null.
  T* GetNext(int i) const;
  bool IsCompact() const { return false; }
  void Expande() {}

  void Vacia_Delete() { this->Vacia(true); }
  void Vacia_sinDelete() { this->Vacia(false); }
  bool Elimina_sinDelete(int i) { return this->Remove(i, true, nullptr); }
  bool Elimina_sinDelete_noQ(int i) { return this->Remove(i, true, nullptr); }
  bool EliminaP_sinDelete(const T* p) {
    const int i = this->FindPointer(p);
    return i >= 0 && Elimina_sinDelete(i);
  }
  bool Elimina_sinDesp_sinDelete(int i) { return this->Remove(i, false, nullptr); }
  bool EliminaEx(int i, bool shift, bool deleteElement) {
    return this->Remove(i, shift, deleteElement ? this->Del() : nullptr);
  }
};

template <class T>
int VectorP<T>::Anyade(T* p, int index) {
  if (p == nullptr) this->Error_Vectores_DG_i(16, index);
  const int64_t k = index == -1 ? this->count_ : int64_t(index) - this->base_;
  if (k < 0) this->Error_Vectores_DG_i(14, index);
  return this->PlaceAt(k, p, true, nullptr, this->Name());
}

template <class T>
void VectorP<T>::Anyade(VectorP& other) {
  const int n = other.count_;  // fixed first: `other` may be this vector
  const int64_t want = int64_t(this->count_) + n;
  this->Num_Maximo(want > INT32_MAX ? INT32_MAX : int(want), false);
  for (int k = 0; k < n; ++k)
    if (T* e = other.At(k)) Anyade(e, -1);
}

template <class T>
T* VectorP<T>::GetNext(int i) const {
  if (i >= this->count_) return nullptr;
  for (int k = i < 0 ? 0 : i + 1; k < this->count_; ++k)
    if (T* e = this->At(k)) return e;
  return nullptr;
}

// Pointers kept in ascending order of operator< and operator== of T.
// operator<< (inherited) appends without keeping the order.
template <class T>
class VectorPO : public VectorP<T> {
 public:
  VectorPO(int capacity, int step, bool owns) : VectorP<T>(capacity, step, owns) {}
  VectorPO(int capacity, int step, eVectorCreatingFlags flags) : VectorP<T>(capacity, step, flags) {}

  // -1 inserts at Busca_Posicion; a given raw index must lie within
  // 0..count (misuse 14 otherwise). Returns the slot. Misuse 16 for null.
  int Anyade(T* p, int index = -1);
  int AnyadeDes(T* p, int index) { return VectorP<T>::Anyade(p, index); }

  // Binary search: a raw slot holding an equal element, or -1.
  int Busca_Numero_Dico(const T& value) const;
  // Raw insertion position: before the first element when it equals the
  // value, else before whichever equal element the halving meets.
  int Busca_Posicion(const T& value) const;
  T* Busca(const T& value) const;
  // Linear, ignoring the order; base-relative or -1.
  int Busca_Numero_SinOrden(const T& value) const;
  bool Verifica_Orden(bool allowEqual) const;
  void Reordena() { QuickSort(0, this->count_ - 1); }
  void QuickSort(int lo, int hi) {
    this->SortSlots(lo, hi, &VectorI<T>::CompareLess, nullptr, this->Name());
  }
};

template <class T>
int VectorPO<T>::Anyade(T* p, int index) {
  if (p == nullptr) this->Error_Vectores_DG_i(16, index);
  int pos;
  if (index == -1) {
    pos = Busca_Posicion(*p);
  } else {
    if (index < 0 || index > this->count_) this->Error_Vectores_DG_i(14, index);
    pos = index;
  }
  return this->PlaceAt(pos, p, false, nullptr, this->Name());
}

template <class T>
int VectorPO<T>::Busca_Numero_Dico(const T& value) const {
  if (this->count_ == 0) return -1;
  int lo = 0, hi = this->count_ - 1;
  while (lo + 1 < hi) {
    const int mid = (lo + hi) / 2;
    const T& e = this->SortedAt(mid);
    if (e == value) return mid;
    if (e < value)
      lo = mid;
    else
      hi = mid;
  }
  if (this->SortedAt(lo) == value) return lo;
  if (this->SortedAt(hi) == value) return hi;
  return -1;
}

template <class T>
int VectorPO<T>::Busca_Posicion(const T& value) const {
  if (this->count_ == 0) return 0;
  int lo = 0, hi = this->count_ - 1;
  bool first = true;
  while (lo < hi) {
    if (first || hi - lo <= 1) {
      const T& a = this->SortedAt(lo);
      if (value < a || value == a) return lo;
      const T& b = this->SortedAt(hi);
      if (b < value) return hi + 1;
      if (value == b || hi - lo <= 1) return hi;
      first = false;
    }
    const int mid = (lo + hi) / 2;
    const T& m = this->SortedAt(mid);
    if (m < value)
      lo = mid;
    else if (value < m)
      hi = mid;
    else
      return mid;
  }
  const T& a = this->SortedAt(lo);
  return (value < a || value == a) ? lo : lo + 1;
}

template <class T>
T* VectorPO<T>::Busca(const T& value) const {
  for (int k = 0; k < this->count_; ++k) {
    T* e = this->At(k);
    if (e == nullptr) continue;
    if (!(*e < value)) return *e == value ? e : nullptr;
  }
  return nullptr;
}

template <class T>
int VectorPO<T>::Busca_Numero_SinOrden(const T& value) const {
  for (int k = 0; k < this->count_; ++k)
    if (const T* e = this->At(k); e != nullptr && *e == value) return k + this->base_;
  return -1;
}

template <class T>
bool VectorPO<T>::Verifica_Orden(bool allowEqual) const {
  const T* prev = nullptr;
  for (int k = 0; k < this->count_; ++k) {
    const T* e = this->At(k);
    if (e == nullptr) continue;
    if (prev != nullptr && !(*prev < *e || (allowEqual && *prev == *e))) return false;
    prev = e;
  }
  return true;
}

// An owning list of objects with a non-owning view of the same objects; the
// numbering and order are those of the view, the base is always 0.
template <class T>
class VectorPw {
 public:
  VectorPw(int capacity, int step) : lista_(capacity, step, true), vista_(capacity, step, false) {}
  virtual ~VectorPw() = default;  // the view goes first (declared last)
  VectorPw(const VectorPw&) = delete;
  VectorPw& operator=(const VectorPw&) = delete;

  // Appends `p` to the owning list when `own`, then adds it to the view at
  // `index` (as VectorP::Anyade); returns the view's slot.
  int Anyade(T* p, int index, bool own);
  // Removes the object at i from the view and deletes it through the owning list.
  bool Elimina(int i);
  // Removes the object at i from both lists without deleting it.
  bool Elimina_sinDelete(int i);
  bool EliminaP_sinDelete(T* p);
  // Empties the owning list (deleting) and then the view.
  virtual void Vacia() {
    lista_.Vacia(true);
    vista_.Vacia(false);
  }
  void Vacia_sinDelete() {
    lista_.Vacia(false);
    vista_.Vacia(false);
  }
  bool Swap(int a, int b) { return vista_.Swap(a, b); }

  int Numero() const { return vista_.Numero(); }
  int Base() const { return 0; }
  bool Existe(int i) const { return vista_.Existe(i); }
  T& operator[](int i) { return vista_[i]; }
  const T& operator[](int i) const { return vista_[i]; }
  int Busca_Numero(const T* p) const { return vista_.Busca_Numero(p); }

 private:
  VectorP<T> lista_;
  VectorP<T> vista_;
};

template <class T>
int VectorPw<T>::Anyade(T* p, int index, bool own) {
  // Refuse before the owning list takes the object.
  if (p == nullptr) vista_.Error_Vectores_DG_i(16, index);
  if (index < -1) vista_.Error_Vectores_DG_i(14, index);
  if (own) lista_.Anyade(p, -1);
  try {
    return vista_.Anyade(p, index);
  } catch (...) {
    if (own) lista_.EliminaP_sinDelete(p);
    throw;
  }
}

template <class T>
bool VectorPw<T>::Elimina(int i) {
  if (!vista_.Existe(i)) return false;
  T* p = &vista_[i];
  vista_.Elimina_sinDelete(i);
  lista_.EliminaP(p);
  return true;
}

template <class T>
bool VectorPw<T>::Elimina_sinDelete(int i) {
  if (!vista_.Existe(i)) return false;
  T* p = &vista_[i];
  vista_.Elimina_sinDelete(i);
  lista_.EliminaP_sinDelete(p);
  return true;
}

template <class T>
bool VectorPw<T>::EliminaP_sinDelete(T* p) {
  const bool inView = vista_.EliminaP_sinDelete(p);
  const bool inList = lista_.EliminaP_sinDelete(p);
  return inView || inList;
}

// A flat array of values.
template <class T>
class VectorF {
 public:
  VectorF() = default;
  ~VectorF() {
    if (ownsBuffer_) delete[] buffer_;
  }
  VectorF(const VectorF&) = delete;
  VectorF& operator=(const VectorF&) = delete;

  // Replaces the buffer by n default-initialised values; misuse 15 for a
  // negative n or when no memory is given (the old buffer then stays).
  void Crea(int n) {
    T* p = n < 0 ? nullptr : new (std::nothrow) T[n];
    VectorIBase::Verifica_Ptr(p, 4, n);
    if (ownsBuffer_) delete[] buffer_;
    buffer_ = p;
    count_ = n;
    ownsBuffer_ = 1;
  }
  T* Punter() { return buffer_; }
  // Frees the buffer (when owned) and forgets it; the count stays.
  void Vacia() {
    if (ownsBuffer_) delete[] buffer_;
    buffer_ = nullptr;
    ownsBuffer_ = 0;
  }
  int Numero() const { return count_; }
  int Base() const { return 0; }
  bool Existe(long i) const { return i >= 0 && i < count_; }
  // Misuse 1 when i is outside 0..count-1, 2 when there is no buffer.
  T& operator[](long i) { return buffer_[Check(i)]; }
  const T& operator[](long i) const { return buffer_[Check(i)]; }

 private:
  long Check(long i) const {
    if (i < 0 || i >= count_) Report(1, i);
    if (buffer_ == nullptr) Report(2, i);
    return i;
  }
  [[noreturn]] void Report(int code, long i) const {
    const int index = i < INT32_MIN ? INT32_MIN : (i > INT32_MAX ? INT32_MAX : int(i));
    VectorIBase::Error_Vectores_DG_x(code, typeid(T).name(), count_, index, -1, -1);
  }

  int32_t count_ = 0;
  T* buffer_ = nullptr;
  int32_t ownsBuffer_ = 0;
  uint8_t flag_ = 0;  // kept for layout; unused
};

// A stack of values (the clip rectangles a drawing context saves).
template <class T>
class TPila : public VectorS<T> {
 public:
  TPila(int capacity = 10, int step = 10) : VectorS<T>(capacity, step) {}
  void Empila(const T& value) { this->Anyade(value, -1); }
  // The last value, removed (misuse 7 when empty).
  T Desempila() { return this->Pop(); }
};
