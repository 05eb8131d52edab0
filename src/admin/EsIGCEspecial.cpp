#include "admin/EsIGCEspecial.h"

#include "admin/Constante_CP.h"
#include "admin/MarcaAdministracion.h"
#include "store/ActParam.h"
#include "store/Global.h"

namespace igc_especial_detail {
int gAmbitos = 0;     // live RecuerdaIGCEspecial scopes
int gRecordado = -1;  // -1 not read yet in the scopes, else 0 / 1

// The last answer read, with the administration database's mark taken before the read: while the mark
// stays, no desk or program changed that database, and the answer is the one a read would give now
// (reading opens the database: on the installation's server, two round trips).
struct Lectura {
    qint64 contribuyente = 0;
    QString cadena;
    quint64 marca = 0;  // 0: nothing kept
    bool especial = false;
};
Lectura gLectura;

bool leer() {
    const QString cadena = CadenaConexionAdmin();
    const quint64 marca = admin::marcaAdministracion(cadena).value_or(0);
    if (marca != 0 && marca == gLectura.marca && gLectura.contribuyente == gIdContribuyente && gLectura.cadena == cadena)
        return gLectura.especial;
    gLectura = {};
    // The taxpayer's constants valid for every product (product 0), as every reader of a constant
    // gets them. A failing read shows nothing and counts as no constant (and is not kept).
    ListConstante_CP constantes;
    if (!constantes.Constantes_Contrib_Prod(gIdContribuyente, 0)) return false;
    bool especial = false;
    for (const Constante_CP& c : constantes.mCol)
        if (c.CONST_CP_NOMBRE == QLatin1String("IGC_ESP")) {
            especial = c.Const_CP_Valor == QLatin1String("1");
            break;
        }
    gLectura = {gIdContribuyente, cadena, marca, especial};
    return especial;
}

}  // namespace igc_especial_detail

bool EsIGCEspecial() {
    namespace d = igc_especial_detail;
    if (d::gAmbitos == 0) return d::leer();
    if (d::gRecordado < 0) d::gRecordado = d::leer() ? 1 : 0;
    return d::gRecordado == 1;
}

RecuerdaIGCEspecial::RecuerdaIGCEspecial() { ++igc_especial_detail::gAmbitos; }

RecuerdaIGCEspecial::~RecuerdaIGCEspecial() {
    if (--igc_especial_detail::gAmbitos == 0) igc_especial_detail::gRecordado = -1;
}
