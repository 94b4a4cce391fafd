#include "devices/livegps/api/vornaapi.h"
#include "platform/unixsocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/system/eventogps.h"
#include "model/tree/datosvornalis.h"
#include "platform/instance.h"

namespace {

// Servers stopping now: a hand-off waiting for the main thread gives up,
// since the main thread may be the one waiting for its connection.
std::atomic<int> gParando{0};

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// The text without blanks at either end.
std::string_view Recorta(const char* field) {
  std::string_view s(field ? field : "");
  while (!s.empty() && EsBlanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && EsBlanco(s.back())) s.remove_suffix(1);
  return s;
}

std::string ErrnoTexto(const char* what, const std::string& path, int e) {
  return std::string(what) + " " + path + ": " + std::strerror(e);
}

// The data folder's temp, checked as the runtime folder is.
bool CarpetaTemporal(std::string& folder, std::string& error) {
  folder = std::string(TStringNomFitx::Ret_Path_AppData().c_str()) + "/temp";
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = ErrnoTexto("Cannot make the folder", folder, errno);
    return false;
  }
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0) {
    error = ErrnoTexto("Cannot read the folder", folder, errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077)) {
    error = "The folder " + folder + " is not a private folder of this user";
    return false;
  }
  return true;
}

// The numbered event of each posted kind.
int EventoDeTipo(char kind) {
  switch (kind) {
    case 'M': return 12;
    case 'N': return 13;
    case 'P': return 16;
    case 'T': return 18;
    case 'b': return 23;
    case 'i': return 31;
    case 'D': return 6;
    case 'E': return 3;
    case 'H': return 7;
    case 'I': return 8;
    case 'J': return 9;
    case 'K': return 10;
    case 'L': return 11;
    case 'O': return 14;
    case 'R': return 25;
    // Carried out by the controller: go to a point, a route setting,
    // navigate along a route file, nothing, close a file.
    case 'S': return 17;
    case 'c': return 26;
    case 'f': return 28;
    case 'x': return 29;
    case 'h': return 30;
    default: return 0;
  }
}

struct TPeticionPrincipal {
  const std::function<void()>* fn;
  std::mutex m;
  std::condition_variable cv;
  bool hecho = false;

  void Ejecuta(void*) {
    (*fn)();
    std::lock_guard<std::mutex> g(m);
    hecho = true;
    cv.notify_all();
  }
};

}  // namespace

bool VornaAPI_LeeMensaje(const char* data, size_t n, char& kind, DString& payload) {
  if (!data || n < 2 || n > kVornaAPIMaxMensaje) return false;
  if (!std::isalpha(static_cast<unsigned char>(data[0])) || data[1] != '|') return false;
  if (std::memchr(data, 0, n)) return false;
  kind = data[0];
  payload = std::string(data + 2, n - 2).c_str();
  return true;
}

void VornaAPI_Campos(const char* text, char sep, std::vector<DString>& out) {
  out.clear();
  std::string campo;
  bool comillas = false;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '"') comillas = !comillas;
    if (*p == sep && !comillas) {
      if (!campo.empty()) out.emplace_back(campo.c_str());
      campo.clear();
      continue;
    }
    campo += *p;
  }
  if (!campo.empty()) out.emplace_back(campo.c_str());
}

bool VornaAPI_Numero(const char* field, double& out) {
  std::string_view s = Recorta(field);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // from_chars would take "inf", "nan" and hexadecimal-free forms alike:
  // only digits, one point, a sign and an exponent are numbers here.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != 'e' && c != 'E') return false;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool VornaAPI_Entero(const char* field, int& out) {
  std::string_view s = Recorta(field);
  if (s.empty()) {
    out = 0;
    return true;
  }
  if (s.front() == '+') s.remove_prefix(1);
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool VornaAPI_Tamanyo(const char* text, int& width, int& height) {
  std::vector<std::string> valores;
  std::string campo;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == ',') {
      valores.push_back(campo);
      campo.clear();
    } else {
      campo += *p;
    }
  }
  if (!campo.empty()) valores.push_back(campo);
  int w = 0, h = 0;
  if (valores.size() != 2 || !VornaAPI_Entero(valores[0].c_str(), w) || !VornaAPI_Entero(valores[1].c_str(), h))
    return false;
  width = w;
  height = h;
  return true;
}

bool VornaAPI_Escala(const char* field, double& scale) {
  double v = 0;
  if (!VornaAPI_Numero(field, v) || !(v > 0)) return false;
  scale = v > 0.0001 ? 1.0 / v : v;
  return true;
}

