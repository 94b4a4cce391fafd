// The track point's own marks on the map: the selection marks and the
// line drawn while it is dragged. The line of the track is the track's.
#include "elements/tracks/puntvol.h"
#include "foundation/drawing/configvista.h"
#include "foundation/drawing/coordidc.h"

namespace {

constexpr uint32_t kPvpBlanco = 0xFFFFFFu;
constexpr uint32_t kPvpRojo = 0x0000FFu;
constexpr uint32_t kPvpNegro = 0u;

// A filled square reaching r pixels from c on every side.
TRectIG PvpCuadrado(const TPointIG& c, int r) { return TRectIG(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1); }

}  // namespace

void TPuntVol::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  const int sel = sels ? sels->GetSelMask(this, -1) : 0;
  if (sel == 0) return;
  TPointIG p{0, 0};
  if (!dc.cvar(coord, p)) return;
  if (sel & 2) {
    dc.SetPen(TColorIG(kPvpRojo), 1);
    dc.SetBrush(TColorIG(kPvpRojo));
    dc.CircleSolid(p, 5);
  }
  if (sel & 1) {
    if (Contenedor()) {
      const float s = dc.screenScale;
      dc.SetPen(TColorIG(kPvpNegro), 1);
      dc.Circle(p, 10 * s);
      dc.Circle(p, 14 * s);
      dc.SetPen(TColorIG(kPvpBlanco), 1);
      dc.Circle(p, 12 * s);
      dc.Circle(p, 16 * s);
    } else {
      dc.SetPen(TColorIG(kPvpNegro), 1);
      dc.SetBrush(TColorIG(kPvpNegro));
      dc.Rectangle(PvpCuadrado(p, 5));
      dc.SetPen(TColorIG(kPvpBlanco), 1);
      dc.SetBrush(TColorIG(kPvpBlanco));
      dc.Rectangle(PvpCuadrado(p, 2));
    }
  }
}

void TPuntVol::Pinta_Drag(IDCcoord& dc, const TPointIG& to, int, int) {
  TPointIG p{0, 0};
  if (!dc.cvar(coord, p)) return;
  dc.SetPen(ConfigVista().Vision_Nocturna ? TColorIG(kPvpBlanco) : TColorIG(kPvpNegro), 1);
  dc.Line(p, to);
}
