#pragma once
// Helpers of the network tests: a report catcher and a web server on
// 127.0.0.1 (kWebServerScript) serving:
// - /pic/NAME?type=T: "PICTURE" as content type T, proposing the name NAME;
// - /file/NAME?type=T: the file NAME of the folder given as argument, as T
//   (without type, as its extension says);
// - /cut: promises 100000 bytes and hangs up after 10;
// - /slow: promises 10^6 bytes and sends 10 every 0.1 s, for at most 20 s;
// - /echo...: the request's path, user agent and X-Extra header;
// - /hits/PATH: how many requests PATH had;
// anything else is 404.

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/text/stringerr.h"
#include "online/network/internetqor.h"
#include "tests/foundation/files/loopback_servers.h"
#include "tests/temp_folder.h"

// The texts reported with one code while it lives, from any thread.
class Reports {
 public:
  explicit Reports(int code) : code_(code) { GetCallbackWarningsVornalis().SetDisplay(&Show, this, nullptr); }
  ~Reports() { GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr); }
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;
  std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> hold(lock_);
    return seen_;
  }

 private:
  static void Show(void* data, void*, int code, const char* text, int) {
    auto* self = static_cast<Reports*>(data);
    std::lock_guard<std::mutex> hold(self->lock_);
    if (code == self->code_) self->seen_.push_back(text ? text : "");
  }
  int code_;
  std::mutex lock_;
  std::vector<std::string> seen_;
};

inline const char* kWebServerScript = R"(
import sys, os, time, threading, mimetypes, http.server, urllib.parse
folder = sys.argv[1] if len(sys.argv) > 1 else '.'
hits = {}
lock = threading.Lock()
class H(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def log_message(self, *a): pass
    def send(self, body, ctype='application/octet-stream', extra=()):
        self.send_response(200)
        self.send_header('Content-Type', ctype)
        for k, v in extra: self.send_header(k, v)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_GET(self):
        u = urllib.parse.urlparse(self.path)
        q = urllib.parse.parse_qs(u.query)
        if u.path.startswith('/hits/'):
            with lock: n = hits.get(u.path[5:], 0)
            self.send(str(n).encode())
            return
        with lock: hits[u.path] = hits.get(u.path, 0) + 1
        if u.path.startswith('/pic/'):
            self.send(b'PICTURE', q['type'][0], [('Content-Disposition', 'attachment; filename="%s"' % u.path[5:])])
        elif u.path.startswith('/file/'):
            path = os.path.join(folder, os.path.basename(u.path[6:]))
            if not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, 'rb') as f: body = f.read()
            guess = mimetypes.guess_type(path)[0] or 'application/octet-stream'
            self.send(body, q.get('type', [guess])[0])
        elif u.path == '/cut':
            self.send_response(200)
            self.send_header('Content-Length', '100000')
            self.end_headers()
            self.wfile.write(b'0123456789')
            self.wfile.flush()
            self.close_connection = True
        elif u.path == '/slow':
            self.send_response(200)
            self.send_header('Content-Type', 'image/png')
            self.send_header('Content-Length', '1000000')
            self.end_headers()
            self.close_connection = True
            for i in range(200):
                self.wfile.write(b'0123456789')
                self.wfile.flush()
                time.sleep(0.1)
        elif u.path.startswith('/echo'):
            body = '%s|%s|%s' % (self.path, self.headers.get('User-Agent'), self.headers.get('X-Extra'))
            self.send(body.encode())
        else:
            self.send_error(404)
s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), H)
s.daemon_threads = True
print(s.server_address[1], flush=True)
s.serve_forever()
)";

// The server, serving the files of `folder` under /file/.
class WebServer {
 public:
  explicit WebServer(const std::string& folder = ".")
      : server_(std::make_unique<LoopbackServer>(kWebServerScript, std::vector<std::string>{folder})) {}
  bool ok() const { return server_->ok(); }
  int port() const { return server_->port(); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }
  // How many requests path had; -1 when the server cannot be asked.
  int Hits(const std::string& path) const {
    TempFolder scratch;
    TInternetQOR client("", "", nullptr);
    TStringErr_i err;
    if (!client.DescargaHTTP_QOR_File(Url("/hits" + path).c_str(), TStringNomFitx((scratch / "n").c_str()), err,
                                      nullptr))
      return -1;
    return std::atoi(scratch.Read("n").c_str());
  }

 private:
  std::unique_ptr<LoopbackServer> server_;
};
