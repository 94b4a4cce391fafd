#include "foundation/files/checksums/checksums.h"

#include <algorithm>
#include <cstring>

#include "foundation/codecs/md5.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/text/stringerr.h"

namespace {

bool ReadAll(TFicheroQOR& f, void* p, int32_t n) {
  int32_t c = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &c) && c == n;
}

// Hashes n bytes from the stream's position; false on a short read.
bool HashRange(TFicheroQOR& f, MD5Context& ctx, long long n) {
  unsigned char buf[4096];
  while (n > 0) {
    const int32_t k = static_cast<int32_t>(std::min<long long>(n, sizeof buf));
    if (!ReadAll(f, buf, k)) return false;
    MD5Update_(&ctx, buf, static_cast<unsigned>(k));
    n -= k;
  }
  return true;
}

}  // namespace

bool FileMd5(const TStringNomFitx& path, DString& digest, DString& prefix, FileCheckAction action, long long from,
             long long to) {
  MD5Context ctx;
  MD5Init_(&ctx);
  char* out = digest.pchar(20, true);
  std::memset(out, 0, 20);
  // Adding to a missing file would create one holding only the digest.
  if (action == eFileCheckAdd && !TFitxUtils::Verifica_Existencia_Archivo_Disk(path)) return false;
  TFicheroQOR f;
  TStringErr_i e;
  if (!f.Abre(path, action == eFileCheckAdd ? 0x414 : 0x411, &e)) return false;
  if (to < 0) to = f.FileSize64();
  if (action == eFileCheckVerify) to -= 16;
  if (to < from || from < 0) {
    f.Cierra();
    return false;
  }
  // An append stream starts at the end: place it always.
  bool ok = f.Posicionate64(from);
  if (ok && prefix.strlen() > 0)
    MD5Update_(&ctx, reinterpret_cast<const unsigned char*>(prefix.c_str()), static_cast<unsigned>(prefix.strlen()));
  ok = ok && HashRange(f, ctx, to - from);
  unsigned char d[16];
  MD5Final_(d, &ctx);
  out = digest.pchar(20, false);
  std::memcpy(out, d, 16);
  out[16] = 0;
  if (ok && action == eFileCheckVerify) {
    unsigned char stored[16];
    ok = ReadAll(f, stored, 16) && std::memcmp(stored, d, 16) == 0;
  } else if (ok && action == eFileCheckAdd) {
    ok = f.Posicionate64(to) && f.PonTokenBin(d, 16);
  }
  TStringErr_i ce;
  if (!f.CierraEx(true, &ce)) ok = false;
  return ok;
}

bool FileMd5(const TStringNomFitx& path, DString& hex, TStringErr* err) {
  hex.Vacia();
  TFicheroQOR f;
  if (!f.Abre(path, 0x4011, err)) return false;
  // Streamed rather than read whole: the same digest for files of any size.
  MD5Context ctx;
  MD5Init_(&ctx);
  const bool ok = HashRange(f, ctx, f.FileSize64());
  unsigned char d[16];
  MD5Final_(d, &ctx);
  f.Cierra();
  if (!ok) {
    if (err) *err = "Error reading file";
    return false;
  }
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char b : d) hex << kHex[b >> 4] << kHex[b & 15];
  return true;
}
