#pragma once
// The record of one taxpayer of ADM_NCONTRIB (and the tax regime of the year): the properties the
// taxpayer lists fill and the rest of the program reads. Ids are 64-bit.
#include <QString>
#include <QtGlobal>

class Contribuyente {
public:
    qint64 ID_CONTRIB = 0;
    qint64 ID_TIPOCONTRIB = 0;
    qint64 ID_ACTIV = 0;
    qint64 ID_TIPOREGIM = 0;  // from ADM_REG_NCONTRIB for the year
    qint64 ID_COMUNA = 0;
    qint64 ID_REGION = 0;
    int NC_ESTADO = 0;  // 1 active, 2 deleted
    QString NC_RUT;     // without dots, a dash before the check digit
    QString NC_NOMCORTO;
    QString NC_NOMBRE;
    QString NC_PATERNO;
    QString NC_MATERNO;
    QString NC_CALLE;
    QString NC_VILLA;
    QString NC_NRO;
    QString NC_DEPTO;
    QString NC_CODAREA;
    QString NC_FONO;
    QString NC_CELULAR;
    QString NC_CODAREAFAX;
    QString NC_FAX;
    QString NC_GIRO;
    QString NC_CIUDAD;
    QString NC_NOMFANTA;
    QString NC_RUTCONT;
    QString NC_NOMCONT;
    QString NC_PATCONT;
    QString NC_MATCONT;
    QString NC_CORREO;
    QString NC_DIR_POSTAL;
    qint64 ID_REGION_POSTAL = 0;
    qint64 ID_COMUNA_POSTAL = 0;
};
