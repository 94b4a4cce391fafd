// Fuzz target of the settings files: the ini file manager (own and Windows
// rules; the first byte chooses), the registry stand-in, typed settings and
// the recent-file list over the same file. Every key the file holds is
// looked up; one is changed, and after a flush a fresh manager must read
// the same text and the new value. Lists written back read back the same.
#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/settings/inimanager.h"
#include "foundation/runtime/settings/registro.h"
#include "foundation/runtime/settings/structconfig.h"
#include "foundation/runtime/settings/varconfig.h"
#include "fuzz_scratch.h"

namespace {

struct Key {
  std::string section, key;
};

// The section and key names of the text, as a reader of it would take
// them; the managers must find every one.
std::vector<Key> Keys(const std::string& text) {
  std::vector<Key> out;
  std::vector<std::string> sections;
  std::string section;
  bool inSection = false;
  size_t i = 0;
  while (i < text.size() && out.size() < 32) {
    size_t j = text.find_first_of("\r\n", i);
    if (j == std::string::npos) j = text.size();
    const std::string line = text.substr(i, j - i);
    i = j + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      if (close == std::string::npos) continue;
      section = line.substr(1, close - 1);
      sections.push_back(section);
      inSection = true;
      continue;
    }
    const size_t eq = line.find('=');
    if (!inSection || eq == std::string::npos || eq == 0) continue;
    const std::string key = line.substr(0, eq);
    if (key.find_first_of(" \t") != std::string::npos) continue;
    out.push_back({section, key});
  }
  // Only the first section of a name is looked in: keep the names that
  // appear once (ignoring ASCII case, as Windows rules do).
  std::vector<Key> unique;
  for (const Key& k : out) {
    int n = 0;
    for (const std::string& s : sections) n += strcasecmp(s.c_str(), k.section.c_str()) == 0;
    if (n == 1) unique.push_back(k);
  }
  return unique;
}

void ManagerRoundTrip(const std::string& path, bool windows, const std::string& input) {
  TIniManager m;
  m.SetSinCaso(windows);
  m.SetFicheroDefault("");
  m.Abre(path.c_str(), nullptr);
  const std::string text = m.Texto().c_str();
  const std::vector<Key> keys = Keys(text);
  for (const Key& k : keys) {
    DString v;
    // A NUL in the file ends the text the manager holds.
    if (std::strlen(k.section.c_str()) == k.section.size() && !m.GetPrivateProfileString2(v, k.section.c_str(), k.key.c_str()))
      std::abort();
  }
  const std::string section = keys.empty() ? "Fuzz" : keys.back().section;
  const std::string key = keys.empty() ? "k" : keys.back().key;
  const char* value = input.size() % 2 ? "v1\r\nv2" : "changed value";
  const bool valid = TIniManager::NombreValido(section.c_str(), false) && TIniManager::NombreValido(key.c_str(), true);
  if (m.WritePrivateProfileString2(section.c_str(), key.c_str(), value) != valid) std::abort();
  DString got;
  if (valid && (!m.GetPrivateProfileString2(got, section.c_str(), key.c_str()) ||
                std::strcmp(got.c_str(), input.size() % 2 ? "v1\xFE\xFFv2" : "changed value") != 0))
    std::abort();
  if (!m.Flush()) std::abort();
  TIniManager again;
  again.SetSinCaso(windows);
  again.SetFicheroDefault("");
  again.Abre(path.c_str(), nullptr);
  if (again.Texto() != m.Texto()) std::abort();
  DString back;
  if (valid && (!again.GetPrivateProfileString2(back, section.c_str(), key.c_str()) || back != got)) std::abort();
}

