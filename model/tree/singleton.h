#pragma once
// Elements that live once in the program, outside the data tree: kind 255,
// no parent. Each one is listed from its construction to its destruction;
// the program's end destroys those still listed.

#include "model/tree/elementogps.h"

class TElementoGPS_Singleton : public TElementoGPS {
 public:
  // Appends itself to the list of singletons (made on first use).
  TElementoGPS_Singleton();
  // Takes itself off the list; destroys nothing else.
  ~TElementoGPS_Singleton() override;
};

// Destroys every singleton, the last made first, and frees the list.
void Singletons_DeleteAll();
// e is a singleton or is found below one (Busca_Elemento_GPS).
bool Singletons_Verifica_Objeto(const TElementoGPS* e);
