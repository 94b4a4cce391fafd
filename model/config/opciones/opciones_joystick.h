#pragma once
// The joystick page of the options window: options 80 to 91 over the four
// joystick configurations, the option's aux choosing one (0 to 3). Options
// 80 to 85 are the axes' commands, 86 to 89 the buttons', 90 the steering
// switch, 91 the line shown when no joystick answers. While "usar_Joystick"
// is off the page shows nothing and drops every change. Main thread.

#include "model/config/opciones/paginasraro.h"
