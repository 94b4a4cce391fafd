#include "foundation/files/fichero_qor_activesync.h"

#include <climits>
#include <cstring>
#include <mutex>

#include "foundation/files/files_internal.h"
#include "foundation/text/dustring.h"

using files_detail::ErrSet;

namespace {
std::mutex g_rapiMutex;
TRapiFunciones g_rapi;
bool g_rapiHay = false;

TRapiFunciones Funciones(bool& hay) {
  std::lock_guard<std::mutex> g(g_rapiMutex);
  hay = g_rapiHay;
  return g_rapi;
}
}  // namespace

void TFicheroQOR_ActiveSync::SetFunciones(const TRapiFunciones* f) {
  std::lock_guard<std::mutex> g(g_rapiMutex);
  g_rapiHay = f && f->CeCreateFile && f->CeReadFile && f->CeWriteFile && f->CeCloseHandle && f->CeSetFilePointer;
  g_rapi = g_rapiHay ? *f : TRapiFunciones{};
}

bool TFicheroQOR_ActiveSync::Disponible() {
  bool hay = false;
  Funciones(hay);
  return hay;
}

bool TFicheroQOR_ActiveSync::SmellPath_QOR(const TStringNomFitx& path, TStringNomFitx& rest) {
  if (std::strncmp(path.c_str(), "WCE:", 4) != 0) return false;
  rest = path.c_str() + 4;
  return true;
}

void TFicheroQOR_ActiveSync::Registra() {
  TFicheroQOR_Registro r;
  r.nombre = "wce";
  r.orden = 50;
  r.remoto = true;
  r.sinSafeSave = true;
  r.Smell = [](const TStringNomFitx& p, int) { return std::strncmp(p.c_str(), "WCE:", 4) == 0; };
  r.Crea = [](int&) -> TFicheroQOR_Base* { return new TFicheroQOR_ActiveSync; };
  TFicheroQOR::RegistraBackEnd(r);
}

TFicheroQOR_ActiveSync::~TFicheroQOR_ActiveSync() {
  if (h_) Cierra(nullptr);
}

bool TFicheroQOR_ActiveSync::Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc*) {
  if (h_) return false;
  bool hay = false;
  TRapiFunciones f = Funciones(hay);
  if (!hay) {
    ErrSet(err, "Windows CE devices: not available on this system");
    return false;
  }
  TStringNomFitx rest(path);
  SmellPath_QOR(path, rest);
  DUString w(rest.c_str());
  uint32_t access = 0, creation = kOpenExisting;
  if (mode & (FQ_READ | FQ_UPDATE)) access |= kGenericRead;
  if (mode & (FQ_WRITE | FQ_APPEND | FQ_UPDATE)) access |= kGenericWrite;
  if (mode & FQ_WRITE) creation = kCreateAlways;
  else if (mode & FQ_APPEND) creation = kOpenAlways;
  uint64_t h = f.CeCreateFile(static_cast<char16_t*>(w) ? static_cast<char16_t*>(w) : u"", access, 0, creation, 0x80);
  if (h == 0 || h == kInvalido) {
    h_ = 0;
    return false;
  }
  h_ = h;
  size_ = FileSize64();
  if (mode & FQ_APPEND) Posicionate64(size_);
  return true;
}

bool TFicheroQOR_ActiveSync::Cierra(TStringErr* err) {
  if (!h_) return true;
  bool hay = false;
  TRapiFunciones f = Funciones(hay);
  bool ok = hay && f.CeCloseHandle(h_);
  h_ = 0;
  if (!ok) ErrSet(err, "Error Closing ActiveSync File");
  return ok;
}

bool TFicheroQOR_ActiveSync::LeeBytes(void* p, int32_t n, int32_t& count) {
  count = 0;
  bool hay = false;
  TRapiFunciones f = Funciones(hay);
  if (!h_ || !hay || n < 0) return false;
  uint32_t got = 0;
  bool ok = f.CeReadFile(h_, p, static_cast<uint32_t>(n), &got);
  if (got > static_cast<uint32_t>(n)) got = static_cast<uint32_t>(n);
  count = static_cast<int32_t>(got);
  return ok && got == static_cast<uint32_t>(n);
}

bool TFicheroQOR_ActiveSync::GuardaBytes(const void* p, int32_t n) {
  bool hay = false;
  TRapiFunciones f = Funciones(hay);
  if (!h_ || !hay || n < 0) return false;
  uint32_t put = 0;
  bool ok = f.CeWriteFile(h_, p, static_cast<uint32_t>(n), &put);
  if (ok && PosActual64() > size_) size_ = PosActual64();
  return ok && put == static_cast<uint32_t>(n);
}

bool TFicheroQOR_ActiveSync::Posicionate64(int64_t pos) {
  bool hay = false;
  TRapiFunciones f = Funciones(hay);
  // The device moves by a 32-bit distance: farther positions are refused
  // rather than cut.
  if (!h_ || !hay || pos < 0 || pos > INT32_MAX) return false;
  bool failed = false;
  f.CeSetFilePointer(h_, static_cast<int32_t>(pos), nullptr, 0, &failed);
  return !failed;
}

int64_t TFicheroQOR_ActiveSync::PosActual64() {
  bool hay = false;
  TRapiFunciones f = Funciones(hay);
  if (!h_ || !hay) return 0;
  int32_t high = 0;
  bool failed = false;
  uint32_t low = f.CeSetFilePointer(h_, 0, &high, 1, &failed);
  if (failed) return 0;
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | low);
}

int64_t TFicheroQOR_ActiveSync::FileSize64() {
  bool hay = false;
  TRapiFunciones f = Funciones(hay);
  if (!h_ || !hay) return -1;
  const int64_t here = PosActual64();
  int32_t high = 0;
  bool failed = false;
  uint32_t low = f.CeSetFilePointer(h_, 0, &high, 2, &failed);
  if (failed) return -1;
  int64_t size = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | low);
  Posicionate64(here);
  return size;
}
