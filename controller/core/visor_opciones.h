#pragma once
// Installs the controller's services the options ask for (serviciosraro.h):
// each operation goes to the option's own controller; an option without one
// gets the built-in answers. The controller does it when made.
void Instala_Servicios_Opciones_Visor();
void Quita_Servicios_Opciones_Visor();
