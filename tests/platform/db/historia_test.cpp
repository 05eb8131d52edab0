// Histories of desks on one server schema: three desks (each a connection of its own on a thread of its
// own, as separate programs are) and a writer from outside the program run random sequences of reads kept
// under marks, typed boxes, passes trusting the last look, saves, savepoints taken back, stores that fail,
// connections ended and schema changes. After every step each desk runs the pass it would run next, which
// trusts its last look: every answer it takes from what it keeps must be what a fresh read gives, and its
// check may fail only where somebody else changed the schema's rows or tables since its last pass; no
// table's mark, read from outside, ever goes back.
// The directed cases arrange the moments a desk's own count of its writes is at risk, followed by one
// commit of another desk, which the next trusting pass must see.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <QThread>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

namespace dbtest {
namespace {

using platform::db::Connection;
using platform::db::Recordset;

// Runs each task given on a thread of its own, one at a time, the caller waiting for its end.
class Hilo {
public:
    Hilo() : hilo_([this] { bucle(); }) {}
    ~Hilo() {
        {
            std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        hilo_.join();
    }
    void hacer(std::function<void()> tarea) {
        std::unique_lock<std::mutex> l(m_);
        tarea_ = std::move(tarea);
        cv_.notify_all();
        cv_.wait(l, [&] { return !tarea_; });
    }

private:
    void bucle() {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            cv_.wait(l, [&] { return fin_ || tarea_; });
            if (fin_) return;
            l.unlock();
            tarea_();
            l.lock();
            tarea_ = nullptr;
            cv_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::function<void()> tarea_;
    bool fin_ = false;
    std::thread hilo_;
};

// What a desk keeps of a table: its rows (Id, Valor) under the mark they were read or written under.
struct Guardada {
    quint64 marca = 0;
    std::map<qint64, QString> filas;
};

QString texto(const std::map<qint64, QString>& filas) {
    QStringList t;
    for (const auto& [id, valor] : filas) t << QStringLiteral("%1=%2").arg(id).arg(valor);
    return t.join(u';');
}

bool leerFilas(Connection& c, const QString& tabla, std::map<qint64, QString>& filas) {
    filas.clear();
    Recordset rs = c.query(QStringLiteral("SELECT Id, Valor FROM %1 ORDER BY Id").arg(tabla));
    if (!rs.isOpen()) return false;
    for (; !rs.eof(); rs.moveNext())
        filas[rs.field(0).toLongLong()] = rs.field(1).isNull() ? QStringLiteral("<null>") : rs.field(1).toString();
    return true;
}

struct Puesto {
    int numero = 0;
    Connection conn;
    std::map<QString, Guardada> guardadas;
    size_t verificadoEn = 0;  // the step of its last pass after a step
    QString fallo;            // what failed in its last action, said in the history
    void anotarFallo(const char* que) { fallo += QStringLiteral(" [%1: %2]").arg(QLatin1String(que), conn.errorDescription()); }
    Hilo hilo;
};

// One change of the schema's rows or tables: who made it (-1: it frees every desk's check to fail).
struct Suceso {
    int autor;
};

class Historias : public ::testing::Test {
protected:
    testsupport::TestEnv env;
    QString esquema_;
    QString conninfo_;
    PGconn* fuera_ = nullptr;     // the writer from outside the program
    PGconn* cerrojo_ = nullptr;   // holds the table without its mark trigger
    std::vector<std::unique_ptr<Puesto>> puestos_;
    std::vector<Suceso> sucesos_;
    QStringList tablas_{QStringLiteral("Codigos"), QStringLiteral("Montos")};
    QStringList registro_;  // the steps so far, said on a failure
    int nuevas_ = 0;
    bool suelta_ = false;

    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        auto& s = testsupport::servidorCompartido();
        static bool preparado = false;
        QString error;
        if (!preparado) ASSERT_TRUE(platform::db::prepararServidor(s.conninfo(), &error)) << error.toStdString();
        preparado = true;
        static int n = 0;
        esquema_ = QStringLiteral("historia_%1_%2").arg(::getpid()).arg(++n);
        conninfo_ = s.conninfo();
        QStringList guion{QStringLiteral("CREATE TABLE Codigos (Id INTEGER PRIMARY KEY, Valor TEXT(40));"
                                         "CREATE TABLE Montos (Id INTEGER PRIMARY KEY, Valor TEXT(40));")};
        QString filas;
        for (int i = 1; i <= 6; ++i)
            filas += QStringLiteral("INSERT INTO Codigos VALUES (%1, 'c%1'); INSERT INTO Montos VALUES (%1, 'm%1');").arg(i);
        guion << filas;
        ASSERT_TRUE(platform::db::createSchema(conninfo_, esquema_, guion, &error)) << error.toStdString();
        fuera_ = conectarFuera();
        ASSERT_TRUE(fuera_);
        // The server refuses one value, as it would a full disk: a store sent ahead with it fails.
        ASSERT_TRUE(fuera(QStringLiteral(
            "CREATE FUNCTION rechazar() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
            "IF NEW.valor = 'malo' THEN RAISE EXCEPTION 'valor rechazado'; END IF; RETURN NEW; END$$; "
            "CREATE TRIGGER rechazo BEFORE INSERT OR UPDATE ON codigos FOR EACH ROW EXECUTE FUNCTION rechazar()")));
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_unique<Puesto>();
            p->numero = i;
            bool ok = false;
            // A conninfo of each desk's own: its sessions are its own, as another program's would be.
            const QString propia = conninfo_ + QStringLiteral(" application_name=puesto%1").arg(i);
            Puesto* q = p.get();
            p->hilo.hacer([&] { ok = q->conn.openServer(propia, esquema_); });
            ASSERT_TRUE(ok) << p->conn.errorDescription().toStdString();
            puestos_.push_back(std::move(p));
        }
    }
    void TearDown() override {
        for (auto& p : puestos_) {
            Puesto* q = p.get();
            q->hilo.hacer([q] { q->conn.close(); });
        }
        puestos_.clear();
        if (cerrojo_) PQfinish(cerrojo_);
        if (fuera_) PQfinish(fuera_);
        cerrojo_ = fuera_ = nullptr;
    }

