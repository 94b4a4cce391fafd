#include "ui/controls/skinpestanyas.h"
