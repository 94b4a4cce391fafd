#pragma once
// Grid models for the document's tests: a flat model of one height over a
// square of posts 0.01 degree apart.

#include "elements/dem/relieves.h"
#include "tests/foundation/coords/punto_prueba.h"

// posts x posts posts from (oeste, sur), all `altura` high; owned by set.
inline TRelieve& RelievePlano(TRelieves& set, double oeste, double sur, float altura, int posts = 11) {
  auto* d = new Tdem(nullptr);
  d->Crea(posts, posts, oeste, sur, 0.01, 0.01);
  for (int f = 0; f < posts; ++f)
    for (int c = 0; c < posts; ++c) d->SetAltura(c, f, altura);
  auto* r = new TRelieve(nullptr);
  r->SetDem(d);
  set.Anyade(*r, -1);
  return *r;
}
