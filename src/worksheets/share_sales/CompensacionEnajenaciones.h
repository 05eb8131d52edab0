#pragma once
// The compensation the two sales worksheets run over the stored line-9 sale rows: the year's total,
// its non-related result and gains summed, every non-related gain row given its compensation columns
// when the total exceeds 10 UTA.
#include <vector>

#include "worksheets/share_sales/VentaValores.h"

namespace platform::db {
class Connection;
}

namespace worksheets {

// The 10 UTA cap: the December UTM × 120, rounded to units.
double topeDiezUta();

struct FilaCompensada {
    long long id = 0;
    int tipo = 0;  // TENAJ
    double nAcciones = 0;
    QString fecha;
    double vPrecio = 0, vCosto = 0, vmmValor = 0, montoP = 0;
    Compensacion compensacion;
};

// Computes and writes PORSMVC, MVCDMV, MVCP and MVCDAS of the qualifying rows (by their ID, on the
// given connection) and answers them for the display grid; at or below the cap nothing is written and
// the answer is empty. Only the rows whose stored columns differ are written, all in one transaction;
// when a write fails none is kept and *error (when given) says why (the rows are answered all the same).
std::vector<FilaCompensada> compensarEnajenaciones(platform::db::Connection& cn, QString* error = nullptr);

}  // namespace worksheets
