/*
 * Reads and writes rows of ADM_PARAMETRO, with saves made either from a loaded object or straight
 * from type, year and month. A save from an object passes the month rule first, then inserts or
 * goes through a checked update, and ends by marking the month in ADM_PARAMETRO_FIJADO and
 * reloading the object. That reload matters, because it renews valorLeido, the value the next
 * checked update compares with. The list queries share one function that builds the statement from
 * a period, a year and a type. The one-value write by type, year and month stays apart: it applies
 * no month rule and leaves no mark.
 */
#include "parameters/Parametro.h"

#include <cmath>

#include "admin/GuardarCambios.h"
#include "platform/basic/Basic.h"

namespace parameters::parametrodetail {

// Callers bind type, year, month, value and official flag in exactly this order. ID_PAR is left to
// the database, which is why an insert that needs the id asks for lastInsertId afterwards.
const QString kInsert = QStringLiteral(
    "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, ?, ?)");

// A value as the table has always received it: the text of the double in at most 15 significant
// digits (so 1/3 is stored as 0.333333333333333, and an object reloaded after a save holds that).
double valorEscrito(double v) { return QString::number(v, 'g', 15).toDouble(); }

// Replaces all the columns of the object and takes the value just read as the baseline for the
// next checked save. valorLeido must be set after PAR_Valor, since it is copied from it.
void copyRow(const platform::db::Recordset& rs, Parametro& p) {
    p.ID_PAR = admin::entero(rs, QStringLiteral("ID_PAR"));
    p.ID_TPA = int(admin::entero(rs, QStringLiteral("ID_TPA")));
    p.PAR_ANIO = int(admin::entero(rs, QStringLiteral("PAR_ANIO")));
    p.PAR_MES = int(admin::entero(rs, QStringLiteral("PAR_MES")));
    p.PAR_Valor = admin::doble(rs, QStringLiteral("PAR_VALOR"));
    p.PAR_REAL = int(admin::entero(rs, QStringLiteral("PAR_REAL")));
    p.valorLeido = p.PAR_Valor;
}

// The words a refusal names a month's value by ("el valor de IPC de marzo de 2021").
QString nombreValor(int tipo, int anio, int mes) {
    // Both tables are indexed by the id or month number itself, so entry 0 only holds the place
    // and the ranges are tested before indexing.
    static const char* const kTipos[] = {"", "UF", "UTM", "IPC", "FACTOR", "VARIPC", "FACTORFUT"};
    static const char* const kMeses[] = {"diciembre del año anterior", "enero", "febrero", "marzo", "abril",
                                         "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
                                         "noviembre", "diciembre"};
    const QString nombreTipo =
        tipo >= 1 && tipo <= 6 ? QString::fromLatin1(kTipos[tipo]) : QStringLiteral("tipo %1").arg(tipo);
    // Month 0 is stored under the following year: year 2021, month 0 is named as December 2020.
    if (mes == 0) return QStringLiteral("el valor de %1 de diciembre de %2").arg(nombreTipo).arg(anio - 1);
    const QString nombreMes =
        mes >= 1 && mes <= 12 ? QString::fromUtf8(kMeses[mes]) : QStringLiteral("mes %1").arg(mes);
    return QStringLiteral("el valor de %1 de %2 de %3").arg(nombreTipo, nombreMes).arg(anio);
}

// Updates the stored row `id` with the object: every column, or with valorLeido only a value that
// changed since it was read, checked under the row's lock (the other columns stamped with it). Throws
// Error with the refusal.
void actualizarFila(admin::Operacion& op, const Parametro& p, qint64 id) {
    // The new value is rounded to 15 digits before it is handed over, so what is compared with
    // valorLeido is what the column would really hold, not digits that would be lost on writing.
    admin::Campo campo{nombreValor(p.ID_TPA, p.PAR_ANIO, p.PAR_MES), p.valorLeido, valorEscrito(p.PAR_Valor)};
    const QString rechazo = admin::guardarFila(
        op, QStringLiteral("ADM_PARAMETRO"), QStringLiteral("ID_PAR"), id,
        {admin::Columna{QStringLiteral("PAR_VALOR"), campo}},
        {{QStringLiteral("ID_TPA"), p.ID_TPA},
         {QStringLiteral("PAR_ANIO"), p.PAR_ANIO},
         {QStringLiteral("PAR_MES"), p.PAR_MES},
         {QStringLiteral("PAR_REAL"), p.PAR_REAL}});
    // Throwing, rather than returning the text, leaves the caller's operation at once, so a
    // refused save never reaches the step that marks the month as set.
    if (!rechazo.isEmpty()) throw admin::Error(rechazo);
}

enum class Periodo { Anio, OctNovDicAnt, DicAnt, Dic, AnioY2Ant, AnioY1Pos, Todo };

// Appends the rows of a period query; a failure shows its message only where `loud`.
void consulta(ListParametro& list, Periodo periodo, int anio, int tipo, bool loud) {
    // One of the two is enough to go on: year 0 with type 3 reads the IPC of all years, whatever
    // the period, because the period condition below is added only for a year of 1 or more.
    if (periodo != Periodo::Todo && anio < 1 && tipo < 1) return;
    try {
        admin::Operacion op;
        QString sql = QStringLiteral("SELECT * FROM ADM_PARAMETRO ");
        QVariantList params;
        QStringList where;
        if (anio >= 1 && periodo != Periodo::Todo) {
            switch (periodo) {
                case Periodo::Anio:
                    where << QStringLiteral("PAR_ANIO = ?");
                    params << anio;
                    break;
                // For year 2021 this reads months 10 to 12 of 2020.
                case Periodo::OctNovDicAnt:
                    where << QStringLiteral("PAR_ANIO = ? AND PAR_MES >= 10");
                    params << anio - 1;
                    break;
                case Periodo::DicAnt:
                    where << QStringLiteral("PAR_ANIO = ? AND PAR_MES = 12");
                    params << anio - 1;
                    break;
                case Periodo::Dic:
                    where << QStringLiteral("PAR_ANIO = ? AND PAR_MES = 12");
                    params << anio;
                    break;
                // The outer parentheses are needed because the type condition is joined with AND,
                // which binds tighter than OR. Without them the rows of the year itself would come
                // back for all types.
                case Periodo::AnioY2Ant:
                    where << QStringLiteral("(PAR_ANIO = ? OR (PAR_ANIO = ? AND PAR_MES >= 11))");
                    params << anio << anio - 1;
                    break;
                case Periodo::AnioY1Pos:
                    where << QStringLiteral("(PAR_ANIO = ? OR (PAR_ANIO = ? AND PAR_MES = 1))");
                    params << anio << anio + 1;
                    break;
                case Periodo::Todo:
                    break;
            }
        }
        if (tipo > 0 && periodo != Periodo::Todo) {
            where << QStringLiteral("ID_TPA = ?");
            params << tipo;
        }
        if (!where.isEmpty()) sql += QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")) + u' ';
        // The two December queries ask for no order, so if a month has several rows, their
        // sequence is up to the database. The others sort by id last, which puts duplicates of a
        // month in a fixed order.
        if (periodo != Periodo::Dic && periodo != Periodo::DicAnt)
            sql += QStringLiteral("ORDER BY ID_TPA, PAR_ANIO, PAR_MES, ID_PAR");
        auto rs = op.query(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            // A row whose month or year is no whole number belongs to no month: rounded, it would show
            // (and be saved back) as another month's value.
            if (!parameters::enteroExacto(rs.field(QStringLiteral("PAR_MES"))) ||
                !parameters::enteroExacto(rs.field(QStringLiteral("PAR_ANIO"))))
                continue;
            Parametro row;
            copyRow(rs, row);
            // The id as text is the key, so running a second query on the same list adds only the
            // rows it does not have yet. The null answer for a repeated row is ignored on purpose
            // here.
            list.Add(row.ID_PAR, row.ID_TPA, row.PAR_ANIO, row.PAR_MES, row.PAR_Valor, row.PAR_REAL,
                     QString::number(row.ID_PAR));
        }
    } catch (const admin::Error& e) {
        // A quiet query that fails looks to its caller like one that found nothing, since no
        // result is returned.
        if (loud) admin::mostrarError(e.description());
    }
}

}  // namespace parameters::parametrodetail

