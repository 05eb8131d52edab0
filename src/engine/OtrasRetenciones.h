#pragma once
// The withholding certificates of other income (EDA00 rows of kind "OTRE67", twelve months MES01..MES12,
// historic rows readjusted with each month's factor, every amount taken absolute): their readjusted
// total, as their summary (Dbx162) shows it. Code 832 takes the total Dbx103 stores (OTRRET105), not
// this one: the pass keeps it (in the file too) so that the summary opened after the taxpayer reads no
// amount while EDA00 stands.
#include <cmath>
#include <optional>

#include "common/SumasReajustadas.h"

namespace engine {

// The statement of the total: the certificates' month sums, each row's twelve months added, then the rows.
const ConsultaMeses& consultaOtrasRetenciones();

struct TotalOtrasRetenciones {
    double total = 0;
    int leido = 0;  // 1 when SQLite answered; 0 (total 0): the statement failed, the summary reads the rows
};
// Read once and kept with EDA00's mark and the readjustment factors, and in the file while EDA00 keeps its
// stamp. Never raises for the statement: a failure is kept as not read.
TotalOtrasRetenciones totalOtrasRetenciones();
// The total the last read kept, while EDA00 and the factors stand as it was read under and SQLite
// answered it; nothing otherwise. Never reads, never raises.
std::optional<double> totalOtrasRetencionesGuardado();
// A total taken from the file is input: a finite amount and a flag.
inline bool sano(const TotalOtrasRetenciones& t) { return std::isfinite(t.total) && (t.leido == 0 || t.leido == 1); }

}  // namespace engine
