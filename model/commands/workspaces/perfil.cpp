#include "model/commands/workspaces/perfil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr const char* kVoid = "VOID";

// A workspace may come from anywhere: an integer out of range reads as 0.
int Entero(const char* s) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (errno || end == s || v < INT_MIN || v > INT_MAX) return 0;
  return static_cast<int>(v);
}

bool EmpiezaPor(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

bool EsMapaWeb(const char* s) { return EmpiezaPor(s, "http://") || EmpiezaPor(s, "ecwp://"); }

void Linea(TFicheroQOR& f, const char* text) {
  DString s(text);
  s << "\r\n";
  f.GuardaBytes(s.c_str(), static_cast<int32_t>(std::strlen(s.c_str())));
}

void LineaInt(TFicheroQOR& f, int v) {
  DString s;
  s.Dsprintf("%d", v);
  Linea(f, s.c_str());
}

void LineaReal(TFicheroQOR& f, double v) {
  DString s;
  s.Dsprintf("%.3f", v);
  Linea(f, s.c_str());
}

void GuardaLista(TFicheroQOR& f, const TListaFitxPerfil& list, bool voidVacios) {
  LineaInt(f, list.Numero());
  for (int i = 0; i < list.Numero(); ++i)
    Linea(f, voidVacios && list[i].IsEmpty() ? kVoid : list[i].c_str());
}

}  // namespace

bool TPerfil::Nombre_Aceptable(const char* name, bool esMapa) {
  if (!name) return false;
  // No file of a Windows-written workspace holds a double quote, and the
  // path layer reads a quoted part as one folder word: such a name would
  // never resolve (and "a\"/b\"" sends the folder change into itself).
  if (std::strchr(name, '"')) return false;
  if (esMapa && (EsMapaWeb(name) || EmpiezaPor(name, "https://"))) return true;
  // A "prefix:" before any separator names a back end (a stream, a device,
  // a server); a drive letter is a foreign local path and stays.
  for (const char* p = name; *p; ++p) {
    if (TStringNomFitx::EsSeparador(*p)) return true;
    if (*p == ':') return p - name == 1;
  }
  return true;
}

// ---- Choice by extension ----

bool TPerfil::Abre(const TStringNomFitx& path, TStringErr& err) {
  if (path.es_extension("CJT") || path.es_extension("PRF")) return Abre_CJT(path, err);
  if (path.es_extension("XCJT")) return Abre_XCJT(path, err);
  if (path.es_extension("GPX")) return Abre_GPX(path, err);
  if (path.es_extension("TXT")) return Abre_TXT(path, err);
  DString s("Unknown file format: ");
  s << path.c_str();
  err = s;
  return false;
}

bool TPerfil::GravateComo(const TStringNomFitx& path, TStringErr& err) {
  Verifica_Existencia();
  if (path.es_extension("CJT") || path.es_extension("XCJT")) return Graba_XCJT(path, err);
  if (path.es_extension("PRF")) return Graba_CJT(path, err);
  if (path.es_extension("GPX")) return Graba_GPX(path, err);
  DString s("Unknown file format: ");
  s << path.c_str();
  err = s;
  return false;
}

// ---- Names ----

TListaFitxPerfil* TPerfil::ListasVerificadas(int i) {
  switch (i) {
    case 0: return &Mapas;
    case 1: return &Tracks;
    case 2: return &Balizas;
    case 3: return &Relieves;
    case 4: return &Rutas;
    default: return nullptr;
  }
}

void TPerfil::Verifica_Existencia() {
  for (int k = 0; TListaFitxPerfil* l = ListasVerificadas(k); ++k) {
    for (int i = l->Numero() - 1; i >= 0; --i) {
      const TFitxPerfil& e = (*l)[i];
      if (l == &Mapas && EsMapaWeb(e.c_str())) continue;
      if (!TFitxUtils::Verifica_Existencia_Archivo(e)) l->Elimina(i);
    }
  }
}

