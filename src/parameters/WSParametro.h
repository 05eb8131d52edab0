#pragma once
// One value of the parameters service as it arrives: kind ("UF", "IPC"), value, month and year.
#include <QString>

class WSParametro {
public:
    QString Tipo;
    double Valor = 0;
    qint16 Mes = 0;
    qint16 Anio = 0;
};
