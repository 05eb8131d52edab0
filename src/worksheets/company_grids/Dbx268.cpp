/*
 * Applies credits to a tax base over twenty rows taken in order, where a row can use only what the
 * rows above it left. The boxes form six columns of twenty: remainder, readjusted remainder,
 * generated credit, credit used, remainder carried on and excess lost. A box's position encodes
 * its column and row, and Calc receives that position from the load, from a box being left and
 * from typing being followed. Column 3 is the shared state: FormulaCredUtil adds it up above the
 * row, so the load goes from row 1 down, after a first pass has readjusted the remainders that the
 * second one reads.
 */
#include "worksheets/company_grids/Dbx268.h"

#include <array>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AyudasMotor.h"
#include "engine/FuncionesF22.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "worksheets/company_grids/CreditosIdpc.h"

namespace worksheets::dbx268detail {

constexpr int kGrupo = 8;
constexpr int kFila = 300;
constexpr int kPrimeraFila = 780;
constexpr int kColIzq = 5040;
constexpr int kColPaso = 1380;
// Twenty rows of 300 below 780, plus a gap of 180, put the button at 6960. FormDisplay repeats
// this sum with the visible rows only, so both must change together.
constexpr int kBotonTop = kPrimeraFila + 20 * kFila + 180;

const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "Dbx268",
        .caption = "Créditos contra el IDPC determinado según Contabilidad Completa",
        .lugar = {0, 0, 13560, kBotonTop + 1020},
        .colocacion = Colocacion::Centra,
        .botones = {{"CmdAceptar", "Aceptar", {11880, kBotonTop, 1215, 375}, RolBoton::AceptarGuarda}},
        .etiquetas =
            {
                {"Label1", "Remanente Año Anterior V. Nominal", {kColIzq, 120, 1320, 600}, true, true, 2, 0},
                {"Label1",
                 "Remanente Año Anterior Actualizado",
                 {kColIzq + kColPaso, 120, 1320, 600},
                 true,
                 true,
                 2,
                 1},
                {"Label1",
                 "Créditos generados en el año ",
                 {kColIzq + 2 * kColPaso, 120, 1320, 600},
                 true,
                 true,
                 2,
                 2},
                {"Label1", "Crédito Utilizado", {kColIzq + 3 * kColPaso, 120, 1320, 600}, true, true, 2, 3},
                {"Label1",
                 "Remanente Año Siguiente",
                 {kColIzq + 4 * kColPaso, 120, 1320, 600},
                 true,
                 true,
                 2,
                 4},
                {"Label1",
                 "Exceso de créditos que se pierden",
                 {kColIzq + 5 * kColPaso, 120, 1320, 600},
                 true,
                 true,
                 2,
                 10},
            },
    };
    // The row captions beside their boxes.
    for (int r = 1; r <= 20; ++r)
        h.etiquetas.push_back({.nombre = "Label1",
                               .caption = creditosidpc::kCaptions[r - 1],
                               .lugar = {120, kPrimeraFila + kFila * (r - 1) + 30, 4860, 255},
                               .indice = creditosidpc::indiceCaption(r)});
    return h;
}();

// The detail names of the bound boxes, kept for the declaration.
struct Nombres {
    // Slot r belongs to row r and slot 0 stays empty, hence 21 entries for 20 rows.
    std::array<QByteArray, 21> remanente, generado, utilizado;
    Nombres() {
        for (int r = 1; r <= 20; ++r) {
            remanente[size_t(r)] = "RemAnoAnt" + QByteArray::number(r);
            generado[size_t(r)] = "CIDPCCredGen" + QByteArray::number(r);
            utilizado[size_t(r)] = "CIDPCCredUtl" + QByteArray::number(r);
        }
    }
};
// The box declarations keep bare pointers into these byte arrays, so this object must be defined
// above kCajas, live as long as it does and never change.
const Nombres kNombres;