using namespace parameters::parametrodetail;

namespace parameters {

// Runs inside the caller's operation, so when that has a transaction open the mark is kept or
// undone together with the value it protects.
void marcarValorFijado(admin::Operacion& op, int tipo, int anio, int mes) {
    op.execute(
        QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_PARAMETRO_FIJADO ("
                       "ID_PFI INTEGER PRIMARY KEY AUTOINCREMENT, ID_TPA INTEGER NOT NULL, "
                       "PAR_ANIO INTEGER NOT NULL, PAR_MES INTEGER NOT NULL)"));
    // INSERT OR IGNORE relies on this index: it is what makes a second mark of the same type, year
    // and month a conflict to ignore instead of another row.
    op.execute(
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ADM_PARAMETRO_FIJADO_PERIODO "
                       "ON ADM_PARAMETRO_FIJADO (ID_TPA, PAR_ANIO, PAR_MES)"));
    op.execute(QStringLiteral("INSERT OR IGNORE INTO ADM_PARAMETRO_FIJADO (ID_TPA, PAR_ANIO, PAR_MES) "
                              "VALUES (?, ?, ?)"),
               {tipo, anio, mes});
}

namespace {
// A value of a mark as the notice shows it: Null, a text between quotes, a number as it reads.
QString valorMarca(const platform::db::Recordset& rs, int campo) {
    const QVariant v = rs.field(campo);
    if (v.isNull()) return QStringLiteral("Null");
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    return v.toString();
}
}  // namespace

