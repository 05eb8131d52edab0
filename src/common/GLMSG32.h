#pragma once
// One way to report an error or a warning: a report record that the caller fills (FijaMensaje) and a
// procedure that shows it (MuestraMensajeError), either as a message box or as the expandable error
// dialog frmMsg32; the coded texts of the filing process; and the parser of dates typed as day, month
// and year.
#include <QString>

// The error report (one for the program). Callers set only the description, through FijaMensaje.
extern QString gOrigenError;
extern int gNumeroError;  // 0: none
extern QString gDescripcionError;
extern QString gDetalleError;
extern QString gSistemaError;  // the operating-system line, built by the report itself
extern QString gFechaError;
extern QString gUsuarioError;
extern bool gMensajeErrorAbierto;  // true while the error dialog is on screen

// Stores the description of the report.
void FijaMensaje(const QString& texto);
// Shows the report: 16 the error dialog (modal, one at a time: while it is open a new report only
// refreshes its texts), 64 an information box, 48 a warning box "Advertencia: " + description (nothing
// when the description is blank); any other kind shows nothing.
void MuestraMensajeError(int tipo);
// The report text of the dialog's detail box: "Origen:" .. "Fecha:" (and "Usuario:" when there is a
// user), each line ended by CR LF. Built by MuestraMensajeError; exposed for the dialog's tests.
QString TextoReporteError();
// The coded texts of the filing process (100 .. 111); "" for any other code.
QString TextoMensajeEnvio(int codigo);

// True when the day does not exist in the month (then text 109 is stored with FijaMensaje). February
// has 29 days in every year divisible by 4.
bool DiaInvalidoMes(int dia, int mes, int anio);
// True when the text is not a valid day/month/year date (text 108 or 109 stored); false when it is
// valid or empty, and then salida receives the date as dd/mm/yyyy (the empty text unchanged).
bool ValidaFechaTexto(const QString& texto, QString& salida);

namespace shell {
// Back to the run's start: no error recorded, the error dialog (when still open) closed.
void reiniciarMensajesError();
}  // namespace shell
