#include "foundation/drawing/configvista.h"

namespace {
TServiciosVista g_servicios;
}

void SetServiciosVista(const TServiciosVista& s) { g_servicios = s; }

const TServiciosVista& ServiciosVista() { return g_servicios; }

TConfigVista ConfigVista() { return g_servicios.Config ? g_servicios.Config() : TConfigVista(); }