// Reading marks never fails towards the caller: a table that does not exist gives an empty set
// without a notice, and the other problems give a notice if the caller passed a list.
std::set<std::tuple<int, int, int>> valoresFijados(admin::Operacion& op, QStringList* avisos) {
    std::set<std::tuple<int, int, int>> out;
    const QString tabla = QStringLiteral("ADM_PARAMETRO_FIJADO");
    if (!op.connection().hasTable(tabla)) return out;
    auto avisar = [avisos](const QString& texto) {
        if (avisos) avisos->append(texto);
    };
    // Every column, so that a table of another shape under the name is told as such, not as a
    // statement that failed.
    platform::db::Recordset rs;
    try {
        rs = op.query(QStringLiteral("SELECT * FROM ADM_PARAMETRO_FIJADO"));
    } catch (const admin::Error& e) {
        avisar(QStringLiteral("La tabla %1 no se pudo leer (%2): no protege ningún parámetro.")
                   .arg(tabla, e.description()));
        return out;
    }
    // Positions are looked up once and tested before the loop, since a negative one means the
    // column is missing.
    const int cTipo = rs.fieldIndex(QStringLiteral("ID_TPA"));
    const int cAnio = rs.fieldIndex(QStringLiteral("PAR_ANIO"));
    const int cMes = rs.fieldIndex(QStringLiteral("PAR_MES"));
    if (cTipo < 0 || cAnio < 0 || cMes < 0) {
        avisar(QStringLiteral("La tabla %1 no tiene las columnas ID_TPA, PAR_ANIO y PAR_MES: no protege ningún "
                              "parámetro.")
                   .arg(tabla));
        return out;
    }
    // A mark names a type, a year and a month by whole numbers; any other row (a text, Null, a month
    // 6.5) marks no month: rounded, 6.5 would protect July.
    for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
        const auto tipo = enteroExacto(rs.field(cTipo));
        const auto anio = enteroExacto(rs.field(cAnio));
        const auto mes = enteroExacto(rs.field(cMes));
        // This tests that the three numbers are present, not that they differ from zero, so a mark
        // for month 0 of a factor type counts.
        if (tipo && anio && mes) {
            out.emplace(*tipo, *anio, *mes);
            continue;
        }
        avisar(QStringLiteral("La fila %1 de la tabla %2 (tipo %3, año %4, mes %5) no marca un mes: no protege "
                              "ningún parámetro.")
                   .arg(QString::number(fila), tabla, valorMarca(rs, cTipo), valorMarca(rs, cAnio),
                        valorMarca(rs, cMes)));
    }
    return out;
}

namespace {
// The range is tested before the cast because converting a double outside the int range is
// undefined in C++. 6.5 fails the truncation test, 2147483647 passes and 2147483648 does not.
std::optional<int> entero(double d) {
    if (!std::isfinite(d) || d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0) return std::nullopt;
    return int(d);
}
}  // namespace

// Null is turned away before converting, because a typed null can convert to 0, and 0 is a real
// month for the factor types.
std::optional<int> enteroExacto(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return entero(d);
}

std::optional<int> enteroExactoTexto(const QString& texto) {
    const auto n = platform::basic::readRegionalNumber(texto);
    if (!n) return std::nullopt;
    return entero(*n);
}

}  // namespace parameters

