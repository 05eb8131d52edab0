// A session's transactions on the server: begun (comenzar, with its look in the same round trip),
// committed with the writes sent ahead, rolled back; the program's savepoints; another schema attached
// or the session pointed at another schema of its server.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/db/ServidorInterno.h"

namespace platform::db::servidor {

bool Sesion::comenzar() {
    confianzaRota_ = false;
    tiendaCondeno_ = false;
    if (!listo()) return false;
    if (transaccion_) {
        fallar(SQLITE_ERROR, QStringLiteral("Ya hay una transacción en curso."));
        return false;
    }
    epoca_ = dbimpl::nextStamp();
    miradaHecha_ = false;
    versionEnComienzo_ = false;
    olvidarPropias();
    moverMarcas();
    // One snapshot for the whole transaction: what it reads stays as it read it, as under SQLite's
    // write lock, so what was read may be kept until the transaction ends.
    catalogoTx_ = {};
    // The transaction's first statement is its look (a pass asks for marks first thing): when the look's
    // statement is prepared, BEGIN goes with it in one round trip, the look read in the snapshot it begins.
    const bool conMirada = miradaBrevePreparada() != nullptr;
    if (!conMirada && !fijo(kComienzo)) return false;
    transaccion_ = true;
    esquemaEnTransaccion_ = false;
    puntos_.clear();
    transaccionDePunto_ = false;
    if (conMirada && enviarComienzo()) return true;
    if (conMirada) {
        comienzoPendiente_ = true;
        mirar();
        if (comienzoPendiente_ || PQtransactionStatus(pg_) != PQTRANS_INTRANS) {
            // BEGIN did not go, or did not take: alone, as without the look, which is taken again.
            comienzoPendiente_ = false;
            if (PQtransactionStatus(pg_) == PQTRANS_INERROR) PQclear(esperarExec(pg_, "ROLLBACK"));
            transaccion_ = false;
            miradaHecha_ = false;
            if (!fijo(kComienzo)) return false;
            transaccion_ = true;
        }
    }
    return true;
}

bool Sesion::enviarComienzo() {
    Preparada* breve = miradaBrevePreparada();
    if (!breve || !pasoPreparado_ || comienzoPendiente_ || !PQenterPipelineMode(pg_)) return false;
    enviada();
    const QByteArray conocido = resumen_.toUtf8();
    const char* valores[] = {conocido.constData()};
    const bool enviado = PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, "qnf22_paso", 0, nullptr, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, breve->nombre.constData(), 1, valores, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, "qnf22_paso_fin", 0, nullptr, nullptr, nullptr, 0) &&
                         PQpipelineSync(pg_);
    comienzoEnCamino_ = true;
    // What could not be sent is found when the answers are read: BEGIN is then sent alone.
    (void)enviado;
    return true;
}

void Sesion::recibirComienzo() {
    if (!comienzoEnCamino_) return;
    comienzoEnCamino_ = false;
    vuelta();
    // BEGIN, the savepoint, the look, the savepoint's release: the look is the third query.
    PGresult* mirada = nullptr;
    leerTubo(pg_, 1, [&](PGresult* r, int, int consulta) {
        if (consulta == 2 && !mirada)
            mirada = r;
        else
            PQclear(r);
    });
    PQexitPipelineMode(pg_);
    const bool bien = mirada && PQresultStatus(mirada) == PGRES_TUPLES_OK;
    if (!bien && mirada && PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) == PQTRANS_INERROR)
        PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_paso; RELEASE SAVEPOINT qnf22_paso"));
    auto respuesta = std::make_shared<Resultado>();
    respuesta->r = mirada;
    if (PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) == PQTRANS_INTRANS) {
        // The look read in the transaction's snapshot, or, when it failed, taken again now.
        mirar(bien ? std::move(respuesta) : nullptr);
        return;
    }
    // BEGIN did not take: alone, as without the look, which is taken again. A transaction that cannot
    // begin is the connection's loss: the action fails whole, and the next one connects anew.
    miradaHecha_ = false;
    if (PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) == PQTRANS_INERROR) PQclear(esperarExec(pg_, "ROLLBACK"));
    if (PQstatus(pg_) == CONNECTION_OK) {
        PGresult* r = esperarExec(pg_, kComienzo);
        const bool comenzada = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (comenzada) return;
    }
    falloConexion();
}

bool Sesion::transaccionAbierta() {
    limpiarError();
    recibirComienzo();
    if (transaccion_) return true;
    fallar(SQLITE_ERROR, QStringLiteral("No hay ninguna transacción en curso."));
    return false;
}

