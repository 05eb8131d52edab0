#pragma once
// What the presumed-income worksheets hand back to the worksheets that open them.
#include <QString>
#include <array>
#include <map>

#include "worksheets/framework/Resultado.h"

namespace worksheets {

// One kind's summary of the agricultural real estate (the fields of an EDA21 row and the rate).
struct TotalesPropiedad {
    double CON_AANTE = 0;   // paid contributions of earlier years
    double CON_94P94 = 0;   // of the income year, paid in it
    double CON_94P95 = 0;   // of the income year, paid in the tax year
    double AVALUO = 0;      // months-weighted appraisal
    double REBAJA_REN = 0;  // appraisal rebate
    double tasa = 0;        // presumed-income rate, percent
    double RENAFEC = 0;     // presumed income
    double CRED1A = 0;      // first-category credit
    double OBLIGADAS = 0;   // obligated contributions
};

// Dbx006: accepted when it saved; the five kinds' summaries ("PROP", "ARRE", "HABI", "OTRO", "TRAN").
struct ResultadoDbx006 {
    bool aceptado = false;
    std::array<TotalesPropiedad, 5> gTotalesPropiedades{};
};

// Dbx007: accepted when it saved. The contributions stay valid after a cancel; element 0 at -1
// says none was brought in.
struct ResultadoDbx007 {
    bool aceptado = false;
    double gRentaVehiculos = 0;
    double gCreditoVehiculos = 0;
    std::array<double, 3> gContribVehiculos{-1, 0, 0};
};

// The amount a child window hands back under `nombre` (its returned values), 0 when absent: the
// mining and other-income worksheets answer their openers this way.
double montoDevuelto(const std::map<QString, QString>& valores, const char* nombre);

}  // namespace worksheets
