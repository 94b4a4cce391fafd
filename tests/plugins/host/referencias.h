#pragma once
// The reference tools of the picture tests: libjpeg-turbo's cjpeg and
// djpeg and netpbm's PNG converters, run from an argument vector with
// their standard output sent to a file, the netpbm files they read and
// write, and a decoded bitmap compared with what they decoded.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"

extern char** environ;

namespace referencias {

// Runs argv (searched on PATH) with standard output into `out` when given;
// true when it exits with 0.
inline bool Ejecuta(const std::vector<std::string>& argv, const std::string& out = "") {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!out.empty()) posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = argv;
  std::vector<char*> av;
  for (auto& a : args) av.push_back(a.data());
  av.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, av[0], &fa, nullptr, av.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A netpbm picture: 1 to 4 channels (grey, grey+alpha, RGB, RGB+alpha).
struct Pnm {
  int w = 0, h = 0, canales = 0, maxval = 255;
  std::vector<uint16_t> v;  // w × h × canales, rows top-down
  uint16_t at(int x, int y, int c) const { return v[(size_t(y) * w + x) * canales + c]; }
};

inline bool LeePnm(const std::string& path, Pnm& img) {
  std::ifstream f(path, std::ios::binary);
  std::string magic;
  if (!(f >> magic)) return false;
  if (magic == "P7") {
    std::string key, tupltype;
    while (f >> key && key != "ENDHDR") {
      if (key == "WIDTH") f >> img.w;
      else if (key == "HEIGHT") f >> img.h;
      else if (key == "DEPTH") f >> img.canales;
      else if (key == "MAXVAL") f >> img.maxval;
      else std::getline(f, tupltype);
    }
  } else if (magic == "P5" || magic == "P6") {
    img.canales = magic == "P5" ? 1 : 3;
    f >> img.w >> img.h >> img.maxval;
  } else {
    return false;
  }
  f.get();  // the one white-space byte before the samples
  const size_t n = size_t(img.w) * img.h * img.canales;
  img.v.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const int hi = f.get();
    img.v[i] = uint16_t(img.maxval > 255 ? (hi << 8) | f.get() : hi);
  }
  return bool(f);
}

// Writes P5 (1 channel), P6 (3) or P7 RGB_ALPHA (4) samples of 8 or 16 bits.
inline void EscribePnm(const std::string& path, const Pnm& img) {
  std::ofstream f(path, std::ios::binary);
  if (img.canales == 4)
    f << "P7\nWIDTH " << img.w << "\nHEIGHT " << img.h << "\nDEPTH 4\nMAXVAL " << img.maxval
      << "\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  else
    f << (img.canales == 1 ? "P5\n" : "P6\n") << img.w << " " << img.h << "\n" << img.maxval << "\n";
  for (uint16_t s : img.v) {
    if (img.maxval > 255) f.put(char(s >> 8));
    f.put(char(s & 0xFF));
  }
}

// A picture with smooth areas, edges and noise: what makes every codec
// path work (chroma subsampling, sharp edges, flat runs).
inline Pnm Prueba(int w, int h, int canales, int maxval = 255) {
  Pnm p;
  p.w = w;
  p.h = h;
  p.canales = canales;
  p.maxval = maxval;
  p.v.resize(size_t(w) * h * canales);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < canales; ++c) {
        seed = seed * 1103515245u + 12345u;
        int v = (x * 255 / std::max(1, w - 1) + c * 80 + y * 3) % 256;
        if ((x / 16 + y / 16) % 3 == 0) v = 255 - v;
        v = (v + int(seed >> 28)) % 256;
        if (c == 3) v = (x * 7 + y * 13) % 256;  // alpha: every value
        p.v[(size_t(y) * w + x) * canales + c] = uint16_t(maxval > 255 ? v * 257 + (x & 0xFF) : v);
      }
  return p;
}

inline std::string LeeTodo(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The pixel (x, y) of stored row y.
inline const uint8_t* Px(const TDibIG& d, int x, int y) {
  return d.GetBits() + int64_t(y) * d.LineSizeBytes() + int64_t(x) * (d.Bits_Per_Pixel() / 8);
}

// A reference sample brought to 8 bits as the decoder does (libpng's
// png_set_scale_16 rounding for 16-bit samples).
inline int Ocho(const Pnm& r, uint16_t s) { return r.maxval > 255 ? (s * 255 + 32895) >> 16 : s; }

// dst (blue first, top-down) against the reference's rectangle at (rx, ry);
// grey references compare with each channel, and the reference's alpha
// (255 when it has none) with a 32-bit dst's.
inline ::testing::AssertionResult Iguales(const TDibIG& dst, const Pnm& ref, int rx = 0, int ry = 0) {
  const bool alfaRef = ref.canales == 2 || ref.canales == 4;
  for (int y = 0; y < dst.AHeight(); ++y)
    for (int x = 0; x < dst.Width(); ++x) {
      const uint8_t* p = Px(dst, x, y);
      const int gx = rx + x, gy = ry + y;
      const int r = Ocho(ref, ref.at(gx, gy, 0));
      const int g = ref.canales >= 3 ? Ocho(ref, ref.at(gx, gy, 1)) : r;
      const int b = ref.canales >= 3 ? Ocho(ref, ref.at(gx, gy, 2)) : r;
      const int a = alfaRef ? Ocho(ref, ref.at(gx, gy, ref.canales - 1)) : 255;
      const int da = dst.Bits_Per_Pixel() == 32 ? p[3] : 255;
      if (p[0] != b || p[1] != g || p[2] != r || da != a)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): got BGRA " << int(p[0]) << " "
                                             << int(p[1]) << " " << int(p[2]) << " " << da << ", reference " << b
                                             << " " << g << " " << r << " " << a;
    }
  return ::testing::AssertionSuccess();
}

}  // namespace referencias
