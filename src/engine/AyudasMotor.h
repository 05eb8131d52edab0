#pragma once
// Helpers of the recalculation that worksheets share: whether the open taxpayer's F22 database is
// there, whether a type-7 taxpayer stays within one UTA, and the professional-partnership sums.

// True when a taxpayer is open and its F22 database file exists.
bool ExisteBaseF22();
// True for a taxpayer of type 7 whose income counted for the first-category tax (presumed income,
// the line-55 and art. 14 A amounts) is at most gValorUta; false for any other type, without reading.
bool TipoContrib7BajoLimite();
// Sums over the professional partnerships of the fee line (EDA06, IDU '06'): tipo 1 MONCREDI,
// 2 PORCREDI, any other 0. Null sums read 0; a failing query raises engine::ErrorMotor.
double SumaEDA06Honorarios(int tipo);