void TPerfil::CodificaNomFitxs() {
  for (int k = 0; TListaFitxPerfil* l = ListasVerificadas(k); ++k) {
    for (int i = 0; i < l->Numero(); ++i) {
      (*l)[i].CodificaNomFitx();
      (*l)[i].Quita_Path_ifposible(nomFitx);
    }
  }
}

void TPerfil::Revisa_Relativos() {
  for (int k = 0; TListaFitxPerfil* l = ListasVerificadas(k); ++k)
    for (int i = 0; i < l->Numero(); ++i) Revisa_Relativos((*l)[i]);
}

void TPerfil::Revisa_Relativos(TStringNomFitx& name) {
  name.DescodificaNomFitx();
  if (name.Path_Absoluto()) return;
  TStringNomFitx local(name);
  local.Set_Path_del_Fitx(nomFitx);
  if (TFitxUtils::Verifica_Existencia_Archivo(local)) name = local;
}

void TPerfil::Anyade(TListaFitxPerfil& list, const DString& name, bool esMapa) {
  if (!Nombre_Aceptable(name.c_str(), esMapa)) return;
  list.Anyade(new TFitxPerfil(name.c_str()));
}

// ---- Text form ----

bool TPerfil::Lee_Punto(TPuntoUTM& p, TFicheroQOR& f) {
  DString x, y, zona, error;
  f.get_linea(x);
  f.get_linea(y);
  f.get_linea(zona);
  return p.Lee_X_Y(x.c_str(), y.c_str(), zona.c_str(), error);
}

void TPerfil::Guarda_Punto(const TPuntoUTM& p, TFicheroQOR& f) {
  DString s;
  p.Str_X(s);
  Linea(f, s.c_str());
  s = "";
  p.Str_Y(s);
  Linea(f, s.c_str());
  Linea(f, p.zona.Str().c_str());
}

void TPerfil::Lee_NomFitx(TStringNomFitx& name, TFicheroQOR& f) {
  DString s;
  f.get_linea(s);
  if (!(s == kVoid)) name = s;
}

void TPerfil::Guarda_o_VOID(const TStringNomFitx& name, TFicheroQOR& f) {
  Linea(f, name.IsEmpty() ? kVoid : name.c_str());
}

// A count, then that many names. The count is outside data: the end of the
// file ends the list whatever it promised.
bool TPerfil::Lee_Lista_CJT(TFicheroQOR& f, TListaFitxPerfil& list, bool vaciosFuera, bool esMapa) {
  DString s;
  f.get_linea(s);
  const int n = Entero(s.c_str());
  for (int i = 0; i < n; ++i) {
    s = "";
    f.get_linea(s);
    if (s.IsEmpty()) {
      if (f.eof()) return false;
      if (vaciosFuera) continue;
    }
    Anyade(list, s, esMapa);
  }
  return true;
}

bool TPerfil::Abre_CJT(const TStringNomFitx& path, TStringErr& err) {
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT, &err)) return false;
  nomFitx = path;
  f.Lee_BOM();
  const char c = f.fgetc();
  if (c) f.Unget(c);
  const bool ok = c == '<' ? Abre_XCJT(f, err) : Abre_CJT(f, err);
  f.Cierra();
  return ok;
}