void Registry(const std::string& path, const std::string& input) {
  const std::string machine = fuzz::ScratchPath("machine.ini");
  TRegistroVornalis::SetFicheros(path.c_str(), machine.c_str());
  const char* root = "HKEY_LOCAL_MACHINE\\";
  for (const Key& k : Keys(input)) {
    if (k.section.rfind(root, 0) != 0) continue;
    const std::string key = k.section.substr(std::strlen(root));
    DString text;
    uint32_t dword = 0;
    (void)TRegistroVornalis::LeeTexto(HKEY_LOCAL_MACHINE, key.c_str(), k.key.c_str(), text);
    const int32_t rc = TRegistroVornalis::LeeDword(HKEY_LOCAL_MACHINE, key.c_str(), k.key.c_str(), dword);
    if (rc == TRegistroVornalis::kOk) {
      // What it writes reads back.
      if (TRegistroVornalis::EscribeDword(HKEY_LOCAL_MACHINE, key.c_str(), k.key.c_str(), dword + 1) ==
              TRegistroVornalis::kOk &&
          (TRegistroVornalis::LeeDword(HKEY_LOCAL_MACHINE, key.c_str(), k.key.c_str(), dword) !=
               TRegistroVornalis::kOk))
        std::abort();
    }
  }
  TRegistroVornalis::DeleteGlobals();
}

bool Keepable(const std::string& text, int position) {
  if (text.find('"') != std::string::npos) return false;
  return position > 0 || text.empty() || (text[0] != ' ' && text[0] != '\t');
}

void Typed(const std::string& path) {
  TConfiguracion store(path.c_str(), 0);
  TintConfig i(true, "S", "int", store, 7);
  TintConfigRange r(true, "S", "range", store, 5);
  r.minimo = 1;
  r.maximo = 10;
  TboolConfig b(true, "S", "bool", store, true);
  TfloatConfig f(true, "S", "float", store, 1.5f);
  TstringConfig s(true, "S", "string", store, "default");
  TcolorConfig c(true, "S", "colour", store, TColorIG(0x112233));
  TTempsConfig t(true, "S", "time", store, TTemps(2024, 3, 5, 8, 5, 9));
  TDifTempsConfig d(true, "S", "duration", store, TDifTemps(90.0));
  TVecStringConfig vs(true, "S", "list", store, 4, "a,b");
  TVecConfig<DString> vec(true, "S", "vec", store, 3, DString("x,y,z"));
  TConfigRecent recent(true, "Recent", store, "", 'A');
  store.Init();
  (void)int(i);
  r = int(r);
  const int ranged = int(r);
  if (ranged < 1 || ranged > 10) std::abort();
  (void)bool(b);
  (void)float(f);
  (void)f.Inverse();
  (void)s.c_str();
  (void)TColorIG(c);
  (void)t.As_TTemps();
  (void)TDifTemps(d);
  for (int k = 0; k < vs.Numero() && k < 64; ++k) (void)vs[k];

  // The fixed list and the recent files read back what they write. The
  // format has no escape: a text holding both a comma and a quote, or a
  // list beginning with a blank (read as the blank after '='), cannot be
  // kept, so such lists are only written.
  vec.ReadVal();
  std::vector<std::string> before;
  bool quoted = false;
  for (int k = 0; k < vec.Numero(); ++k) {
    before.push_back(vec[k].c_str());
    quoted = quoted || !Keepable(before.back(), k);
  }
  vec.Guarda_Vec();
  vec.SetNoLeido();
  vec.ReadVal();
  for (int k = 0; k < vec.Numero() && !quoted; ++k)
    if (before[size_t(k)] != vec[k].c_str()) std::abort();

  recent.ReadRecents();
  std::vector<std::string> files;
  quoted = false;
  for (int k = 0; k < recent.Numero(); ++k) {
    files.push_back(recent[k].c_str());
    quoted = quoted || !Keepable(files.back(), k);
  }
  recent.Guarda_Lista();
  TConfigRecent again(true, "Recent", store, "", 'A');
  again.ReadRecents();
  if (!quoted && again.Numero() != recent.Numero()) std::abort();
  for (int k = 0; k < again.Numero() && !quoted; ++k)
    if (files[size_t(k)] != again[k].c_str()) std::abort();
  store.Flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1 << 16)) return 0;
  const uint8_t mode = data[0];
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string path = fuzz::ScratchFile("s.ini", data + 1, size - 1);
  switch (mode % 3) {
    case 0: ManagerRoundTrip(path, (mode & 4) != 0, input); break;
    case 1: Registry(path, input); break;
    default: Typed(path); break;
  }
  std::remove(path.c_str());
  return 0;
}