    PGconn* conectarFuera() {
        PGconn* c = PQconnectdb(conninfo_.toUtf8().constData());
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            return nullptr;
        }
        PQclear(PQexec(c, QStringLiteral("SET search_path TO \"%1\", qnf22").arg(esquema_).toUtf8().constData()));
        return c;
    }
    bool fuera(const QString& sql, PGconn* c = nullptr) {
        PGresult* r = PQexec(c ? c : fuera_, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    }
    // What a fresh read from outside the program gives of a table now (read once while the desks' passes
    // after a step, which write nothing, run).
    std::map<QString, QString> frescas_;
    bool entreVerificaciones_ = false;
    QString fresca(const QString& tabla) {
        if (entreVerificaciones_) {
            const auto f = frescas_.find(tabla);
            if (f != frescas_.end()) return f->second;
            return frescas_[tabla] = frescaAhora(tabla);
        }
        return frescaAhora(tabla);
    }
    QString frescaAhora(const QString& tabla) {
        PGresult* r = PQexec(fuera_, QStringLiteral("SELECT id, valor FROM %1 ORDER BY id").arg(tabla.toLower()).toUtf8().constData());
        std::map<qint64, QString> filas;
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        for (int i = 0; ok && i < PQntuples(r); ++i)
            filas[QByteArray(PQgetvalue(r, i, 0)).toLongLong()] =
                PQgetisnull(r, i, 1) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(r, i, 1));
        PQclear(r);
        return ok ? texto(filas) : QStringLiteral("<error>");
    }
    // The schema's version and each table's mark as the server holds them (what a trusting check sums).
    std::map<QString, qint64> marcasServidor() {
        std::map<QString, qint64> m;
        PGresult* r = PQexec(fuera_, QStringLiteral("SELECT '', coalesce(sum(version), 0) FROM qnf22.versiones WHERE esquema = '%1' "
                                                    "UNION ALL SELECT tabla, sum(marca) FROM qnf22.marcas WHERE esquema = '%1' GROUP BY tabla")
                                         .arg(esquema_).toUtf8().constData());
        for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
            m[QString::fromUtf8(PQgetvalue(r, i, 0))] = QByteArray(PQgetvalue(r, i, 1)).toLongLong();
        PQclear(r);
        return m;
    }
    static QString estado(const std::map<QString, qint64>& m) {
        QStringList t;
        for (const auto& [tabla, marca] : m) t << QStringLiteral("%1=%2").arg(tabla.isEmpty() ? QStringLiteral("version") : tabla).arg(marca);
        return t.join(u',');
    }
    std::map<QString, qint64> marcasVistas_;  // as the server held them at the last step's end
    // Runs what `autor` does (a desk's number, 3 the outside writer) and notes whether it changed the schema's
    // rows or tables (any mark or the version moved). A mark only grows: one that went back is a fault.
    template <class F>
    void observar(int autor, F&& hacer) {
        const auto antes = marcasServidor();
        hacer();
        notarCambios(antes, marcasServidor(), autor);
    }
    void notarCambios(const std::map<QString, qint64>& antes, const std::map<QString, qint64>& despues, int autor) {
        if (despues != antes) cambio(autor);
        for (const auto& [tabla, marca] : antes) {
            const auto d = despues.find(tabla);
            if (d != despues.end() && d->second < marca && !(tabla.isEmpty() && d->second == 0))
                ADD_FAILURE() << "the mark of " << tabla.toStdString() << " went back from " << marca << " to " << d->second
                              << "\nafter:\n" << historia();
        }
    }
    QStringList tablasVistas() const {
        QStringList t = tablas_;
        if (suelta_) t << QStringLiteral("Suelta");
        return t;
    }
    void anotar(const QString& paso) { registro_ << QStringLiteral("%1: %2").arg(registro_.size()).arg(paso); }
    std::string historia() const { return registro_.mid(std::max<qsizetype>(0, registro_.size() - 40)).join(u'\n').toStdString(); }
    void cambio(int autor) { sucesos_.push_back({autor}); }

