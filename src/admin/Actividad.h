#pragma once
// The economic activities of ADM_ACTIVIDAD, one row per activity code and tax year. actividad loads
// one by id, inserts one, tells whether a code or a year exists and deletes a year's catalogue;
// ListActividad lists a year's activities, searches them by description or code, and finds a code's id.
#include <QString>

#include "admin/AdminData.h"

class actividad {
public:
    // Inserts ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO (false without touching the database
    // when the code is empty). ID_ACTIV keeps what it held. It does not test whether the code exists
    // in the year already (Existe2019 does).
    bool GuardarActividad();
    // Whether ACT_CODIGO exists in ACT_ANIO.
    bool Existe2019();
    // Whether ACT_ANIO has any activity.
    bool Existe();
    // Deletes every activity of ACT_ANIO; false (and nothing deleted) when the year has none.
    bool Elimna();
    // Loads the activity of ID_ACTIV; false without touching the database when ID_ACTIV < 1.
    bool Traer();

    // The regime properties hold no value: no query fills them and nothing reads them.
    int ID_TIPOREGIM() const { return 0; }
    void setID_TIPOREGIM(int) {}
    QString REGIMEN_CODIGO() const { return QString(); }
    void setREGIMEN_ANIO(int) {}

    qint64 ID_ACTIV = 0;
    QString ACT_CODIGO;
    int ACT_ANIO = 0;
    QString ACT_DESCRIPCION;
    int ACT_ESTADO = 0;
};

class ListActividad : public admin::Lista<actividad> {
public:
    // Appends the activities of a year ordered by description; a year below 1 reads nothing.
    void ActividadesAnio(int anio);
    // The id of an activity code in a year; 0 when the code is empty, has no row, or on failure.
    qint64 ActividadPorCodigo(const QString& codigo, int anio);
    // Appends the activities of a year whose description holds descripcion anywhere (without regard
    // to case; "%" and "_" act as wildcards), or, when descripcion is empty, the activity whose code
    // equals codigo without regard to case. A year below 1 reads nothing.
    void ActividadesBusq(int anio, const QString& descripcion, const QString& codigo);
    // A new item under sKey; nullptr (nothing added) when sKey is already present.
    actividad* Add(qint64 ID_ACTIV, const QString& ACT_CODIGO, int ACT_ANIO, const QString& ACT_DESCRIPCION,
                   int ACT_ESTADO, const QString& sKey = QString());
};