bool TPerfil::Abre_CJT(TFicheroQOR& f, TStringErr& err) {
  DString s;
  f.get_linea(s);
  if (!s.IsEmpty() && !(s == kVoid)) Anyade(Mapas, s, true);
  Lee_Lista_CJT(f, Tracks, false, false);
  Lee_Lista_CJT(f, Relieves, false, false);
  s = "";
  f.get_linea(s);
  if (!s.IsEmpty()) {
    const int version = Entero(s.c_str());
    if (version > kVersion) {
      err = Texto_Idioma("VeduzIZU", 49, "The workspace was written by a later version of the program.");
      return false;
    }
    TPuntoUTM p1, p2;
    const bool ok1 = Lee_Punto(p1, f);
    const bool ok2 = Lee_Punto(p2, f);
    Vista.extremoSW = p1;
    Vista.extremoNE = p2;
    if (ok1 && ok2) {
      Vista.lleno = true;
      HayVista = true;
    }
    if (version >= 2) Lee_Lista_CJT(f, Rutas, false, false);
    if (version >= 3) Lee_Lista_CJT(f, Mapas, true, true);
    if (version >= 4) {
      Lee_NomFitx(NomAux1, f);
      Lee_NomFitx(NomAux2, f);
    }
    if (version >= 4 && version <= 6) {
      s = "";
      f.get_linea(s);
      if (!s.IsEmpty()) Anyade(Balizas, s, false);
    }
    if (version >= 7) Lee_Lista_CJT(f, Balizas, true, false);
    if (version >= 5) {
      TStringNomFitx retirado;
      Lee_NomFitx(retirado, f);
    }
    if (version >= 6) Lee_Lista_CJT(f, Fotos, true, false);
    if (version >= 8) {
      TStringNomFitx libro;
      Lee_NomFitx(libro, f);
      if (Nombre_Aceptable(libro.c_str(), false)) LibroVuelos = libro;
    }
    if (version >= 9) {
      s = "";
      f.get_linea(s);
      Modo3D = Entero(s.c_str());
      if (Modo3D != 0) {
        s = "";
        f.get_linea(s);
        AnguloX = static_cast<float>(Datof(s.c_str()));
        s = "";
        f.get_linea(s);
        AnguloZ = static_cast<float>(Datof(s.c_str()));
        TPuntoUTM ojo, centro;
        DString altOjo, altCentro;
        const bool okOjo = Lee_Punto(ojo, f);
        f.get_linea(altOjo);
        const bool okCentro = Lee_Punto(centro, f);
        f.get_linea(altCentro);
        if (okOjo && okCentro) {
          Ojo = ojo;
          Ojo.SetAltura(static_cast<float>(Datof(altOjo.c_str())));
          Centro = centro;
          Centro.SetAltura(static_cast<float>(Datof(altCentro.c_str())));
        } else {
          Modo3D = 0;
        }
      }
    }
    if (version >= 10) Lee_Lista_CJT(f, Conjuntos, false, false);
  }
  Revisa_Relativos();
  return true;
}

const TStringNomFitx* TPerfil::Nombre_No_Textual() const {
  const TListaFitxPerfil* listas[] = {&Tracks, &Relieves, &Rutas, &Mapas, &Balizas, &Fotos, &Conjuntos};
  auto corta = [](const TStringNomFitx& n) { return n.strchrs(0, ";\r\n") >= 0; };
  for (const TListaFitxPerfil* l : listas)
    for (int i = 0; i < l->Numero(); ++i)
      if (corta((*l)[i])) return &(*l)[i];
  for (const TStringNomFitx* n : {&NomAux1, &NomAux2, static_cast<const TStringNomFitx*>(&LibroVuelos)})
    if (corta(*n)) return n;
  return nullptr;
}

bool TPerfil::Graba_CJT(const TStringNomFitx& path, TStringErr& err) {
  nomFitx = path;
  // The text form ends a value at ";" or a line break: such a name would
  // come back cut, so the save is refused rather than written wrong, before
  // the entries are made relative.
  if (const TStringNomFitx* n = Nombre_No_Textual()) {
    DString s("A text workspace cannot hold this name: ");
    s << n->c_str();
    err = s;
    return false;
  }
  CodificaNomFitxs();
  TFicheroQOR f;
  if (!f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err)) return false;
  Linea(f, kVoid);
  GuardaLista(f, Tracks, false);
  GuardaLista(f, Relieves, false);
  LineaInt(f, kVersion);
  TPuntoUTM u;
  Vista.extremoSW.A_UTM(u, -1);
  Guarda_Punto(u, f);
  u = TPuntoUTM();
  Vista.extremoNE.A_UTM(u, -1);
  Guarda_Punto(u, f);
  GuardaLista(f, Rutas, false);
  GuardaLista(f, Mapas, true);
  Guarda_o_VOID(NomAux1, f);
  Guarda_o_VOID(NomAux2, f);
  GuardaLista(f, Balizas, true);
  Linea(f, kVoid);
  GuardaLista(f, Fotos, false);
  Guarda_o_VOID(LibroVuelos, f);
  LineaInt(f, Modo3D);
  if (Modo3D != 0) {
    LineaReal(f, AnguloX);
    LineaReal(f, AnguloZ);
    for (const TPuntoCoord* p : {&Ojo, &Centro}) {
      TPuntoUTM pu;
      p->A_UTM(pu, -1);
      Guarda_Punto(pu, f);
      LineaReal(f, p->GetAltura());
    }
  }
  GuardaLista(f, Conjuntos, false);
  return f.CierraEx(true, &err);
}