    // ---- What a desk does, on its own thread ----

    // A read outside a transaction, kept under the table's mark: a kept answer still under the mark a look
    // gives is what a fresh read gives.
    QString leer(Puesto& p, const QString& tabla) {
        QString error;
        p.hilo.hacer([&] {
            const quint64 m = p.conn.tableMark(platform::db::tableKey(tabla));
            auto g = p.guardadas.find(tabla);
            if (g != p.guardadas.end() && m != 0 && g->second.marca == m) {
                if (texto(g->second.filas) != fresca(tabla))
                    error = QStringLiteral("kept %1 after a look: %2, fresh: %3").arg(tabla, texto(g->second.filas), fresca(tabla));
                return;
            }
            Guardada nueva;
            nueva.marca = m;
            if (leerFilas(p.conn, tabla, nueva.filas)) p.guardadas[tabla] = std::move(nueva);
        });
        return error;
    }

    // A typed box: the row held as the last look left the marks, with another value, is stored without a
    // look (sent ahead); otherwise written after one. The row is kept as written, under the write's mark.
    // True when the store went without waiting for the server.
    bool teclear(Puesto& p, const QString& tabla, qint64 id, const QString& valor) {
        bool adelantada = false;
        p.hilo.hacer([&] {
            Connection& c = p.conn;
            const int k = platform::db::tableKey(tabla);
            const QString actualizar = QStringLiteral("UPDATE %1 SET Valor = ? WHERE Id = ?").arg(tabla);
            const QString insertar = QStringLiteral("INSERT INTO %1 (Id, Valor) VALUES (?, ?)").arg(tabla);
            auto g = p.guardadas.find(tabla);
            const quint64 sabida = c.tableMarkKnown(k);
            const bool sabidas = g != p.guardadas.end() && sabida != 0 && g->second.marca == sabida &&
                                 g->second.filas.count(id) && g->second.filas[id] != valor;
            quint64 antes = 0;
            long long n = -1;
            if (sabidas) {
                antes = c.tableMarkKnown(-1);
                const quint64 vueltas = platform::db::vueltasServidor();
                n = c.storeAhead(actualizar, {valor, id}, insertar, {id, valor});
                adelantada = n == 1 && platform::db::vueltasServidor() == vueltas;
            } else {
                antes = c.tableMark(-1);
                const quint64 m = c.tableMark(k);
                if (g == p.guardadas.end() || g->second.marca != m) {
                    Guardada nueva;
                    nueva.marca = m;
                    if (!leerFilas(c, tabla, nueva.filas)) return;
                    g = p.guardadas.insert_or_assign(tabla, std::move(nueva)).first;
                }
                n = c.execute(actualizar, {valor, id});
                if (n == 0) n = c.execute(insertar, {id, valor}) == 1 ? 0 : -1;
            }
            if (n < 0) return p.anotarFallo(sabidas ? "store sent ahead" : "store");
            const quint64 marca = sabidas ? c.tableMarkKnown(k) : c.tableMark(k);
            if ((sabidas ? c.tableMarkKnown(-1) : c.tableMark(-1)) != antes) {
                p.guardadas.erase(g);
                return;
            }
            g->second.filas[id] = valor;
            g->second.marca = marca;
        });
        return adelantada;
    }

    // A pass as the engine runs it: trusting the last look, its reads taken from what is kept under marks
    // that stand, one row written where it knows the row; done again after a look when its check failed.
    void pasada(Puesto& p, const QString& tabla, const QString& valor, std::mt19937& azar) {
        p.hilo.hacer([&] {
            Connection& c = p.conn;
            for (int intento = 0; intento < 2; ++intento) {
                if (!c.beginTransOnKnownMarks()) return;
                bool bien = true;
                for (const QString& t : tablasVistas()) {
                    const quint64 m = c.tableMark(platform::db::tableKey(t));
                    auto g = p.guardadas.find(t);
                    if (g != p.guardadas.end() && g->second.marca == m) continue;
                    Guardada nueva;
                    nueva.marca = m;
                    if (!(bien = leerFilas(c, t, nueva.filas))) break;
                    p.guardadas[t] = std::move(nueva);
                }
                Guardada* g = bien ? &p.guardadas[tabla] : nullptr;
                if (g && !g->filas.empty()) {
                    auto f = g->filas.begin();
                    std::advance(f, azar() % g->filas.size());
                    if (c.executeAhead(QStringLiteral("UPDATE %1 SET Valor = ? WHERE Id = ?").arg(tabla), {valor, f->first}, 1) == 1) {
                        f->second = valor;
                        g->marca = c.tableMark(platform::db::tableKey(tabla));
                    } else {
                        bien = false;
                    }
                }
                if (bien && c.commitTrans()) return;
                p.anotarFallo(c.knownMarksFailed() ? "pass, check failed" : "pass");
                if (c.inTransaction()) c.rollbackTrans();
                if (!c.knownMarksFailed()) return;
            }
        });
    }

