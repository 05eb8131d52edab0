#pragma once
// Kinds of monthly tax parameter (ADM_TIPO_PARAMETRO): 1 UF, 2 UTM, 3 IPC, 4 FACTOR, 5 VARIPC,
// 6 FACTORFUT. The ids are fixed throughout the system; the parameter editor finds a type by its name.
#include <QString>

#include "admin/AdminData.h"

class TipoParametro {
public:
    // Loads the row of ID_TPA; false without touching the database when ID_TPA < 1, or when no row.
    bool Traer();
    // Gives the type with this id this name (upper case, surrounding blanks kept), creating the row
    // under that id when it is missing. False, writing nothing, for a blank name or an id below 1.
    bool Actualizar(const QString& nombre, int id);

    int ID_TPA = 0;
    QString TPA_DESCRIPCION;
};

class ListTipoParametro : public admin::Lista<TipoParametro> {
public:
    // Appends every type in alphabetical order of its name, each under its id as key.
    void TiposParam();
    TipoParametro* Add(int ID_TPA, const QString& TPA_DESCRIPCION, const QString& sKey = QString());
};
