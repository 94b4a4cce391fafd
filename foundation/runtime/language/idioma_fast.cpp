// The cache "idioma.fst" of the current language's texts. Little-endian:
// a header of eight int32 (256, 0, 0, language, size of the language file,
// variant1, code page, section count), the language file's signature (int64
// size, int64 modification time in nanoseconds, uint64 FNV-1a hash of its
// bytes), the keyboard string, the keyboard count and strings, the flags
// (bit 0 code page forced, bit 1 right to left), one block per section
// (uint16 count; per entry text then key, each a uint16 length, the bytes and
// a zero), and the end text "3.141592". The size alone missed edits that
// keep it; caches of the older format 255 are refused by their number.
//
// The cache is read from outside the program: every count and length is
// checked against the bytes left, and nothing is applied until the whole
// file proved sound, so a damaged cache changes nothing and the language
// file is read instead.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/language/idioma.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/dustring.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

constexpr int32_t kFormato = 256;
constexpr const char* kFin = "3.141592";
constexpr int64_t kMaxCache = 256 * 1024 * 1024;
constexpr int kMaxTexto = 32767;

void PutStr(platform::ByteWriter& b, const DString& s) {
  const int n = s.strlen();
  b.U16(static_cast<uint16_t>(n)).Bytes(s.c_str(), static_cast<size_t>(n)).U8(0);
}

// A length, the bytes and a zero byte.
void LeeStr(platform::ByteReader& c, DString& out) {
  const uint16_t n = c.U16();
  if (!c.Ok()) return;
  if (n > kMaxTexto || !c.Need(size_t(n) + 1) || c.Here()[n] != 0) {
    c.Corrupt();
    return;
  }
  out.memcpy(reinterpret_cast<const char*>(c.Take(n)), n);
  c.Skip(1);
}

struct Entrada {
  DString text, key;
};

}  // namespace

// Size and time from stat, taken before the bytes are read.
bool TIdiomaDef::FirmaActual(TFirma& out) const {
  struct stat st;
  if (::stat(fileName.c_str(), &st) != 0) return false;
  out.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  TFicheroQOR f;
  TStringErr e(eReported);
  if (!f.Abre(fileName, FQ_READ | FQ_BINARY, &e)) return false;
  uint64_t hash = TFicheroIdioma::kHashInicial;
  int64_t size = 0;
  std::vector<uint8_t> buf(65536);
  for (;;) {
    const int32_t n = f.LeeBytesN(buf.data(), static_cast<int32_t>(buf.size()));
    if (n <= 0) break;
    hash = TFicheroIdioma::SumaHash(hash, buf.data(), static_cast<size_t>(n));
    size += n;
  }
  if (!f.eof()) return false;
  out.size = size;
  out.hash = hash;
  return true;
}

TStringNomFitx TIdiomaDef::PathCache() {
  TStringNomFitx path("idioma.fst");
  path.Set_Path_AppData();
  return path;
}

bool TIdiomaDef::Grava_Fast(DString& err) {
  const TStringNomFitx path = PathCache();
  // The lengths are 16-bit: a text that expanded past 32767 bytes cannot be
  // cached, and a cache that cut it would be wrong. The old cache goes (it
  // no longer matches) and the next start reads the language file.
  for (int s = 0; s < sections.Numero(); ++s) {
    const TIdiomaSeccion& sec = sections[s];
    for (int i = 0; i < sec.lines.Numero(); ++i) {
      if (sec.lines[i].text.strlen() > kMaxTexto || sec.lines[i].key.strlen() > kMaxTexto) {
        LogC("idioma.fst not written: a text is too long for it");
        if (TFitxUtils::Verifica_Existencia_Archivo(path)) TFitxUtils::Delete_File(path, nullptr);
        return true;
      }
    }
  }
  std::vector<uint8_t> bytes;
  platform::ByteWriter b(bytes);
  b.U32(kFormato).U32(0).U32(0).U32(currentLanguage);
  b.U32(static_cast<uint32_t>(TFitxUtils::Tamanyo_Archivo_b(fileName)));
  b.U32(variant1).U32(languages.codePage).U32(sections.Numero());
  // A cache written without a parse (size -1) matches no language file.
  TFirma firma = fuente_;
  if (firma.size < 0 && !FirmaActual(firma)) firma = TFirma();
  b.U64(static_cast<uint64_t>(firma.size)).U64(static_cast<uint64_t>(firma.mtimeNs)).U64(firma.hash);
  PutStr(b, languages.keyboard);
  b.U32(languages.keyboards.Numero());
  for (int i = 0; i < languages.keyboards.Numero(); ++i) PutStr(b, languages.keyboards[i]);
  uint32_t flags = 0;
  if (languages.forcedCodePage != 0) flags |= 1;
  if (languages.rightToLeft) flags |= 2;
  b.U32(flags);
  for (int s = 0; s < sections.Numero(); ++s) {
    const TIdiomaSeccion& sec = sections[s];
    b.U16(static_cast<uint16_t>(sec.lines.Numero()));
    for (int i = 0; i < sec.lines.Numero(); ++i) {
      PutStr(b, sec.lines[i].text);
      PutStr(b, sec.lines[i].key);
    }
  }
  PutStr(b, DString(kFin));

  // Written through a temporary and renamed: an interrupted write never
  // leaves a half cache.
  TStringErr e(eReported);
  TFicheroQOR f;
  bool ok = f.Abre(path, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, &e);
  if (ok) {
    ok = f.GuardaBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    ok = f.CierraEx(ok, &e) && ok;
  }
  if (!ok) {
    // A commit that failed leaves the stream's temporary behind.
    DString tmp(path.c_str());
    tmp << ".$$$";
    std::remove(tmp.c_str());
    err = "Error creating file: ";
    err << path.c_str();
  }
  return ok;
}

