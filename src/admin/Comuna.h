#pragma once
// The communes of ADM_COMUNA, one row per commune and tax year. Comuna loads one by id (Traer) or by
// name in the tax year (TraerpPorNombre) and moves the communes of one code, year and state to
// another region (Modificar); ListComuna lists the communes of a year and finds a code's id.
#include <QString>

#include "admin/AdminData.h"

class Comuna {
public:
    // Moves every commune of Com_Codigo, COM_ANIO and COM_ESTADO to the region ID_REGION.
    bool Modificar();
    // Loads the first commune named COM_NOMBRE in the tax year (gAnioTributario); COM_ANIO plays no
    // part in the search and is set from the row.
    bool TraerpPorNombre();
    // Loads the commune of ID_COMUNA; false without touching the database when ID_COMUNA < 1.
    // Com_Codigo is never read from the table: it keeps what the caller set.
    bool Traer();

    qint64 ID_COMUNA = 0;
    qint64 ID_REGION = 0;
    QString COM_NOMBRE;
    int COM_ANIO = 0;
    int COM_ESTADO = 0;
    QString Com_Codigo;
};

class ListComuna : public admin::Lista<Comuna> {
public:
    // Appends the communes of a year in name order, of one region when region > 0. A year below 1
    // reads nothing.
    void ComunasAnio(int anio, qint64 region);
    // The id of a commune code in a year; 0 when the code is empty, has no row, or on failure.
    qint64 ComunaPorCodigo(const QString& codigo, int anio);
    // A new item under sKey; nullptr (nothing added) when sKey is already present.
    Comuna* Add(qint64 ID_COMUNA, qint64 ID_REGION, const QString& COM_NOMBRE, int COM_ANIO, int COM_ESTADO,
                const QString& sKey = QString());
};
