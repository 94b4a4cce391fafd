#pragma once
// The roadbook waypoint lives with the waypoints; a track point makes it
// with the point's position and time.
#include "elements/waypoints/rkbaliza.h"