void VornaAPI_Rutas(const char* text, std::vector<DString>& out) {
  VornaAPI_Campos(text, ';', out);
  for (DString& r : out) {
    const std::string s(r.c_str());
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') r = s.substr(1, s.size() - 2).c_str();
  }
  // A value that was only quotes names nothing.
  std::erase_if(out, [](const DString& r) { return r.IsEmpty(); });
}

bool VornaAPI_NombreIcono(const char* name) {
  if (!name || !*name || name[0] == '/') return false;
  std::string_view s(name);
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == '!') return false;
  // Every path step, so "a/../../x" and a trailing ".." are both caught.
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find('/', i);
    if (j == std::string_view::npos) j = s.size();
    const std::string_view paso = s.substr(i, j - i);
    if (paso.empty() || paso == "." || paso == "..") return false;
    i = j + 1;
  }
  return true;
}

bool VornaAPI_Carpeta(std::string& folder, std::string& error) {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && xdg[0] == '/') return platform::InstanceFolder(folder, error);
  return CarpetaTemporal(folder, error);
}

bool VornaAPI_EnHiloPrincipal(const std::function<void()>& fn) {
  if (TThreadQOR::InMainThreadNow()) {
    fn();
    return true;
  }
  TPeticionPrincipal pet;
  pet.fn = &fn;
  const TNotifyClosure closure = TNotifyClosure::Of<&TPeticionPrincipal::Ejecuta>(&pet);
  if (gParando.load() > 0 || !PostExecuteG(closure, nullptr)) return false;
  std::unique_lock<std::mutex> lk(pet.m);
  while (!pet.hecho) {
    if (pet.cv.wait_for(lk, std::chrono::milliseconds(50), [&] { return pet.hecho; })) break;
    if (gParando.load() == 0 && PostExecuteLoopRunning()) continue;
    // Withdrawn unless the main thread has started it; then it ends soon.
    lk.unlock();
    const bool retirada = CancelPostExecute(closure) > 0;
    lk.lock();
    if (retirada) return false;
    pet.cv.wait(lk, [&] { return pet.hecho; });
  }
  return true;
}

int VornaAPI_Envia(const char* name, const std::string& msg, int tries, int waitMs) {
  std::string folder, error;
  if (!VornaAPI_Carpeta(folder, error)) return 5;
  sockaddr_un addr;
  socklen_t len;
  if (!platform::UnixSocketAddress(folder + "/" + name, addr, len)) return 5;
  int fd = -1;
  for (int intento = 0; intento < tries; ++intento) {
    if (intento > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    uid_t uid;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && platform::UnixSocketPeerUid(fd, uid) &&
        uid == geteuid())
      break;
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) return 5;
  size_t hecho = 0;
  while (hecho < msg.size()) {
    const ssize_t n = ::send(fd, msg.data() + hecho, msg.size() - hecho, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    hecho += static_cast<size_t>(n);
  }
  ::close(fd);
  return hecho == msg.size() ? 0 : 6;
}

// ---- The server ----

TThreadVornaAPI::TThreadVornaAPI(TDatos_Vornalis* document, TEventoGPSb* sink)
    : TThreadQOR("TThreadVornaAPI"), document_(document), sink_(sink), peerUid_(geteuid()) {}

TThreadVornaAPI::~TThreadVornaAPI() { Stop(); }

bool TThreadVornaAPI::Inicia(std::string& error) {
  if (listener_ >= 0) {
    error = "The server runs already";
    return false;
  }
  parando_ = false;
  std::string folder;
  if (!VornaAPI_Carpeta(folder, error)) return false;
  path_ = folder + "/" + kVornaAPISocket;
  sockaddr_un addr;
  socklen_t len;
  if (!platform::UnixSocketAddress(path_, addr, len)) {
    error = "The socket path is too long: " + path_;
    return false;
  }
  listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (listener_ < 0) {
    error = ErrnoTexto("Cannot make a socket for", path_, errno);
    return false;
  }
  int r = ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len);
  if (r != 0 && errno == EADDRINUSE) {
    // A socket left by a server that died answers no connection.
    const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    const bool vivo = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&addr), len) == 0;
    if (probe >= 0) ::close(probe);
    struct stat st;
    if (vivo || ::lstat(path_.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) {
      error = "Another server holds " + path_;
      ::close(listener_);
      listener_ = -1;
      return false;
    }
    ::unlink(path_.c_str());
    r = ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len);
  }
  if (r != 0) {
    error = ErrnoTexto("Cannot bind", path_, errno);
    ::close(listener_);
    listener_ = -1;
    return false;
  }
  if (::listen(listener_, 16) != 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
    error = ErrnoTexto("Cannot listen on", path_, errno);
    ::close(listener_);
    listener_ = -1;
    return false;
  }
  if (!Start()) {
    error = "Cannot start the server thread";
    Stop();
    return false;
  }
  return true;
}

