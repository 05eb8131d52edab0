/*
 * Lays out nine amount boxes with their captions from a single table and keeps a total beneath
 * them. Each box is bound to a detail of group 5, so loading and storing the amounts is left to
 * the frame. The total has two sources: after a load it is the engine's sum of appraisals, and on
 * a recomputation it is added up from the boxes. DBX258 calls the same engine sum for its item B.
 */
#include "worksheets/other_taxes/DBX259.h"

#include "common/Conv32.h"
#include "engine/ImpuestoUnicoArt21.h"

namespace worksheets::dbx259detail {

constexpr int kGrupo = 5;  // the detail group of code 113
constexpr int kTop = 540, kPaso = 360;

struct Item {
    const char* caption;
    const char* detalle;
};
// A row's position here is its box index, tab position and caption index at once. Both loops below
// run to a literal 9, so a row added or removed must change them too. With kTop 540 and kPaso 360,
// the last row's box is at 3420 and the total at 3810.
const Item kItems[] = {
    {"Art 17 nº 8 inciso 4 LIR", "ART17"},
    {"Art. 35 LIR", "ART35"},
    {"Art. 36 Inc. 2º LIR", "ART36"},
    {"Art. 38 LIR", "ART38"},
    {"Art 41 E LIR", "ART41"},
    {"Art 70 y 71 LIR", "ART70"},
    {"Art 64 CT", "ART64"},
    {"Art 65 CT", "ART65"},
    {"Letra E , Art 14 LIR", "LETRAE"},
};

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 9; ++i)
        d.cajas.push_back({"Afectos",
                           i,
                           {3240, kTop + i * kPaso, 1800, 285},
                           TipoCaja::Monto,
                           Destino::Detalle,
                           0,
                           kItems[i].detalle,
                           kGrupo,
                           i,
                           true,
                           nullptr,
                           Teclado::Monto,
                           0,
                           false,
                           true});  // Backspace recomputes too
    return d;
}();

const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "DBX259",
        .caption = "Tasaciones y Presunciones de Rentas",
        .lugar = {0, 0, 5400, 5160},
        .encabezado = Encabezado::LineaActual,
        .botones = {{"Ok", "Aceptar", {3825, 4260, 1215, 375}, RolBoton::AceptarGuarda}},
    };
    for (int i = 0; i < 9; ++i)
        h.etiquetas.push_back({"Texto",
                               kItems[i].caption,
                               {240, kTop + i * kPaso + 30, 2900, 255},
                               false,
                               false,
                               platform::forms::vbLeftJustify,
                               i});
    h.etiquetas.push_back({"Label1", "Total", {240, kTop + 9 * kPaso + 60, 2900, 255}, false, true});
    h.etiquetas.push_back(figura("Valor", {3240, kTop + 9 * kPaso + 30, 1800, 285}, 1));
    return h;
}();

}  // namespace worksheets::dbx259detail

namespace worksheets {

using namespace platform::forms;

DBX259::DBX259(QWidget* owner) : HojaCajas(dbx259detail::kHoja, dbx259detail::kCajas, owner) {
    Valor1 = etiqueta("Valor", 1);
}

void DBX259::TVDBX259() {
    const double tasaciones = SumaTasacionesArt21();
    Valor1->setCaption(QString::number(tasaciones, 'f', 0), tasaciones);
}

// An empty box gets a written 0 before it is added, so no blank is left beside a computed total.
void DBX259::Calc() {
    double total = 0;
    for (int i = 0; i < cantidad(); ++i) {
        if (caja(i)->Text().isEmpty()) escribir(i, 0);
        total += valor(i);
    }
    Valor1->setCaption(QString::number(total, 'f', 0), total);
}

}  // namespace worksheets