bool TIdiomaDef::Lee_Fast(bool noCheck) {
  const double t0 = GetTickCountAdvD();
  const TStringNomFitx path = PathCache();
  std::vector<uint8_t> data;
  {
    TFicheroQOR f;
    TStringErr e(eReported);
    if (!f.Abre(path, FQ_READ | FQ_BINARY | FQ_CACHE, &e)) return false;
    const int64_t size = f.FileSize64();
    if (size < 32 || size > kMaxCache) return false;
    data.resize(static_cast<size_t>(size));
    if (!f.LeeBytes(data.data(), static_cast<int32_t>(size))) return false;
  }
  platform::ByteReader c(data.data(), data.size());
  int32_t h[8];
  for (int32_t& v : h) v = c.I32();
  if (!c.Ok() || h[0] != kFormato) return false;
  TFirma guardada;
  guardada.size = c.I64();
  guardada.mtimeNs = c.I64();
  guardada.hash = c.U64();
  DString keyboard;
  LeeStr(c, keyboard);
  const int32_t nk = c.I32();
  // Each string takes three bytes at least.
  if (!c.Ok() || nk < 0 || !c.Fits(static_cast<uint64_t>(nk), 3)) return false;
  std::vector<DString> keyboards(static_cast<size_t>(nk));
  for (DString& k : keyboards) LeeStr(c, k);
  const uint32_t flags = c.U32();
  if (!c.Ok()) return false;
  if (!noCheck) {
    if (h[4] != static_cast<int32_t>(TFitxUtils::Tamanyo_Archivo_b(fileName)) || h[3] != currentLanguage ||
        h[5] != variant1 || h[7] != sections.Numero())
      return false;
    // Cheap checks first; the hash reads the whole language file.
    struct stat st;
    if (guardada.size < 0 || ::stat(fileName.c_str(), &st) != 0 || st.st_size != guardada.size ||
        static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec != guardada.mtimeNs)
      return false;
    TFirma ahora;
    if (!FirmaActual(ahora) || ahora.size != guardada.size || ahora.hash != guardada.hash) return false;
  }
  if (languages.forcedCodePage != 0) {
    if (h[6] != languages.forcedCodePage) return false;
  } else if (flags & 1) {
    return false;
  }
  std::vector<std::vector<Entrada>> bloques(static_cast<size_t>(sections.Numero()));
  for (auto& bloque : bloques) {
    const uint16_t n = c.U16();
    // Each entry takes six bytes at least.
    if (!c.Ok() || !c.Fits(n, 6)) return false;
    bloque.resize(n);
    for (Entrada& e : bloque) {
      LeeStr(c, e.text);
      LeeStr(c, e.key);
    }
    if (!c.Ok()) return false;
  }
  DString fin;
  LeeStr(c, fin);
  if (!c.Ok() || fin != kFin) return false;

  // Sound: take it over.
  languages.keyboard = keyboard;
  // The list is the cache's, not appended to what an earlier load left.
  languages.keyboards.Vacia();
  for (const DString& k : keyboards) languages.keyboards.Anyade(k, -1);
  languages.rightToLeft = (flags & 2) != 0;
  languages.codePage = h[6];
  if (h[6] != 0) DUString::default_codepage = h[6];
  for (int s = 0; s < sections.Numero(); ++s) {
    TIdiomaSeccion& sec = sections[s];
    const auto& bloque = bloques[static_cast<size_t>(s)];
    const int n = static_cast<int>(bloque.size());
    if (n > sec.lines.Numero()) sec.lines.Num_Maximo(n, false);
    for (int i = 0; i < n; ++i) {
      if (i >= sec.lines.Numero()) sec.lines.Anyade(new TIdiomaLinea, -1);
      sec.lines[i].text = bloque[static_cast<size_t>(i)].text;
      sec.lines[i].key = bloque[static_cast<size_t>(i)].key;
    }
  }
  DString msg("FAST LEIDO OK!! ");
  msg << static_cast<int>(GetTickCountAdvD() - t0);
  RegistraComun(msg, true);
  return true;
}
