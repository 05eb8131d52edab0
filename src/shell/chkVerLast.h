#pragma once
// The addresses of the family's update service (CONFIG.INI, section INTERNET_VERSION), which must all
// be present before a taxpayer can be worked on. Kept in gUrlActualizacion, gAspActualizacion,
// gUrlDescarga and gAspDescarga (shell/Global.h) as the INI reader returns them.

// Reads the four keys "URL", "ASP", "URLSP" and "ASPSPack" of the program folder's ..\CONFIG\CONFIG.INI
// (at most 254 characters each); falta becomes FaltaConfigActualizacion().
void LeeConfigActualizacion(int& falta);
// True when any of the four values, trimmed, is empty.
bool FaltaConfigActualizacion();
