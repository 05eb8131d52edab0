#pragma once
// Helpers of the recalculation: whether the open taxpayer's F22 database is there.

// True when a taxpayer is open and its F22 database file exists.
bool ExisteBaseF22();

// For a taxpayer of type 7, whether the income total of the simplified regime stays within the UTA.
bool TipoContrib7BajoLimite();

// Over the EDA06 rows of IDU "06": selector 1 the MONCREDI sum, 2 the PORCREDI sum, any other 0.
double SumaEDA06Honorarios(int selector);
