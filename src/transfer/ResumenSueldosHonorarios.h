#pragma once
// The wages and fees summaries the transfers and the recalculation rewrite.

// The fee-income summary details and codes 198, 896 and 110.
void RecalculaResumenHonorarios();

// The wage summary details and codes 1098 and 162.
void RecalculaResumenSueldos();
