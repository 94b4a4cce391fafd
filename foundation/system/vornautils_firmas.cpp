// The signatures file, the checks of copies against it and the folder
// copies of TVornaUtils.
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "foundation/codecs/md5.h"
#include "foundation/codecs/textcodes.h"
#include "foundation/files/drives.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/monitor.h"
#include "foundation/system/vornautils.h"
#include "foundation/system/vornautils_internal.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"

using namespace vornautils;

namespace {

constexpr const char* kSignaturesName = "signatures_file.txt";
constexpr const char* kSeparadorFirma = "@@@";

TStringNomFitx g_signaturesFile;
TStringNomFitx g_backupBase;

// MD5 block by block: libcrypto's, or the codecs' own where libcrypto
// offers none (no provider), which gives the same digest.
class TResumenMD5 {
 public:
  TResumenMD5() : evp_(EVP_MD_CTX_new()) {
    if (evp_ && EVP_DigestInit_ex(evp_, EVP_md5(), nullptr) != 1) {
      EVP_MD_CTX_free(evp_);
      evp_ = nullptr;
    }
    if (!evp_) MD5Init_(&own_);
  }
  ~TResumenMD5() { EVP_MD_CTX_free(evp_); }
  TResumenMD5(const TResumenMD5&) = delete;
  TResumenMD5& operator=(const TResumenMD5&) = delete;

  void Anyade(const unsigned char* p, int32_t n) {
    if (evp_) EVP_DigestUpdate(evp_, p, size_t(n));
    else MD5Update_(&own_, p, unsigned(n));
  }
  void Final(unsigned char digest[16]) {
    unsigned int len = 16;
    if (evp_) EVP_DigestFinal_ex(evp_, digest, &len);
    else MD5Final_(digest, &own_);
  }

