#include "model/tree/trackproviders.h"

#include <cstring>
#include <memory>
#include <string>

#include "foundation/runtime/settings/datamap.h"
#include "foundation/text/markup/json.h"

bool TrackProvider_PalabraValida(const DString& s) {
  const int n = s.strlen();
  if (n < 1 || n > 64 || s == "." || s == "..") return false;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s.fastget(i));
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool TrackProvider_NombreValido(const DString& s) {
  const int n = s.strlen();
  if (n < 1 || n > 128 || s == "." || s == "..") return false;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s.fastget(i));
    if (c < 0x20 || c == 0x7F || std::strchr("/\\\"@|:*?<>", c)) return false;
  }
  return true;
}

namespace {

DString Miembro(const CJSON& o, const char* name) {
  const CJSON* m = o.GetObjectItem(name);
  return m && m->GetType() == CJSON::eString ? DString(m->GetValueString()) : DString();
}

// The extension of an address ("https://x/y/icon.png?v=2" gives "png"),
// when it is a plain word.
DString ExtensionImagen(DString url) {
  const char* s = url.c_str();
  size_t end = std::strcspn(s, "?#");
  size_t start = end;
  while (start > 0 && s[start - 1] != '.' && s[start - 1] != '/') --start;
  if (start == 0 || s[start - 1] != '.') return DString();
  DString ext;
  ext.memcpy(s + start, static_cast<int>(end - start));
  return ext.strlen() <= 5 && TrackProvider_PalabraValida(ext) ? ext : DString();
}

}  // namespace

bool Lee_TrackProviders(const DString& text, std::vector<TTrackProviderEntry>& list) {
  list.clear();
  CJSON root;
  if (text.IsEmpty() || !root.Parse(text)) return false;
  const CJSON* tp = root.GetObjectItem("TrackProviders");
  const CJSON* arr = tp ? tp->GetObjectItem("Providers") : nullptr;
  if (!arr || arr->GetType() != CJSON::eArray || arr->GetArraySize() == 0) return false;
  for (const CJSON* p = arr->child; p; p = p->next) {
    if (p->GetType() != CJSON::eObject) continue;
    TTrackProviderEntry e;
    e.data.id = Miembro(*p, "Id");
    e.data.name = Miembro(*p, "Name");
    if (!TrackProvider_PalabraValida(e.data.id) || !TrackProvider_NombreValido(e.data.name)) continue;
    bool formatsOk = true;
    if (const CJSON* f = p->GetObjectItem("Formats"); f && f->GetType() == CJSON::eArray) {
      for (const CJSON* x = f->child; x && formatsOk; x = x->next) {
        DString fmt = x->GetType() == CJSON::eString ? DString(x->GetValueString()) : DString();
        formatsOk = TrackProvider_PalabraValida(fmt);
        if (formatsOk) e.data.formats.push_back(fmt);
      }
    }
    if (!formatsOk) continue;
    e.imageExt = ExtensionImagen(Miembro(*p, "Image"));
    list.push_back(std::move(e));
  }
  return true;
}

namespace {

constexpr const char* kClaveId = "provider.id";
constexpr const char* kClaveNombre = "provider.name";
constexpr const char* kClaveFormatos = "provider.formats";
constexpr const char* kClaveCredenciales = "provider.credentials";

std::string ClaveFormato(size_t i) { return std::string(kClaveFormatos) + "." + std::to_string(i); }

}  // namespace

void TrackProvider_AlMapa(const TTrackProviderData& data, TDataMap& mapa) {
  mapa.AddString(kClaveId, data.id.c_str());
  mapa.AddString(kClaveNombre, data.name.c_str());
  mapa.AddInt(kClaveFormatos, static_cast<int>(data.formats.size()));
  for (size_t i = 0; i < data.formats.size(); ++i) mapa.AddString(ClaveFormato(i), data.formats[i].c_str());
  mapa.AddString(kClaveCredenciales, data.credentials.c_str());
}

bool TrackProvider_DelMapa(const TDataMap& mapa, TTrackProviderData& data) {
  std::string id;
  int n = 0;
  if (!mapa.GetString(kClaveId, id) || !mapa.GetInt(kClaveFormatos, n) || n < 0) return false;
  TTrackProviderData r;
  r.id = id.c_str();
  r.name = mapa.GetStringDef(kClaveNombre, "").c_str();
  r.credentials = mapa.GetStringDef(kClaveCredenciales, "").c_str();
  for (int i = 0; i < n; ++i) {
    std::string f;
    if (!mapa.GetString(ClaveFormato(static_cast<size_t>(i)), f)) return false;
    r.formats.push_back(f.c_str());
  }
  data = std::move(r);
  return true;
}
