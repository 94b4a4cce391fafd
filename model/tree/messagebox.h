#pragma once
// The message box hook lives with the platform services, which show it too.
#include "foundation/system/messagebox.h"
