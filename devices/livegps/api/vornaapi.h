#pragma once
// The command server that other programs of the same user drive the
// program through, and the rules its messages follow.
//
// The server listens on the Unix socket "vornaport_api.sock" of the runtime
// folder (VornaAPI_Carpeta), SOCK_SEQPACKET so that one send is one message,
// as the pipe's message mode was. A message is a one-letter kind, "|" and a
// payload:
//   "F|<text>"   answered "G|" and the document's reply, on the connection
//                thread (MensajeVornalisAPI_F)
//   "m|0|1|2"    click reporting; answered "A|\n"
//   "M" "N" "P" "T" "b" "i"  posted to the main thread as the numbered
//                events 12, 13, 16, 18, 23 and 31 with a heap DString of
//                the payload; no answer
//   "D" "E" "H" "I" "J" "K" "L" "O" "R"  the same, as the events 6, 3, 7,
//                8, 9, 10, 11, 14 and 25 that the main window carries out
//                (open files, one NMEA sentence, close a mobile, run a
//                command, export the view, size the view, centre on a
//                waypoint, centre on a point, exit)
//   "S" "c" "f" "x" "h"  the same, as the events 17, 26, 28, 29 and 30 that
//                the controller carries out (go to a point, a route
//                setting, navigate along a route file, nothing, close a
//                file); their arguments are read by vornaapi_ordenes.h
// A refused message is answered "E|" and the reason. A message longer than
// kVornaAPIMaxMensaje closes the connection. Peers of another user id are
// dropped unanswered.
//
// The click reports go the other way, to "vornaport_api2.sock" in the same
// folder, where the program that asked for them listens.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/runtime/thread_qor.h"
#include "foundation/text/dstring.h"

class TDatos_Vornalis;
class TEventoGPSb;

// Bytes a message may have at the most, kind and "|" included.
constexpr size_t kVornaAPIMaxMensaje = 65536;
// Connections served at once; one more is closed unanswered.
constexpr int kVornaAPIMaxConexiones = 8;
constexpr const char* kVornaAPISocket = "vornaport_api.sock";
constexpr const char* kVornaAPISocketClicks = "vornaport_api2.sock";

// ---- Message rules (outside data: no crash on any bytes) ----

// Reads one message: kind must be an ASCII letter followed by "|"; no NUL
// byte; at most kVornaAPIMaxMensaje bytes. False for anything else.
bool VornaAPI_LeeMensaje(const char* data, size_t n, char& kind, DString& payload);
// Splits text at sep, dropping empty fields; a field may be enclosed in
// double quotes to hold separators, and keeps its quotes.
void VornaAPI_Campos(const char* text, char sep, std::vector<DString>& out);
// A decimal number with "." as decimal point, blanks around allowed. False
// for no number, trailing junk, NaN, infinity and values beyond a double.
bool VornaAPI_Numero(const char* field, double& out);
// An integer in int range, as strictly; an empty text reads as 0.
bool VornaAPI_Entero(const char* field, int& out);
// A name that may only designate something inside the icon folder or
// container: relative, no "..", no back-slash, no control byte.
bool VornaAPI_NombreIcono(const char* name);

// The view size of event 10, "width,height": split at "," keeping empty
// values (read as 0) but never an empty last one; false unless exactly two
// integers.
bool VornaAPI_Tamanyo(const char* text, int& width, int& height);
// The zoom field of events 11 and 14 as the view's scale: the number n
// gives 1/n when above 0.0001, else n itself. False for a field that is not
// a number or not positive: centring at a zero or negative scale would
// leave the view unusable.
bool VornaAPI_Escala(const char* field, double& scale);
// The file paths of event 6: split at ";" dropping empty values, a value in
// double quotes keeping its ";" (the quotes are taken off).
void VornaAPI_Rutas(const char* text, std::vector<DString>& out);

// The socket folder: $XDG_RUNTIME_DIR/vornalis when set (checked as the
// single-instance folder is), else the data folder's "temp"; mode 0700,
// owned by this user, not a link. False with error when refused.
bool VornaAPI_Carpeta(std::string& folder, std::string& error);

// Runs fn on the main thread and waits for it; at once when called there.
// False, fn not run, when no main loop runs or a server is stopping (which
// may be the main thread waiting for this connection).
bool VornaAPI_EnHiloPrincipal(const std::function<void()>& fn);

// Sends msg over a stream connection to the socket `name` of the socket
// folder, tried `tries` times waitMs apart; only a listener of this user
// is written to. 0 written, 5 no such listener, 6 the write failed.
int VornaAPI_Envia(const char* name, const std::string& msg, int tries, int waitMs);

// ---- The server ----
class TThreadVornaAPI : public TThreadQOR {
 public:
  // sink receives the numbered events (the controller's OnEventoAPI);
  // either may be null: text then answers "Error:Not available", numbered
  // messages are refused.
  TThreadVornaAPI(TDatos_Vornalis* document, TEventoGPSb* sink);
  ~TThreadVornaAPI() override;  // Stop()

  // Listens and starts the thread; false with error when the folder or the
  // socket cannot be set up, or when a live server holds the socket.
  bool Inicia(std::string& error);
  // Ends every connection and the thread, removes the socket.
  void Stop();
  const std::string& SocketPath() const { return path_; }
  // Test hook: the user id peers must have; by default this process's.
  void SetPeerUidForTest(uid_t uid) { peerUid_ = uid; }
  // Connections dropped for their user id.
  int PeersRechazados() const { return rechazados_.load(); }

  void Run() override;

  // One message's answer (empty: none), as the connection thread gives it.
  void Responde(const char* data, size_t n, DString& answer);

 private:
  struct THiloConexion {
    std::thread hilo;
    std::atomic<bool> acabado{false};
  };
  void Conexion(int fd, THiloConexion* self);
  // Joins the connection threads that have ended.
  void Recoge(bool todos);

  TDatos_Vornalis* document_;
  TEventoGPSb* sink_;
  std::string path_;
  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  uid_t peerUid_;
  std::atomic<bool> parando_{false};
  std::atomic<int> rechazados_{0};
  std::mutex conexionesLock_;
  std::list<THiloConexion> conexiones_;
};
