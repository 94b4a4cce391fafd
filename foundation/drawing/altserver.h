#pragma once
// The ground-altitude service of the map controller. The map view's drawing
// context holds one while the controller's 3D view runs, to find the
// terrain seen at a pixel; the controller implements it.

class TPuntoCoord;
class vector3D;
struct TPointIG;

class TAltServer {
 public:
  virtual ~TAltServer() = default;
  // True when elevation models are loaded.
  virtual bool FillAltsHayDems() = 0;
  // The ground heights of n projected points, written into their z;
  // `rellenados` counts those that found a height.
  virtual bool FillAltsProys(vector3D* puntos, int n, int& rellenados) = 0;
  // The position of the terrain surface seen at a pixel of the 3D view;
  // false when the ray meets no terrain.
  virtual bool GetCoordsPantallaSuperf(const TPointIG& p, TPuntoCoord& out) = 0;
  // The ground height at a stored position, metres; false where no
  // elevation model covers it.
  virtual bool GetAlturaSuelo(const TPuntoCoord& p, double& altura) {
    (void)p;
    (void)altura;
    return false;
  }
  // The terrain altitude at pos written into it; `pending` receives how
  // many elevation tiles are still loading. False where no model covers it.
  virtual bool FillAltsCoord(TPuntoCoord& pos, int& pending);
};
