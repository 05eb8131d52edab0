/*
 * Lays out a read-only page of thirteen stored amounts from constant tables and fills it from the
 * code store. PaginaF22's constructor draws the rows, labels and boxes from those tables, this
 * class's constructor then locks the boxes, and TVFor22_8_2018 reads the code of each box and
 * shows its amount. The same tables go out through declaracionForm22_8_2018, so a change to one of
 * them reaches both the drawn page and its declaration.
 */
#include "pages/Form22_8_2018.h"

#include "common/Conv32.h"
#include "pages/DeclaracionesPaginas.h"
#include "store/GlobalF22.h"

namespace pages::form22_8detail {
using enum Entrada;
constexpr int kNo = kSinCambio;

// index, code, line, entry, opens, code set, help key, row, column
const Casilla kCasillas[] = {
    {0, 1055, 0, Mostrada, nullptr, kNo, nullptr, 0, 0},
    {1, 1056, 0, Mostrada, nullptr, kNo, nullptr, 1, 0},
    {2, 1057, 0, Mostrada, nullptr, kNo, nullptr, 2, 0},
    {3, 1058, 0, Mostrada, nullptr, kNo, nullptr, 3, 0},
    {4, 1060, 0, Mostrada, nullptr, kNo, nullptr, 4, 0},
    {5, 1061, 0, Mostrada, nullptr, kNo, nullptr, 5, 0},
    {6, 1062, 0, Mostrada, nullptr, kNo, nullptr, 6, 0},
    {7, 1099, 0, Mostrada, nullptr, kNo, nullptr, 7, 0},
    {8, 1100, 0, Mostrada, nullptr, kNo, nullptr, 8, 0},
    {12, 1114, 0, Mostrada, nullptr, kNo, nullptr, 9, 0},
    {9, 1063, 0, Mostrada, nullptr, kNo, nullptr, 11, 0},
    {10, 1064, 0, Mostrada, nullptr, kNo, nullptr, 12, 0},
    {11, 1065, 0, Mostrada, nullptr, kNo, nullptr, 13, 0},
};

// number, description, sign, height (twips): the rows in their order on screen
const Renglon kRenglones[] = {
    {"", "Precios de enajenaciones del conjunto de los bienes raíces situados en Chile", "+", 360},
    {"", "Menos: Precios de adquisición de los bienes raíces reajustados", "-", 360},
    {"", "Menos: Mejoras que hayan aumentado el valor de los bienes raíces reajustadas", "-", 360},
    {"", "Mayor o Menor valor determinado sobre renta devengada", "=", 360},
    {"", "Menos: Ingreso No Renta equivalente a 8.000 UF o saldo ejercicio anterior", "-", 360},
    {"", "Mayor valor percibido o devengado afecto a impuesto, o", "=", 360},
    {"", "Saldo de Ingreso No Renta a utilizar en los ejercicios siguientes", "=", 360},
    {"", "Renta Percibida por enajenaciones efectuadas en el ejercicio", "", 360},
    {"", "Saldo renta devengada a declarar en los ejercicios siguientes", "", 360},
    {"", "Renta percibida en el ejercicio por enajenaciones efectuadas en ejercicio anterior", "", 360},
    {"", "Opción Régimen de Tributación", "", 360, true},
    {"",
     "Mayor valor percibido según códigos 1099 y 1114 anteriores afecto al IGC o IA, a trasladar a código "
     "1032",
     "", 480},
    {"",
     "Mayor valor devengado según código 1061 anterior afecto a IGC a reliquidar, según instrucciones código "
     "1033",
     "", 480},
    {"",
     "Mayor valor percibido según códigos 1099 y 1114 anteriores afecto al Impuesto Único y Sustitutivo con "
     "tasa "
     "10%, a trasladar a código 1043",
     "", 480},
};

// The cells' column field indexes this array. A code label starts at 7400 and its box follows at
// 7400 + 450 = 7850, ending at 9350, just short of the signs at 9420.
const int kColumnas[] = {7400};
// The height has to hold the rows: they start at 840 and take 11 x 360 + 3 x 480 = 5400 twips,
// ending at 6240 of 6300. An added or taller row needs a larger height.
const Diseno kDiseno{9800, 6300, 840, 0, 7200, 0, 450, 1500, kColumnas, 9420, 8};

const Rotulo kRotulos[] = {
    {0, 60, 9800, 690,
     "RECUADRO N° 2: DETERMINACIÓN MAYOR O MENOR VALOR OBTENIDO POR PERSONAS NATURALES EN LAS ENAJENACIONES "
     "DE "
     "BIENES RAÍCES SITUADOS EN CHILE, NO ASIGNADOS A SU EMPRESA INDIVIDUAL"},
};

}  // namespace pages::form22_8detail

using namespace pages;

Form22_8_2018::Form22_8_2018(QWidget* owner)
    : PaginaF22(owner, form22_8detail::kCasillas, form22_8detail::kRenglones, form22_8detail::kDiseno,
                form22_8detail::kRotulos) {
    setObjectName(QStringLiteral("Form22_8_2018"));
    // The boxes exist by now, since the base constructor created them from this same table; a cell
    // added to it is locked too.
    for (const Casilla& c : form22_8detail::kCasillas) linea(c.indice).setLocked(true);
}

void Form22_8_2018::TVFor22_8_2018() {
    // The result of casilla(i) is used without a null check, so kCasillas must hold every index
    // from 0 to 12. The index is not the position in the table: box 12 is the tenth entry, code
    // 1114 on row 9, and box 9 comes after it with code 1063.
    for (int i = 0; i <= 12; ++i) mostrar(i, ValorMonto(TraerCodigo(casilla(i)->codigo)));
}

namespace pages {
DeclaracionPagina declaracionForm22_8_2018() {
    return {form22_8detail::kCasillas, form22_8detail::kRenglones, "Form22_8_2018", &form22_8detail::kDiseno,
            form22_8detail::kRotulos};
}
}  // namespace pages