    // A save of its own transaction after a look: a row updated, added or deleted.
    void guardar(Puesto& p, const QString& tabla, int tipo, qint64 id, const QString& valor) {
        // (tipo: 0 an update, else an insert or a delete, whichever the row held allows)
        p.hilo.hacer([&] {
            Connection& c = p.conn;
            const int k = platform::db::tableKey(tabla);
            if (!c.beginTrans()) return p.anotarFallo("begin");
            const quint64 m = c.tableMark(k);
            auto& g = p.guardadas[tabla];
            if (g.marca != m || m == 0) {
                g.marca = m;
                if (!leerFilas(c, tabla, g.filas)) {
                    p.guardadas.erase(tabla);
                    c.rollbackTrans();
                    return;
                }
            }
            // An update or a delete of a row it holds, an insert of one it does not.
            const bool hay = g.filas.count(id) > 0;
            if (!hay) tipo = 1;
            else if (tipo == 1) tipo = 2;
            long long n = -1;
            if (tipo == 0)
                n = c.execute(QStringLiteral("UPDATE %1 SET Valor = ? WHERE Id = ?").arg(tabla), {valor, id});
            else if (tipo == 1)
                n = c.execute(QStringLiteral("INSERT INTO %1 (Id, Valor) VALUES (?, ?)").arg(tabla), {id, valor});
            else
                n = c.execute(QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(tabla), {id});
            if (n != 1) {
                p.anotarFallo("write");
                c.rollbackTrans();
                return;
            }
            if (tipo == 0 || tipo == 1)
                g.filas[id] = valor;
            else
                g.filas.erase(id);
            g.marca = c.tableMark(k);
            if (!c.commitTrans()) {
                p.anotarFallo("commit");
                if (c.inTransaction()) c.rollbackTrans();
            }
        });
    }

    // A transaction that writes a row of one table, then under a savepoint a row of another, takes the
    // savepoint back and commits: what it wrote after the savepoint is kept as written until it is taken
    // back (what a window's cache holds then), and the marks must tell.
    void puntoDeshecho(Puesto& p, bool confiando, const QString& t1, const QString& t2, const QString& valor) {
        p.hilo.hacer([&] {
            Connection& c = p.conn;
            if (!(confiando ? c.beginTransOnKnownMarks() : c.beginTrans())) return;
            const auto escribir = [&](const QString& t) {
                const int k = platform::db::tableKey(t);
                const quint64 m = c.tableMark(k);
                auto& g = p.guardadas[t];
                if (g.marca != m || m == 0) {
                    g.marca = m;
                    if (!leerFilas(c, t, g.filas)) {
                        p.guardadas.erase(t);
                        return false;
                    }
                }
                if (g.filas.empty()) return true;
                const qint64 id = g.filas.begin()->first;
                if (c.execute(QStringLiteral("UPDATE %1 SET Valor = ? WHERE Id = ?").arg(t), {valor, id}) != 1) return false;
                g.filas[id] = valor;
                g.marca = c.tableMark(k);
                return true;
            };
            const bool ok = escribir(t1) && c.execute(QStringLiteral("SAVEPOINT p")) >= 0 && escribir(t2) &&
                            c.execute(QStringLiteral("ROLLBACK TO p")) >= 0 && c.execute(QStringLiteral("RELEASE p")) >= 0 &&
                            c.commitTrans();
            if (!ok) p.anotarFallo("savepoint");
            if (!ok && c.inTransaction()) c.rollbackTrans();
        });
    }

    // The desk's server process ended by the server (an administrator, a network cut), waited for.
    void terminar(Puesto& p) {
        QString pid;
        p.hilo.hacer([&] {
            Recordset rs = p.conn.query(QStringLiteral("SELECT pg_backend_pid()"));
            if (rs.isOpen() && !rs.eof()) pid = rs.field(0).toString();
        });
        if (pid.isEmpty()) return;
        fuera(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
        for (int espera = 0; espera < 100; ++espera) {
            PGresult* r = PQexec(fuera_, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid).toUtf8().constData());
            const bool ido = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) == "0";
            PQclear(r);
            if (ido) break;
            QThread::msleep(20);
        }
    }

