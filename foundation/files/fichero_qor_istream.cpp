#include "foundation/files/fichero_qor_istream.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "foundation/files/files_internal.h"

using files_detail::ErrSet;

namespace {

std::mutex g_tablaMutex;
uint64_t g_siguienteId = 1;
std::map<uint64_t, IStreamQOR*>& Tabla() {
  static std::map<uint64_t, IStreamQOR*> t;
  return t;
}

IStreamQOR* BuscaStream(uint64_t id) {
  std::lock_guard<std::mutex> g(g_tablaMutex);
  auto it = Tabla().find(id);
  return it == Tabla().end() ? nullptr : it->second;
}

// The id between the prefix and the next ':': 1 to 16 hex digits, nothing
// else. 0 when the text is not such an id.
uint64_t LeeIdStream(const char* path) {
  const char* p = path + std::strlen(TFicheroQOR_iStream::kPrefijo);
  const char* end = std::strchr(p, ':');
  size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
  if (n == 0 || n > 16) return 0;
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = p[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return 0;
    v = v << 4 | static_cast<uint64_t>(d);
  }
  return v;
}

}  // namespace

uint64_t TFicheroQOR_iStream::RegistraStream(IStreamQOR* stream) {
  if (!stream) return 0;
  std::lock_guard<std::mutex> g(g_tablaMutex);
  uint64_t id = g_siguienteId++;
  Tabla()[id] = stream;
  return id;
}

void TFicheroQOR_iStream::QuitaStream(uint64_t id) {
  std::lock_guard<std::mutex> g(g_tablaMutex);
  Tabla().erase(id);
}

TStringNomFitx TFicheroQOR_iStream::NombreStream(uint64_t id, const char* name) {
  char head[48];
  std::snprintf(head, sizeof head, "%s%08llX:/", kPrefijo, static_cast<unsigned long long>(id));
  std::string s = head;
  s += name ? name : "";
  return TStringNomFitx(s.c_str());
}

bool TFicheroQOR_iStream::Smell(const TStringNomFitx& path) {
  return std::strncmp(path.c_str(), kPrefijo, std::strlen(kPrefijo)) == 0;
}

void TFicheroQOR_iStream::Registra() {
  TFicheroQOR_Registro r;
  r.nombre = "istream";
  r.orden = 60;
  r.remoto = true;
  r.sinSafeSave = true;
  r.Smell = [](const TStringNomFitx& p, int) { return Smell(p); };
  r.Crea = [](int& mode) -> TFicheroQOR_Base* {
    // Text readers move back and forth; the whole stream goes to the cache.
    if (mode & FQ_TEXT) mode |= FQ_CACHE;
    return new TFicheroQOR_iStream;
  };
  TFicheroQOR::RegistraBackEnd(r);
}

void TFicheroQOR_iStream::PideTamanyo() {
  size_ = -1;
  if (!stream_) return;
  int64_t s = -1;
  if (stream_->Stat(&s) != IStreamQOR::S_OK_QOR) {
    stream_ = nullptr;
    return;
  }
  size_ = s < 0 ? -1 : s;
}

bool TFicheroQOR_iStream::Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) {
  if (!Smell(path)) return false;
  IStreamQOR* s = BuscaStream(LeeIdStream(path.c_str()));
  if (!s) {
    ErrSet(err, std::string("Error, unknown stream: ") + path.c_str());
    return false;
  }
  if (!AbreH(s, mode, err, monitor)) return false;
  PideTamanyo();
  return stream_ != nullptr;
}

bool TFicheroQOR_iStream::AbreH(IStreamQOR* stream, int&, TStringErr*, TMonitorProc*) {
  stream_ = stream;
  pos_ = 0;
  size_ = -2;
  ended_ = false;
  return stream_ != nullptr;
}

bool TFicheroQOR_iStream::Cierra(TStringErr*) {
  stream_ = nullptr;
  return true;
}

bool TFicheroQOR_iStream::LeeBytes(void* p, int32_t n, int32_t& count) {
  count = 0;
  if (!stream_ || n < 0) return false;
  if (n == 0) return true;
  uint32_t got = 0;
  int32_t hr = stream_->Read(p, static_cast<uint32_t>(n), &got);
  // S_FALSE is the stream's way of saying a read met the end: the bytes it
  // delivered are data. Any other status is a failure.
  if (hr != IStreamQOR::S_OK_QOR && hr != IStreamQOR::S_FALSE_QOR) {
    ended_ = true;
    return false;
  }
  // A stream that claims more than it was asked for is not believed.
  if (got > static_cast<uint32_t>(n)) got = static_cast<uint32_t>(n);
  if (got < static_cast<uint32_t>(n)) ended_ = true;
  pos_ += got;
  count = static_cast<int32_t>(got);
  return got > 0;
}

int64_t TFicheroQOR_iStream::FileSize64() {
  if (size_ == -2) PideTamanyo();
  return size_;
}
