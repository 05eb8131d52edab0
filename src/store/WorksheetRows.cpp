/*
 * Writes and deletes rows of three worksheet tables over the one shared connection gConexionF22.
 * Each function first makes sure that connection is open and gives up with false when it is not.
 * The two savers then look the row up by its full key and choose between an INSERT and an UPDATE,
 * while the two deleters run a single statement. A recordset that did not open, or a negative
 * count from execute, ends in fallo.
 */
#include "store/WorksheetRows.h"

#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"

namespace worksheet_rows {

// Appended to both the SELECT and the UPDATE, hence the leading space. Values are bound by
// position, so the eight placeholders must keep the order of the claves list in GuardarCuotaEda07.
const QString kClaveEda07 = QStringLiteral(
    " where IDU = ? and TIPOPROP = ? and NUMITEM = ? and CORRELAT = ? and ANOCUOTA = ? and NUMCUOTA = ?"
    " and ANOPAGO = ? and MESPAGO = ?");
const QString kClave57Bis = QStringLiteral(" where ID_Entrada = ? and NUMITEM = ? and TIPOITEM = ?");

// The column of Detalle_57Bis named by campo (without regard to case), or "" when it has none.
QString columna57Bis(const QString& campo) {
    // The table's own spelling is returned, not the caller's, so the name put into a statement
    // comes from the database's column list.
    for (const QString& c : gConexionF22.columns(QStringLiteral("Detalle_57Bis")))
        if (c.compare(campo, Qt::CaseInsensitive) == 0) return c;
    return QString();
}

bool fallo() {
    store::reportConnectionFailure(gConexionF22);
    return false;
}

}  // namespace worksheet_rows

bool GuardarCuotaEda07(const QString& idu, const QString& tipoProp, const QString& numItem,
                       const QString& pagada, const QString& correlat, int anoCuota, int numCuota,
                       int anoPago, int mesPago, double monto) {
    using namespace worksheet_rows;
    if (!store::asegurarConexionF22()) return false;
    const QVariantList claves{idu, tipoProp, numItem, correlat, anoCuota, numCuota, anoPago, mesPago};
    const platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("Select * from EDA07") + kClaveEda07, claves);
    if (!rs.isOpen()) return fallo();
    long long n;
    if (rs.eof()) {
        n = gConexionF22.execute(
            QStringLiteral(
                "INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, PAGADA, CORRELAT, ANOCUOTA, NUMCUOTA, ANOPAGO, "
                "MESPAGO, MONTO) VALUES (?, ?, ?, 'S', ?, ?, ?, ?, ?, ?)"),
            {idu, tipoProp, numItem, correlat, anoCuota, numCuota, anoPago, mesPago, monto});
    } else {
        // The six values of the SET part come first and the eight keys after them, fourteen in
        // all, in the order of the question marks.
        QVariantList p{pagada, monto, anoCuota, numCuota, anoPago, mesPago};
        p += claves;
        n = gConexionF22.execute(QStringLiteral("Update EDA07 set PAGADA = ?, MONTO = ?, ANOCUOTA = ?, "
                                                "NUMCUOTA = ?, ANOPAGO = ?, MESPAGO = ?") +
                                     kClaveEda07,
                                 p);
    }
    if (n < 0) return fallo();
    store::reportSuccess();
    // Zero changed rows gives false although the statement itself did not fail.
    return n > 0;
}

bool GuardarDetalle57Bis(const QString& idEntrada, const QString& numItem, const QString& tipoItem,
                         const QString& campo, QString& valor) {
    using namespace worksheet_rows;
    if (!store::asegurarConexionF22()) return false;
    // The column name goes into the statement: only a column of the table is accepted.
    const QString columna = columna57Bis(campo);
    if (columna.isEmpty()) {
        store::reportFailure(QStringLiteral("La tabla Detalle_57Bis no tiene la columna \"%1\".").arg(campo));
        return false;
    }
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("Select * from Detalle_57Bis") + kClave57Bis, {idEntrada, numItem, tipoItem});
    if (!rs.isOpen()) return fallo();
    // Stays 0 when the entry exists and campo is "NumItem": neither branch writes then, and the
    // call still ends in true.
    long long n = 0;
    if (rs.eof()) {
        n = gConexionF22.execute(
            QStringLiteral("INSERT INTO Detalle_57Bis (ID_Entrada, TIPOITEM, %1) VALUES (?, ?, ?)")
                .arg(columna),
            {idEntrada, tipoItem, valor});
    } else if (campo != u"NumItem") {
        // A blank text is stored as 0; a text that readRegionalNumber cannot read stops the call
        // before the row is changed.
        double numero = 0;
        if (!valor.trimmed().isEmpty()) {
            const std::optional<double> leido = platform::basic::readRegionalNumber(valor);
            if (!leido) {
                store::reportFailure(
                    QStringLiteral("\"%1\" no es un número: el valor no se guardó.").arg(valor));
                return false;
            }
            numero = *leido;
        }
        // valor takes the text of the parsed number before the UPDATE runs, so the caller sees it
        // even when the statement fails. The database is given the number itself.
        valor = platform::basic::CStr(numero);
        n = gConexionF22.execute(QStringLiteral("Update Detalle_57Bis set %1 = ?").arg(columna) + kClave57Bis,
                                 {numero, idEntrada, numItem, tipoItem});
    }
    if (n < 0) return fallo();
    store::reportSuccess();
    return true;
}

bool EliminarDetalle57Bis(const QString& idEntrada, const QString& numItem, const QString& tipoItem) {
    using namespace worksheet_rows;
    if (!store::asegurarConexionF22()) return false;
    // Zero deleted rows is no failure: an entry that does not exist also gives true.
    if (gConexionF22.execute(QStringLiteral("Delete from Detalle_57Bis") + kClave57Bis,
                             {idEntrada, numItem, tipoItem}) < 0)
        return fallo();
    store::reportSuccess();
    return true;
}

bool EliminarEnajenacionesLinea(int linea) {
    if (!store::asegurarConexionF22()) return false;
    QString sql = QStringLiteral("Delete from ENAJENACIONES where LINEA = ?");
    if (linea == 11) sql += QStringLiteral(" and TAB = 11");
    const long long n = gConexionF22.execute(sql, {linea});
    if (n < 0) return worksheet_rows::fallo();
    // Set after the failure test, so a failed delete leaves the previous count in place.
    gRegistrosAfectados = double(n);
    store::reportSuccess();
    return true;
}
