#include "online/network/email/email.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

constexpr const char* kErrEnvio = "Error in MAPISendMail ";

bool Lleno(const char* s) { return s && *s; }

}  // namespace

bool Argumentos_Email(const char*, const char* address, const char* address2, const char* subject,
                      const char* body, const char* attachment, std::vector<std::string>& argv, DString& err) {
  argv.clear();
  for (const char* a : {address, address2}) {
    if (Lleno(a) && a[0] == '-') {
      err = DString(kErrEnvio) + "MAPI_E_FAILURE: invalid address";
      return false;
    }
  }
  argv.emplace_back("xdg-email");
  if (Lleno(address2)) argv.insert(argv.end(), {"--cc", address2});
  if (Lleno(subject)) argv.insert(argv.end(), {"--subject", subject});
  if (Lleno(body)) argv.insert(argv.end(), {"--body", body});
  if (Lleno(attachment)) argv.insert(argv.end(), {"--attach", attachment});
  if (Lleno(address)) argv.emplace_back(address);
  return true;
}

bool Envia_Email_QOR(const char* name, const char* address, const char* address2, const char* subject,
                     const char* body, const char* attachment, DString& err, bool) {
  struct stat st;
  if (Lleno(attachment) && (stat(attachment, &st) != 0 || !S_ISREG(st.st_mode))) {
    err = DString(kErrEnvio) + "MAPI_E_ATTACHMENT_NOT_FOUND";
    return false;
  }
  std::vector<std::string> args;
  if (!Argumentos_Email(name, address, address2, subject, body, attachment, args, err)) return false;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int r = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (r != 0) {
    err = DString(kErrEnvio) + "MAPI_E_FAILURE: " +
          (r == ENOENT ? "xdg-email is not installed (package xdg-utils)" : std::strerror(r));
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      err = DString(kErrEnvio) + "MAPI_E_FAILURE: " + std::strerror(errno);
      return false;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    DString t;
    if (WIFEXITED(status))
      t.Dsprintf("%sMAPI_E_FAILURE: xdg-email ended with code %d", kErrEnvio, WEXITSTATUS(status));
    else
      t.Dsprintf("%sMAPI_E_FAILURE: xdg-email was stopped", kErrEnvio);
    err = t;
    return false;
  }
  return true;
}
