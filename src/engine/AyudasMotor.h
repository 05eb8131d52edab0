#pragma once
// Helpers of the recalculation: whether the open taxpayer's F22 database is there.

// True when a taxpayer is open and its F22 database file exists.
bool ExisteBaseF22();