 private:
  EVP_MD_CTX* evp_;
  MD5Context own_;
};

// The recorded codes of a signatures file by key; the first line of a key
// wins.
struct TTablaFirmas {
  std::unordered_map<std::string, std::string> codes;
};

// Reads the whole signatures file. A file that is missing or cannot be read,
// and any malformed line (empty, without "@@@", or with an empty key), fail
// with the reason in why: a line skipped would leave the files after it
// unchecked.
bool LeeTablaFirmas(const TStringNomFitx& path, TTablaFirmas& table, DString& why) {
  TFicheroQOR f;
  TStringErr_i err;
  if (!f.Abre(path, FQ_READ | FQ_TEXT, &err)) {
    why.Dsprintf("Can't read the signatures file %s", path.c_str());
    return false;
  }
  DString line;
  for (int n = 1; f.get_linea_CR(line); ++n) {
    const int at = line.strstr(kSeparadorFirma);
    if (at <= 0) {
      why.Dsprintf("Malformed line %d of the signatures file %s", n, path.c_str());
      return false;
    }
    table.codes.emplace(std::string(line.c_str(), size_t(at)), std::string(line.c_str() + at + 3));
  }
  return true;
}

// The signatures file of sigFolder, which becomes the process-wide one. A
// failure is added to err and logged under who.
bool CargaTablaFirmas(TStringNomFitx& sigFolder, const char* who, TTablaFirmas& table, TStringErr& err) {
  TVornaUtils::Set_Signatures_File_Name(sigFolder);
  DString why;
  if (LeeTablaFirmas(g_signaturesFile, table, why)) return true;
  err << "\r\n" << why;
  DString log(who);
  log << " . " << why;
  LogC(log.c_str());
  return false;
}

// The key of a file: its path less its formatted unit.
std::string ClaveDe(const TStringNomFitx& file) {
  TStringNomFitx key(file);
  Quita_Unidad_Formateada(key);
  return key.c_str();
}

// One copy against the table: a recorded code, equal to the copy's. On
// failure err gets a line and the log a record.
bool CompruebaCopia(const TTablaFirmas& table, const TStringNomFitx& key, TStringNomFitx& copy, TStringErr& err) {
  const auto hit = table.codes.find(ClaveDe(key));
  const DString recorded(hit == table.codes.end() ? "" : hit->second.c_str());
  DString computed;
  const bool read = TVornaUtils::Get_File_MD5(copy, computed, err);
  if (read && !recorded.IsEmpty() && recorded.Strcmp(computed) == 0) return true;
  err << "\r\n";
  if (hit == table.codes.end()) err << "No signature recorded for " << key.c_str();
  else err << Formatea(TextoMenu(873, "The copy differs from the original: %s"), copy.c_str());
  DString log("Check_File_Signature . ");
  log << "ok=" << 0 << " . _read_signature_file=" << key.c_str() << " . _calcule_signature_file=" << copy.c_str()
      << " .cod5_origen=" << recorded << " .cod5_desti=" << computed;
  LogC(log.c_str());
  return false;
}

bool ExisteCarpeta(const TStringNomFitx& folder, TStringErr& err) {
  if (TFitxUtils::Verifica_Existencia_Carpeta(folder, false)) return true;
  err = "Unknown path ";
  err << folder.c_str();
  return false;
}

bool CopiaCarpeta(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err, bool overwrite,
                  TMonitorProc* monitor, const char* mask, bool onlyChanged, int depth);

// One entry of a folder copy: a subfolder is made below dst and copied with
// the mask; a file is copied unless onlyChanged finds its copy of the same
// size. False ends the whole copy.
bool CopiaEntrada(const TEntradaCarpeta& e, const TStringNomFitx& dst, TStringErr& err,
                  bool overwrite, TMonitorProc* monitor, const char* mask, bool onlyChanged, int depth) {
  if (e.carpeta) {
    TStringNomFitx target(dst);
    target.DString::operator+=(e.path.nom_fitx_ext());
    target.Set_Final_Slash();
    if (!TFitxUtils::Verifica_Existencia_Carpeta(target, false) && !TFitxUtils::Crea_Carpeta(target, false, nullptr)) {
      err = "Can't create path ";
      err << target.c_str();
      return false;
    }
    if (depth >= kMaxProfundidad) {
      err = "Folder too deep to copy ";
      err << e.path.c_str();
      return false;
    }
    TStringNomFitx from(e.path);
    from.Set_Final_Slash();
    return CopiaCarpeta(from, target, err, overwrite, monitor, mask, onlyChanged, depth + 1);
  }
  TStringNomFitx target(dst);
  target.DString::operator+=(e.path.nom_fitx_ext());
  // A missing copy has no size to match, even for an empty file.
  if (onlyChanged && TFitxUtils::Verifica_Existencia_Archivo(target) && TFitxUtils::FileSize(target) == e.size)
    return true;
  return TFitxUtils::Copy(e.path, target, err, overwrite, monitor, false);
}

// "from <src> to <dst>" in the user's words.
DString TextoDesdeHasta(const TStringNomFitx& src, const TStringNomFitx& dst) {
  DString t;
  t.Dsprintf("%s %s %s %s", TFitxUtils::GetIdiomaMsgs1(), src.c_str(), TFitxUtils::GetIdiomaMsgs2(), dst.c_str());
  return t;
}

bool CopiaCarpeta(const TStringNomFitx& src_in, const TStringNomFitx& dst_in, TStringErr& err, bool overwrite,
                  TMonitorProc* monitor, const char* mask, bool onlyChanged, int depth) {
  TPushMonitorText pushed(monitor, TextoDesdeHasta(src_in, dst_in).c_str());
  TStringNomFitx src(src_in), dst(dst_in);
  src.Set_Final_Slash();
  dst.Set_Final_Slash();
  if (!ExisteCarpeta(src, err) || !ExisteCarpeta(dst, err)) return false;
  for (const TEntradaCarpeta& e : ListaCarpeta(src, mask))
    if (!CopiaEntrada(e, dst, err, overwrite, monitor, mask, onlyChanged, depth)) return false;
  if (monitor) monitor->text.Vacia();
  return true;
}

// A folder path with a final separator, climbed `levels` folders up.
TStringNomFitx SubeNiveles(const TStringNomFitx& folder, int levels) {
  TStringNomFitx base(folder);
  base.Set_Final_Slash();
  for (int i = 0; i < levels; ++i) base.cd("..", false);
  base.Set_Final_Slash();
  return base;
}

}  // namespace

void TVornaUtils::Set_Signatures_File_Name(TStringNomFitx folder) {
  folder.Set_Final_Slash();
  folder.DString::operator+=(kSignaturesName);
  g_signaturesFile = folder;
}

TStringNomFitx TVornaUtils::Get_Signatures_File_Name() { return g_signaturesFile; }