bool Sesion::confirmar() {
    if (!transaccionAbierta()) return false;
    // The store sent ahead before the transaction answers before the commit goes (normally it is in
    // already): a store that failed makes the commit a rollback.
    if (tienda_.enCamino && pg_ && !adelantadas_.empty() && adelantadas_.front().tienda) {
        adelantadas_.erase(adelantadas_.begin());
        tomarTienda();
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            condenar(numero_, descripcion_);
        }
        if (adelantadas_.empty()) {
            {
                std::lock_guard<std::mutex> l(gAdelantadasMutex);
                conAdelantadas().erase(pg_);
            }
            if (PQstatus(pg_) != CONNECTION_BAD) PQexitPipelineMode(pg_);
        }
    }
    if (numeroAdelantada_ != 0 && !perdida_) return terminarCondenada();
    if (!listo()) return false;
    epoca_ = dbimpl::nextStamp();
    miradaHecha_ = false;
    moverMarcas();
    enviada();
    // A transaction whose beginning did not check the installation's version checks it in its snapshot
    // with its commit, in the same round trip: where another desk's program moved it past this one's, or
    // left it unreadable, nothing of the transaction is kept, and the session writes no more.
    if (versionComprobada_ && !versionEnComienzo_ && soloLectura_.isEmpty()) adelantarVersion();
    // The writes sent ahead and the commit in one round trip: a failure among them fails it whole.
    PGresult* r = adelantadas_.empty() ? esperarExec(pg_, "COMMIT") : trasAdelantadas("COMMIT");
    if (numeroAdelantada_ != 0 && !perdida_ && PQstatus(pg_) == CONNECTION_OK) {
        PQclear(r);
        return terminarCondenada();
    }
    // COMMIT of a transaction the server had to abort answers ROLLBACK.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(r), "COMMIT") == 0;
    if (!ok) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            fallar(SQLITE_ERROR, QStringLiteral("El servidor deshizo la transacción."));
        else
            fallo(r);
    }
    PQclear(r);
    if (PQstatus(pg_) == CONNECTION_BAD) perdida_ = true;
    if (ok || PQtransactionStatus(pg_) == PQTRANS_IDLE || perdida_) transaccion_ = false;
    // The transaction's own writes are the server's now: they leave the marks where the next look reads them.
    if (ok && !cuentaRota_)
        for (const int clave : escritasTx_) {
            const auto m = marcas_.find(clave);
            if (m != marcas_.end() && !contadasTx_.count(clave)) ++m->second;
        }
    // Writes committed without their count: the marks kept are not what the server holds now, and a check
    // against them would fail; the next transaction looks.
    if (ok && cuentaRota_ && !escritasTx_.empty()) miradaSana_ = false;
    if (!transaccion_) soltarAval(ok);
    // A commit the server refused (a check it deferred to the commit) rolled the transaction back: what it
    // wrote is gone, and the marks move as after any rollback.
    if (!ok && !transaccion_) nuevaEpoca();
    olvidarPropias();
    if (!transaccion_) olvidarAdelantadas();
    if (!ok) esquemaDeshecho();
    return ok;
}

void Sesion::adelantarVersion() {
    soltarLote();
    if (!pg_ || PQstatus(pg_) != CONNECTION_OK || adelantadas_.size() >= kAdelantadas || !PQenterPipelineMode(pg_))
        return;
    // Sent as part of the commit's flight (not counted as a statement of its own); what cannot be sent is
    // found with the commit, which then cannot go either.
    if (!PQsendQueryParams(pg_, versionVigente(), 0, nullptr, nullptr, nullptr, nullptr, 0)) {
        if (adelantadas_.empty()) PQexitPipelineMode(pg_);
        return;
    }
    adelantadas_.push_back({nullptr, QByteArray("version")});
    std::lock_guard<std::mutex> l(gAdelantadasMutex);
    conAdelantadas()[pg_] = this;
}

// A transaction that changed the schema undone: the columns and keys read inside it are gone with it.
void Sesion::esquemaDeshecho() {
    if (!esquemaEnTransaccion_) return;
    esquemaEnTransaccion_ = false;
    ++dbimpl::schemaGeneration;
    olvidarCatalogo();
}

bool Sesion::deshacer() {
    if (!transaccionAbierta()) return false;
    soltarAval(false);
    nuevaEpoca();
    olvidarPropias();
    transaccion_ = false;
    esquemaDeshecho();
    // A lost connection took the transaction with it: nothing of it stays, which is what was asked.
    if (perdida_ || !pg_ || PQstatus(pg_) == CONNECTION_BAD) {
        perdida_ = true;
        olvidarAdelantadas();
        // A store sent ahead of it went with the connection too, and the transaction's failure said so.
        if (tienda_.enCamino) tienda_ = {};
        return true;
    }
    // The writes sent ahead are answered before the rollback, which takes them back whatever they answer.
    // (A store sent ahead before the transaction, read only now and failed, was said by nothing in it: the
    // transaction ended, it is kept for the next use to say, see tomarTienda.)
    recogerAdelantadas();
    olvidarAdelantadas();
    return fijo("ROLLBACK");
}

namespace {
QByteArray nombreDePunto(const QString& nombre) {
    return '"' + nombre.toUtf8().replace('"', "\"\"") + '"';
}
}  // namespace

