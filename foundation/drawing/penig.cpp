#include "foundation/drawing/penig.h"

// The drawing context owns what the handle points to and releases it with
// the context; a description never frees it.
TPenIG::~TPenIG() = default;
