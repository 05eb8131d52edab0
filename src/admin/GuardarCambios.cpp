#include "admin/GuardarCambios.h"

#include <sqlite3.h>

#include <QRandomGenerator>
#include <QThread>

namespace admin {

namespace guardarcambiosdetail {

bool esNumero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

// A number's value; Null and an empty text are 0. Nothing for a text that is no number.
std::optional<double> numero(const QVariant& v) {
    if (v.isNull() || (!esNumero(v) && v.toString().trimmed().isEmpty())) return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString mostrado(const Campo& campo, const QVariant& v) {
    const QString t = campo.mostrar ? campo.mostrar(v) : texto(v);
    return t.trimmed().isEmpty() ? QStringLiteral("(vacío)") : QStringLiteral("\"%1\"").arg(t);
}

}  // namespace guardarcambiosdetail
using namespace guardarcambiosdetail;

bool mismoValor(const QVariant& a, const QVariant& b) {
    if (esNumero(a) || esNumero(b)) {
        const auto x = numero(a), y = numero(b);
        if (x && y) return *x == *y;
    }
    return texto(a) == texto(b);
}

bool Campo::cambia() const { return !leido || !mismoValor(*leido, nuevo); }

QString textoConflicto(const Campo& campo, const QVariant& actual) {
    return QStringLiteral(
               "No se guardó nada: mientras usted editaba, otro puesto cambió %1 a %2. Vuelva a leer los "
               "datos y repita su cambio.")
        .arg(campo.nombre, mostrado(campo, actual));
}

QString verificarCampos(const QList<Campo>& campos, const QVariantList& actuales) {
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const Campo& c = campos[i];
        // A field the save leaves as it was read is not its change; one the desk did not read is written
        // as given.
        if (!c.leido || !c.cambia()) continue;
        const QVariant actual = i < actuales.size() ? actuales[i] : QVariant();
        // Another desk made the same change: nothing is lost.
        if (mismoValor(actual, *c.leido) || mismoValor(actual, c.nuevo)) continue;
        return textoConflicto(c, actual);
    }
    return QString();
}

QVariantList valoresFinales(const QList<Campo>& campos, const QVariantList& actuales) {
    QVariantList out;
    for (qsizetype i = 0; i < campos.size(); ++i)
        out << (campos[i].cambia() || i >= actuales.size() ? campos[i].nuevo : actuales[i]);
    return out;
}

bool bloquearFila(Operacion& op, const QString& tabla, const QString& columnaClave, const QVariant& clave) {
    // The write is the lock, and makes the row's version new: a desk whose snapshot is older is refused
    // at its own lock rather than reading what this save changes.
    if (op.connection().isServer() &&
        op.execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(tabla, columnaClave), {clave}) > 0)
        return true;
    // On files the write transaction holds the database. On a server a write a trigger of the database
    // dropped is no missing row: the save goes on, and its reading back says what was not kept.
    return !op.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(columnaClave, tabla), {clave}).eof();
}

namespace guardarcambiosdetail {

QString guardarFilaUnaVez(Operacion& op, const QString& tabla, const QString& columnaClave, const QVariant& clave,
                          const QList<Columna>& cambiadas, const QList<QPair<QString, QVariant>>& ademas) {
    platform::db::Connection& cn = op.connection();
    const bool propia = !cn.inTransaction();
    if (propia && !cn.beginTrans()) throw Error(cn.errorDescription());
    try {
        if (!bloquearFila(op, tabla, columnaClave, clave)) {
            if (propia) cn.rollbackTrans();
            return QStringLiteral("No se guardó nada: otro puesto eliminó el registro mientras usted lo editaba.");
        }
        QStringList nombres;
        QList<Campo> campos;
        for (const Columna& c : cambiadas) {
            nombres << c.columna;
            campos << c.campo;
        }
        QVariantList actuales;
        {
            auto rs = op.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(nombres.join(QStringLiteral(", ")), tabla, columnaClave),
                               {clave});
            for (int i = 0; i < nombres.size(); ++i) actuales << rs.field(i);
        }
        if (const QString rechazo = verificarCampos(campos, actuales); !rechazo.isEmpty()) {
            if (propia) cn.rollbackTrans();
            return rechazo;
        }
        QStringList sets;
        QVariantList valores;
        for (const Columna& c : cambiadas) {
            sets << c.columna + QStringLiteral(" = ?");
            valores << c.campo.nuevo;
        }
        for (const auto& [columna, valor] : ademas) {
            sets << columna + QStringLiteral(" = ?");
            valores << valor;
        }
        valores << clave;
        op.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(tabla, sets.join(QStringLiteral(", ")), columnaClave),
                   valores);
        if (propia && !cn.commitTrans()) {
            const int numero = cn.errorNumber();
            const QString causa = cn.errorDescription();
            cn.rollbackTrans();
            if (reintentoEnCurso() && numero == SQLITE_BUSY) throw Concurrencia{};
            throw Error(causa);
        }
    } catch (...) {
        if (propia && cn.inTransaction()) cn.rollbackTrans();
        throw;
    }
    return QString();
}

}  // namespace guardarcambiosdetail

QString guardarFila(Operacion& op, const QString& tabla, const QString& columnaClave, const QVariant& clave,
                    const QList<Columna>& columnas, const QList<QPair<QString, QVariant>>& ademas) {
    QList<Columna> cambiadas;
    for (const Columna& c : columnas)
        if (c.campo.cambia()) cambiadas << c;
    if (cambiadas.isEmpty()) return QString();
    // Inside a transaction the save is part of it; alone it is its own, run again when refused for a
    // concurrent one.
    if (op.connection().inTransaction())
        return guardarFilaUnaVez(op, tabla, columnaClave, clave, cambiadas, ademas);
    return conReintentos([&] { return guardarFilaUnaVez(op, tabla, columnaClave, clave, cambiadas, ademas); });
}

void esperarAntesDeReintentar(int intento) {
    const int tope = 5 * (1 << std::min(intento, 6));
    QThread::msleep(1 + QRandomGenerator::global()->bounded(tope));
}

}  // namespace admin