bool Sesion::guardarPunto(const QString& nombre) {
    if (!listo()) return false;
    const bool empieza = !transaccion_;
    if (empieza && !comenzar()) return false;
    if (!(empieza ? fijo(("SAVEPOINT " + nombreDePunto(nombre)).constData())
                  : adelantarFijo(("SAVEPOINT " + nombreDePunto(nombre)).constData()))) {
        if (empieza) deshacer();
        return false;
    }
    if (empieza) transaccionDePunto_ = true;
    puntos_.push_back(nombre);
    return true;
}

bool Sesion::liberarPunto(const QString& nombre) {
    if (!listo()) return false;
    const auto it = std::find(puntos_.rbegin(), puntos_.rend(), nombre);
    if (!transaccion_ || it == puntos_.rend()) {
        fallar(SQLITE_ERROR, QStringLiteral("no such savepoint: %1").arg(nombre));
        return false;
    }
    // The release of the savepoint that began the transaction is its commit.
    if (transaccionDePunto_ && it.base() - 1 == puntos_.begin()) return confirmar();
    if (!adelantarFijo(("RELEASE SAVEPOINT " + nombreDePunto(nombre)).constData())) return false;
    puntos_.erase(it.base() - 1, puntos_.end());
    return true;
}

bool Sesion::deshacerHastaPunto(const QString& nombre) {
    if (!listo()) return false;
    const auto it = std::find(puntos_.rbegin(), puntos_.rend(), nombre);
    if (!transaccion_ || it == puntos_.rend()) {
        fallar(SQLITE_ERROR, QStringLiteral("no such savepoint: %1").arg(nombre));
        return false;
    }
    if (!fijo(("ROLLBACK TO SAVEPOINT " + nombreDePunto(nombre)).constData())) return false;
    // The savepoint stays, those after it go. What was written after it is gone: no count of the
    // transaction's writes is trusted, and a schema changed after it is read again.
    puntos_.erase(it.base(), puntos_.end());
    cuentaRota_ = true;
    nuevaEpoca();
    if (esquemaEnTransaccion_) {
        ++dbimpl::schemaGeneration;
        olvidarCatalogo();
    }
    return true;
}

bool Sesion::adjuntar(const QString& esquema, const QString& alias) {
    if (!listo()) return false;
    const QByteArray e = esquema.toUtf8();
    const char* valores[] = {e.constData()};
    PGresult* r = esperarParams(pg_, "SELECT count(*) FROM pg_namespace WHERE nspname = $1", 1, nullptr, valores,
                               nullptr, nullptr, 0);
    const bool existe = PQresultStatus(r) == PGRES_TUPLES_OK && std::strcmp(PQgetvalue(r, 0, 0), "1") == 0;
    PQclear(r);
    if (!existe) {
        fallar(SQLITE_CANTOPEN,
               QStringLiteral("No se encuentra el esquema '%1' en el servidor '%2'.").arg(esquema, direccion()));
        return false;
    }
    alias_.insert(alias.toLower(), esquema);
    olvidarPreparadas();
    rechazadas_.clear();
    PQclear(esperarExec(pg_, "DEALLOCATE ALL"));
    return true;
}

bool Sesion::soltar(const QString& alias) {
    if (!listo()) return false;
    if (!alias_.remove(alias.toLower())) {
        fallar(SQLITE_ERROR, QStringLiteral("no such database: %1").arg(alias));
        return false;
    }
    olvidarPreparadas();
    rechazadas_.clear();
    PQclear(esperarExec(pg_, "DEALLOCATE ALL"));
    return true;
}

bool Sesion::cambiarEsquema(const QString& esquema, bool crear) {
    if (!listo()) return false;
    if (transaccion_ || !alias_.isEmpty()) {
        fallar(SQLITE_MISUSE, QStringLiteral("No se puede cambiar de esquema con una transacción en curso."));
        return false;
    }
    const QString nombre = u'"' + QString(esquema).replace(u'"', QStringLiteral("\"\"")) + u'"';
    // The statements kept prepared were made for the schema left; the search path moves only where the
    // schema is there (no row: it is not).
    QString sql = QStringLiteral("DEALLOCATE ALL; ");
    if (crear) sql += QStringLiteral("CREATE SCHEMA %1; ").arg(nombre);
    sql += QStringLiteral("SELECT pg_catalog.set_config('search_path', %1, false) FROM pg_namespace WHERE nspname = %2")
               .arg(literal(nombre + QStringLiteral(", qnf22")), literal(esquema));
    enviada();
    PGresult* r = execPlazo(pg_, sql.toUtf8().constData());
    olvidarPreparadas();
    rechazadas_.clear();
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        fallo(r);
    else if (!ok)
        fallar(SQLITE_CANTOPEN,
               QStringLiteral("No se encuentra el esquema '%1' en el servidor '%2'.").arg(esquema, direccion()));
    PQclear(r);
    if (!ok) return false;
    esquema_ = esquema;
    ++dbimpl::schemaGeneration;
    olvidarCatalogo();
    resumenCatalogo_.clear();
    olvidarMarcas();
    ultimoId_ = 0;
    return true;
}

}  // namespace platform::db::servidor