    // The pass the desk would run next, trusting its last look: where its check holds, every answer it
    // takes from what it keeps is the fresh read's. Its check failed only where somebody else changed the
    // rows or the schema since its last such pass. What it reads is kept under the marks it read it at.
    QString verificar(Puesto& p) {
        bool otros = false;
        for (size_t i = p.verificadoEn; i < sucesos_.size(); ++i) otros = otros || sucesos_[i].autor != p.numero;
        QString error;
        const QStringList tablas = tablasVistas();
        p.hilo.hacer([&] {
            Connection& c = p.conn;
            for (int intento = 0; intento < 3 && error.isEmpty(); ++intento) {
                if (!c.beginTransOnKnownMarks()) continue;
                std::map<QString, Guardada> vistas;
                bool leido = true;
                for (const QString& t : tablas) {
                    Guardada& v = vistas[t];
                    v.marca = c.tableMark(platform::db::tableKey(t));
                    if (!(leido = leerFilas(c, t, v.filas))) break;
                }
                const bool sano = leido && c.checkKnownMarks();
                if (sano) {
                    for (const auto& [t, v] : vistas) {
                        const auto g = p.guardadas.find(t);
                        if (g != p.guardadas.end() && g->second.marca == v.marca && texto(g->second.filas) != texto(v.filas))
                            error += QStringLiteral("desk %1 keeps %2 as %3 under a mark that stands; fresh: %4\n")
                                         .arg(p.numero).arg(t, texto(g->second.filas), texto(v.filas));
                        if (texto(v.filas) != fresca(t))
                            error += QStringLiteral("desk %1 reads %2 as %3 in its pass; outside: %4\n")
                                         .arg(p.numero).arg(t, texto(v.filas), fresca(t));
                    }
                    for (auto& [t, v] : vistas) p.guardadas[t] = std::move(v);
                }
                if (sano && c.commitTrans()) return;
                if (c.inTransaction()) c.rollbackTrans();
                if (intento == 0 && c.knownMarksFailed() && !otros)
                    error += QStringLiteral("desk %1's check failed where nobody else changed anything since its last pass "
                                            "(the server's version and marks %2 then, %3 now)\n")
                                 .arg(p.numero).arg(estado(marcasVistas_), estado(marcasServidor()));
            }
        });
        p.verificadoEn = sucesos_.size();
        return error;
    }

    // Every desk's next pass after a step (`primero`, the desk that acted, has had its own already).
    void verificarTodos(int primero = -1) {
        frescas_.clear();
        entreVerificaciones_ = true;
        for (auto& p : puestos_) {
            if (p->numero == primero) continue;
            QString error;
            // A desk's pass writes nothing, but for a store of its own it sent ahead (the row inserted).
            observar(p->numero, [&] { error = verificar(*p); });
            if (!error.isEmpty()) ADD_FAILURE() << error.toStdString() << "after:\n" << historia();
        }
        entreVerificaciones_ = false;
        marcasVistas_ = marcasServidor();
    }

    // Another database of the program (a file) changes its tables, in this process.
    void otraBase() {
        const QString ruta = env.tempPath(QStringLiteral("otra%1.mdb").arg(++nuevas_));
        ASSERT_TRUE(platform::db::createDatabase(ruta, {QStringLiteral("CREATE TABLE Uno (Id INTEGER)")}));
        Connection f;
        ASSERT_TRUE(f.open(ruta));
        ASSERT_GE(f.execute(QStringLiteral("CREATE TABLE Otra (Id INTEGER)")), 0);
    }

    // ---- The writer from outside ----

    // A table without its mark trigger: made from outside while another connection of the writer's holds
    // a lock that keeps the desks' looks from putting the trigger on it.
    void hacerSuelta() {
        ASSERT_TRUE(fuera(QStringLiteral("CREATE TABLE suelta (id integer PRIMARY KEY, valor text); "
                                         "INSERT INTO suelta VALUES (1, 's1'), (2, 's2')")));
        cerrojo_ = conectarFuera();
        ASSERT_TRUE(cerrojo_);
        ASSERT_TRUE(fuera(QStringLiteral("BEGIN; LOCK TABLE suelta IN ROW EXCLUSIVE MODE"), cerrojo_));
        suelta_ = true;
    }
    void quitarSuelta() {
        PQfinish(cerrojo_);
        cerrojo_ = nullptr;
        ASSERT_TRUE(fuera(QStringLiteral("DROP TABLE suelta")));
        suelta_ = false;
    }

