#pragma once
// The exempt-income items of the global complementary tax, one item named by its label.
#include <QString>

// Sets r1 .. r6 to 0 and fills them for the item the label names ("07 Fondos Mutuos": r1 the exempt
// amount, r3 the credit of the exempt mutual-fund investments, ...).
void CalculaRentasExentas(const QString& item, double& r1, double& r2, double& r3, double& r4, double& r5,
                          double& r6);

namespace engine {

// One item's amounts by name, as CalculaRentasExentas hands them back (its fifth output is always 0).
// The credits are those of the fund-benefit rows, by their columns.
struct RentasExentas {
    double exento = 0;                 // the item's amount exempt from the global complementary tax
    double creditos = 0;               // C7 + C8 + C11 + C12 + C16 + C17
    double creditosConDevolucion = 0;  // C8 + C10 + C12 + C17; for the mutual funds, their line-34 credit
    double creditosSinDevolucion = 0;  // C7 + C11 + C16
    double creditoTasaArt21 = 0;       // C21, the former art. 21 additional-rate credit
};
// The items by what they compute: the pass names them so, without comparing labels.
enum class ItemExento {
    Dividendos,                 // "02 Dividendos", "07 Ben. Fdos Ley 20.712"
    ExcedenteLibreDisposicion,  // "07 Excedente Libre Disposición"
    FondosMutuos,               // "07 Fondos Mutuos"
    Depositos,                  // "07 Depósitos y Otros C.Mob."
    RetiroCav,                  // "07 Retiro  CAV (cta 2)"
    RetiroApv,                  // "07 Retiro APV, Art 42 bis inc 2º LIR"
    SinMonto,                   // every other label: no amount
};
ItemExento itemExento(const QString& item);
// The worksheet rows each item walks are added once while their tables are not written; the UTM, the
// business income and the worksheet's answers are looked at on every call.
RentasExentas rentasExentas(ItemExento item);
RentasExentas rentasExentas(const QString& item);

}  // namespace engine