const DeclaracionCajas kCajas = [] {
    using enum TipoCaja;
    DeclaracionCajas d;
    // Columns outside, rows inside: a box's place in the list is then equal to its index 20 * c +
    // r - 1, which Text1, escribir and Calc depend on. Row 14 of column 2 is 40 + 13 = 53.
    for (int c = 0; c < 6; ++c)
        for (int r = 1; r <= 20; ++r) {
            const bool arrastra = r >= 14;
            // The store keeps the kinds up to 16: the others show their results and are not kept.
            const bool guardada = r <= 16;
            // A null name means the box is neither loaded nor stored. Columns 1, 4 and 5 have none
            // in any row, since Calc derives them again from the others.
            const char* detalle = nullptr;
            TipoCaja tipo = Calculada;
            if (c == 0 && arrastra) {
                if (guardada) detalle = kNombres.remanente[size_t(r)].constData();
                tipo = Monto;
            } else if (c == 2) {
                if (guardada) detalle = kNombres.generado[size_t(r)].constData();
                // Row 14 takes no typing here, yet its generated credit has a detail name, so it
                // is still loaded and saved.
                if (r != 14) tipo = Monto;
            } else if (c == 3 && guardada) {
                detalle = kNombres.utilizado[size_t(r)].constData();
            }
            const int i = 20 * c + r - 1;
            d.cajas.push_back({"Text1",
                               i,
                               {kColIzq + kColPaso * c, kPrimeraFila + kFila * (r - 1), 1320, 285},
                               tipo,
                               detalle ? Destino::Detalle : Destino::Ninguno,
                               0,
                               detalle,
                               detalle ? kGrupo : 0,
                               i,
                               true,
                               nullptr,
                               tipo == Monto ? Teclado::Monto : Teclado::Libre});
        }
    return d;
}();

}  // namespace worksheets::dbx268detail

