#pragma once
// The coded messages (TablaMensajes, declared in store/GlobalF22.h) and the number part of a RUT.
#include <QString>
#include <QtGlobal>

// Fills TablaMensajes; entries 7, 9 and 11 take gTasaIdpcTexto as it is at the call.
void CargarTablaMensajes();
// Beeps and shows entry n with the icon and buttons of its kind (I information, P Yes/No question,
// A warning, E critical; no icon for an empty entry) under the program's title; the answer.
// A number outside the table shows an empty box.
int MostrarMensaje(int n);

// The number part of a RUT text ("7.654.321-6" -> 7654321); -1 without "-".
qint64 RutANumero(const QString& rut);
