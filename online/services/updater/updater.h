#pragma once
// TUpdaterItem: the answer of the check for a new version, named texts
// ("ERROR", "not_ver", "not_link", ...). TUpdater::AskUpdateTervData starts
// the check; its network side is installed by the program, and without one
// the answer says the check is not available. The answer always comes back
// on the main thread.
//
// The server's answer is outside data: Lee_Respuesta_Updater reads it
// strictly (bounded size and count, one "key=value" per line).

#include <cstddef>
#include <map>
#include <string>

#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"

class TUpdaterItem {
 public:
  // Empty when the key is missing.
  DString Get(const char* key) const;
  void Set(const char* key, const DString& value);
  bool Tiene(const char* key) const { return valores_.count(key) != 0; }
  int Numero() const { return static_cast<int>(valores_.size()); }

 private:
  std::map<std::string, DString> valores_;
};

namespace updater {
constexpr size_t kMaxRespuesta = 64 * 1024;
constexpr int kMaxClaves = 256;
constexpr size_t kMaxClave = 64;
}  // namespace updater

// Reads the server's answer: lines "key=value" (LF or CRLF), keys of
// letters, digits and '_', blank lines skipped. False with the reason in
// error for anything else; out then holds nothing.
bool Lee_Respuesta_Updater(const char* data, size_t size, TUpdaterItem& out, DString& error);

// A version number of the answer ("8.95") times 100, rounded; 0 for an
// empty text; false for anything that is not a plain decimal number in
// range.
bool Lee_Version_100(const char* text, int& version);

// Whether the major version (the hundreds of a version times 100) differs.
bool Is_Major_Version_Changed(int offered, int own);

class TUpdater {
 public:
  // The network side: fills the answer (error text under "ERROR"). It may
  // run in any thread; the caller hands the answer to the main thread.
  using TComprobador = void (*)(TUpdaterItem& answer);
  static void SetComprobador(TComprobador fn);
  // Starts the check of the program and its data; done runs on the main
  // thread with a TUpdaterItem* as its argument.
  static void AskUpdateTervData(const TFuncEvent& done);
  // The answers not yet delivered to owner (the event's user1) are dropped:
  // the owner is going away.
  static void Cancela(const void* owner);
  static void DeleteGlobal();
};