namespace worksheets {

// A property that is absent reads as 0, so a window made without properties has both bases at 0.
Dbx268::Dbx268(QWidget* owner, const pages::Propiedades& p)
    : HojaCajas(dbx268detail::kHoja, dbx268detail::kCajas, owner),
      idpc_(p.value(QStringLiteral("IDPC")).toDouble()),
      idpcChilena_(p.value(QStringLiteral("IDPCFuenteChilena")).toDouble()) {
    // filas[r - 1] is the caption of row r; FormDisplay moves it together with the boxes of that
    // row.
    for (int r = 1; r <= 20; ++r) filas.push_back(etiqueta("Label1", creditosidpc::indiceCaption(r)));
    // Every box starts from the design's 0; the load replaces those it fills.
    for (int i = 0; i < cantidad(); ++i) escribir(i, 0);
}

// The stored remainders and generated credits were loaded by the frame; every row is computed from
// the top, the remainders first.
void Dbx268::TVDbx268() {
    // This pass is needed for column 1, which the loop below reads for rows 14 to 20. The used and
    // carried figures it leaves are provisional, because the rows above are not computed yet, and
    // the next loop overwrites them.
    for (int r = 14; r <= 20; ++r) Calc(indice(r, 0));
    const int regimen = TipoRegimenTasa();
    for (int r = 1; r <= 20; ++r) {
        Calc(indice(r, 2));
        if (gTipoRegimen == 1 && r >= 3 && r <= 6) {
            // The row keeps the amounts computed from its stored credit; the box shows none.
            escribir(indice(r, 2), 0);
            Text1(indice(r, 2))->setEnabled(false);
        }
    }
    // Hiding comes after the computation, and the hidden rows 3 to 6 still count in column 3 for
    // the rows below them.
    if (regimen == 1 || regimen == 2) FormDisplay(1);
    if (regimen == 2) setCaption(QStringLiteral("Créditos contra el IDPC"));
}

// Mode 0 shows the twenty rows; any other mode hides rows 3 to 6 and moves the later ones up. Row
// 7 then takes the third place, at 780 + 2 * 300 = 1380, and with 16 rows the button stands at
// 5760 and the window is 6780 high.
void Dbx268::FormDisplay(int modo) {
    using namespace dbx268detail;
    int visibles = 0;
    for (int r = 1; r <= 20; ++r) {
        const bool ve = modo == 0 || r < 3 || r > 6;
        const int top = kPrimeraFila + kFila * visibles;
        filas[size_t(r - 1)]->setVisible(ve);
        filas[size_t(r - 1)]->Move(120, top + 30, 4860, 255);
        for (int c = 0; c < 6; ++c) {
            platform::forms::TextBox* t = Text1(indice(r, c));
            t->setVisible(ve);
            t->Move(kColIzq + kColPaso * c, top, 1320, 285);
        }
        if (ve) ++visibles;
    }
    const int arriba = kPrimeraFila + kFila * visibles + 180;
    if (BtnZK* b = boton(QStringLiteral("CmdAceptar"))) b->Move(11880, arriba, 1215, 375);
    Move(Left(), Top(), Width(), arriba + 1020);
}

// Returns the smaller of the credit available and what is left of the base, never letting that
// rest go below 0. With a base of 1000, 700 used above and 500 available, the row uses 300; with
// 1200 used above it uses 0.
double Dbx268::FormulaCredUtil(int r, double disponible, bool desdeRemanente) const {
    double usados = 0;
    for (int j = 1; j < r; ++j) usados += valor(indice(j, 3));
    double base;
    // This test comes before the limit test, so for a remainder in rows 18 and 19 the base is not
    // set to 0 by TipoContrib7BajoLimite.
    if ((r == 18 || r == 19) && desdeRemanente)
        base = gIDPCDeterminado;
    else if (TipoContrib7BajoLimite())
        base = 0;
    else
        base = (r == 18 || r == 19) ? idpc_ : idpcChilena_;
    return MinimoDeDos(std::max(base - usados, 0.0), disponible);
}

void Dbx268::Calc(int index) {
    // Undoes indice: 53 gives column 2 and row 14. Columns other than 0 and 2 are results and
    // compute nothing.
    const int r = index % 20 + 1, c = index / 20;
    if (c == 0 && r >= 14) {
        const double nominal = valor(index);
        const double actualizado = ActualizarValor(nominal, -1);
        escribir(indice(r, 1), actualizado);
        const double usado = FormulaCredUtil(r, actualizado + valor(indice(r, 2)), true);
        escribir(indice(r, 3), usado);
        escribir(indice(r, 4), actualizado + valor(indice(r, 2)) - usado);
        return;
    }
    if (c != 2) return;
    const double generado = valor(index);
    if (r <= 13) {
        if (r == 11) {
            // A credit equal to the cap is accepted; with a monthly unit of 60000 the cap is
            // 30000000.
            const double tope = 500 * std::abs(store::utmMensual(12));
            if (generado > tope) {
                mensaje(
                    QStringLiteral("El Valor Ingresado supera las 500 UTM ") + QString::number(tope, 'f', 0),
                    platform::vbExclamation);
                escribir(index, 0);
                if (isVisible()) Text1(index)->SetFocus();
                return;
            }
        }
        const double usado = FormulaCredUtil(r, generado, false);
        escribir(indice(r, 3), usado);
        // The used credit is read back from its box, where it was rounded to whole pesos, so that
        // used plus lost adds up to the generated credit shown.
        escribir(indice(r, 5), generado - valor(indice(r, 3)));
        return;
    }
    // Column 1 was filled by the column 0 branch, so a change in the generated credit does not
    // readjust the remainder again.
    const double actualizado = valor(indice(r, 1));
    const double usado = FormulaCredUtil(r, actualizado + generado, false);
    escribir(indice(r, 3), usado);
    escribir(indice(r, 4), valor(indice(r, 1)) + valor(index) - valor(indice(r, 3)));
}

void Dbx268::trasAceptarCaja(int i, int, double) { Calc(i); }

}  // namespace worksheets