    // One random step of the history: the desk that acted (0 for the outside writer).
    int paso(std::mt19937& azar) {
        for (auto& p : puestos_) p->fallo.clear();
        const int autor = int(azar() % 4u);
        const auto antes = marcasServidor();
        pasoAlAzar(azar, autor);
        for (auto& p : puestos_)
            if (!p->fallo.isEmpty()) registro_.last() += p->fallo;
        // The desk that acted runs its pass first: a store it sent ahead is answered then, and what it
        // changed is its own.
        QString error;
        frescas_.clear();
        entreVerificaciones_ = true;
        if (autor < 3) error = verificar(*puestos_[size_t(autor)]);
        entreVerificaciones_ = false;
        notarCambios(antes, marcasServidor(), autor);
        if (!error.isEmpty()) ADD_FAILURE() << error.toStdString() << "after:\n" << historia();
        return autor;
    }
    void pasoAlAzar(std::mt19937& azar, int quien) {
        const auto dado = [&](int n) { return int(azar() % unsigned(n)); };
        const QString valor = QStringLiteral("v%1").arg(dado(1000));
        const QString tabla = tablas_[dado(int(tablas_.size()))];
        const qint64 id = 1 + dado(8);
        if (quien == 3) {
            // The writer from outside: plain statements on its own connection, each committed.
            const int que = dado(20);
            QString sql;
            if (que < 8)
                sql = QStringLiteral("UPDATE %1 SET valor = '%2' WHERE id = %3").arg(tabla.toLower(), valor).arg(id);
            else if (que < 11)
                sql = QStringLiteral("INSERT INTO %1 VALUES (%2, '%3') ON CONFLICT DO NOTHING").arg(tabla.toLower()).arg(id).arg(valor);
            else if (que < 13)
                sql = QStringLiteral("DELETE FROM %1 WHERE id = %2").arg(tabla.toLower()).arg(id);
            else if (que < 14) {
                sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN extra%2 integer").arg(tabla.toLower()).arg(++nuevas_);
            } else if (que < 16 && suelta_) {
                sql = QStringLiteral("UPDATE suelta SET valor = '%1' WHERE id = %2").arg(valor).arg(1 + dado(2));
            } else if (que < 17) {
                anotar(suelta_ ? QStringLiteral("outside drops the table without its trigger")
                               : QStringLiteral("outside makes a table without its trigger"));
                if (suelta_)
                    quitarSuelta();
                else
                    hacerSuelta();
                return;
            } else {
                anotar(QStringLiteral("outside reads"));
                fresca(tabla);
                return;
            }
            anotar(QStringLiteral("outside: ") + sql);
            fuera(sql);
            return;
        }
        Puesto& p = *puestos_[size_t(quien)];
        const int que = dado(20);
        const QString quienEs = QStringLiteral("desk %1 ").arg(quien);
        if (que < 4) {
            anotar(quienEs + QStringLiteral("reads %1").arg(tabla));
            const QString error = leer(p, tabla);
            if (!error.isEmpty()) ADD_FAILURE() << error.toStdString() << "\nafter:\n" << historia();
        } else if (que < 9) {
            anotar(quienEs + QStringLiteral("types %1 into %2 row %3").arg(valor, tabla).arg(id));
            teclear(p, tabla, id, valor);
        } else if (que < 12) {
            anotar(quienEs + QStringLiteral("passes writing %1 into %2").arg(valor, tabla));
            pasada(p, tabla, valor, azar);
        } else if (que < 14) {
            const int tipo = dado(3);
            anotar(quienEs + QStringLiteral("saves (%1) %2 row %3 = %4").arg(tipo).arg(tabla).arg(id).arg(valor));
            guardar(p, tabla, tipo, id, valor);
        } else if (que < 16) {
            const QString otra = tablas_[dado(int(tablas_.size()))];
            const bool confiando = dado(2) == 0;
            anotar(quienEs + QStringLiteral("writes %1, takes back a savepoint over %2 (%3)").arg(tabla, otra).arg(confiando));
            puntoDeshecho(p, confiando, tabla, otra, valor);
        } else if (que < 17) {
            if (dado(2) == 0) {
                anotar(QStringLiteral("another database of the program changes its tables"));
                otraBase();
                return;
            }
            anotar(quienEs + QStringLiteral("types a value the server refuses into Codigos row %1").arg(id));
            teclear(p, QStringLiteral("Codigos"), id, QStringLiteral("malo"));
        } else if (que < 19) {
            anotar(quienEs + QStringLiteral("has its connection ended"));
            terminar(p);
        } else {
            const QString nueva = QStringLiteral("Nueva%1").arg(++nuevas_);
            anotar(quienEs + QStringLiteral("makes table %1").arg(nueva));
            bool ok = false;
            p.hilo.hacer([&] {
                ok = p.conn.execute(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY, Valor TEXT(40))").arg(nueva)) >= 0 &&
                     p.conn.execute(QStringLiteral("INSERT INTO %1 (Id, Valor) VALUES (1, 'n1')").arg(nueva)) == 1;
            });
            if (ok) tablas_ << nueva;
        }
    }
};

