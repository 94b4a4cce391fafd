#pragma once
// TItemXML: the node of the system's XML document model. A node is an
// element with a name, a decoded text value and an ordered list of children.
// Attributes are children too: the reader makes one child per attribute and
// the writer writes every simple child (no children of its own, `simple`
// set) back as an attribute, so <wpt lat=".." lon=".."><name>A</name></wpt>
// is one node with three children, and is written back the same way.
//
// A node owns its child list and the list owns its children: destroying or
// emptying a node destroys its subtree. A tree has no lock.

#include <cstdint>
#include <new>

#include "foundation/text/dstring.h"
#include "foundation/text/textpool.h"
#include "foundation/text/vectors.h"

class TItemXML;
class TTemps;
class TTemps64_UTC;

// The children of a node: owning, first room for 20, growth step 1000. The
// reader takes lists and nodes from the document's pool (see EnPool).
class TItemsGPX : public VectorP<TItemXML>, public textpool::EnPool {
 public:
  TItemsGPX() : VectorP<TItemXML>(20, 1000, true) {}
  // Empties the list first (deleting every child), then the vector goes.
  ~TItemsGPX() override;
};

class TItemXML : public textpool::EnPool {
 public:
  DString nombre;             // element name; empty for an unnamed text node
  DString valor;              // text value, references already decoded
  bool simple = true;         // may be written as an attribute when childless
  bool instruccion = false;   // read from a processing instruction "<?...?>"
  bool atributo = false;      // made by the reader from an attribute
  TItemsGPX* items = nullptr; // null until the first child is added
  void* datosUsuario = nullptr;  // streaming reader's user data; never owned

  explicit TItemXML(const char* name = nullptr);
  ~TItemXML();
  TItemXML(const TItemXML&) = delete;
  TItemXML& operator=(const TItemXML&) = delete;

  // Back to a new unnamed node; datosUsuario is kept.
  void Vacia();
  // Exchanges everything but the atributo flags.
  void Swap(TItemXML& other);
  // target becomes a deep copy (not atributo, not datosUsuario).
  void CloneTo(TItemXML& target) const;
  // Text buffers and node objects of the whole subtree, in bytes.
  int64_t MemoriaUsada() const;

  // ---- Adding children: each returns the new child (owned by this node) ----

  // Nothing (null) for a null or empty value unless force. value is stored
  // as given, not decoded. pos -1 appends.
  TItemXML* AddStr(const char* name, const char* value, bool simple = true, int pos = -1, bool force = false);
  TItemXML* AddInt(const char* name, int value, bool simple = true, int pos = -1);
  TItemXML* AddIntHex(const char* name, unsigned int value, bool simple = true, int pos = -1);  // "%X"
  TItemXML* AddFloat(const char* name, float value, int decimals, bool simple = true);
  TItemXML* AddDouble(const char* name, double value, int decimals, bool simple = true);
  TItemXML* AddTempsDA(const char* name, const TTemps& t, bool simple = true);  // dd-mm-aaaa hora
  TItemXML* AddTemps70(const char* name, const TTemps& t, bool simple = true);  // seconds since 1970
  TItemXML* AddTempsX(const char* name, const TTemps& t, bool simple = true);   // GPX time
  TItemXML* AddTempsX(const char* name, const TTemps64_UTC& t, bool simple = true);
  // Appends a heap node; the tree takes it.
  TItemXML* AddItem(TItemXML& child);
  TItemXML* NewItem(const char* name);

  // ---- Reading children ----

  int Numero() const;
  int Base() const { return 0; }
  bool Existe(int i) const;
  // The child at i; check Existe first (misuse is the container's).
  TItemXML& operator[](int i);
  const TItemXML& operator[](int i) const;
  // No child list and `simple` set: the writer's attribute test.
  bool Simple() const { return items == nullptr && simple; }
  // No name, no value, no child list (an empty list is not empty).
  bool EsVacio() const { return nombre.IsEmpty() && valor.IsEmpty() && items == nullptr; }
  bool operator==(const char* name) const { return nombre == name; }
  // Value of the first child with that name (case-sensitive); a view of no
  // text when there is none. Valid while that child and its value live.
  CDString operator[](const char* name) const;
  int CuentaItems(const char* name) const;
  // This node when its own name matches; else the first direct child
  // (deep false) or the first match of a pre-order walk (deep true). Null
  // when nothing matches.
  TItemXML* Busca_Item(const char* name, bool deep);
  const TItemXML* Busca_Item(const char* name, bool deep) const;

  // The value as a GPX time; false when it is none.
  bool GetValorTempsX(TTemps& t) const;
  // Of Busca_Item(name, false); a missing node gives false and the null time.
  bool GetValorTempsX(const char* name, TTemps& t) const;
  // Seconds since 1970 UTC; t unchanged on false.
  bool GetValorTempsX(const char* name, TTemps64_UTC& t) const;

  // ---- Values ----

  // valor = text (or valor + text when append); a result of at most 16000
  // bytes has its references decoded, a longer one is kept as read. The
  // code page is the document's declared one; the bytes are kept as read.
  void SetValor(DString& text, int codepage, bool append);
  // valor with the XML output escapes; valor itself unchanged.
  DString ValorCod() const;
};

// Removes HTML tags from the values of the whole subtree
// (Remove_HTML_Tags_Str with compaction).
void Remove_HTML_Tags(TItemXML& item);
