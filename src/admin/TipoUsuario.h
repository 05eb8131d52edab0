#pragma once
// One row of the user types of ADM_TIPO_USUARIO (2 is the administrator).
#include <QString>
#include <QtGlobal>

class TipoUsuario {
public:
    // Loads the type of ID_TIPOUSR; false without reading when ID_TIPOUSR < 1, false when there is
    // no such row. A Null description reads as "".
    bool Traer();

    qint64 ID_TIPOUSR = 0;
    QString TU_DESCRIPCION;
};
