#pragma once
// Client of the parameters service that sends one record of sworn-declaration use with the operation
// GuardarCertificadosUso(Rut, NumFact, Anio, RutContrib, DDJJ, TipoDj, Fecha, NombrePC).
#include <QString>

class WSUsoDJ {
public:
    QString Rut;
    QString NumFact;
    qint16 Anio = 0;
    QString RutContrib;
    qint16 DDJJ = 0;
    QString TipoDj;
    double Fecha = 0;
    QString NombrePC;

    // Sends the record through a new client in gSoapClienteAux. True when the service answered a
    // value that reads as true; false on any failure or an answer that is not a Boolean.
    bool GuardarUsoDDJJ();
};
