#include "devices/livegps/comm/comandanmea.h"

#include <cmath>
#include <cstring>

#include "foundation/system/datosgps/datosgps.h"

int TComandaNMEA_Base::Checksum(const char* body) {
  int x = 0;
  for (const char* p = body; *p; ++p) x ^= static_cast<unsigned char>(*p);
  return x;
}

void TComandaNMEA_Base::Forma_Str_Enviar(DString& out) const {
  out = "";
  if (cuerpo_.IsEmpty()) return;
  out.Dsprintf("$%s*%02X\r\n", cuerpo_.c_str(), Checksum(cuerpo_.c_str()));
}

namespace {

// "ddmm.mmmm" (latitude) or "dddmm.mmmm" (longitude) and the hemisphere.
void Angulo(DString& out, double grados, int ancho, int decimals, char pos, char neg) {
  const char hemi = grados < 0 ? neg : pos;
  grados = std::fabs(grados);
  int g = int(grados);
  double m = (grados - g) * 60.0;
  // Rounding may reach 60 minutes: carry it into the degrees.
  const double escala = std::pow(10.0, decimals);
  if (std::round(m * escala) >= 60.0 * escala) {
    ++g;
    m = 0.0;
  }
  DString t;
  t.Dsprintf("%0*d%0*.*f,%c", ancho, g, decimals + 3, decimals, m, hemi);
  out += t;
}

}  // namespace

bool TComandaNMEA::Pon_Punt_Tiempo_Real(const char* kind, const TDatosGPSActual& fix, int decimals) {
  if (!kind || std::strcmp(kind, "GGA") != 0 || fix.pos.EsNULL()) return false;
  if (decimals < 1) decimals = 1;
  if (decimals > 6) decimals = 6;
  const double s = fix.time.Segs1970();
  const double dia = std::fmod(s, 86400.0);
  const int hh = int(dia / 3600), mm = int(std::fmod(dia, 3600.0) / 60);
  const double ss = std::fmod(dia, 60.0);
  DString b;
  b.Dsprintf("GPGGA,%02d%02d%05.2f,", hh, mm, ss);
  Angulo(b, fix.pos.Get_y(), 2, decimals, 'N', 'S');
  b += ",";
  Angulo(b, fix.pos.Get_x(), 3, decimals, 'E', 'W');
  const int sats = fix.satsUsed < 0 ? 5 : fix.satsUsed;
  const double hdop = fix.dopHoriz > 0 ? fix.dopHoriz : 1.0;
  const double alt = fix.pos.GetAltura() > -9999.0f ? fix.pos.GetAltura() : 0.0;
  DString t;
  t.Dsprintf(",1,%02d,%.1f,%.1f,M,0.0,M,,", sats, hdop, alt);
  b += t;
  cuerpo_ = b;
  return true;
}
