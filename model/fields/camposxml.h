#pragma once
// Property definitions of element kinds, read from the files
// "properties*.cxml" of the program folder: for an object kind, a subtype
// and the element's GPX extension names, which fields the properties panel
// shows and in which order, which are editable, which sort waypoint lists,
// which field names the element and which gives its icon, and which are
// sub-fields of another. A definition can declare fields of its own, which
// are registered at run time, so a file alone adds properties to a kind.
//
// File form (attributes and child elements are read alike):
//
//   <VornalisPropertiesDef>
//     <ElementProperties type="2" stype="-1" gpxextPref="groundspeak:cache">
//       <Property field="703" sort="1"/>
//       <Property id="EXT/groundspeak:cache/groundspeak:owner" name="Owner"
//                 magn="0" main="0" icon="0" show="1" editable="0"/>
//       <Property id="group" name="Logs"> <Property .../> </Property>
//     </ElementProperties>
//   </VornalisPropertiesDef>
//
// The global instance CamposXML loads once, on the first question that
// loads; a map with a "<Properties>" section in its header keeps an
// instance of its own (Lee_Props_XML). Main thread; no lock.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/campos.h"
#include "model/fields/enumcampo.h"

class TFicheroQOR;
class TItemXML;
class TStringErr;

class TCamposXML {
 public:
  // One definition.
  class TCamposTypeXML {
   public:
    int32_t tipo = 0;          // object kind (TTipoObjetoGPS)
    int32_t subtipo = -1;      // -1: any subtype
    TCampos campos;            // in display order, with flags and sub-fields
    DString gpxextPref;        // GPX extension name it is limited to; empty: none
    TEnumCampo campoMain = 0;  // names the element; 0 none
    TEnumCampo campoIcon = 0;  // gives the element's icon; 0 none

    // Replaces the definition by the one of an "ElementProperties" element.
    void Lee_XML(const TItemXML& item);
    // Appends the field of one "Property" element, with its sub-fields, to
    // campos; declares it first when it names no built-in field. A
    // property naming a field that is not valid is skipped with its nested
    // ones. tipo is the kind a declared field is registered for.
    void AddCamposXML(TCampos& campos, const TItemXML& item, int32_t tipo);
  };

  bool iniciado = false;  // loaded, or never to be loaded
  VectorP<TCamposTypeXML> tipos{3, 3, true};

  TCamposXML() = default;
  TCamposXML(const TCamposXML&) = delete;
  TCamposXML& operator=(const TCamposXML&) = delete;

  // Loads the definition files of the program folder, in name order, once.
  // When none can be read, reports code 39001 and keeps no definition.
  void Init();
  // Appends the definitions of a document whose root is
  // "VornalisPropertiesDef"; false (nothing added) for another root.
  bool Anyade_Definiciones(const TItemXML& root);

  // The questions. ext: the element's GPX extension names, each followed
  // by ";"; null counts as empty. Each answers from the first definition
  // of the kind whose subtype is subtipo or any, and whose extension name
  // equals ext or, when not empty, occurs in it.

  // Loads if needed. Appends a full copy of each field entry; false, campos
  // unchanged, when no definition matches.
  bool Obten_Campos_Props(TCampos& campos, int32_t tipo, int subtipo, const char* ext);
  // The sub-fields of the top-level entry of campo, appended as fields;
  // false when there is no such entry or it has no sub-field list. Does not
  // load.
  bool Obten_SubCampos_Props(TEnumCampo campo, TCampos& campos, int32_t tipo, int subtipo, const char* ext);
  // Loads if needed. Appends every top-level field flagged for sorting and,
  // of a top-level entry not flagged, its sub-fields that are.
  bool Obten_Campos_Props_PorOrdenarWpts(TCampos& campos, int32_t tipo, int subtipo, const char* ext);
  // Load if needed; 0 when no definition matches.
  TEnumCampo Get_Campo_Main(int32_t tipo, int subtipo, const char* ext);
  TEnumCampo Get_Campo_Icon(int32_t tipo, int subtipo, const char* ext);
  // The editable flag of the field in the first definition (in reading
  // order) that holds it at any depth; false when none does. Does not load.
  bool Campo_Global_Editable(TEnumCampo campo);

  // Reads a map header's "<Properties>" section, whose start line the map
  // reader has just read, up to its closing tag, as one definition of kind
  // 8 (map). Marks this instance loaded. False, with the reader's text in
  // error, when the section is malformed.
  bool Lee_Props_XML(TFicheroQOR& fichero, TStringErr& error);
  // Drops every definition; iniciado is kept, so nothing is read again.
  void DeleteGlobals();

 private:
  TCamposTypeXML* Busca(int32_t tipo, int subtipo, const char* ext);
};

// The program's property definitions.
extern TCamposXML CamposXML;
