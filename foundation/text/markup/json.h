#pragma once
// CJSON: the system's JSON document model. Nodes are linked as sibling
// chains under their array or object; a node owns its children and every
// node that follows it in its own chain, so chains are deleted from their
// head (a root, or a child first unlinked with DeleteItemFromArray).
//
// Parse reads outside text (web-service answers): nesting is bounded by
// kMaxProfundidad, every read is checked against the text's length, and a
// malformed text is refused with its position (ParseEx). Names of object
// members are matched ignoring case.
//
// Printing: formatted puts each object member on its own line, indented with
// tabs, arrays on one line; unformatted has no white space at all.

#include <cstdint>

#include <new>

#include "foundation/text/dstring.h"
#include "foundation/text/textpool.h"

class TStringErr;

// The parser takes the nodes of a text from one pool (see EnPool).
class CJSON : public textpool::EnPool {
 public:
  enum : int32_t {
    eFalse = 0,
    eTrue = 1,
    eNull = 2,
    eNumber = 3,
    eString = 4,
    eArray = 5,
    eObject = 6,
  };
  // Arrays and objects nested deeper than this are refused.
  static constexpr int kMaxProfundidad = 512;

  int32_t type = eNull;  // a plain new node reads as null
  // Kept beside type: the two share one 8-byte word of the node.
  int32_t valueInt = 0;  // the number truncated towards zero (saturated); 1 for a parsed true
  CJSON* next = nullptr;
  CJSON* prev = nullptr;
  CJSON* child = nullptr;
  CJSON* lastChild = nullptr;
  DString valueString;   // text of a string node
  int64_t valueInt64 = 0;
  double valueDouble = 0.0;
  DString name;          // member name inside an object

  CJSON() = default;
  // Virtual so that a node of a class overriding Parse is deleted whole.
  virtual ~CJSON();
  CJSON(const CJSON&) = delete;
  CJSON& operator=(const CJSON&) = delete;

  // Deletes the children and every node after this one in its chain; kind
  // and values stay.
  void Empty();
  int32_t GetType() const { return type; }

  // ---- Builders: new heap nodes, the caller's until added to a parent ----

  static CJSON* CreateNull();
  static CJSON* CreateTrue();  // valueInt stays 0
  static CJSON* CreateFalse();
  static CJSON* CreateArray();
  static CJSON* CreateObject();
  static CJSON* CreateNumber(double x);
  static CJSON* CreateString(const char* text);
  static CJSON* CreateIntArray(const int* values, int count);
  static CJSON* CreateFloatArray(const float* values, int count);
  static CJSON* CreateDoubleArray(const double* values, int count);
  static CJSON* CreateStringArray(const char** values, int count);

  // ---- Changing containers: false (nothing changed, item not adopted) when
  // this node is neither an array nor an object, unless said otherwise ----

  // Last child, or first with front.
  bool AddItemToArray(CJSON* item, bool front = false);
  // Links item right after this node (no kind check).
  void SuffixObject(CJSON* item);
  // Objects only: sets item's name and appends it.
  bool AddItemToObject(const char* name, CJSON* item);
  bool AddNullToObject(const char* name);
  bool AddTrueToObject(const char* name);
  bool AddFalseToObject(const char* name);
  bool AddNumberToObject(const char* name, double x);
  bool AddStringToObject(const char* name, const char* text);
  // The child reached after index steps (negative: the first); null past
  // the end. No kind check.
  CJSON* SearchItemInArray(int index) const;
  // After the child at index, or appended when there is none.
  bool InsertItemToArray(int index, CJSON* item);
  // Links item right after this node, before its former next.
  void InsertObject(CJSON* item);
  bool DeleteItemFromArray(int index);
  // False for null or for a node that is not a child of this one.
  bool DeleteItemFromArray(CJSON* item);
  bool DeleteItemFromObject(const char* name);

  // ---- Reading ----

  int GetArraySize() const;              // 0 unless an array
  CJSON* GetArrayItem(int index) const;  // null unless an array
  CJSON* GetObjectItem(const char* name) const;  // null unless an object
  const char* GetValueString() const { return valueString.c_str(); }
  int GetValueInt() const { return valueInt; }
  int64_t GetValueInt64() const { return valueInt64; }
  double GetValueDouble() const { return valueDouble; }
  bool GetValueTrue() const { return type == eTrue; }
  // Null when there is no such member.
  const char* GetObjectValueString(const char* name) const;
  // 0 when there is no such member.
  int GetObjectValueInt(const char* name) const;
  int64_t GetObjectValueInt64(const char* name) const;
  double GetObjectValueDouble(const char* name) const;
  bool GetObjectValueTrue(const char* name) const;

  // ---- Text ----

  // Parses text into this node (which should have no children); text after
  // the first complete value is ignored. False for a malformed text.
  virtual bool Parse(const DString& text);
  // The same; on failure err gets the reason and the byte position, which
  // also goes to *position when given.
  bool ParseEx(const DString& text, TStringErr& err, int* position = nullptr);
  // Formatted, ending with a line feed.
  bool Print(DString& out) const;
  bool PrintUnformatted(DString& out) const;
};
