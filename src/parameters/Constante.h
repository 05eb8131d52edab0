#pragma once
// Named global constants (ADM_CONSTANTE), one row per name, the value kept as text with a type word.
// Rows by id: 1 ANIO_TRIBUTARIO, 2 NUM_MAX_CONTRIB, 3 MES_ACTUAL, 4 UTA, 5 REBAVALIN4, 6 REAPAG,
// 7 MESINI_ACT, 8 MESFIN_ACT (readers take the third and fifth item of the id-ordered list).
#include <QString>
#include <QVariant>

#include "admin/AdminData.h"

class Constante {
public:
    // Loads the row of ID_CONST; false without touching the database when ID_CONST < 1, or when no row.
    bool Traer();
    // Const_Valor read by Const_Tipo (exact words): "INTEGER" the number rounded down, as a double;
    // "STRING" the text; "DOUBLE" the number; "DATE" the date; anything else an empty text. Numbers
    // and dates are read by the regional settings. A value that does not convert gives an invalid
    // QVariant and *ok false (the caller's conversion error).
    QVariant ComoTipo(bool* ok = nullptr) const;
    // Writes the value of a named constant, creating the row (with this type word) when the name is
    // missing; an existing row keeps its type word.
    bool Actualizar(const QString& nombre, const QString& valor, const QString& tipo);
    // Writes Const_Valor as a number into the row of ID_CONST ("." removed, "," made the decimal
    // point) and reloads the object. With ID_CONST 0 nothing is written and the answer is true.
    bool Guardar();

    qint64 ID_CONST = 0;
    QString CONST_NOMBRE;
    QString Const_Valor;
    QString Const_Tipo;
};

class ListConstante : public admin::Lista<Constante> {
public:
    // Appends every row in id order, each under its name as key.
    void Constantes();
    Constante* Add(qint64 ID_CONST, const QString& CONST_NOMBRE, const QString& Const_Valor,
                   const QString& Const_Tipo, const QString& sKey = QString());
};
