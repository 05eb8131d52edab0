#pragma once
// The on-line update of the tax parameters that the user asks for from the main window's menu, the
// log of the successful updates (LOG\ActParam.txt beside the BIN folder, one line "yyyymmdd;product
// code;user id" per update) and the start-up check of the last logged update.
#include <QDate>
#include <QString>
#include <QtGlobal>

// Title of the program's message boxes; the on-line update sets it to "QN-FORMULARIO 22" and it
// keeps that value for the rest of the run ("" until then).
extern QString gTituloMensaje;

// Fetches the UF and IPC values from January 2014 to the current month from the parameters service
// and stores them; on success appends today's line to the log. Ends with a message either way, and
// answers whether the parameters were stored.
bool ActualizaParametrosEnLinea();
// Start-up check: compares the date of the last logged update with today and, when it is older than
// ten date units (or there is none), runs the automatic step, which performs no update.
void RevisaActualizacionParametros();
// The automatic update step of the start-up check: it performs no update.
void ActualizacionAutomaticaParam();
// Appends today's line (date, gCodigoProducto, gIdUsuario) to the log, making the LOG folder when it
// is missing. False when the line could not be written.
bool RegistraActualizacionParam();
// The date number (yyyymmdd) of the log's last line; -1 when the log is missing or empty, or its last
// line does not start with a numeric date of at least two characters followed by ";".
qint32 UltimaActualizacionParam();
// The eight-digit date text of a date ("20220305") and its number (20220305).
QString TextoFechaActParam(const QDate& fecha);
qint32 NumeroFechaActParam(const QDate& fecha);

namespace parameters {
// The log's path as the program builds it: gRutaBin + "\..\LOG\ActParam.txt" (the program folder
// stands for gRutaBin while it is not set).
QString rutaLogActParam();
// How many times the automatic step ran (it does nothing else; the start-up check is observable
// through it).
int vecesActualizacionAutomatica();

// Back to the run's start: no title, no automatic update counted.
void reiniciarActualizacionParametros();
}  // namespace parameters
