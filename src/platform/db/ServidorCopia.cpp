// What a copy of a database (a move) asks of a session on the server: rows in COPY's text format, the
// schema's statements as one script, the connection for a reader of many tables, and the analysis of
// the tables bulk writes grew.
#include <sqlite3.h>

#include <QSet>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/db/ServidorInterno.h"

namespace platform::db::servidor {

namespace {
// The rows this process wrote in each table of a server's schema since it last had the server analyse
// the table (key: conninfo, schema and table, a line apart). The server plans every statement from its
// statistics of the table, which its own housekeeping brings up to date a minute or more after a bulk
// write (a move, a transfer, a return filled at once): until then a table of 10.000 rows is planned as
// one of a handful, and a window reading it walks every row where an index gives it the few it asks.
struct FilasSinAnalizar {
    long long escritas = 0;  // since the last analysis
    long long base = 0;      // written until the last analysis: the table's size as far as this process knows
    bool copiada = false;    // made and filled by a copy (a move), never analysed since
};
std::mutex gMutexAnalisis;
std::unordered_map<QString, FilasSinAnalizar> gSinAnalizar;
// Tables whose written rows call for an analysis now (a read outside a transaction asks for it first).
std::atomic<int> gPorAnalizar{0};
// Fewer rows than these change no plan that matters; past them a table is analysed again each time its
// written rows reach what it held at its last analysis (so a table filled row by row is analysed a
// handful of times, not once every few rows).
constexpr long long kFilasAnalisis = 500;
// A table a move made and filled has no statistics at all: the server plans it from its defaults (an
// equality keeping one row in two hundred), which at a couple of hundred rows already turns a join of
// two such tables into a walk of one for each row of the other (the taxpayer dialog's key on an office
// of 200 taxpayers, just moved: 5 ms a key on the server, where it reads 200 rows). Its housekeeping
// analyses it a minute or so later, from 50 rows: the first read after the copy asks for it from as many.
constexpr long long kFilasCopia = 50;
bool pideAnalisis(const FilasSinAnalizar& f) {
    return f.escritas >= std::max(kFilasAnalisis, f.base) || (f.copiada && f.base == 0 && f.escritas >= kFilasCopia);
}

}  // namespace

void Sesion::notarFilas(const QStringList& tablas, long long filas, bool copiadas) {
    if (filas <= 0 || tablas.isEmpty()) return;
    const std::lock_guard<std::mutex> cierre(gMutexAnalisis);
    for (const QString& tabla : tablas) {
        FilasSinAnalizar& f = gSinAnalizar[conninfo_ + u'\n' + esquema_ + u'\n' + tabla.toLower()];
        const bool antes = pideAnalisis(f);
        f.escritas += filas;
        if (copiadas && f.base == 0) f.copiada = true;
        if (!antes && pideAnalisis(f)) ++gPorAnalizar;
    }
}

void Sesion::analizarCrecidas() {
    if (gPorAnalizar.load(std::memory_order_relaxed) == 0 || transaccion_ || !pg_ || PQstatus(pg_) != CONNECTION_OK)
        return;
    QStringList tablas;
    {
        const std::lock_guard<std::mutex> cierre(gMutexAnalisis);
        const QString prefijo = conninfo_ + u'\n' + esquema_ + u'\n';
        for (auto& [clave, f] : gSinAnalizar)
            if (clave.startsWith(prefijo) && pideAnalisis(f)) {
                tablas << clave.mid(prefijo.size());
                f.base += f.escritas;
                f.escritas = 0;
                f.copiada = false;
                --gPorAnalizar;
            }
    }
    if (tablas.isEmpty()) return;
    const auto identificador = [this](const QString& n) {
        const QByteArray u = n.toUtf8();
        char* q = PQescapeIdentifier(pg_, u.constData(), size_t(u.size()));
        const QByteArray r = q ? QByteArray(q) : QByteArray();
        PQfreemem(q);
        return r;
    };
    QByteArray sql = "ANALYZE (SKIP_LOCKED) ";
    for (qsizetype i = 0; i < tablas.size(); ++i)
        sql += (i ? ", " : "") + identificador(esquema_) + '.' + identificador(tablas[i]);
    // Housekeeping only: a table dropped meanwhile, or one this role may not analyse (the server warns and
    // goes on), leaves the statistics as they were; the read that asked goes on either way.
    enviada();
    PQclear(esperarExec(pg_, sql.constData()));
}

long long Sesion::copiar(const QString& tabla, const QStringList& columnas, const QByteArray& filas) {
    if (!listo()) return -1;
    if (comienzoPendiente_) {
        comienzoPendiente_ = false;
        if (!fijo(kComienzo)) return -1;
    }
    const auto nombre = [](const QString& n) { return u'"' + n.toLower().replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    QStringList lista;
    for (const QString& c : columnas) lista << nombre(c);
    const QByteArray sql =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(nombre(tabla), lista.join(QStringLiteral(", "))).toUtf8();
    // Every mark moves: the rows come past the statements' own account of what they write.
    nuevaEpoca();
    anotarEscrita();
    enviada();
    PGresult* r = execPlazo(pg_, sql.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        fallo(r);
        PQclear(r);
        return -1;
    }
    PQclear(r);
    const bool enviado = PQputCopyData(pg_, filas.constData(), int(filas.size())) == 1 && PQputCopyEnd(pg_, nullptr) == 1;
    long long hechas = -1;
    while ((r = tomarResultado(pg_)) != nullptr) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            hechas = std::strtoll(PQcmdTuples(r), nullptr, 10);
        else
            fallo(r);
        PQclear(r);
    }
    if (!enviado && hechas < 0 && numero_ == 0) fallo(nullptr);
    notarFilas({tabla}, hechas, true);
    return hechas;
}

bool Sesion::guionDeSentencias(const QStringList& sentencias) {
    if (!listo()) return false;
    anotarEscrita();
    QStringList partes;
    QSet<QString> funciones;
    const Catalogo c = catalogo();
    for (const QString& sql : sentencias) {
        const StatementInfo info = analyzeStatement(sql, SchemaLookup{});
        const Traduccion t = info.refusal.isEmpty() ? traducir(info.text, c) : Traduccion{};
        const QString error = !info.refusal.isEmpty() ? info.refusal : t.error;
        if (!error.isEmpty()) {
            fallar(SQLITE_ERROR, error);
            return false;
        }
        if (t.nada) continue;
        if (t.control != Traduccion::Ninguno || t.parametros > 0 || t.temporal) {
            fallar(SQLITE_MISUSE, QStringLiteral("La instrucción no cabe en un guion: %1").arg(sql));
            return false;
        }
        // The function of triggers of one body is made once in the script (a return's worksheet tables
        // carry some seventy triggers of four bodies).
        if (!t.funcion.isEmpty() && t.texto.startsWith(t.funcion + QStringLiteral(";\n"))) {
            if (funciones.contains(t.funcion)) {
                partes << t.texto.mid(t.funcion.size() + 2);
                continue;
            }
            funciones.insert(t.funcion);
        }
        partes << t.texto;
    }
    return partes.isEmpty() || guion(partes.join(QStringLiteral(";\n")));
}

PGconn* Sesion::conexionLibre() {
    if (!listo()) return nullptr;
    if (transaccion_ || comienzoPendiente_ || !pg_) {
        fallar(SQLITE_MISUSE, QStringLiteral("Hay una transacción en curso."));
        return nullptr;
    }
    enviada();
    return pg_;
}

}  // namespace platform::db::servidor
