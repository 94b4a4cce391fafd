#pragma once
// The device protocols the program knows, one object each, in the fixed
// order of registration: a port slot that stores a protocol index instead
// of a name means the protocol at that position. Only the names, whether a
// protocol is offered to the user and the speeds it offers are here; the
// device talk of each protocol is not.

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TProtocolo {
 public:
  // A null short name gives "XXX".
  TProtocolo(const char* name, const char* shortName);
  virtual ~TProtocolo();
  TProtocolo(const TProtocolo&) = delete;
  TProtocolo& operator=(const TProtocolo&) = delete;

  // Whether the user may choose it for a port; true unless a protocol says.
  virtual bool Publico() const { return true; }
  // Appends the speeds the protocol offers and sets its default; a protocol
  // without speed choice leaves all three alone.
  virtual void Obten_Velocidades(VectorS<int>& speeds, int& defaultSpeed, DString& note) const;

  DString ProtocolName;  // the name the list finds it by, and a slot stores
  DString ShortName;
};

class TListaProtocolos {
 public:
  TListaProtocolos();
  ~TListaProtocolos();
  TListaProtocolos(const TListaProtocolos&) = delete;
  TListaProtocolos& operator=(const TListaProtocolos&) = delete;

  // Registers the protocols once; nothing when the list holds some.
  void Init();
  int Numero() const { return lista_.Numero(); }
  // The protocol at position i; null outside the list.
  TProtocolo* operator[](int i) { return lista_.Existe(i) ? &lista_[i] : nullptr; }
  // The first protocol of that name, letter case ignored; -1 when none.
  int BuscaNom_i(const char* name) const;

 private:
  VectorP<TProtocolo> lista_;
};

// The program's one list, registered on first use.
TListaProtocolos& Lista_Protocolos();

// Lets the port settings (a lower library) find protocols by name and
// position through Lista_Protocolos(). The program calls it at start.
void Instala_Protocolos_Puertos();
