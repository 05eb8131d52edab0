// What a session sends ahead without waiting for its answer: a transaction's plain writes (adelantar),
// gathered in lots of many runs (juntarEnLote, soltarLote), the savepoints and checks that go behind
// them, the pipeline's answers read at the next wait (leerAdelantadas), and the store of a typed box
// sent ahead outside a transaction (guardarAdelantado, tomarTienda, asentarTienda).
#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/db/ServidorInterno.h"

namespace platform::db::servidor {

namespace {
// The setting that has a lot run on its prepared statement's general plan, and the one that puts the
// session's own back (see Sesion::soltarLote).
constexpr const char* kPlanGeneral = "SET plan_cache_mode = force_generic_plan";
constexpr const char* kPlanComoEra = "RESET plan_cache_mode";
}  // namespace

bool Sesion::prepararAdelantada(Preparada& p) {
    if (p.adelantadaIntentada) return !p.adelantada.isEmpty();
    p.adelantadaIntentada = true;
    const QString texto = p.t.texto.trimmed();
    const auto empieza = [&](const char* palabra) { return texto.startsWith(QLatin1String(palabra), Qt::CaseInsensitive); };
    if (!(empieza("UPDATE ") || empieza("DELETE ") || empieza("INSERT ")) || texto.contains(u';')) return false;
    // The rows the write changed, counted in the statement itself: a count other than the caller's fails it
    // on the server, so that the transaction can never commit with it (the commit goes in the same flight).
    const QString filas = QStringLiteral("$%1::bigint").arg(p.t.parametros + 1);
    const QString oMas = QStringLiteral("$%1::boolean").arg(p.t.parametros + 2);
    const QByteArray sql =
        QStringLiteral("WITH qnf22_escrita AS (%1 RETURNING 1) "
                       "SELECT qnf22.raise(format('Una escritura de la transacción cambió %s filas donde se esperaban "
                       "%s%s: no se guardó nada de ella.', c.n, %2, CASE WHEN %3 THEN ' o más' ELSE '' END)) "
                       "FROM (SELECT count(*) AS n FROM qnf22_escrita) c "
                       "WHERE CASE WHEN %3 THEN c.n < %2 ELSE c.n <> %2 END")
            .arg(texto, filas, oMas)
            .toUtf8();
    const QByteArray nombre = p.nombre + "a";
    std::vector<unsigned> tipos = p.tipos;
    tipos.resize(size_t(p.t.parametros) + 2, 0);
    // Prepared under a savepoint, as any statement of a transaction: a refusal must not doom it (the
    // savepoint, the preparation and the release in one flight).
    Vuelo vuelo = prepararEnVuelo(nombre.constData(), sql.constData(), int(tipos.size()), tipos.data(), false);
    if (!vuelo.enviado) return false;
    const bool ok = PQresultStatus(vuelo.preparada) == PGRES_COMMAND_OK;
    if (vuelo.resguardo && !soltarPreparar(ok)) return false;
    if (ok) p.adelantada = nombre;
    return ok;
}

bool Sesion::adelantar(Preparada& p, const Valores& valores, long long filas, bool oMas) {
    if (!enviarAdelantada(p, valores, filas, oMas)) return false;
    adelantadas_.push_back({corrida_, {}});
    std::lock_guard<std::mutex> l(gAdelantadasMutex);
    conAdelantadas()[pg_] = this;
    return true;
}

bool Sesion::enviarAdelantada(const Preparada& p, const Valores& valores, long long filas, bool oMas) {
    enviada();
    Valores v = valores;
    v.textos.push_back(QByteArray::number(filas));
    v.textos.push_back(oMas ? "t" : "f");
    v.largos.push_back(int(v.textos[v.textos.size() - 2].size()));
    v.largos.push_back(1);
    v.formatos.push_back(0);
    v.formatos.push_back(0);
    v.punteros.clear();
    for (size_t i = 0; i < valores.punteros.size(); ++i) v.punteros.push_back(valores.punteros[i] ? v.textos[i].constData() : nullptr);
    v.punteros.push_back(v.textos[v.textos.size() - 2].constData());
    v.punteros.push_back(v.textos.back().constData());
    // Sent now (the server works on it while the program goes on); its answer waits for the next sync.
    const bool enviado = PQsendQueryPrepared(pg_, p.adelantada.constData(), int(v.punteros.size()), v.punteros.data(),
                                             v.largos.data(), v.formatos.data(), 0) &&
                         PQflush(pg_) == 0;
    if (!enviado) {
        falloEnvio();
        return false;
    }
    return true;
}

namespace {
// The server's name of a value's type, for a lot's arrays (null: a type a lot does not carry).
const char* tipoDeArreglo(unsigned oid) {
    switch (oid) {
        case 16: return "boolean";
        case 20: return "bigint";
        case 21: return "smallint";
        case 23: return "integer";
        case 25: return "text";
        case 700: return "real";
        case 701: return "double precision";
        case 1043: return "varchar";
        case 1700: return "numeric";
        default: return nullptr;
    }
}

// One more element of an array literal (null: SQL's Null), each value quoted: its text reaches the type's
// own reading as a value given alone does.
void agregarElemento(QByteArray& arreglo, const char* valor) {
    arreglo += arreglo.isEmpty() ? '{' : ',';
    if (!valor) {
        arreglo += "NULL";
        return;
    }
    arreglo += '"';
    for (const char* c = valor; *c; ++c) {
        if (*c == '"' || *c == '\\') arreglo += '\\';
        arreglo += *c;
    }
    arreglo += '"';
}

// A name of the statement's text as the server takes it: a quoted one as written, another in small letters.
QString nombreEnServidor(const QString& n) {
    return n.startsWith(u'"') ? n.mid(1, n.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : n.toLower();
}
}  // namespace

bool Sesion::prepararLote(Preparada& p) {
    if (p.loteIntentado) return !p.lote.isEmpty();
    p.loteIntentado = true;
    // Only an update that sets columns to values and finds its rows by other columns equal to values: run
    // one after the other, each run leaves its values in the rows its keys find (the last run wins a row
    // two runs find) and finds the rows it would have found alone, which the lot does in one statement.
    // Anything else (a column computed from the row, a condition of another kind, a subquery) stays a
    // statement a run.
    static const QString kNombre = QStringLiteral(R"((?:[A-Za-z_][A-Za-z0-9_]*|"(?:[^"]|"")+"))");
    static const QRegularExpression kForma(
        QStringLiteral(R"(^\s*UPDATE\s+(%1)\s+SET\s+(.+?)\s+WHERE\s+(.+?)\s*$)").arg(kNombre),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kIgual(QStringLiteral(R"(^\s*(%1)\s*=\s*\$([0-9]+)\s*$)").arg(kNombre));
    static const QRegularExpression kY(QStringLiteral(R"(\s+AND\s+)"), QRegularExpression::CaseInsensitiveOption);
    const int n = p.t.parametros;
    if (n < 2 || p.nombre.isEmpty() || p.t.planPorValores || p.servidor.size() != size_t(n) || p.t.escribe.size() != 1)
        return false;
    for (int i = 0; i < n; ++i)
        if (p.tipos[size_t(i)] == kBytea || !tipoDeArreglo(p.servidor[size_t(i)])) return false;
    const QRegularExpressionMatch m = kForma.match(p.t.texto);
    if (!m.hasMatch()) return false;
    const QString tabla = m.captured(1);
    struct Par {
        QString columna;
        int valor;
    };
    std::vector<Par> pone, busca;
    std::vector<char> usado(size_t(n), 0);
    const auto leer = [&](const QStringList& partes, std::vector<Par>& destino) {
        for (const QString& parte : partes) {
            const QRegularExpressionMatch e = kIgual.match(parte);
            if (!e.hasMatch()) return false;
            const int k = e.captured(2).toInt();
            if (k < 1 || k > n || usado[size_t(k - 1)]) return false;
            usado[size_t(k - 1)] = 1;
            destino.push_back({e.captured(1), k});
        }
        return true;
    };
    if (!leer(m.captured(2).split(u','), pone) || !leer(m.captured(3).split(kY), busca)) return false;
    if (std::count(usado.begin(), usado.end(), 1) != n) return false;
    // A column set is never one the rows are found by (each run then finds what it found alone), nor set twice.
    QStringList puestas;
    for (const Par& a : pone) {
        const QString c = nombreEnServidor(a.columna);
        if (puestas.contains(c)) return false;
        for (const Par& b : busca)
            if (nombreEnServidor(b.columna) == c) return false;
        puestas << c;
    }
    QStringList tipos, columnas, pares, asignaciones;
    for (int i = 0; i < n; ++i) {
        tipos << QStringLiteral("$%1::%2[]").arg(i + 1).arg(QLatin1String(tipoDeArreglo(p.servidor[size_t(i)])));
        columnas << QStringLiteral("c%1").arg(i + 1);
    }
    for (const Par& b : busca) pares << QStringLiteral("t.%1 = l.c%2").arg(b.columna).arg(b.valor);
    for (const Par& a : pone) asignaciones << QStringLiteral("%1 = l.c%2").arg(a.columna).arg(a.valor);
    // The rows each run finds, read once, run by run through the keys' index as the run alone would (a join
    // the server plans for itself walks the whole table, comparing each key in its collation), and each
    // row found reached by its place; each row written with the values of the last run that finds it;
    // each run's rows counted as a write sent ahead counts its own (see prepararAdelantada), a count other
    // than its caller's failing the statement, and with it the transaction. A row another transaction
    // changed after the transaction's snapshot is not passed by: at repeatable read the update fails.
    const QByteArray sql =
        QStringLiteral(
            "WITH qnf22_l AS (SELECT * FROM unnest(%1, $%2::bigint[], $%3::boolean[]) WITH ORDINALITY "
            "AS l(%4, qnf22_filas, qnf22_omas, qnf22_n)), "
            "qnf22_j AS (SELECT x.qnf22_fila, l.* FROM qnf22_l l "
            "CROSS JOIN LATERAL (SELECT t.ctid AS qnf22_fila FROM %5 t WHERE %6 OFFSET 0) x), "
            "qnf22_u AS (SELECT DISTINCT ON (qnf22_fila) * FROM qnf22_j ORDER BY qnf22_fila, qnf22_n DESC), "
            "qnf22_e AS (UPDATE %5 t SET %7 FROM qnf22_u l "
            "WHERE t.ctid = l.qnf22_fila AND t.ctid = ANY (ARRAY(SELECT qnf22_fila FROM qnf22_u)) RETURNING 1) "
            "SELECT qnf22.raise(format('Una escritura de la transacción cambió %s filas donde se esperaban "
            "%s%s: no se guardó nada de ella.', coalesce(c.k, 0), l.qnf22_filas, "
            "CASE WHEN l.qnf22_omas THEN ' o más' ELSE '' END)) "
            "FROM qnf22_l l LEFT JOIN (SELECT qnf22_n, count(*) AS k FROM qnf22_j GROUP BY qnf22_n) c "
            "ON c.qnf22_n = l.qnf22_n "
            "WHERE CASE WHEN l.qnf22_omas THEN coalesce(c.k, 0) < l.qnf22_filas "
            "ELSE coalesce(c.k, 0) <> l.qnf22_filas END")
            .arg(tipos.join(u", "))
            .arg(n + 1)
            .arg(n + 2)
            .arg(columnas.join(u", "), tabla, pares.join(QStringLiteral(" AND ")), asignaciones.join(u", "))
            .toUtf8();
    const QByteArray nombre = p.nombre + "l";
    // Prepared under a savepoint, as any statement of a transaction: a refusal must not doom it. A table whose
    // own triggers run at an update (other than its mark's, which counts once a transaction) would see one
    // statement where it saw one a run, and a row two runs find written once: no lot for it. The savepoint,
    // that question, the preparation and the release go in one flight; a lot statement prepared for a table
    // the question turned down is let go at once.
    const QByteArray t = tabla.toUtf8();
    Vuelo vuelo = prepararEnVuelo(nombre.constData(), sql.constData(), 0, nullptr, false,
                                  "SELECT c IS NOT NULL AND NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = c "
                                  "AND NOT g.tgisinternal AND g.tgname <> 'qnf22_marca' AND g.tgtype & 16 <> 0) "
                                  "FROM to_regclass($1) c",
                                  t.constData());
    if (!vuelo.enviado) return false;
    const PGresult* d = vuelo.consulta;
    const bool apta =
        PQresultStatus(d) == PGRES_TUPLES_OK && PQntuples(d) == 1 && std::strcmp(PQgetvalue(d, 0, 0), "t") == 0;
    const bool preparada = PQresultStatus(vuelo.preparada) == PGRES_COMMAND_OK;
    if (vuelo.resguardo && !soltarPreparar(apta && preparada)) return false;
    if (preparada && !apta) PQclear(esperarExec(pg_, ("DEALLOCATE " + nombre).constData()));
    const bool ok = apta && preparada;
    if (ok) p.lote = nombre;
    return ok;
}

// The runs a lot takes at most: its arrays stay small beside what a socket holds.
constexpr int kCorridasLote = 1000;
// The runs of a series that go each alone, at once, before the rest wait for one lot. A pass stores a few
// codes, steps apart: sent as they come, the server writes each while the desk computes the next steps,
// where a lot would wait for the commit and have the server run it then, while the desk waits (for a
// few runs the lot's one statement also costs the server more than the runs alone: its arrays taken
// apart, its rows sorted and counted). A loop that stores hundreds of codes still sends them as lots.
constexpr int kCorridasSueltas = 4;

bool Sesion::juntarEnLote(Preparada& p, const Valores& v, long long filas, bool oMas) {
    if (lote_ && lote_->corridas > 0 && lote_->p.get() != &p && !soltarLote()) return false;
    if (!lote_) lote_ = std::make_unique<Lote>();
    Lote& l = *lote_;
    if (l.serie != &p) {
        l.serie = &p;
        l.sueltas = 0;
    }
    if (l.corridas == 0 && l.sueltas < kCorridasSueltas) {
        ++l.sueltas;
        return adelantar(p, v, filas, oMas);
    }
    if (l.corridas == 0) {
        l.p = corrida_;
        l.arreglos.assign(v.punteros.size() + 2, QByteArray());
        l.primera = v;
        l.filas = filas;
        l.oMas = oMas;
        // The lot stands as one write sent ahead: every call that sends or waits sees it (and sends it first).
        adelantadas_.push_back({corrida_, {}});
        std::lock_guard<std::mutex> g(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    for (size_t i = 0; i < v.punteros.size(); ++i) agregarElemento(l.arreglos[i], v.punteros[i]);
    agregarElemento(l.arreglos[v.punteros.size()], QByteArray::number(filas).constData());
    agregarElemento(l.arreglos[v.punteros.size() + 1], oMas ? "t" : "f");
    if (++l.corridas >= kCorridasLote) {
        // A full lot goes; the series goes on (its next runs gather into the next lot).
        const Preparada* const serie = l.serie;
        const int sueltas = l.sueltas;
        const bool ido = soltarLote();
        l.serie = serie;
        l.sueltas = sueltas;
        return ido;
    }
    return true;
}

bool Sesion::soltarLote() {
    // Whatever else is sent or waited for ends the series of runs that follow each other.
    if (lote_) lote_->serie = nullptr;
    if (!lote_ || lote_->corridas == 0) return true;
    Lote& l = *lote_;
    const int corridas = l.corridas;
    l.corridas = 0;
    const std::shared_ptr<const Preparada> p = std::move(l.p);
    bool enviado;
    if (corridas == 1) {
        enviado = enviarAdelantada(*p, l.primera, l.filas, l.oMas);
    } else {
        enviada();
        std::vector<const char*> punteros;
        for (QByteArray& a : l.arreglos) {
            a += '}';
            punteros.push_back(a.constData());
        }
        // The lot's plan is the same whatever its arrays hold (each run's rows found through the keys' index),
        // but the server plans a prepared statement anew for the values of each run until its general plan
        // looks no dearer than those, which for the lot's arrays it never does: that planning took as long
        // as the lot's own work (0,2 ms a pass at a few runs, 0,3 ms on a large return). The general plan is
        // asked for around the lot alone and the session's setting put back right after it (a rollback puts
        // it back too, were the lot to fail): no other statement is planned otherwise than before.
        const bool puesto = PQsendQueryParams(pg_, kPlanGeneral, 0, nullptr, nullptr, nullptr, nullptr, 0);
        const bool loteIdo = puesto && PQsendQueryPrepared(pg_, p->lote.constData(), int(punteros.size()),
                                                           punteros.data(), nullptr, nullptr, 0);
        const bool devuelto = loteIdo && PQsendQueryParams(pg_, kPlanComoEra, 0, nullptr, nullptr, nullptr, nullptr, 0);
        // Each statement that went has its answer read in its turn: the setting's, then the lot's (noted by
        // juntarEnLote at its first run, the last noted since), then the setting put back.
        if (!adelantadas_.empty()) {
            if (!loteIdo) adelantadas_.pop_back();
            if (puesto) adelantadas_.insert(adelantadas_.end() - (loteIdo ? 1 : 0), {nullptr, QByteArray(kPlanGeneral)});
            if (devuelto) adelantadas_.push_back({nullptr, QByteArray(kPlanComoEra)});
        }
        enviado = devuelto && PQflush(pg_) == 0;
        if (!enviado) falloEnvio();
        l.arreglos.clear();
        l.primera = {};
        return enviado;
    }
    l.arreglos.clear();
    l.primera = {};
    // Not sent: no answer is coming for it (the transaction fails at its next wait).
    if (!enviado && !adelantadas_.empty()) adelantadas_.pop_back();
    return enviado;
}

bool Sesion::adelantarFijo(const char* sql) {
    soltarLote();
    if (!transaccion_ || comienzoPendiente_ || comienzoEnCamino_ || !pg_ || PQstatus(pg_) != CONNECTION_OK ||
        adelantadas_.size() >= kAdelantadas || !PQenterPipelineMode(pg_))
        return fijo(sql);
    enviada();
    if (!PQsendQueryParams(pg_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) || PQflush(pg_) != 0) {
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
        } else {
            condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
            fallar(numeroAdelantada_, causaAdelantada_);
        }
        if (adelantadas_.empty()) PQexitPipelineMode(pg_);
        return false;
    }
    adelantadas_.push_back({nullptr, QByteArray(sql)});
    std::lock_guard<std::mutex> l(gAdelantadasMutex);
    conAdelantadas()[pg_] = this;
    return true;
}

void Sesion::condenar(int numero, const QString& causa) {
    if (numeroAdelantada_ != 0) return;
    numeroAdelantada_ = numero != 0 ? numero : SQLITE_ERROR;
    causaAdelantada_ = causa.isEmpty() ? QStringLiteral("El servidor deshizo la transacción.") : causa;
}

void Sesion::leerAdelantadas() {
    std::vector<Adelantada> enviadas;
    enviadas.swap(adelantadas_);
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas().erase(pg_);
    }
    const QHash<QString, QString>* deletreo = deletreo_;
    for (const Adelantada& a : enviadas) {
        if (PQstatus(pg_) == CONNECTION_BAD) break;
        if (a.tienda) {
            tomarTienda();
            continue;
        }
        PGresult* r = tomarResultado(pg_);
        if (!r) continue;
        const ExecStatusType e = PQresultStatus(r);
        if (e == PGRES_PIPELINE_SYNC) {
            // Fewer answers than writes: what was not sent fails the transaction.
            PQclear(r);
            sincroniaLeida_ = true;
            condenar(SQLITE_ERROR, QString());
            break;
        }
        // The server counted the rows itself (see prepararAdelantada): an answer is a success.
        if (e != PGRES_COMMAND_OK && e != PGRES_TUPLES_OK) {
            deletreo_ = a.p ? &a.p->t.nombres : nullptr;
            fallo(r);
            deletreo_ = deletreo;
            const bool primera = numeroAdelantada_ == 0;
            condenar(numero_, descripcion_);
            if (a.aval && primera && e == PGRES_FATAL_ERROR) {
                // Another session's marks had moved (or could not be checked here, which is not tried
                // again): the transaction ran on what that session kept, and is done again after looks.
                const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                if (!estado || std::strcmp(estado, "P0001") != 0) sinAval_ = true;
                confianzaRota_ = true;
                miradaSana_ = false;
            }
            // After a store sent ahead that failed, the marks read otherwise because it was not written: its
            // failure is the transaction's, not another desk's commit.
            if (a.asercion && e == PGRES_FATAL_ERROR && !tiendaCondeno_) {
                // Marks the transaction trusted had moved: what it read from what was kept may be stale.
                // The next transaction takes a real look; a check that failed otherwise is not tried again.
                confianzaRota_ = true;
                miradaSana_ = false;
                const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                if (!estado || std::strcmp(estado, "P0001") != 0) sinAsercion_ = true;
            }
        }
        PQclear(r);
        // The null that ends the statement's answers.
        while ((r = tomarResultado(pg_)) != nullptr) PQclear(r);
    }
    if (PQstatus(pg_) == CONNECTION_BAD) {
        falloConexion();
        condenar(numero_, descripcion_);
        // A store sent ahead whose answer never came: not known to be stored.
        if (tienda_.enCamino) {
            tienda_.enCamino = false;
            tienda_.insertar = false;
            miradaSana_ = false;
            if (!transaccion_) {
                tienda_.numero = numero_;
                tienda_.causa = descripcion_;
            }
        }
    }
}

void Sesion::hastaSincronia() {
    if (sincroniaLeida_) {
        sincroniaLeida_ = false;
        return;
    }
    // Two nulls in a row: nothing more is coming (a message that could not be sent).
    for (int nulos = 0; nulos < 2 && PQstatus(pg_) != CONNECTION_BAD;) {
        PGresult* r = tomarResultado(pg_);
        nulos = r ? 0 : nulos + 1;
        const bool sincronia = r && PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sincronia) return;
    }
}

PGresult* Sesion::trasAdelantadas(const char* sql) {
    soltarLote();
    PQsendQueryParams(pg_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(pg_);
    vuelta();
    leerAdelantadas();
    PGresult* r = nullptr;
    if (!sincroniaLeida_ && PQstatus(pg_) != CONNECTION_BAD) {
        r = tomarResultado(pg_);
        if (r && PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            r = nullptr;
            sincroniaLeida_ = true;
        } else if (r) {
            for (PGresult* mas; (mas = tomarResultado(pg_)) != nullptr;) PQclear(mas);
        }
    }
    hastaSincronia();
    PQexitPipelineMode(pg_);
    return r;
}

bool Sesion::recogerAdelantadas() {
    soltarLote();
    if (!adelantadas_.empty() && pg_) {
        // A store sent ahead alone went with its own sync.
        const bool soloTienda = adelantadas_.size() == 1 && adelantadas_.front().tienda;
        if (!soloTienda) PQpipelineSync(pg_);
        vuelta();
        leerAdelantadas();
        if (!soloTienda) hastaSincronia();
        PQexitPipelineMode(pg_);
    }
    if (transaccion_ && numeroAdelantada_ != 0) {
        fallar(numeroAdelantada_, causaAdelantada_);
        return false;
    }
    return true;
}

void Sesion::olvidarAdelantadas() {
    lote_.reset();
    adelantadas_.clear();
    numeroAdelantada_ = 0;
    causaAdelantada_.clear();
    sincroniaLeida_ = false;
    std::lock_guard<std::mutex> l(gAdelantadasMutex);
    conAdelantadas().erase(pg_);
}

bool Sesion::terminarCondenada() {
    const int numero = numeroAdelantada_;
    const QString causa = causaAdelantada_;
    recogerAdelantadas();
    soltarAval(false);
    transaccion_ = false;
    nuevaEpoca();
    olvidarPropias();
    esquemaDeshecho();
    if (pg_ && PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) != PQTRANS_IDLE)
        PQclear(esperarExec(pg_, "ROLLBACK"));
    olvidarAdelantadas();
    fallar(numero, causa);
    return false;
}

long long Sesion::guardarAdelantado(const QString& sql, const QVariantList& valores, const QString& insertar,
                                   const QVariantList& valoresInsertar) {
    if (!pg_ || transaccion_ || perdida_ || tiendaPendiente() || !adelantadas_.empty() || !alias_.isEmpty() ||
        PQstatus(pg_) != CONNECTION_OK || PQpipelineStatus(pg_) != PQ_PIPELINE_OFF)
        return kNoAdelantada;
    // Right after the caller took the marks as the last look left them, nothing sent since: the store is
    // the write marcaSabida's caller knows it makes, counted as this session's own on those marks (see
    // ejecutar), and the transaction that trusts them checks them in its snapshot.
    const auto sobreSabidas = [&] { return sabidaEnviadas_ == gEnviadas.load(std::memory_order_relaxed) && puedeConfiar(); };
    if (!sobreSabidas()) return kNoAdelantada;
    if (!listo()) return -1;
    Preparada* p = preparar(sql, valores);
    ultima_.reset();
    corrida_ = p ? preparadas_.value(sql) : nullptr;
    if (!p) return -1;
    // A plain update of rows by values, prepared already (a preparation sent now is a wait of its own).
    if (p->nombre.isEmpty() || p->t.lectura || p->t.escribe.isEmpty() || p->t.cambiaEsquema || p->t.temporal ||
        p->t.script || p->t.nada || p->t.control != Traduccion::Ninguno || !p->t.devuelve.isEmpty() ||
        !p->t.tablaNumerada.isEmpty() || !sobreSabidas())
        return kNoAdelantada;
    notarAjuste(p->t);
    Valores v;
    if (!convertir(*p, valores, v)) return -1;
    if (!PQenterPipelineMode(pg_)) return kNoAdelantada;
    enviada();
    deletreo_ = &p->t.nombres;
    // Its own transaction, as when waited for: the sync ends it, and whatever follows it (a transaction's
    // BEGIN) is another.
    const bool enviado = enviarCorrida(*p, v) && PQpipelineSync(pg_) && PQflush(pg_) == 0;
    deletreo_ = nullptr;
    if (!enviado) {
        // Nothing of it is known to have gone: said now, as a store waited for would say it.
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
        } else {
            fallar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
            PQexitPipelineMode(pg_);
        }
        escrito(p->t);
        miradaSana_ = false;
        return -1;
    }
    tienda_ = {};
    tienda_.enCamino = true;
    tienda_.sqlInsertar = insertar;
    tienda_.valoresInsertar = valoresInsertar;
    tienda_.p = corrida_;
    adelantadas_.push_back({corrida_, {}, false, false, true});
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    escrito(p->t);
    contarPropias(p->t, 1);
    return 1;
}

void Sesion::tomarTienda() {
    tienda_.enCamino = false;
    PGresult* r = PQstatus(pg_) != CONNECTION_BAD ? tomarResultado(pg_) : nullptr;
    const ExecStatusType e = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    const bool bien = r && (e == PGRES_COMMAND_OK || e == PGRES_TUPLES_OK);
    const long long filas = bien ? std::strtoll(PQcmdTuples(r), nullptr, 10) : -1;
    if (!bien) {
        // Its cause as the store waited for would give it (ahead of any the transaction met after it).
        const int numero = numeroAdelantada_;
        numeroAdelantada_ = 0;
        const QHash<QString, QString>* deletreo = deletreo_;
        deletreo_ = tienda_.p ? &tienda_.p->t.nombres : nullptr;
        if (r && PQstatus(pg_) != CONNECTION_BAD)
            fallo(r);
        else
            falloConexion();
        deletreo_ = deletreo;
        numeroAdelantada_ = numero;
    }
    if (r) {
        PQclear(r);
        while (PQstatus(pg_) != CONNECTION_BAD && (r = tomarResultado(pg_)) != nullptr) PQclear(r);
    }
    // Its sync, which ended its transaction.
    if (PQstatus(pg_) != CONNECTION_BAD) {
        r = tomarResultado(pg_);
        PQclear(r);
    }
    tienda_.p.reset();
    if (!bien) {
        // Not stored (or not known to be): the marks counted it, and what was kept under them goes. Inside
        // the transaction that followed, that transaction fails whole with its cause (its commit a
        // rollback); outside one, the next use says it.
        miradaSana_ = false;
        nuevaEpoca();
        tienda_.insertar = false;
        tiendaCondeno_ = true;
        if (transaccion_) {
            condenar(numero_, descripcion_);
        } else {
            tienda_.numero = numero_ != 0 ? numero_ : SQLITE_ERROR;
            tienda_.causa = descripcion_;
        }
        return;
    }
    if (filas == 0) {
        // Another desk deleted the row since the last look: the insert makes the store whole, outside any
        // transaction. The transaction that followed trusted marks another desk had moved: it fails whole
        // as for any commit since the last look, and runs again after a look, once the row is in.
        tienda_.insertar = true;
        miradaSana_ = false;
        if (transaccion_) {
            condenar(SQLITE_ERROR, QStringLiteral("Otro puesto guardó cambios desde la última mirada: la transacción se deshace."));
            confianzaRota_ = true;
        }
        return;
    }
    tienda_.sqlInsertar.clear();
    tienda_.valoresInsertar.clear();
}

bool Sesion::asentarTienda() {
    if (!tiendaPendiente() || transaccion_) return true;
    if (tienda_.enCamino) {
        if (pg_ && PQpipelineStatus(pg_) != PQ_PIPELINE_OFF) {
            // Outside a transaction only the store is in the pipeline: its answer, normally in already.
            vuelta();
            leerAdelantadas();
            if (PQstatus(pg_) != CONNECTION_BAD) PQexitPipelineMode(pg_);
            numeroAdelantada_ = 0;
            causaAdelantada_.clear();
            sincroniaLeida_ = false;
        }
        if (tienda_.enCamino) {
            tienda_.enCamino = false;
            tienda_.numero = SQLITE_ERROR;
            tienda_.causa = QStringLiteral("No se pudo leer la respuesta del servidor al guardar.");
        }
    }
    if (tienda_.numero != 0) {
        const int numero = std::exchange(tienda_.numero, 0);
        const QString causa = std::exchange(tienda_.causa, {});
        tienda_ = {};
        fallar(numero, causa);
        return false;
    }
    if (tienda_.insertar) {
        const QString sql = std::move(tienda_.sqlInsertar);
        const QVariantList v = std::move(tienda_.valoresInsertar);
        tienda_ = {};
        if (ejecutar(sql, v) != 1) {
            if (numero_ == 0) fallar(SQLITE_ERROR, QStringLiteral("No se pudo guardar la fila en el servidor."));
            return false;
        }
    }
    tienda_ = {};
    return true;
}

}  // namespace platform::db::servidor
