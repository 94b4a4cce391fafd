#pragma once
// Shared pieces of the file tests: a private temporary folder, byte helpers
// and a memory back end registered under "test:" that records its reads.

#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"

using Bytes = std::vector<uint8_t>;

inline Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline std::string Hex(const Bytes& b) {
  std::string out;
  char t[4];
  for (size_t i = 0; i < b.size(); ++i) {
    std::snprintf(t, sizeof t, i ? " %02X" : "%02X", b[i]);
    out += t;
  }
  return out;
}

// A folder made with mkdtemp and removed with everything in it.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/vornalis_files_XXXXXX";
    char* d = mkdtemp(tmpl);
    if (d) path_ = d;
  }
  ~TempDir() {
    if (path_.empty()) return;
    nftw(
        path_.c_str(),
        [](const char* p, const struct stat*, int, struct FTW*) {
          chmod(p, 0700);
          return remove(p);
        },
        16, FTW_DEPTH | FTW_PHYS);
  }
  std::string operator()(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const Bytes& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

inline Bytes ReadFile(const std::string& path) {
  Bytes out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  int c;
  while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return out;
}

inline std::string ReadText(const std::string& path) {
  Bytes b = ReadFile(path);
  return std::string(b.begin(), b.end());
}

// A text result as a std::string, for comparisons that print both sides.
inline std::string S(const CDString& d) { return d.c_str(); }

// Closes a memory stream and takes its bytes.
inline Bytes Take(TFicheroQORdatos& f) {
  int32_t n = 0;
  uint8_t* p = f.Cierra_Retornando_Ptr(n);
  Bytes out(p, p + n);
  delete[] p;
  return out;
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// ---- A memory back end for "test:" paths ----

struct TestStore {
  std::map<std::string, Bytes> files;
  std::vector<std::pair<int64_t, int32_t>> reads;  // (position, size) of each LeeBytes
  bool randomPos = true;
  static TestStore& Get() {
    static TestStore s;
    return s;
  }
};

class TestBackEnd : public TFicheroQOR_Base {
 public:
  bool Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc*) override {
    auto& s = TestStore::Get();
    name_ = path.c_str();
    if ((mode & FQ_READ) && !(mode & FQ_UPDATE) && !s.files.count(name_)) {
      if (err) *err = "missing";
      return false;
    }
    if (mode & FQ_WRITE) s.files[name_].clear();
    open_ = true;
    pos_ = 0;
    return true;
  }
  bool Cierra(TStringErr*) override {
    open_ = false;
    return true;
  }
  bool Abierto() override { return open_; }
  bool LeeBytes(void* p, int32_t n, int32_t& count) override {
    auto& s = TestStore::Get();
    auto& d = s.files[name_];
    s.reads.emplace_back(pos_, n);
    count = 0;
    while (count < n && pos_ < static_cast<int64_t>(d.size())) static_cast<uint8_t*>(p)[count++] = d[pos_++];
    return count == n;
  }
  bool GuardaBytes(const void* p, int32_t n) override {
    auto& d = TestStore::Get().files[name_];
    for (int32_t i = 0; i < n; ++i) {
      if (pos_ >= static_cast<int64_t>(d.size())) d.resize(pos_ + 1);
      d[pos_++] = static_cast<const uint8_t*>(p)[i];
    }
    return true;
  }
  bool Posicionate64(int64_t pos) override {
    if (pos < 0) return false;
    pos_ = pos;
    return true;
  }
  bool eof() override { return pos_ >= static_cast<int64_t>(TestStore::Get().files[name_].size()); }
  int64_t PosActual64() override { return pos_; }
  int64_t FileSize64() override { return static_cast<int64_t>(TestStore::Get().files[name_].size()); }
  bool AceptasRandomPos() override { return TestStore::Get().randomPos; }

 private:
  std::string name_;
  bool open_ = false;
  int64_t pos_ = 0;
};

// Registers the "test:" back end (and, with remote, one for "http://") for
// the life of the object.
class TestBackEndScope {
 public:
  explicit TestBackEndScope(bool remote = false) : remote_(remote) {
    TestStore::Get() = TestStore();
    TFicheroQOR_Registro r;
    r.nombre = "test";
    r.orden = 55;
    r.Smell = [](const TStringNomFitx& p, int) { return std::strncmp(p.c_str(), "test:", 5) == 0; };
    r.Crea = [](int&) -> TFicheroQOR_Base* { return new TestBackEnd; };
    TFicheroQOR::RegistraBackEnd(r);
    if (remote) {
      r.nombre = "http-test";
      r.orden = 20;
      r.remoto = true;
      r.sinSafeSave = true;
      r.Smell = [](const TStringNomFitx& p, int) { return std::strncmp(p.c_str(), "http://", 7) == 0; };
      TFicheroQOR::RegistraBackEnd(r);
    }
  }
  ~TestBackEndScope() {
    TFicheroQOR::QuitaBackEnd("test");
    if (remote_) TFicheroQOR::QuitaBackEnd("http-test");
  }

 private:
  bool remote_;
};
