// Fuzz target of the files a verified copy and a device scan read from
// outside: the signatures file that travels with a prepared folder, and a
// device's identity file "RegInfo.ini". The input up to its first NUL byte
// is the signatures file ("$F" stands for the path of a file that is there
// to check); the rest is the identity file. A check may pass only when the
// file holds the copy's very line, and a look-up answers only a code the
// file holds after the key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/files/nom_fitx.h"
#include "foundation/system/vornautils.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t nul = all.find('\0');
  std::string sig(all.substr(0, nul));
  const std::string_view reginfo = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);

  static const std::string copy = fuzz::ScratchFile("a.trk", Bytes(std::string("track")), 5);
  for (size_t at; (at = sig.find("$F")) != std::string::npos;) sig.replace(at, 2, copy);
  fuzz::ScratchFile("signatures_file.txt", Bytes(sig), sig.size());
  // The line reader drops these bytes; what it matched is in the rest.
  std::string text;
  for (char c : sig)
    if (c != '\xFF') text += c;

  TStringNomFitx folder(fuzz::ScratchFolder().c_str()), file(copy.c_str());
  TStringErr_i err;
  DString code;
  Check(TVornaUtils::Get_File_MD5(file, code, err));
  if (TVornaUtils::Check_File_Signature(file, file, folder, err))
    Check(text.find(copy + "@@@" + code.c_str()) != std::string::npos);
  for (TStringNomFitx key : {file, TStringNomFitx("a@b"), TStringNomFitx("")}) {
    const DString found = TVornaUtils::Get_Signature_From_Signatures_File(key);
    // A file without a byte-order mark is read in the ANSI code page, so
    // only a plain ASCII answer stands in the bytes as it is.
    bool ascii = true;
    for (const char* c = found.c_str(); *c; ++c) ascii = ascii && static_cast<unsigned char>(*c) < 0x80;
    if (!found.IsEmpty() && ascii)
      Check(text.find(std::string(key.c_str()) + "@@@" + found.c_str()) != std::string::npos);
  }

  const std::string ini = fuzz::ScratchFile("RegInfo.ini", reinterpret_cast<const uint8_t*>(reginfo.data()),
                                            reginfo.size());
  DString id, version, os, product, unitType, unit, cid;
  if (TVornaUtils::Read_Device_Id_From_RegInfo_ini(TStringNomFitx(ini.c_str()), id, version, os, product, unitType,
                                                   unit, cid))
    Check(!product.IsEmpty());
  return 0;
}