bool TVornaUtils::Crear_Signatures_File(TStringNomFitx& folder) {
  if (!folder.IsEmpty()) Set_Signatures_File_Name(folder);
  const TStringNomFitx path(g_signaturesFile);
  if (!TFitxUtils::Verifica_Existencia_Carpeta(path, true)) TFitxUtils::Crea_Carpeta(path, true, nullptr);
  if (TFitxUtils::Verifica_Existencia_Archivo(path)) TFitxUtils::Delete_File(path, nullptr);
  TFicheroQOR f;
  if (!f.Abre(path, FQ_WRITE | FQ_TEXT)) return false;
  return f.Cierra();
}

bool TVornaUtils::Add_Item_Signatures_File(TStringNomFitx& file) {
  const std::string key = ClaveDe(file);
  // A line break would cut the line in two and spoil the whole file.
  if (key.find_first_of("\r\n") != std::string::npos) return false;
  DString code;
  TStringErr_i err;
  Get_File_MD5(file, code, err);
  TFicheroQOR f;
  if (!f.Abre(g_signaturesFile, FQ_APPEND | FQ_TEXT)) return false;
  DString line;
  if (f.FileSize64() > 4) line << "\r\n";
  line << key.c_str() << kSeparadorFirma << code;
  const bool written = f.GuardaBytes(line.c_str(), line.strlen());
  return f.Cierra() && written;
}

bool TVornaUtils::Add_Item_Signatures_Folder(TStringNomFitx& folder, const char* ext) {
  VectorS<TStringNomFitx> files(100, 100);
  if (!Files_Carpeta(folder, files, true, false, DString())) return false;
  bool ok = true;
  for (int i = 0; i < files.Numero(); ++i) {
    if (ext && !files[i].es_extension(ext)) continue;
    if (!Add_Item_Signatures_File(files[i])) ok = false;
  }
  return ok;
}

DString TVornaUtils::Get_Signature_From_Signatures_File(TStringNomFitx& file) {
  TTablaFirmas table;
  DString why;
  if (!LeeTablaFirmas(g_signaturesFile, table, why)) return DString();
  const auto hit = table.codes.find(ClaveDe(file));
  return hit == table.codes.end() ? DString() : DString(hit->second.c_str());
}

bool TVornaUtils::Get_File_MD5(TStringNomFitx& file, DString& code, TStringErr& err) {
  TFicheroQOR f;
  bool ok = f.Abre(file, FQ_READ | FQ_BINARY | FQ_NO_BOM, &err);
  if (ok) {
    // Blocks keep memory flat whatever the size of the file, and on the
    // stack: a heap block per file costs more than hashing a small one.
    unsigned char block[32768];
    const int64_t size = f.FileSize64();
    TResumenMD5 md5;
    int64_t done = 0;
    for (int32_t n; (n = f.LeeBytesN(block, int32_t(sizeof block))) > 0; done += n) md5.Anyade(block, n);
    unsigned char digest[16];
    md5.Final(digest);
    f.Cierra();
    // A read that stopped short is no digest of the file.
    ok = done == size;
    if (ok) String_to_Cod5Str(reinterpret_cast<const char*>(digest), code, 15);
  }
  if (!ok) err = Formatea(TextoMenu(872, "Can't read the file %s"), file.c_str());
  return ok;
}

bool TVornaUtils::Check_File_Signature(TStringNomFitx& key, TStringNomFitx& copy, TStringNomFitx& sigFolder,
                                       TStringErr& err) {
  TTablaFirmas table;
  return CargaTablaFirmas(sigFolder, "Check_File_Signature", table, err) && CompruebaCopia(table, key, copy, err);
}

