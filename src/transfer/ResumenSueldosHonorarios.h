#pragma once
// The wages and fees summaries the transfers and the recalculation rewrite, from whatever wage and
// fee rows the taxpayer's F22 database holds. Running them twice on unchanged data gives the same
// result. A failing statement raises engine::ErrorMotor, with what was stored before it kept.

// The actual-expenses state of the fees line, set by each run of RecalculaResumenHonorarios from the
// stored TINeto06 and Rebaja06 (and by the actual-expenses worksheet): 1 when the fees line uses the
// actual expenses, their updated total and the depreciation.
extern int gHayGastosEfectivos;
extern double gTotalGastosEfectivos;
extern double gDepreciacionGastos;

// The total of the participations in professional partnerships, as the partnerships worksheet last
// accepted it for the open taxpayer. Set it through FijaTotalSociedadesProfesionales; while it is not
// set (a new session, another taxpayer opened), the fees summary takes the stored Parti06 instead.
extern double gTotalSociedadesProfesionales;
extern bool gHayTotalSociedadesProfesionales;
void FijaTotalSociedadesProfesionales(double total);
// Forgets the total: called when a taxpayer is closed, so that none reaches the next one.
void OlvidaTotalSociedadesProfesionales();

// The fee-income summary: settles the actual-expenses state, then TotalizaHonorariosEDA11.
void RecalculaResumenHonorarios();

// The fee totals of the EDA11 items ('EMP5') into the group-25 details and codes 198, 896 and 110,
// then box 1 of the back page.
void TotalizaHonorariosEDA11();

// The wage summary details (groups 28 and 25) and codes 1098 and 162. Beeps and stores none of them
// when the taxpayer has no wage employer.
void RecalculaResumenSueldos();

namespace transfer {
// Back to the run's start: no expenses or professional-partnership totals.
void reiniciarResumenSueldosHonorarios();
}  // namespace transfer
