#pragma once
// The options manager's root page. Only its applicability test lives here so
// far: entries of the options description, option values and command-list
// entries carry "platform" and "prodvers" numbers that say where they apply.

#include "foundation/text/dstring.h"

class TItemXML;
template <class T>
class VectorS;

class TConfigManagerMain {
 public:
  // Applicability of an entry from its attributes "platform" and "prodvers"
  // (decimal; absent, empty or not a number count as 0). No caller passes a
  // word list yet; it is not looked at.
  static bool VerificaPlataform(TItemXML& item, VectorS<DString>* words);
  // A non-zero platform must include bit 1 (this desktop platform). Then a
  // prodvers of 0 applies everywhere; bit 8 limits the entry to the Syla
  // edition; otherwise bit 4 says whether it applies.
  static bool VerificaPlataform(int platform, int prodvers);
};