bool TVornaUtils::Check_Folder_Signature(TStringNomFitx& src, TStringNomFitx& dst, TStringNomFitx& sigFolder,
                                         TStringErr& err, const char* ext, int levels) {
  DString log("Check_Folder_Signature . ");
  log << "_origen_folder=" << src.c_str() << " . _dest_folder=" << dst.c_str();
  LogC(log.c_str());
  if (src.IsEmpty() || dst.IsEmpty()) return false;
  const TStringNomFitx srcBase = SubeNiveles(src, levels);
  // The relative part keeps its leading separator unless the base is a bare
  // unit (a drive root there, "/" here).
  TStringNomFitx sinUnidad(srcBase);
  Quita_Unidad_Formateada(sinUnidad);
  const int unitLen = srcBase.strlen() - sinUnidad.strlen();
  const int cut = srcBase.strlen() > unitLen ? srcBase.strlen() - 1 : srcBase.strlen();
  const TStringNomFitx dstBase = SubeNiveles(dst, levels);

  VectorS<TStringNomFitx> files(100, 100);
  Files_Carpeta(src, files, true, false, DString());
  if (files.Numero() == 0) return true;

  TTablaFirmas table;
  if (!CargaTablaFirmas(sigFolder, "Check_Folder_Signature", table, err)) return false;
  bool ok = true;
  for (int i = 0; i < files.Numero(); ++i) {
    const TStringNomFitx& file = files[i];
    if (ext && !file.es_extension(ext)) continue;
    if (Dstrcmpi(file.nom_fitx_ext(), kSignaturesName) == 0) continue;
    TStringNomFitx relative(file.c_str() + std::min(cut, file.strlen()));
    const char* below = relative.c_str();
    while (TStringNomFitx::EsSeparador(*below)) ++below;
    TStringNomFitx copy(dstBase);
    copy.DString::operator+=(below);
    if (!CompruebaCopia(table, relative, copy, err)) ok = false;
  }
  return ok;
}

bool TVornaUtils::Compara_Carpetas(const TStringNomFitx& a, const TStringNomFitx& b) {
  VectorS<TStringNomFitx> la(100, 100), lb(100, 100);
  Files_Carpeta(a, la, false, false, DString());
  Files_Carpeta(b, lb, false, false, DString());
  if (la.Numero() != lb.Numero() || la.Numero() == 0) return false;
  for (int i = 0; i < la.Numero(); ++i) {
    DString ca, cb;
    TStringErr_i err;
    // Two files that cannot be read are not known to be equal.
    if (!Get_File_MD5(la[i], ca, err) || !Get_File_MD5(lb[i], cb, err) || ca.Strcmp(cb) != 0) return false;
  }
  return true;
}

bool TVornaUtils::XCopy(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err, bool overwrite,
                        TMonitorProc* monitor, const char* mask, bool onlyChanged) {
  return CopiaCarpeta(src, dst, err, overwrite, monitor, mask, onlyChanged, 0);
}

bool TVornaUtils::Copy_Carpeta(const TStringNomFitx& src_in, const TStringNomFitx& dst_in, TStringErr& err,
                               bool overwrite, TMonitorProc* monitor, const char* stepFormat,
                               const char* titleFormat, bool onlyChanged) {
  bool counting = false;
  if (monitor && monitor->VersionFuncCancel()) {
    monitor->position = 0;
    monitor->total = TIteradorFitx::Num_Files_Carpeta(src_in);
    monitor->cancelArg = nullptr;
    counting = true;
  }
  DString title;
  if (titleFormat) title = Formatea(DString(titleFormat), src_in.c_str(), dst_in.c_str());
  else title = TextoDesdeHasta(src_in, dst_in);
  TPushMonitorText pushed(monitor, title.c_str());

  TStringNomFitx src(src_in), dst(dst_in);
  src.Set_Final_Slash();
  dst.Set_Final_Slash();
  if (!ExisteCarpeta(src, err) || !ExisteCarpeta(dst, err)) return false;
  const DString step(stepFormat ? stepFormat : "Saving file: %s");
  int files = 0;
  for (const TEntradaCarpeta& e : ListaCarpeta(src, nullptr)) {
    if (!e.carpeta) ++files;
    if (!CopiaEntrada(e, dst, err, overwrite, monitor, nullptr, onlyChanged, 0)) return false;
    if (!monitor) continue;
    monitor->position = files;
    monitor->text = Formatea(step, dst.c_str());
    if (monitor->HayStop()) {
      err = "Operation canceled";
      return false;
    }
  }
  if (monitor) {
    monitor->text.Vacia();
    if (counting) monitor->cancelFn = nullptr;
  }
  return true;
}

TStringNomFitx TVornaUtils::Get_Backup_Folder_Base_File() { return g_backupBase; }

void TVornaUtils::Set_Backup_Folder_Base_File(TStringNomFitx path) { g_backupBase = path; }