int numeroDeEntorno(const char* nombre, int porDefecto) {
    const QByteArray v = qgetenv(nombre);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n > 0 ? n : porDefecto;
}

// The history test: one fixed seed in every run; the entry labelled for the long server runs gives many
// (QNF22_HISTORIAS seeds of QNF22_HISTORIA_PASOS steps).
TEST_F(Historias, EveryAnswerADeskKeepsIsAFreshReadAfterEveryStep) {
    const int semillas = numeroDeEntorno("QNF22_HISTORIAS", 1);
    const int pasos = numeroDeEntorno("QNF22_HISTORIA_PASOS", 100);
    for (int s = 0; s < semillas; ++s) {
        if (s > 0) {
            // A schema and desks of their own for each seed.
            TearDown();
            tablas_ = {QStringLiteral("Codigos"), QStringLiteral("Montos")};
            registro_.clear();
            sucesos_.clear();
            suelta_ = false;
            SetUp();
            if (HasFatalFailure() || IsSkipped()) return;
        }
        const unsigned semilla = 2222u + unsigned(s);
        SCOPED_TRACE(QStringLiteral("seed %1").arg(semilla).toStdString());
        std::mt19937 azar(semilla);
        verificarTodos();
        for (int i = 0; i < pasos && !HasFailure(); ++i) {
            verificarTodos(paso(azar));
        }
        if (HasFailure()) return;
    }
}

// Each moment a desk's own count of its writes is at risk, then one commit of another desk to a table the
// desk keeps: the desk's next pass trusting its last look sees that commit (a count one too many would
// take it for the desk's own and the pass would read what it keeps). And a table without its mark
// trigger, which a commit moves no mark of: never trusted.
TEST_F(Historias, OneCommitOfAnotherDeskAfterAnOwnCountAtRiskIsSeenByTheNextTrustingPass) {
    Puesto& a = *puestos_[0];
    Puesto& b = *puestos_[1];
    Puesto& c = *puestos_[2];
    int n = 0;
    const auto otroPuesto = [&] { guardar(b, QStringLiteral("Codigos"), 0, 5, QStringLiteral("b%1").arg(++n)); };
    struct Caso {
        const char* nombre;
        std::function<void()> riesgo;
        std::function<void()> otro;
        int autor = 0;  // who takes the risk
    };
    const Caso casos[] = {
        {"a commit whose own look inside it counted the table already",
         [&] {
             // Another database of the program changes its tables: what the desk's connection kept prepared
             // of its own is made again, and its next transaction begins without its look, which the first
             // mark asked for takes after the transaction's write.
             otraBase();
             a.hilo.hacer([&] {
                 Connection& k = a.conn;
                 ASSERT_TRUE(k.beginTrans());
                 ASSERT_EQ(k.execute(QStringLiteral("UPDATE Montos SET Valor = 'a1' WHERE Id = 1")), 1);
                 k.tableMark(platform::db::tableKey(QStringLiteral("Montos")));
                 ASSERT_TRUE(k.commitTrans()) << k.errorDescription().toStdString();
             });
         },
         otroPuesto},
        {"a savepoint taken back", [&] { puntoDeshecho(a, false, QStringLiteral("Codigos"), QStringLiteral("Montos"), QStringLiteral("a2")); },
         otroPuesto},
        {"a savepoint taken back in a trusting pass",
         [&] { puntoDeshecho(a, true, QStringLiteral("Montos"), QStringLiteral("Codigos"), QStringLiteral("a3")); }, otroPuesto},
        {"a store sent ahead that failed",
         [&] {
             EXPECT_TRUE(teclear(a, QStringLiteral("Codigos"), 2, QStringLiteral("malo")));
             bool asentada = true;
             a.hilo.hacer([&] { asentada = a.conn.settleAhead(); });
             EXPECT_FALSE(asentada);
         },
         otroPuesto},
        {"a store sent ahead that failed, read by a trusting pass",
         [&] {
             EXPECT_TRUE(teclear(a, QStringLiteral("Codigos"), 2, QStringLiteral("malo")));
             std::mt19937 azar(1);
             pasada(a, QStringLiteral("Montos"), QStringLiteral("a4"), azar);
         },
         otroPuesto},
        {"a typed box stored without a look, then a pass", [&] {
             EXPECT_TRUE(teclear(a, QStringLiteral("Codigos"), 3, QStringLiteral("a%1").arg(++n)));
             std::mt19937 azar(2);
             pasada(a, QStringLiteral("Codigos"), QStringLiteral("a6"), azar);
         },
         otroPuesto},
        {"the marks of a desk that ended folded by the next that connects",
         [&] {
             guardar(c, QStringLiteral("Montos"), 0, 1, QStringLiteral("c1"));
             guardar(c, QStringLiteral("Montos"), 0, 2, QStringLiteral("c2"));
             // The fold, when the desk connects again, moves no mark.
             observar(2, [&] {
                 terminar(c);
                 EXPECT_EQ(leer(c, QStringLiteral("Montos")).toStdString(), "");
             });
         },
         otroPuesto, 2},
        {"a table without its mark trigger",
         [&] {
             if (suelta_) quitarSuelta();
             hacerSuelta();
             cambio(3);
             // The desk reads it and looks again at the schema as it found it (a short look, which a pass trusts).
             for (int i = 0; i < 2; ++i) {
                 frescas_.clear();
                 EXPECT_EQ(verificar(a).toStdString(), "");
             }
         },
         [&] { ASSERT_TRUE(fuera(QStringLiteral("UPDATE suelta SET valor = 'fuera' WHERE id = 1"))); }, 3},
    };
    // Each case twice: the desk's own pass right after its risk, which nobody else's change can fail (a
    // count of its own wrong either way fails it); and no pass before the other desk's commit, which a
    // count one too many would hide.
    for (const bool propia : {true, false})
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nombre);
            SCOPED_TRACE(propia ? "its own pass right after" : "the other desk's commit right after");
            anotar(QString::fromLatin1(caso.nombre));
            // Twice: the second pass of each desk trusts the look its first left.
            verificarTodos();
            verificarTodos();
            observar(caso.autor, caso.riesgo);
            const auto pasadaDeA = [&] {
                frescas_.clear();
                entreVerificaciones_ = true;
                EXPECT_EQ(verificar(a).toStdString(), "");
                entreVerificaciones_ = false;
            };
            if (propia) observar(0, pasadaDeA);
            observar(1, caso.otro);
            pasadaDeA();
            if (suelta_) quitarSuelta();
            if (HasFailure()) return;
        }
}

