#include "online/services/version.h"

#include "foundation/runtime/version.h"

int Version_Programa_100() { return VersionPrograma100(); }
