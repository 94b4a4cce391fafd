#include "model/tree/rectcoordproy.h"

TRectCoordProy::TRectCoordProy(TProyeccion& p) : proyeccion(&p) {}
