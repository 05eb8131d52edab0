// Connections to the server begun ahead of the sessions that will take them (anticiparSesiones), each
// on a thread of its own, and warmed there while the program starts (calentar).
#include <libpq-fe.h>

#include <QString>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/db/Almacen.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/db/RolesServidor.h"
#include "platform/db/ServidorInterno.h"

namespace platform::db {
namespace servidor {

namespace {
// A connection to a server begun ahead of the session that will take it (anticiparSesiones): made on a
// thread of its own, so that the server starts its process for it and authenticates it while the program
// does the rest of its start and connects its other sessions, instead of one after the other.
struct Anticipada {
    QString conninfo;
    std::mutex m;
    std::condition_variable hecha;
    PGconn* pg = nullptr;
    bool terminada = false;   // the thread is done with it (pg is the connection, or null)
    bool abandonada = false;  // nobody will take it: the thread closes it when done
    bool esperada = false;    // a session waits for it: the thread warms it no further (calentar)
    // How far the thread has gone: 0 connecting, -1 the connection failed, 1 connected, then one more
    // for each statement of its warm-up done (read under gAnticipadasMutex by a session choosing one).
    std::atomic<int> paso{0};
};
std::mutex gAnticipadasMutex;
// Told (under gAnticipadasMutex) when a connection begun ahead connects, fails or warms a step further.
std::condition_variable gAnticipadasAvanzan;
void avanzar(Anticipada& a, int paso) {
    std::lock_guard<std::mutex> l(gAnticipadasMutex);
    a.paso = paso;
    gAnticipadasAvanzan.notify_all();
}
// Never destroyed: a thread still connecting at the program's end holds its own reference.
std::vector<std::shared_ptr<Anticipada>>& anticipadas() {
    static auto* a = new std::vector<std::shared_ptr<Anticipada>>();
    return *a;
}
}  // namespace

// The connection begun ahead for `conninfo`, once the server answered it (waited for when still on its
// way, as long as connecting anew would take); null when none was begun, or when it failed or the server
// ended it meanwhile (the caller connects as before, and says why that fails).
// Of several begun for the same server, the one furthest along: the start's first session (the
// administration's) asks soon after the window is built, when the first begun may still be connecting
// while another is connected and its process warming; the later session has time for what is left. While
// none has connected yet, the first to connect (or, all failed, any: the session then says why).
PGconn* tomarAnticipada(const QString& conninfo) {
    std::shared_ptr<Anticipada> a;
    {
        std::unique_lock<std::mutex> l(gAnticipadasMutex);
        std::vector<std::shared_ptr<Anticipada>>::iterator elegida;
        gAnticipadasAvanzan.wait(l, [&] {
            auto& v = anticipadas();
            elegida = v.end();
            bool enCamino = false;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if ((*it)->conninfo != conninfo) continue;
                enCamino = enCamino || (*it)->paso == 0;
                if (elegida == v.end() || (*it)->paso > (*elegida)->paso) elegida = it;
            }
            return elegida == v.end() || (*elegida)->paso > 0 || !enCamino;
        });
        if (elegida == anticipadas().end()) return nullptr;
        a = *elegida;
        anticipadas().erase(elegida);
    }
    PGconn* c = nullptr;
    {
        std::unique_lock<std::mutex> l(a->m);
        a->esperada = true;
        a->hecha.wait(l, [&] { return a->terminada; });
        std::swap(c, a->pg);
    }
    if (c && PQstatus(c) == CONNECTION_OK && !conexionConAviso(c)) return c;
    if (c) PQfinish(c);
    return nullptr;
}

namespace {
// A process the server has just started knows nothing yet: its first statements read into its caches
// every function, table, type and statistic they name, compile the installation's PL/pgSQL and open
// ICU's collators, tens of milliseconds each under load, on the path the start waits on. The thread
// that connected runs the statements a session's set-up and first reads begin with, in a read-only
// transaction it rolls back, their answers dropped: what they leave is only the process's caches, which
// the session that takes the connection then finds filled. That session still sets itself up and reads
// everything it uses anew; nothing of these answers is kept, and a statement that fails here (a server
// not prepared by the program) changes nothing. A session that asks for the connection meanwhile waits
// for the statement under way only (and the rollback): the rest is left for it to pay as before.
void calentar(PGconn* pg, Anticipada& a) {
    if (!pg || PQstatus(pg) != CONNECTION_OK) return;
    const auto esperada = [&] {
        std::lock_guard<std::mutex> l(a.m);
        return a.esperada || a.abandonada;
    };
    if (esperada()) return;
    int paso = 1;
    PQclear(execPlazo(pg, "BEGIN READ ONLY"));
    const char* valores[] = {"qnf22", "qnf22"};
    PQclear(execParamsPlazo(pg, kPuestaEnMarcha, 2, nullptr, valores, nullptr, nullptr, 0));
    avanzar(a, ++paso);
    // What a session's first statements pay most for, first (the administration's session, taken soon
    // after the window is built, gets the first few only): its catalogue's tables and columns, ICU's
    // collator opened by the two case-insensitive orders, the look's PL/pgSQL compiled, the catalogue
    // view read whole (its text columns plan functions a count leaves out), the sequences' function.
    for (const char* sql : {kTablasDelEsquema, kColumnasDelEsquema,
                            "SELECT 'a' = 'A' COLLATE qnf22.nocase, 'a' ILIKE 'A' COLLATE \"und-x-icu\"",
                            "SELECT count(*) FROM qnf22.vistazo('', '')",
                            "SELECT type, name, tbl_name, rootpage, sql FROM qnf22.sqlite_master",
                            "SELECT count(*) FROM qnf22.sqlite_sequence"}) {
        if (esperada()) break;
        const bool conEsquema = sql == kTablasDelEsquema || sql == kColumnasDelEsquema;
        PQclear(execParamsPlazo(pg, sql, conEsquema ? 1 : 0, nullptr, conEsquema ? valores : nullptr, nullptr, nullptr,
                             0));
        avanzar(a, ++paso);
    }
    PQclear(execPlazo(pg, "ROLLBACK"));
}

void anticipar(const QString& conninfo, int cuantas) {
    const QString c = conninfoNormal(conninfo);
    if (c.isEmpty()) return;
    std::lock_guard<std::mutex> l(gAnticipadasMutex);
    auto& v = anticipadas();
    for (int n = int(std::count_if(v.begin(), v.end(), [&](const auto& x) { return x->conninfo == c; })); n < cuantas;
         ++n) {
        auto a = std::make_shared<Anticipada>();
        a->conninfo = c;
        v.push_back(a);
        std::thread([a, texto = conninfoLibpq(c)] {
            PGconn* pg = conectarPlazo(texto, nullptr, nullptr);
            avanzar(*a, pg && PQstatus(pg) == CONNECTION_OK ? 1 : -1);
            calentar(pg, *a);
            std::lock_guard<std::mutex> la(a->m);
            if (a->abandonada) {
                PQfinish(pg);
                pg = nullptr;
            }
            a->pg = pg;
            a->terminada = true;
            a->hecha.notify_all();
        }).detach();
    }
}

void olvidarAnticipadas() {
    std::vector<std::shared_ptr<Anticipada>> fuera;
    {
        std::lock_guard<std::mutex> l(gAnticipadasMutex);
        fuera.swap(anticipadas());
    }
    for (const auto& a : fuera) {
        PGconn* c = nullptr;
        {
            std::lock_guard<std::mutex> la(a->m);
            a->abandonada = true;
            std::swap(c, a->pg);
        }
        if (c) PQfinish(c);
    }
}
}  // namespace

}  // namespace servidor

void anticiparSesiones(const QString& conninfo, int cuantas) { servidor::anticipar(conninfo, cuantas); }

void olvidarSesionesAnticipadas() {
    olvidarComprobacionAnticipada();
    servidor::olvidarAnticipadas();
}

}  // namespace platform::db
