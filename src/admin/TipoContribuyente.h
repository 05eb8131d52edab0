#pragma once
// The taxpayer types: ADM_TIPO_CONTRIB, and ADM_TIPO_CONTRIB2021 with the same columns for the tax
// years from 2021. TC_PERSONA (the person kind) only filters; the items do not carry it.
#include <QString>

#include "admin/AdminData.h"

class TipoContribuyente {
public:
    // Loads the ADM_TIPO_CONTRIB row of ID_TIPOCONTRIB; false at once when ID_TIPOCONTRIB < 1.
    bool Traer();

    qint64 ID_TIPOCONTRIB = 0;
    QString TC_DESCRIPCION;
    int TC_ESTADO = 0;
};

class ListTipoContrib : public admin::Lista<TipoContribuyente> {
public:
    // Every type by description, from ADM_TIPO_CONTRIB2021 when the year is after 2020.
    void TiposContrib(int anio);
    // The types of a person kind by description, from ADM_TIPO_CONTRIB2021 only when the year is 2021:
    // a blank kind lists every type; "N" (exactly) adds type 10 to the natural persons' types.
    void TiposContribXPersona(const QString& persona, int anio);
    // A new item under sKey; nullptr (nothing added) when sKey is already present.
    TipoContribuyente* Add(qint64 ID_TIPOCONTRIB, const QString& TC_DESCRIPCION, int TC_ESTADO,
                           const QString& sKey = QString());
};
