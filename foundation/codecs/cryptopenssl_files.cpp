// The stream and file forms of TCrypOpenSSL. The input is read whole and
// handed to the byte core: the Base64 form needs all cipher bytes before it
// can write its text anyway, and order files are small.

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/codecs/cryptopenssl.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"

namespace {

constexpr int32_t kChunk = 64 * 1024;

void AppendStreamError(TStringErr& err, const char* what, TFicheroQOR& f) {
  err << "TCrypOpenSSL : Could not " << what;
  if (!f.nombre.IsEmpty()) err << " " << f.nombre.c_str();
  err << ".";
}

// The rest of in. A short read before the stream's end is a read error,
// not the end of the data: a truncated result must not pass for a whole one.
bool ReadRest(TFicheroQOR& in, std::string& out, TStringErr& err) {
  out.clear();
  if (!in.Abierto()) {
    AppendStreamError(err, "read", in);
    return false;
  }
  int32_t count = 0;
  do {
    const size_t at = out.size();
    out.resize(at + kChunk);
    count = 0;
    in.LeeTokenBin(out.data() + at, kChunk, nullptr, 0, &count);
    out.resize(at + size_t(std::max<int32_t>(count, 0)));
  } while (count == kChunk);
  if (in.PosActual64() < in.FileSize64()) {
    AppendStreamError(err, "read", in);
    return false;
  }
  return true;
}

bool WriteAll(TFicheroQOR& out, const std::string& bytes, TStringErr& err) {
  if (!out.Abierto()) {
    AppendStreamError(err, "write", out);
    return false;
  }
  for (size_t done = 0; done < bytes.size();) {
    const int32_t n = int32_t(std::min<size_t>(bytes.size() - done, size_t(kChunk)));
    if (!out.PonTokenBin(bytes.data() + done, n)) {
      AppendStreamError(err, "write", out);
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool RunFiles(const TCrypOpenSSL& c, bool encrypt, const TStringNomFitx& source, const TStringNomFitx& target,
              TStringErr& err) {
  TFicheroQOR in, out;
  if (!in.Abre(source, FQ_READ | FQ_BINARY, &err)) return false;
  // Safe save: the target, possibly the source itself, is replaced only by
  // a complete result.
  if (!out.Abre(target, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, &err)) return false;
  const bool ok = encrypt ? c.Encrypt(in, out, err) : c.Decrypt(in, out, err);
  in.Cierra();
  if (ok) return out.CierraEx(true, &err);
  const bool direct = (out.modo & FQ_SAFE_SAVE) == 0;  // a back end without safe save
  TStringErr_i ignored;
  out.CierraEx(false, &ignored);
  if (direct) TFitxUtils::Delete_File(target, &ignored);
  return false;
}

}  // namespace

bool TCrypOpenSSL::Encrypt(TFicheroQOR& in, TFicheroQOR& out, TStringErr& err) const {
  std::string plain, cipher;
  const bool read = ReadRest(in, plain, err);
  in.Cierra();
  if (!read || !EncryptBytes(plain.data(), plain.size(), cipher, err)) return false;
  return WriteAll(out, cipher, err);
}

bool TCrypOpenSSL::Decrypt(TFicheroQOR& in, TFicheroQOR& out, TStringErr& err) const {
  std::string cipher, plain;
  if (!ReadRest(in, cipher, err) || !DecryptBytes(cipher.data(), cipher.size(), plain, err)) return false;
  return WriteAll(out, plain, err);
}

bool TCrypOpenSSL::EncryptCTR128File(const TStringNomFitx& source, const TStringNomFitx& target,
                                     TStringErr& err) const {
  return RunFiles(*this, true, source, target, err);
}

bool TCrypOpenSSL::DecryptCTR128File(const TStringNomFitx& source, const TStringNomFitx& target,
                                     TStringErr& err) const {
  return RunFiles(*this, false, source, target, err);
}
