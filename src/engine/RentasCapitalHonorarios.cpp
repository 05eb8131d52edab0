#include "engine/RentasCapitalHonorarios.h"

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/TotalesDividendos.h"
#include "shell/Global.h"
#include "worksheets/capital_income/TotalesCapMobi.h"

// Code 155 is the taxable capital income of the instruments; their exempt total is kept for the
// capital-income worksheet's summary.
void CalcCod155() {
    double gravado = 0, exento = 0;
    CalculaTotalesCapMobi(gravado, exento);
    engine::guardarDetalle(QStringLiteral("campo043"), 4, QString::number(ValorMonto(exento), 'f', 0));
    engine::guardarCodigo(155, gravado);
    if (gTributaComoPersona == 0) engine::guardarCodigo(155, 0);
    double a1 = 0, a2 = 0;
    CalcRentasCapMobiliarias(a1, a2);
}

// Entry point: not computed yet. Stores nothing.
void CalcCod110() {}
