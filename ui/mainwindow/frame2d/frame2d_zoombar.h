#pragma once
// The zoom track bar of the toolbar strip: positions 0 to 100 spread the
// view's scale over 1e-5 to 10 on a logarithmic line, so each step changes
// the scale by the same factor. Main thread only.

class QSlider;

// The scale a track-bar position stands for.
double EscalaDePosicionZoom(int position);
// The position for a scale, truncated toward zero; may fall outside 0 to
// 100, which the track bar itself clamps. 0 for a scale below 1e-7.
int PosicionZoomDeEscala(double scale);

// The most recently created zoom track bar, or null once it is gone.
QSlider* TrackBarZoom();
void SetTrackBarZoom(QSlider* bar);
