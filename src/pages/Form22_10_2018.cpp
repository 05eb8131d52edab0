/*
 * Sets out a single-column page of credits and remainders as constant tables and ties its boxes to
 * the stored codes. Loading refreshes code 841 and then draws every box from the store. Leaving a
 * box tidies its text, previews the two remainders, saves, and draws again from the store, so what
 * stays on screen is what was stored rather than what was typed. The box indices written into the
 * methods must agree with the positions in the tables.
 */
#include "pages/Form22_10_2018.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "engine/LineasSuma.h"
#include "pages/DeclaracionesPaginas.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"

namespace pages::form22_10detail {
using enum Entrada;
constexpr int kNo = kSinCambio;

// The index doubles as the row and the column is always 0, so C(21, 828, Digitada) puts box 21 on
// row 21. The line number is 0, and the null pointer after the entry kind means the box opens no
// worksheet.
#define C(i, codigo, entrada) \
    { i, codigo, 0, entrada, nullptr, kNo, nullptr, i, 0 }
// Box i belongs to the i-th entry of kRenglones, 29 of each. Inserting a box in the middle shifts
// the rows after it, and the indices 15 and 21 to 28 used in the methods below must then shift
// too.
const Casilla kCasillas[] = {
    C(0, 898, Mostrada),  C(1, 373, Mostrada),  C(2, 1092, Mostrada), C(3, 1093, Mostrada),
    C(4, 1094, Mostrada), C(5, 1095, Mostrada), C(6, 365, Mostrada),  C(7, 382, Mostrada),
    C(8, 761, Mostrada),  C(9, 773, Mostrada),  C(10, 366, Mostrada), C(11, 392, Mostrada),
    C(12, 984, Mostrada), C(13, 839, Mostrada), C(14, 384, Mostrada), C(15, 1022, Mostrada),
    C(16, 390, Mostrada), C(17, 742, Mostrada), C(18, 841, Mostrada), C(19, 387, Mostrada),
    C(20, 855, Mostrada), C(21, 828, Digitada), C(22, 830, Digitada), C(23, 829, Mostrada),
    C(24, 238, Digitada), C(25, 999, Digitada), C(26, 998, Digitada), C(27, 953, Mostrada),
    C(28, 859, Digitada),
};
#undef C

// The empty first field is the row's line number, which these rows do not have.
#define R(texto, signo, alto) \
    { "", texto, signo, alto }
// The signs are captions only: rows 21, 22 and 23 read plus, minus, equals, as do rows 25, 26 and
// 27, but the subtraction itself is done by index in linea_LostFocus and GrFORM22_10.
const Renglon kRenglones[] = {
    R("Crédito por donaciones al FNR según Art. 4°, Ley N°20.444", "", 285),
    R("Crédito por donaciones para fines culturales.", "", 285),
    R("Crédito por IDPC por retiros y dividendos afectos a los IGC ó IA percibidos por empresas acogidas al "
      "Régimen del artículo 14 letra A de empresas acogidas al Régimen del artículo 14 letra A.",
      "", 390),
    R("Crédito por IDPC por retiros y dividendos afectos a los IGC ó IA percibidos por empresas acogidas al "
      "Régimen del artículo 14 letra A de empresas acogidas al Régimen del artículo 14 letra B, sin "
      "obligación "
      "de restitución",
      "", 390),
    R("Crédito por IDPC equivalente al 65%  por retiros y dividendos afectos a los IGC ó IA percibidos por "
      "empresas acogidas al Régimen del artículo 14 letra A de empresas acogidas al Régimen del artículo 14 "
      "letra B.",
      "", 390),
    R("Crédito por IDPC por pago voluntario por retiros y dividendos afectos a los IGC ó IA percibidos por "
      "empresas acogidas al Régimen del artículo 14 letra A de empresas acogidas al Régimen del artículo 14 "
      "letra A ó B.",
      "", 390),
    R("Crédito por contribuciones de bienes raices", "", 285),
    R("Crédito por donaciones para fines educacionales", "", 285),
    R("Crédito por donaciones para fines deportivos", "", 285),
    R("Crédito por donaciones para fines sociales", "", 285),
    R("Crédito por bienes físicos del activo inmovilizado del ejercicio", "", 285),
    R("Crédito por rentas de zonas francas", "", 285),
    R("Otras rebajas especiales", "", 285),
    R("Remanente de Crédito por bienes físicos del activo inmovilizado proveniente de inversiones AT 1999 - "
      "2002",
      "", 285),
    R("Crédito por donaciones a Univer. e Inst. Profesionales", "", 285),
    R("Crédito por IDPC por retiros o dividendos percibidos e ingreso diferido de empresas acogidas al "
      "régimen "
      "de la letra A) del Art. 14 ter",
      "", 285),
    R("Crédito por inversiones Ley Arica", "", 285),
    R("Crédito por inversiones Ley Austral", "", 285),
    R("Crédito por impuestos extranjeros, según Arts. 41 A letra A y 41 C", "", 285),
    R("Crédito por impuestos extranjeros, según Arts. 41 A letra B y C y 41 C", "", 285),
    R("Crédito por inversión privada en actividades de Investigación y Desarrollo Ley N°20.241.", "", 285),
    R("Crédito IEAM ejercicio", "+", 285),
    R("Crédito IEAM utilizado en el ejercicio", "-", 285),
    R("Remanente crédito IEAM a devolver a través de Línea 73 Código 36", "=", 285),
    R("Saldo crédito Impuesto Tasa Adicional ex-Art. 21", "", 285),
    R("Remanente   gasto   por   donaciones   culturales   según   Art.   8°   Ley   N° 18.985/1990 "
      "ejercicio "
      "anterior",
      "+", 285),
    R("Gasto por donaciones culturales según Art. 8° Ley N° 18.985/1990 imputado en el ejercicio", "-", 285),
    R("Remanente gasto por donaciones culturales según Art. 8, Ley N° 18.985/1990 ejercicio siguiente", "=",
      285),
    R("Crédito por gastos de Capacitación Mensual con derecho a devolución (Art. 6, Ley N° 20.326/2009)", "",
      285),
};
#undef R

// One entry is enough because every box stands in column 0.
const int kColumnas[] = {8400};
// The bars beside the two groups of rows.
const Rotulo kRotulos[] = {
    {0, 120, 120, 6870, ""},
    {0, 6990, 120, 1425, ""},
};
const Diseno kDiseno{10680, 9000, 120, 120, 8220, 0, 480, 1500, kColumnas, 10380, 7};

}  // namespace pages::form22_10detail

