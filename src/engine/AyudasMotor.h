#pragma once
// Helpers of the recalculation: whether the open taxpayer's F22 database is there.

// True when a taxpayer is open and its F22 database file exists.
bool ExisteBaseF22();

// True for a taxpayer of type 7 whose income counted for the first-category tax stays within one UTA.
bool TipoContrib7BajoLimite();
