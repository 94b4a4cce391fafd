#pragma once
// The product names the online services tell apart: a device or installation
// reports its product by name, and the desktop editions need no unit type.

class DString;

// True when product is exactly (with case) one of the desktop edition names:
// "Vornalis TERV", "Vornalis SYLA", "Vornalis Terv", "Vornalis Syla", "Terv",
// "Syla" or "Vornalis YQ".
bool IsTervSylaProduct(DString product);
