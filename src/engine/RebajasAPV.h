#pragma once
// Monthly rebate table and voluntary pension savings rebates.
//
// EDA31 keeps four summary rows (TIPO '31'): line 1 the independent worker's APV and the DFL 2
// dividends, line 2 the dependent worker's APV (code 765), line 3 the APV withdrawals (code 767),
// line 4 the mortgage interest (code 750). Each is rebuilt from the worksheet rows of EDA00 / EDA37
// at every recalculation; month columns HMES (historic), AMES (readjusted), MAX, REB and the totals
// TOTDIV and TOTREB. Amounts from worksheet rows are taken as absolute values, a Null as 0.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <memory>
#include <vector>

namespace platform::db {
class Recordset;
}

// EDA31 line 2, detail Field4 and code 765 (dependent worker: employer discounts "REAPCV" use up the
// 600 UF ceiling, direct deposits "APCVOL" are deducted from what is left, never above code 161).
// With mostrarMensajes: a beep, and with APV amounts a second beep and the ceiling notice.
void CalculaRebajaDepositosAPV(bool mostrarMensajes);

// EDA31 line 1 ("APVOLU" deposits as independent worker) and details Field1 to Field3 and Field21.
void CalculaRebajaAPVHonorarios(bool mostrarMensajes);

// What the rebuilds of EDA31 share.
namespace rebajas {
// "HMES03" and the like: the prefix followed by the number as two digits.
QString columna(const QString& prefijo, int n);
// The readjusted amount of v of month m (1..12), whole pesos; 0 for 0.
double reajustado(double v, int mes);
// The 600 UF ceiling of voluntary pension savings in pesos, at the UF given.
double topeApv(double uf);
// Whether EDA31 holds the row of the line.
bool existeLinea(int linea);
// The columns of a line of EDA31 a step writes, with the statements that read and set them: made once
// per list (a pass writes the same lines with the same columns).
struct ColumnasLinea {
    explicit ColumnasLinea(QStringList columnas);
    QStringList columnas;
    QString select;  // the columns of the line
    QString update;  // each column set to its value
};
// For each month 1..12 in turn the columns <prefix><month> of the prefixes, then the other columns:
// porMes({"HMes", "REB"}, {"TOTDIV"}) is HMes01, REB01, HMes02, ..., REB12, TOTDIV.
QStringList porMes(std::initializer_list<const char*> prefijos,
                   std::initializer_list<const char*> otras = {});
// One UPDATE of the line's row setting each column to its value (in the order of the columns), unless
// the row already holds them.
void escribeLinea(int linea, const ColumnasLinea& columnas, const QVariantList& valores);
// The rows of EDA00 of a kind, without the deposit-date row (NUMITEM '-01') that the APV worksheets
// keep beside their amounts; the select lists the given columns in that order.
QString selectEda00(const QStringList& columnas);
}  // namespace rebajas

namespace engine {
// Back to the run's start: the notice on the APV ceiling not shown in any opening.
void reiniciarRebajasApv();

// The yearly list by institution of a deposits kind (EDA00 rows of one TIVALMES, every row, the
// deposit-date row too): each row above 0 in the rows' order with its item and certificate trimmed
// and its months added, the total of those rows, and whether the kind has any row at all.
struct FilaDepositosAnual {
    QString item, certif;
    double monto = 0;
};
struct DepositosAnuales {
    std::vector<FilaDepositosAnual> filas;
    double total = 0;
    bool hubo = false;
};
// The months of the current row (MES01..MES12 from field `primera` on) as the list adds them: each a
// stored number as it is, Null as 0, a text as its value reads, taken absolute.
double montoAnualDepositos(const platform::db::Recordset& rs, int primera);
// The list of the kind as the pass's walk of its months (the dependent worker's deposits, "REAPCV" and
// "APCVOL") keeps it, when the pass walked them since EDA00 was last written; nullptr otherwise.
// Nothing is read: a window that shows the list takes it so, and reads the rows itself otherwise.
std::shared_ptr<const DepositosAnuales> depositosAnualesGuardados(const QString& tivalmes);
}  // namespace engine