// Type 2 with month 0 fails, type 4 with month 0 passes, and type 6 passes with whatever month.
// Only the lower end is tested here, so callers keep months at 12 or below.
bool pasaReglaMes(int tipo, int mes) { return mes > 0 || (mes == 0 && tipo == 4) || tipo == 6; }

// On success the whole object is overwritten, unsaved edits included. When it answers false for a
// missing row, the object is left as it was.
bool Parametro::Traer() {
    if (ID_PAR <= 0) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT * FROM ADM_PARAMETRO WHERE ID_PAR = ?"), {ID_PAR});
        if (rs.eof()) return false;
        copyRow(rs, *this);
        return true;
    });
}

// The type is not part of the search, so ID_TPA is also replaced by that of the row found.
bool Parametro::TraerMesAnio() {
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            QStringLiteral("SELECT * FROM ADM_PARAMETRO WHERE PAR_MES = ? AND PAR_ANIO = ? ORDER BY ID_PAR"),
            {PAR_MES, PAR_ANIO});
        if (rs.eof()) return false;
        copyRow(rs, *this);
        return true;
    });
}

// valor_mes is indexed by month number, so it needs 13 elements even for a type that skips month
// 0: with 12, month 12 raises the error.
bool Parametro::GuardarUTMFACTOR(int Anio, int Tipo, const std::vector<double>& valor_mes,
                                 bool soloPositivos) {
    return admin::enOperacion([&](admin::Operacion& op) {
        // The months of one series are written together or not at all (a failure closes the
        // connection, which rolls the transaction back).
        platform::db::Connection& cn = op.connection();
        // The result is kept so that the commit at the end is done only for a transaction this
        // call began.
        const bool transaccion = cn.beginTrans();
        for (int m = 0; m <= 12; ++m) {
            if (!pasaReglaMes(Tipo, m)) continue;
            if (size_t(m) >= valor_mes.size())
                throw admin::Error(QStringLiteral("Subíndice fuera del intervalo"));
            // Written as a negation so that NaN is skipped too, as it compares false with
            // everything. A skipped month keeps its stored value and gets no mark.
            if (soloPositivos && !(valor_mes[size_t(m)] > 0)) continue;
            auto rs = op.query(QStringLiteral("SELECT COUNT(*) AS TOT FROM ADM_PARAMETRO "
                                              "WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ?"),
                               {Anio, m, Tipo});
            // The rows are counted, not fetched, because the update addresses them by month: where
            // a month has duplicates, they all end up with the same value.
            if (admin::entero(rs, QStringLiteral("TOT")) == 0)
                op.execute(kInsert, {Tipo, Anio, m, valorEscrito(valor_mes[size_t(m)]), 1});
            else
                op.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = ? "
                                          "WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ?"),
                           {valorEscrito(valor_mes[size_t(m)]), Anio, m, Tipo});
            parameters::marcarValorFijado(op, Tipo, Anio, m);
        }
        if (transaccion && !cn.commitTrans()) throw admin::Error(cn.errorDescription());
        return true;
    });
}

// Catches the error itself instead of using enOperacion, so the description reaches the caller.
// Only the matching row with the lowest id is updated, and its PAR_REAL stays as it was.
bool Parametro::GuardarParametroTipoMesAnio(int Anio, int Tipo, int Mes, double Valor, QString* error) {
    try {
        admin::Operacion op;
        auto rs =
            op.query(QStringLiteral("SELECT ID_PAR, PAR_VALOR FROM ADM_PARAMETRO "
                                    "WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ? ORDER BY ID_PAR"),
                     {Anio, Mes, Tipo});
        const qint64 id = rs.eof() ? 0 : admin::entero(rs, QStringLiteral("ID_PAR"));
        if (id != 0)
            op.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE ID_PAR = ?"),
                       {valorEscrito(Valor), id});
        else
            op.execute(kInsert, {Tipo, Anio, Mes, valorEscrito(Valor), 1});
        return true;
    } catch (const admin::Error& e) {
        if (error) *error = e.description();
        return false;
    }
}

