#pragma once
// The start-up seeding of the tax parameters and the global constants (module actParam): at every
// start, while the splash is on screen, the duplicated parameter rows are removed, the built-in
// monthly values (UF, UTM, IPC and the two factor series, October 2007 to December 2020) are written
// over whatever the administration database holds for those months (but for a value the on-line
// update or the user set), the IPC of 2021 and the series
// derived from it and the UF of July 2020 to December 2021 fill the months that have no value yet,
// the global constants are written and the six parameter types are made sure of; once per
// installation (flag [PARACT] of Config.ini) a few schema and data fixes run as well.
//
// The built-in values are written on one connection in one short transaction; every other write is an
// operation of its own. The family's other programs may use the administration database meanwhile
// (they wait for the transaction's few milliseconds at most).
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace admin {
class Operacion;
}

// The start-up entry. True when the pass ran to its end. A value that cannot be written (for example
// an administration database that cannot be opened) stops the pass at that value, after one critical
// message with the error's description; what was written before stays written.
bool ActualizaParametrosInicio();

// The one-time flag: [PARACT] of root + "CONFIG\Config.ini", read under "2022" when gIdProducto is
// 71 and under "2021" otherwise (NUL characters removed, "" when absent). Set only by exactly "si".
QString LeeMarcaParametros();
// Writes "si" under [PARACT] "2022".
void GrabaMarcaParametros();
// Leaves at most one row (the lowest id) of every (type, year, month) that occurs more than once.
// Failing statements are skipped silently.
void EliminaParametrosDuplicados();
// Writes one built-in value: the integer part plus the fraction digits read as decimals, under its
// type, year and month (the first row of the key updated, else a new row with PAR_REAL 1). False
// with the database's description in *error when the write failed. With op the statements run on
// that connection; otherwise the write is an operation of its own.
bool GuardaParametroInicial(int mes, int anio, qint32 entero, const QString& fraccion, int tipo,
                            QString* error = nullptr, admin::Operacion* op = nullptr);
// Writes the global constants (REAPAG and MESINI_ACT only when they already exist) and the
// parameter types whose exact name is missing.
void ActualizaConstantesYTipos();
// Writes one constant: its value as the text of the number in the regional notation.
void GuardaConstante(const QString& nombre, qint32 entero, const QString& fraccion, const QString& tipo);
void GuardaTipoParametro(const QString& nombre, int id);
// The fraction of the digits: "96" 0.96, "08" 0.08, "001" 0.001, "" 0.
double FraccionDecimal(const QString& digitos);
// The one-time fixes of the administration database; failing statements are skipped silently.
void CorrigeEsquemaAdmin();

namespace parameters {

// One entry of the built-in table.
struct ValorInicial {
    int mes;
    int anio;
    qint32 entero;
    QString fraccion;
    int tipo;
    double valor() const;
};
// The 455 entries, in the order they are written: month by month from October 2007 to December
// 2020, within a month UF, IPC, UTM, FACTOR, FACTORFUT; FACTOR of month 0 of 2009 after December 2008.
const std::vector<ValorInicial>& valoresIniciales();
// Writes the whole table, in order, on one connection in one transaction (the values written before a
// failure are kept), except over a month whose value the on-line update or the user set
// (parameters::valoresFijados). False with the description in *error at the first failure. A mark that
// names no month protects nothing and is named in *avisos; the seeding goes on.
bool guardaValoresIniciales(QString* error = nullptr, QStringList* avisos = nullptr);

// After the table: the IPC of 2021 and the UF of July 2020 to December 2021 where their months have
// no row, and the series the parameter editor derives from the IPC (the factors and the UTM of 2021, the UTM
// of January and February 2022), each only where no row exists, so that a value entered or received later is
// never replaced. One transaction: a failure leaves nothing of this step. False with the description in
// *error.
bool guardaValoresPosteriores(QString* error = nullptr);

// Back to the run's start: the one-time fixes' connection released.
void reiniciarConexionModulo();
}  // namespace parameters