void TThreadVornaAPI::Stop() {
  if (listener_ < 0 && stopPipe_[0] < 0) return;
  parando_ = true;
  ++gParando;
  if (stopPipe_[1] >= 0) {
    const char c = 1;
    (void)!::write(stopPipe_[1], &c, 1);
  }
  WaitForExit();
  Recoge(true);
  --gParando;
  if (listener_ >= 0) {
    ::close(listener_);
    ::unlink(path_.c_str());
  }
  for (int& fd : stopPipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  listener_ = -1;
}

void TThreadVornaAPI::Run() {
  while (!parando_) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    uid_t uid;
    if (!platform::UnixSocketPeerUid(fd, uid) || uid != peerUid_) {
      ++rechazados_;
      ::close(fd);
      continue;
    }
    Recoge(false);
    std::lock_guard<std::mutex> g(conexionesLock_);
    if (conexiones_.size() >= size_t(kVornaAPIMaxConexiones)) {
      ::close(fd);
      continue;
    }
    THiloConexion& c = conexiones_.emplace_back();
    c.hilo = std::thread(&TThreadVornaAPI::Conexion, this, fd, &c);
  }
}

void TThreadVornaAPI::Recoge(bool todos) {
  std::list<THiloConexion> acabados;
  {
    std::lock_guard<std::mutex> g(conexionesLock_);
    for (auto it = conexiones_.begin(); it != conexiones_.end();) {
      auto sig = std::next(it);
      if (todos || it->acabado.load()) acabados.splice(acabados.end(), conexiones_, it);
      it = sig;
    }
  }
  for (auto& c : acabados)
    if (c.hilo.joinable()) c.hilo.join();
}

void TThreadVornaAPI::Conexion(int fd, THiloConexion* self) {
  std::unique_ptr<char[]> buf(new char[kVornaAPIMaxMensaje + 1]);
  while (!parando_) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents || !(fds[0].revents & (POLLIN | POLLHUP))) break;
    // MSG_TRUNC gives the message's real length, so a longer one is seen.
    const ssize_t n = ::recv(fd, buf.get(), kVornaAPIMaxMensaje + 1, MSG_TRUNC);
    if (n <= 0 || static_cast<size_t>(n) > kVornaAPIMaxMensaje) break;
    DString answer;
    Responde(buf.get(), static_cast<size_t>(n), answer);
    if (!answer.IsEmpty() && ::send(fd, answer.c_str(), static_cast<size_t>(answer.strlen()), MSG_NOSIGNAL) < 0) break;
  }
  ::close(fd);
  self->acabado = true;
}

void TThreadVornaAPI::Responde(const char* data, size_t n, DString& answer) {
  answer.Vacia();
  char kind = 0;
  DString payload;
  if (!VornaAPI_LeeMensaje(data, n, kind, payload)) {
    answer = "E|Malformed message";
    return;
  }
  if (kind == 'F') {
    DString reply;
    if (document_)
      document_->MensajeVornalisAPI_F(payload.c_str(), reply);
    else
      reply = "Error:Not available";
    answer = "G|";
    answer << reply.c_str();
    return;
  }
  if (kind == 'm') {
    const std::string_view modo(payload.c_str());
    if (modo != "0" && modo != "1" && modo != "2") {
      answer = "E|Wrong Parameters";
      return;
    }
    const bool simple = modo == "1", doble = modo == "2";
    if (!document_ || !VornaAPI_EnHiloPrincipal([&] { document_->SetNotificaClicks(simple, doble); })) {
      answer = "E|Not available";
      return;
    }
    answer = "A|\n";
    return;
  }
  const int evento = EventoDeTipo(kind);
  if (evento == 0) {
    answer = "E|Wrong command";
    return;
  }
  auto copia = std::make_unique<DString>(payload);
  if (!sink_ || !sink_->Post_Message(static_cast<unsigned>(evento), reinterpret_cast<uint64_t>(copia.get()), 0)) {
    answer = "E|Not available";
    return;
  }
  // The main thread owns it now.
  (void)copia.release();
}
