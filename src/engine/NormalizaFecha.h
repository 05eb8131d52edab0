#pragma once
// Dates typed as day, month and year in the voluntary pension savings worksheets.
#include <QString>

// The date as "dd/mm/yyyy" (the year's digits without leading zeros; a two-digit year 51..99 is
// 19xx, 00..50 20xx), or "-1" after a beep and a warning. Parts are separated by "/" or "-"; a day
// or month of more than two digits keeps its last two.
QString NormalizaFecha(const QString& texto);
// True when dia does not exceed the length of month mes (DiasDelMes). There is no lower bound.
bool EsDiaDelMes(int dia, int mes, int anio);