// ---- XML form ----

void TPerfil::Guarda_Path_xml(TItemXML& parent, const TFitxPerfil& file) {
  TItemXML* f = parent.NewItem("file");
  f->simple = false;
  f->AddStr("name", file.c_str(), true, -1, true);
  if (!file.Visible) f->AddInt("visible", 0);
  if (file.Transp != -1) f->AddInt("transp", file.Transp);
}

void TPerfil::Guarda_Lista_xml(TItemXML& root, const char* name, const TListaFitxPerfil& list) {
  if (list.Numero() == 0) return;
  TItemXML* l = root.NewItem(name);
  l->simple = false;
  for (int i = 0; i < list.Numero(); ++i) Guarda_Path_xml(*l, list[i]);
}

void TPerfil::Guarda_Punto_xml(const TPuntoCoord& p, const char* name, TItemXML& parent, bool conAltura) {
  TPuntoGrados g;
  p.A_Grados(g, -1);
  TItemXML* i = parent.NewItem(name);
  i->simple = false;
  i->AddFloat("x", static_cast<float>(g.x), 8);
  i->AddFloat("y", static_cast<float>(g.y), 8);
  if (conAltura) i->AddFloat("z", p.GetAltura(), 3);
}

bool TPerfil::Graba_XCJT(const TStringNomFitx& path, TStringErr& err) {
  nomFitx = path;
  CodificaNomFitxs();
  TItemXML root("XCJT");
  root.AddInt("version", kVersion);
  Guarda_Lista_xml(root, "maps", Mapas);
  Guarda_Lista_xml(root, "dems", Relieves);
  Guarda_Lista_xml(root, "trks", Tracks);
  Guarda_Lista_xml(root, "wpts", Balizas);
  Guarda_Lista_xml(root, "rtes", Rutas);
  Guarda_Lista_xml(root, "cjts", Conjuntos);
  Guarda_Lista_xml(root, "photos", Fotos);
  if (!LibroVuelos.IsEmpty()) {
    TItemXML* l = root.NewItem("logbook");
    l->simple = false;
    Guarda_Path_xml(*l, LibroVuelos);
  }
  TItemXML* view = root.NewItem("view");
  view->simple = false;
  TItemXML* rect = view->NewItem("rect");
  rect->simple = false;
  Guarda_Punto_xml(Vista.extremoSW.coord(-1), "p1", *rect, false);
  Guarda_Punto_xml(Vista.extremoNE.coord(-1), "p2", *rect, false);
  view->AddInt("mode3D", Modo3D);
  view->AddFloat("Xangle", AnguloX, 3);
  view->AddFloat("Zangle", AnguloZ, 3);
  Guarda_Punto_xml(Ojo, "eye", *view, true);
  Guarda_Punto_xml(Centro, "center", *view, true);
  TGestorXML xml;
  return xml.Guarda(path, root, err, nullptr);
}

bool TPerfil::Graba_GPX(const TStringNomFitx& path, TStringErr&) {
  nomFitx = path;
  return false;
}

bool TPerfil::Abre_XCJT(const TStringNomFitx& path, TStringErr& err) {
  nomFitx = path;
  TItemXML root;
  TGestorXML xml;
  if (!xml.Lee(path, root, err, nullptr)) return false;
  return Abre_XCJT(root, err);
}

