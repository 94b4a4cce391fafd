// The option pages not built yet answer here: no choices, no value, and
// their rows read-only. A page's own file takes its block's place.
#include "model/config/opciones/paginasraro.h"

// ---- Video (60 to 68): opciones_video.cpp ----

// ---- Graphs (69 to 75): opciones_graficas.cpp ----

// ---- Joystick (80 to 91): opciones_joystick.cpp ----