// A store sent ahead whose row was deleted meanwhile by a writer the marks do not follow (the server's
// triggers off) finds no row: the pass that trusted the last look behind it fails, and the row is
// inserted before it runs again.
TEST_F(Historias, AStoreThatFindsItsRowGoneFailsTheTrustingPassBehindIt) {
    Puesto& a = *puestos_[0];
    verificarTodos();
    // The store's statement prepared once (a preparation is a wait of its own), and the look trusted.
    teclear(a, QStringLiteral("Codigos"), 4, QStringLiteral("a0"));
    verificarTodos();
    verificarTodos();
    ASSERT_TRUE(fuera(QStringLiteral("SET session_replication_role = replica; DELETE FROM codigos WHERE id = 4; "
                                     "SET session_replication_role = origin")));
    ASSERT_TRUE(teclear(a, QStringLiteral("Codigos"), 4, QStringLiteral("a4")));
    bool confirmada = true, fallida = false;
    a.hilo.hacer([&] {
        Connection& c = a.conn;
        ASSERT_TRUE(c.beginTransOnKnownMarks());
        std::map<qint64, QString> filas;
        confirmada = leerFilas(c, QStringLiteral("Codigos"), filas) && c.commitTrans();
        fallida = c.knownMarksFailed();
        if (c.inTransaction()) c.rollbackTrans();
    });
    EXPECT_FALSE(confirmada);
    EXPECT_TRUE(fallida);
    EXPECT_EQ(verificar(a).toStdString(), "");
    EXPECT_TRUE(fresca(QStringLiteral("Codigos")).contains(QStringLiteral("4=a4"))) << fresca(QStringLiteral("Codigos")).toStdString();
}

// A commit the server refuses (a check it defers to the commit) is a rollback: what the transaction wrote
// is not what is kept under the marks after it.
TEST_F(Historias, ACommitTheServerRefusesKeepsNothingOfTheTransactionUnderTheMarks) {
    ASSERT_TRUE(fuera(QStringLiteral(
        "CREATE FUNCTION diferir() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
        "IF NEW.valor = 'diferido' THEN RAISE EXCEPTION 'rechazado al confirmar'; END IF; RETURN NULL; END$$; "
        "CREATE CONSTRAINT TRIGGER diferido AFTER UPDATE ON montos DEFERRABLE INITIALLY DEFERRED "
        "FOR EACH ROW EXECUTE FUNCTION diferir()")));
    Puesto& a = *puestos_[0];
    verificarTodos();
    verificarTodos();
    guardar(a, QStringLiteral("Montos"), 0, 1, QStringLiteral("diferido"));
    EXPECT_TRUE(a.fallo.contains(QStringLiteral("rechazado al confirmar"))) << a.fallo.toStdString();
    EXPECT_FALSE(fresca(QStringLiteral("Montos")).contains(QStringLiteral("diferido")));
    frescas_.clear();
    entreVerificaciones_ = true;
    EXPECT_EQ(verificar(a).toStdString(), "");
    entreVerificaciones_ = false;
}

}  // namespace
}  // namespace dbtest