bool TPerfil::Abre_XCJT(TFicheroQOR& f, TStringErr& err) {
  TItemXML root;
  TGestorXML xml;
  if (!xml.Lee(f, root, err, nullptr)) return false;
  return Abre_XCJT(root, err);
}

bool TPerfil::Abre_GPX(const TStringNomFitx&, TStringErr&) { return false; }
bool TPerfil::Abre_TXT(const TStringNomFitx&, TStringErr&) { return false; }

void TPerfil::Lee_Lista_xml(TItemXML& root, const char* name, TListaFitxPerfil& list, bool esMapa) {
  TItemXML* l = root.Busca_Item(name, false);
  if (!l || l == &root) return;
  for (int i = 0; i < l->Numero(); ++i) {
    TItemXML& f = (*l)[i];
    if (!(f == "file")) continue;
    CDString nombre = f["name"];
    if (nombre.IsEmpty() || !Nombre_Aceptable(nombre.c_str(), esMapa)) continue;
    auto* e = new TFitxPerfil(nombre.c_str());
    CDString visible = f["visible"];
    if (!visible.IsEmpty()) e->Visible = Entero(visible.c_str()) != 0;
    CDString transp = f["transp"];
    if (!transp.IsEmpty()) e->Transp = Entero(transp.c_str());
    list.Anyade(e);
  }
}

bool TPerfil::Lee_Punto_xml(TPuntoCoord& p, const char* name, TItemXML& parent) {
  TItemXML* i = parent.Busca_Item(name, false);
  if (!i || i == &parent) return false;
  CDString x = (*i)["x"], y = (*i)["y"], z = (*i)["z"];
  if (x.IsEmpty() || y.IsEmpty()) return false;
  TPuntoGrados g;
  g.x = Datof(x.c_str());
  g.y = Datof(y.c_str());
  g.altura = z.IsEmpty() ? 0.0f : static_cast<float>(Datof(z.c_str()));
  p = g;
  p.Convierte_Datum(0, -1);
  return p.Verifica_NoAberrante();
}

bool TPerfil::Abre_XCJT(TItemXML& root, TStringErr&) {
  Lee_Lista_xml(root, "maps", Mapas, true);
  Lee_Lista_xml(root, "dems", Relieves, false);
  Lee_Lista_xml(root, "trks", Tracks, false);
  Lee_Lista_xml(root, "wpts", Balizas, false);
  Lee_Lista_xml(root, "rtes", Rutas, false);
  Lee_Lista_xml(root, "cjts", Conjuntos, false);
  Lee_Lista_xml(root, "photos", Fotos, false);
  if (TItemXML* l = root.Busca_Item("logbook", false); l && l != &root) {
    if (TItemXML* f = l->Busca_Item("file", false); f && f != l) {
      CDString nombre = (*f)["name"];
      if (Nombre_Aceptable(nombre.c_str(), false)) LibroVuelos = TStringNomFitx(nombre);
    }
  }
  if (TItemXML* view = root.Busca_Item("view", false); view && view != &root) {
    if (TItemXML* rect = view->Busca_Item("rect", false); rect && rect != view) {
      TPuntoCoord p1, p2;
      const bool ok1 = Lee_Punto_xml(p1, "p1", *rect);
      const bool ok2 = Lee_Punto_xml(p2, "p2", *rect);
      if (!ok1) p1 = TPuntoCoord();
      if (!ok2) p2 = TPuntoCoord();
      Vista.extremoSW = p1;
      Vista.extremoNE = p2;
      if (ok1 && ok2) {
        Vista.lleno = true;
        HayVista = true;
      }
    }
    Modo3D = Entero((*view)["mode3D"].c_str());
    AnguloX = static_cast<float>(Datof((*view)["Xangle"].c_str()));
    AnguloZ = static_cast<float>(Datof((*view)["Zangle"].c_str()));
    Lee_Punto_xml(Ojo, "eye", *view);
    Lee_Punto_xml(Centro, "center", *view);
  }
  Revisa_Relativos();
  return true;
}
