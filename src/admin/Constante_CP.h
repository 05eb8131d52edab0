#pragma once
// Named constants of one taxpayer and product (ADM_CONSTANTE_CONTRIB_PROD); product 0 holds the
// constants valid for every product of the taxpayer. Names in use: ESTADO, REPRESENTANTE, IMPADIC,
// IGC_ESP, MESINI_ACT, MESFIN_ACT, 14BIS, FORMA_RENTA, TRANSA_BOLSA. Every reader of a constant makes
// a ListConstante_CP, calls Constantes_Contrib_Prod and looks the name up in mCol.
#include <QString>
#include <QVariant>

#include "admin/AdminData.h"

class Constante_CP {
public:
    // Loads the row of ID_CONST_CP; false without touching the database when ID_CONST_CP < 1, or when
    // no row (the properties then stay as they were).
    bool Traer();
    // Loads the ESTADO row of a taxpayer and product (the lowest id when there are several).
    bool TraerESTADO(qint64 idContrib, qint64 idProd);
    // Const_CP_Valor read by Const_CP_Tipo (exact words): "INTEGER" a 64-bit integer (banker's
    // rounding; ids are stored so), "STRING" the text, "DOUBLE" a double, "DATE" a date (numbers and
    // dates by the regional settings); any other type an empty text. A value that does not convert,
    // or an INTEGER beyond 64 bits, gives an invalid QVariant and *ok false: the caller's conversion
    // error. Reads no database.
    QVariant ComoTipo(bool* ok = nullptr) const;
    // Stores the value of a named constant of a taxpayer and product (the product matched exactly):
    // the first row of that name (lowest id) gets the value, its type word unchanged; without one a
    // row is inserted with this type word. Neither reads nor changes the object's properties.
    bool Actualizar(qint64 idContrib, qint64 idProd, const QString& nombre, const QString& valor,
                    const QString& tipo);
    // Stores the whole record: updated by ID_CONST_CP (name and type word in capitals) or, when the
    // id is 0, inserted as it stands and given the new row's id; then reloaded.
    bool Guardar();

    qint64 ID_CONST_CP = 0;
    qint64 ID_CONTRIB = 0;
    qint64 ID_PROD = 0;
    QString CONST_CP_NOMBRE;
    QString Const_CP_Valor;
    QString Const_CP_Tipo;
};

// The constants of a taxpayer, each under its name as key. The queries show no message: a failure
// answers false and keeps what was added before it, so that readers fall back to their defaults.
class ListConstante_CP : public admin::Lista<Constante_CP> {
public:
    // The taxpayer's constants of the product and of product 0, in name order. A name stored both
    // under the product and under product 0 is listed once, with the product's value (and of rows
    // repeated under one product the one with the lowest id); the rest of the list follows. False at
    // once when idContrib < 1 or idProd < 0.
    bool Constantes_Contrib_Prod(qint64 idContrib, qint64 idProd);
    // Whether the taxpayer has a constant of this name under any product (product 0 included).
    bool Constantes_Contri_Tipo(qint64 idContrib, const QString& nombre);
    // The year-close control rows (ADM_CTRL_CIERRE_AÑO) of a taxpayer, product and year, in name order;
    // their ID_CONST_CP is 0 and their type word "0".
    bool Constantes_Contrib_Prod2(qint64 idContrib, qint64 idProd, int anio);
    // A new item under sKey; nullptr (nothing added) when sKey is already present.
    Constante_CP* Add(qint64 ID_CONST_CP, qint64 ID_CONTRIB, qint64 ID_PROD, const QString& CONST_CP_NOMBRE,
                      const QString& Const_CP_Valor, const QString& Const_CP_Tipo,
                      const QString& sKey = QString());
};
