/*
 * Shows the stored certificates in a read-only grid whose rows are filled in stretches, as they
 * are needed. The load takes the identities, sizes the grid by their number and hands it a
 * function that reads and writes one stretch. The total is computed apart, so it does not depend
 * on which rows have been filled.
 */
#include "worksheets/provisional_payments/Dbx162.h"

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "worksheets/framework/Certificado.h"
#include "worksheets/provisional_payments/CertificadosRetencion.h"

namespace worksheets::dbx162detail {

using enum TipoColumna;

// The button captioned Aceptar has the Cancelar role, as there is nothing here to save.
const DeclaracionHoja kHoja{
    .nombre = "Dbx162",
    .caption = "Resumen de Certificados de Retención",
    .lugar = {0, 0, 5700, 5340},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4080, 4260, 1215, 375}, RolBoton::Cancelar, true}},
    .etiquetas = {{"Label1", "Total :", {2400, 3900, 1200, 255}, false, false, vbRightJustify},
                  // Under the amount column.
                  figura("TotRetAct", {120 + 1035 + 2030 + 650 + 30, 3870, 1455, 285})},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"       RUT", "", 1035, Texto},
        {"                Nombre", "", 2030, Texto},
        {"  Certif.", "", 650, Texto},
        {"Retención Act.   ", "", 1455, MontoSoloLectura},
    };
    g.grilla = {120, 540, 5460, 3240};
    g.soloMostrar = true;
    return g;
}();

}  // namespace worksheets::dbx162detail

namespace worksheets {

using namespace platform::forms;

Dbx162::Dbx162(QWidget* owner) : HojaGrilla(dbx162detail::kHoja, dbx162detail::kGrilla, owner) {
    TotRetAct = etiqueta("TotRetAct");
}

// Each certificate's row is written when first drawn or read; the load reads the identities and
// the total.
void Dbx162::TVDbx162() {
    // Shared because the fill function keeps using the list after this method has returned.
    auto ids = std::make_shared<const std::vector<qint64>>(identidadesCertificadosRetencion());
    const int n = int(ids->size());
    // Row 0 holds the titles and one row stays blank at the end: 3 certificates make 5 rows, of
    // which 1 to 3 are filled.
    GrPartic->setRows(n + 2);
    auto ruts = std::make_shared<RutsMostrados>();
    GrPartic->setFilasPorLlenar(1, n + 1, [this, ids, ruts](int desde, int hasta) {
        // Rows count from 1, identities from 0, and hasta is excluded: a call with 4 and 7 reads
        // ids[3] to ids[5] into rows 4, 5 and 6.
        const std::vector<CertificadoRetencion> filas =
            certificadosRetencionPorIdentidad(ids->data() + (desde - 1), hasta - desde);
        int i = desde;
        for (const CertificadoRetencion& c : filas) {
            GrPartic->setTextMatrix(i, 0, c.rut.isEmpty() ? QString() : (*ruts)(c.rut).trimmed());
            GrPartic->setTextMatrix(i, 1, c.nombre);
            GrPartic->setTextMatrix(i, 2, c.numCerti);
            ponerMonto(i, 3, c.actualizada);
            ++i;
        }
    });
    mostrarMonto(*TotRetAct, totalCertificadosRetencion());
}

}  // namespace worksheets
