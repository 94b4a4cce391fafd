#pragma once
// PROJ as the reference the projection formulas are checked against
// (tests only). Angles in degrees, projected values in metres.

#include <proj.h>

#include <cmath>
#include <string>

class ProjRef {
 public:
  // A bare conversion such as "+proj=utm +zone=31 +ellps=WGS84".
  explicit ProjRef(const std::string& definition)
      : ctx_(proj_context_create()), pj_(proj_create(ctx_, definition.c_str())) {}
  // PROJ's own conversion between two systems ("EPSG:4277", "EPSG:27700"),
  // longitude and easting first.
  ProjRef(const std::string& from, const std::string& to) : ctx_(proj_context_create()), pj_(nullptr), grados_(true) {
    if (PJ* op = proj_create_crs_to_crs(ctx_, from.c_str(), to.c_str(), nullptr)) {
      pj_ = proj_normalize_for_visualization(ctx_, op);
      proj_destroy(op);
    }
  }
  ~ProjRef() {
    if (pj_) proj_destroy(pj_);
    proj_context_destroy(ctx_);
  }
  ProjRef(const ProjRef&) = delete;
  ProjRef& operator=(const ProjRef&) = delete;

  bool ok() const { return pj_ != nullptr; }

  bool Forward(double lon, double lat, double& x, double& y) const {
    return grados_ ? Trans(PJ_FWD, lon, lat, x, y) : Trans(PJ_FWD, proj_torad(lon), proj_torad(lat), x, y);
  }
  bool Inverse(double x, double y, double& lon, double& lat) const {
    if (!Trans(PJ_INV, x, y, lon, lat)) return false;
    if (grados_) return true;
    lon = proj_todeg(lon);
    lat = proj_todeg(lat);
    return true;
  }

 private:
  bool Trans(PJ_DIRECTION dir, double a, double b, double& outA, double& outB) const {
    if (!pj_) return false;
    PJ_COORD c = proj_coord(a, b, 0, 0);
    PJ_COORD r = proj_trans(pj_, dir, c);
    if (proj_errno(pj_) != 0 || !std::isfinite(r.v[0])) {
      proj_errno_reset(pj_);
      return false;
    }
    outA = r.v[0];
    outB = r.v[1];
    return true;
  }

  PJ_CONTEXT* ctx_;
  PJ* pj_;
  // Systems take degrees; bare conversions take radians.
  bool grados_ = false;
};
