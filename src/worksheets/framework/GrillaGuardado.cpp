/*
 * Checks a grid's rows and writes them to the database. Both steps walk the data rows above the
 * entry row and pass over those that are marked, incomplete or empty, so a marked row disappears
 * from the stored set when the rest replaces it. The check also rewrites each accepted RUT in its
 * formatted form, and the save reads the cells afterwards, so running the check first is what gets
 * the formatted text stored. The save then renumbers the rows and carries the number changes over
 * to the child rows.
 */
#include "worksheets/framework/GrillaInterno.h"

#include <QAbstractItemView>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {

using namespace grilla_detail;

bool Grilla::validarFilas() {
    if (dg_.soloMostrar) return true;
    if (!filasCargadasLeidas()) return false;
    int n = 0;
    for (int r = dg_.filasFijas; r < filaEntrada(); ++r) {
        // Skipped rows count too, so the number in a message is the row's position in the grid:
        // with the first row marked, a bad RUT in the second is reported as 2.
        ++n;
        if (filaMarcada(r) || filaIncompleta(r) || filaVacia(r)) continue;
        for (size_t c = 1; c < dg_.columnas.size(); ++c) {
            const Columna& col = dg_.columnas[c];
            const QString t = GrPartic->TextMatrix(r, int(c)).trimmed();
            if (col.tipo == TipoColumna::Rut) {
                if (t.isEmpty() && dg_.rutVacioPermitido) continue;
                QString formateado;
                if (!ValidarRut(t, formateado)) {
                    platform::Beep();
                    ventana_.mensaje(ventana_.mensajeRutInvalido(*this, n), platform::vbExclamation);
                    return false;
                }
                GrPartic->setTextMatrix(r, int(c), formateado);
            } else if (col.tipo == TipoColumna::Texto && col.largo > 0 && t.size() > col.largo) {
                ventana_.mensaje(
                    QStringLiteral("El texto de la fila %1 supera los %2 caracteres.").arg(n).arg(col.largo),
                    platform::vbExclamation);
                return false;
            }
        }
    }
    return true;
}

// A display-only grid, or one with no row set declared, has nothing to write and reports success.
bool Grilla::guardarFilas() {
    if (dg_.filas && !dg_.soloMostrar) {
        QStringList campos;
        // Parallel to the field names: each row's values are pushed in this same order.
        std::vector<int> cols;
        for (size_t c = 0; c < dg_.columnas.size(); ++c)
            if (dg_.columnas[c].campo) {
                campos << QString::fromLatin1(dg_.columnas[c].campo);
                cols.push_back(int(c));
            }
        // Rows that could not be read are never saved as empty ones.
        if (!filasCargadasLeidas()) return false;
        std::vector<FilaGuardada> filas;
        std::vector<std::pair<QString, QString>> movidas;  // item loaded -> item saved
        // Taken over all rows, marked ones included, before any number is assigned.
        const int mayor = mayorCargado();
        int nuevos = 0;
        for (int r = dg_.filasFijas; r < filaEntrada(); ++r) {
            if (filaMarcada(r) || filaIncompleta(r) || filaVacia(r)) continue;
            FilaGuardada f;
            const QString cargado = GrPartic->TextMatrix(r, 0).trimmed();
            const TipoColumna t0 = dg_.columnas[0].tipo;
            const bool fueCargada =
                (t0 == TipoColumna::NumItemOculto || t0 == TipoColumna::NumItemVisible) && !cargado.isEmpty();
            int numero = dg_.filas->numeroPara(r, r - dg_.filasFijas + 1, int(filas.size()), mayor + nuevos,
                                               fueCargada);
            // Moves the base on for the next new row: with 7 as the largest number, the first new
            // row is numbered from 7 and the second from 8.
            if (dg_.filas->numeracion == Numeracion::DesdeMayorCargado && !fueCargada) ++nuevos;
            // A negative result means the row keeps the item text it already has.
            f.numItem = numero < 0 ? cargado : ConjuntoFilas::textoNumItem(numero);
            for (int c : cols)
                f.valores << (esMonto(tipoGuardado(c)) ? QVariant(monto(r, c))
                                                       : valorGuardado(c, GrPartic->TextMatrix(r, c)));
            if (fueCargada) movidas.emplace_back(cargado, f.numItem);
            filas.push_back(std::move(f));
        }
        if (!reemplazarFilas(ventana_.conexionF22(), *dg_.filas, valoresClave(), campos, filas)) return false;
        // Child rows follow only once the parent rows are replaced; the first failure ends the
        // save.
        for (const FilasHijas& h : dg_.hijas)
            if (!seguirItemsPadre(ventana_.conexionF22(), h, valoresClave(), movidas)) return false;
    }
    return true;
}

}  // namespace worksheets
