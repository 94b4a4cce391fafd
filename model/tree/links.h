#pragma once
// Referring to elements beyond the current call without a bare pointer.
//
// TLinkPtrsElementosGPS gives an element a numeric identifier that resolves
// to nothing once the element is gone: the data tree's nodes keep it in
// place of the pointer. Identifiers start at 1 and are never given again.
// Any thread may use the registry.
//
// TTablaLinksElemGPS keeps pairs of elements that stand for the same thing
// (a folder's entry of a file and the element loaded from it): from either
// side the other is found, and when one side goes the other is told. Main
// thread only.

#include <cstdint>

#include "foundation/runtime/locks.h"
#include "foundation/text/vectors.h"
#include "model/tree/singleton.h"

class TLinkPtrsElementosGPS {
 public:
  struct TElemLink {
    TElementoGPS* element = nullptr;  // null once the element is gone
    int64_t id = 0;
    bool operator<(const TElemLink& o) const { return id < o.id; }
    bool operator==(const TElemLink& o) const { return id == o.id; }
  };

  TLinkPtrsElementosGPS() = default;
  TLinkPtrsElementosGPS(const TLinkPtrsElementosGPS&) = delete;
  TLinkPtrsElementosGPS& operator=(const TLinkPtrsElementosGPS&) = delete;

  // e's identifier, made when e has none; 0 for null.
  int64_t NewLink(TElementoGPS* e);
  // The element of an identifier; null for 0, an unknown identifier or a
  // deleted element.
  TElementoGPS* GetElem(intptr_t id) const;
  // e's identifier, 0 when it has none.
  int64_t GetIdElem(const TElementoGPS* e) const;
  // e is ending: its identifier stays taken but resolves to nothing.
  void Deleting(const TElementoGPS* e);
  // Entries, deleted ones included (until the next NewLink purges them).
  int Numero() const;

  // The program's registry; null outside CreateGlobal..DeleteGlobal.
  static TLinkPtrsElementosGPS* Get();
  static void CreateGlobal();
  // At the program's end, after the last element that may have an
  // identifier is gone.
  static void DeleteGlobal();

 private:
  // Under the lock: the index of an identifier (halving) or of an element
  // (linear); -1 when absent.
  int Busca(int64_t id) const;
  int BuscaE(const TElementoGPS* e) const;
  // Under the lock: drops the entries of deleted elements.
  void Purgue();

  VectorPO<TElemLink> entries_{10000, 10000, true};
  int64_t nextId_ = 1;
  int pending_ = 0;
  mutable TCriticalSectionQOR lock_;
};

class TTablaLinksElemGPS : public TElementoGPS_Singleton {
 public:
  struct TPair {
    TElementoGPS* a = nullptr;
    TElementoGPS* b = nullptr;
  };

  ~TTablaLinksElemGPS() override;

  // Links a and b; nothing when either is null or they are linked already.
  static void Linka(TElementoGPS* a, TElementoGPS* b);
  // The element linked with e (the first pair that holds e), or null.
  static TElementoGPS* GetOtro(const TElementoGPS* e);
  // e is ending: every pair that holds it is dissolved and the other side
  // told (DesvinculaLink). Never makes the table.
  static void Deleted(TElementoGPS* e);
  // Forgets every pair, telling nobody.
  static void Clear();
  // The table, made when missing; null once it was destroyed (the program's
  // end) until Rearm.
  static TTablaLinksElemGPS* getI();
  // Lets getI make a table again after one was destroyed (the program's
  // start).
  static void Rearm();

  int NumPairs() const { return pairs_.Numero(); }

 private:
  TTablaLinksElemGPS() = default;
  // Index of the first pair holding e; -1 when none.
  int Find(const TElementoGPS* e) const;

  VectorS<TPair> pairs_{32, 32};
};