using namespace pages;

Form22_10_2018::Form22_10_2018(QWidget* owner)
    : PaginaF22(owner, form22_10detail::kCasillas, form22_10detail::kRenglones, form22_10detail::kDiseno,
                form22_10detail::kRotulos) {
    setObjectName(QStringLiteral("Form22_10_2018"));
    // Boxes 15 and 27 are left out of the locking. Text typed there is still not kept: GrFORM22_10
    // does not store box 15, works out box 27 by itself, and the redraw on leaving replaces both
    // texts.
    for (const Casilla& c : casillas())
        if (c.entrada == Entrada::Mostrada && c.indice != 15 && c.indice != 27)
            linea(c.indice).setLocked(true);
}

// The calculation has to come before the drawing, or box 18 would show the earlier amount of code
// 841.
void Form22_10_2018::Form_Load() {
    CalcCod841();
    TVFORM22_10();
}

// Overwrites every box with its stored amount, so anything typed must be saved before this is
// called.
void Form22_10_2018::TVFORM22_10() {
    for (const Casilla& c : casillas()) mostrar(c.indice, valorCodigo(c.codigo));
}

// The lookup can yield null for an index without a box, hence the test before the entry kind is
// read.
void Form22_10_2018::linea_KeyPress(int Index, int& KeyAscii) {
    const Casilla* c = casilla(Index);
    if (c && c->entrada == Entrada::Digitada) EnviarTab(KeyAscii);
}

void Form22_10_2018::linea_LostFocus(int Index) {
    platform::forms::TextBox& caja = linea(Index);
    // Text that cannot be read as an amount is left as it stands.
    const auto reformatear = [&caja] {
        if (const std::optional<double> v = leerMonto(caja.Text())) caja.setText(textoMonto(*v));
    };
    reformatear();
    // Works from the texts on screen: 500 in box 21 and 700 in box 22 give -200, which is raised
    // to 0.
    const auto resto = [this](int a, int b) {
        return MaximoDeDos(0, ValorMonto(linea(a).Text()) - ValorMonto(linea(b).Text()));
    };
    mostrar(23, resto(21, 22));
    reformatear();
    mostrar(27, resto(25, 26));
    // Saving comes before the redraw, which would otherwise put the old stored amounts over the
    // typed ones.
    GrFORM22_10();
    TVFORM22_10();
}

void Form22_10_2018::GrFORM22_10() {
    // Only typed boxes are stored: one only shown may hold an amount another desk replaced since. A
    // remainder follows from what the store then holds for its two boxes, never from a stale text.
    const auto resto = [this](int de, int menos) {
        // The pointers are not checked, so the indices passed in must exist in kCasillas.
        return MaximoDeDos(0, valorCodigo(casilla(de)->codigo) - valorCodigo(casilla(menos)->codigo));
    };
    store::enUnaTransaccion([&] {
        // The order matters: 21 and 22 are saved before 23, and 25 and 26 before 27, because each
        // remainder reads the store. With 1000 stored in code 999 and 300 just typed for 998, code
        // 953 becomes 700.
        for (int i : {24, 21, 22, 23, 25, 26, 27, 28}) {
            if (i != 23 && i != 27) {
                guardarTecleada(i);
                continue;
            }
            const double valor = i == 23 ? resto(21, 22) : resto(25, 26);
            // An unchanged remainder is not written again.
            if (valor != valorCodigo(casilla(i)->codigo)) GuardarCodigo(casilla(i)->codigo, 1, valor);
        }
    });
}

namespace pages {
// Hands out the same tables the constructor uses; the members not given here keep their empty
// defaults.
DeclaracionPagina declaracionForm22_10_2018() {
    return {form22_10detail::kCasillas, form22_10detail::kRenglones, "Form22_10_2018",
            &form22_10detail::kDiseno, form22_10detail::kRotulos};
}
}  // namespace pages
