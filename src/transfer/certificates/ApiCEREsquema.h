#pragma once
// The certificates database's schema as this program needs it: the sworn-statement tables an issuer's
// file may lack (CrearTablasCertificados), and the upgrade of a destination file to version "3"
// (ActualizarBaseCertificados). Both may run again on a current file and change nothing.
#include <QString>

#include "platform/connections/GestorConexiones.h"

namespace transfer {

void CrearTablasCertificados(platform::connections::ConexionDatos& cn);
void ActualizarBaseCertificados(platform::connections::ConexionDatos& cn);

// Whether the file has a table of exactly this name (letter case included).
bool ExisteTablaCert(platform::connections::ConexionDatos& cn, const QString& tabla);

// The valor of a parametros row ("" when none or Null; "0" for an empty value when cero is set on
// entry, which then stays set; otherwise cero is cleared).
QString LeerParametro(platform::connections::ConexionDatos& cn, const QString& nombre, bool& cero);
// Adds or updates a parametros row; a description longer than 50 characters after trimming is cut to
// its first 50 (the caller's text too). Failures of the save are ignored.
void GrabarParametro(platform::connections::ConexionDatos& cn, const QString& nombre, const QString& valor,
                     QString& descripcion);

}  // namespace transfer
