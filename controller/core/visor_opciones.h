#pragma once
// Installs the controller's operations that the options computed by code
// ask for (serviciosraro.h): each goes to the option's own controller; an
// option without one gets the "not available" answers. Called at start.
void Instala_Servicios_Opciones_Visor();
void Quita_Servicios_Opciones_Visor();