// The row is chosen by ID_PAR alone, so with an id set, changing the type, year or month on the
// object moves that row instead of creating another.
bool Parametro::Guardar() {
    const bool hecho = admin::enOperacion([&](admin::Operacion& op) {
        if (pasaReglaMes(ID_TPA, PAR_MES)) {
            if (ID_PAR != 0) {
                actualizarFila(op, *this, ID_PAR);
            } else {
                op.execute(kInsert, {ID_TPA, PAR_ANIO, PAR_MES, valorEscrito(PAR_Valor), PAR_REAL});
                ID_PAR = op.lastInsertId();
            }
            parameters::marcarValorFijado(op, ID_TPA, PAR_ANIO, PAR_MES);
        }
        return true;
    });
    if (!hecho) return false;
    // Reloading brings in the value as stored, 15 digits at most, and makes it the new valorLeido.
    // Without it a second save of the same object would be checked against the value from before
    // the first.
    if (ID_PAR > 0) Traer();
    return true;
}

// The row is found by year, month and type, and the ID_PAR the object came with plays no part in
// the search.
bool Parametro::Actualizar() {
    if (!pasaReglaMes(ID_TPA, PAR_MES)) return true;
    qint64 id = 0;
    const bool hecho = admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            QStringLiteral("SELECT * FROM ADM_PARAMETRO WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ? "
                           "ORDER BY ID_PAR"),
            {PAR_ANIO, PAR_MES, ID_TPA});
        if (rs.eof()) {
            op.execute(kInsert, {ID_TPA, PAR_ANIO, PAR_MES, valorEscrito(PAR_Valor), PAR_REAL});
            id = op.lastInsertId();
        } else {
            id = admin::entero(rs, QStringLiteral("ID_PAR"));
            // The lowest id is the one updated, and valorLeido is checked against that row.
            actualizarFila(op, *this, id);
        }
        parameters::marcarValorFijado(op, ID_TPA, PAR_ANIO, PAR_MES);
        return true;
    });
    if (!hecho) return false;
    // The id is adopted only once the operation has succeeded, so a failed save leaves the
    // object's ID_PAR untouched.
    if (id > 0) {
        ID_PAR = id;
        Traer();
    }
    return true;
}

// The number of rows deleted is not looked at, so an id that matches nothing also answers true.
// The month's mark, if it has one, stays.
bool Parametro::Eliminar(qint64 id) {
    if (id < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM ADM_PARAMETRO WHERE ID_PAR = ?"), {id});
        return true;
    });
}

// Passing true makes a failure show its message; the year and type are ignored for this period.
void ListParametro::Parametros() { consulta(*this, Periodo::Todo, 0, 0, true); }
void ListParametro::ParametrosAnioTipo(int Anio, int Tipo) {
    consulta(*this, Periodo::Anio, Anio, Tipo, false);
}
void ListParametro::ParIPCOCTNOVDICAnt(int Anio, int Tipo) {
    consulta(*this, Periodo::OctNovDicAnt, Anio, Tipo, false);
}
void ListParametro::ParUTMDICAnt(int Anio, int Tipo) { consulta(*this, Periodo::DicAnt, Anio, Tipo, false); }
void ListParametro::ParUTMDIC(int Anio, int Tipo) { consulta(*this, Periodo::Dic, Anio, Tipo, false); }
void ListParametro::ParXAnioTipoy2Ant(int Anio, int Tipo) {
    consulta(*this, Periodo::AnioY2Ant, Anio, Tipo, true);
}
// For year 2021 this also reads January 2022, and like the query before it shows a failure to the
// user.
void ListParametro::ParXAnioTipoy1Pos(int Anio, int Tipo) {
    consulta(*this, Periodo::AnioY1Pos, Anio, Tipo, true);
}

// valorLeido is left unset, so an item taken from a list is saved unchecked unless Traer is called
// on it or the caller sets the value it read.
Parametro* ListParametro::Add(qint64 ID_PAR, int ID_TPA, int PAR_ANIO, int PAR_MES, double PAR_Valor,
                              int PAR_REAL, const QString& sKey) {
    auto item = std::make_unique<Parametro>();
    item->ID_PAR = ID_PAR;
    item->ID_TPA = ID_TPA;
    item->PAR_ANIO = PAR_ANIO;
    item->PAR_MES = PAR_MES;
    item->PAR_Valor = PAR_Valor;
    item->PAR_REAL = PAR_REAL;
    // The lists have always shown the UTM of January and February 2013 as 40005.
    if (ID_TPA == 2 && PAR_ANIO == 2013 && (PAR_MES == 1 || PAR_MES == 2)) item->PAR_Valor = 40005;
    return mCol.Add(std::move(item), sKey);
}
