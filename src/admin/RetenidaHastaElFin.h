#pragma once
// A process-wide holder of a kept connection and what goes with it, never destroyed: at the process's
// exit QtSql's own state may be gone before a static's destructor would close the connection, so
// `Cerrar` closes it when the application object ends instead.
#include <QCoreApplication>

namespace admin::datadetail {

template <class T, void (*Cerrar)()>
T& retenidaHastaElFin() {
    static T& v = *new T;
    static const bool cierreRegistrado = [] {
        qAddPostRoutine(Cerrar);
        return true;
    }();
    (void)cierreRegistrado;
    return v;
}

}  // namespace admin::datadetail
