// The marks of a session on the server: what its own writes move, the look at the schema's digest, its
// stamps and the server's marks (mirar), the marks given from it, and the transaction begun trusting the
// last look (comenzarConfiando) with its check, also of other sessions' marks (avalar).
#include <sqlite3.h>

#include <QCryptographicHash>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/db/ServidorInterno.h"
#include "platform/db/SqlTokens.h"

namespace platform::db::servidor {

namespace {
// The writes each schema of each server got through this process's sessions (statements that may write,
// counted as they run), by conninfo and schema (Sesion::escritasAjenas).
std::mutex gEscritasMutex;
std::unordered_map<QString, quint64>& escritasLocales() {
    static auto* m = new std::unordered_map<QString, quint64>();
    return *m;
}
// The number of the vouching of gAvalista's transaction and the thread it runs on.
quint64 gAvalNumero = 0;
std::thread::id gAvalHilo;
// The thread the session in gUltimaAvalada was last checked for.
std::thread::id gUltimaAvaladaHilo;
}  // namespace

void Sesion::olvidarMarcas() {
    nuevaEpoca();
    epocaAjena_ = dbimpl::nextStamp();
    resumen_.clear();
    sellos_.clear();
    marcas_.clear();
    todasMarcadas_ = false;
    ultima_.reset();
    corrida_.reset();
}

void Sesion::nuevaEpoca() {
    epoca_ = epocaGuardada_ = dbimpl::nextStamp();
    miradaHecha_ = false;
    moverMarcas();
}

void Sesion::olvidarPropias() {
    escritasTx_.clear();
    contadasTx_.clear();
    cuentaRota_ = false;
}

void Sesion::moverTabla(int clave, quint64 sello) {
    moverMarcas();
    if (clave < 0) return;
    if (size_t(clave) >= ultimaEscritura_.size()) ultimaEscritura_.resize(size_t(clave) + 1, 0);
    ultimaEscritura_[size_t(clave)] = sello;
}

void Sesion::anotarEscrita() {
    const QString clave = conninfo_ + u'\n' + esquema_;
    if (clave != claveEscritas_) {
        claveEscritas_ = clave;
        escritasPropias_ = 0;
    }
    ++escritasPropias_;
    std::lock_guard<std::mutex> l(gEscritasMutex);
    ++escritasLocales()[clave];
}

quint64 Sesion::escritasAjenas() const {
    const QString clave = conninfo_ + u'\n' + esquema_;
    std::lock_guard<std::mutex> l(gEscritasMutex);
    const auto e = escritasLocales().find(clave);
    const quint64 todas = e == escritasLocales().end() ? 0 : e->second;
    return todas - (clave == claveEscritas_ ? escritasPropias_ : 0);
}

void Sesion::escrito(const Traduccion& t) {
    if (t.cambiaEsquema || t.script || t.control != Traduccion::Ninguno) catalogoTx_ = {};
    if (t.lectura && t.escribe.isEmpty()) return;
    anotarEscrita();
    if (transaccion_ && (t.cambiaEsquema || t.script)) esquemaEnTransaccion_ = true;
    if (!soloTemporales(t) &&
        (t.cambiaEsquema || t.script || t.control != Traduccion::Ninguno || (t.escribe.isEmpty() && !t.guardable))) {
        // A savepoint rolled back may take back a count of the transaction's writes: none is applied.
        if (transaccion_ && t.texto.trimmed().startsWith(u"ROLLBACK", Qt::CaseInsensitive)) cuentaRota_ = true;
        nuevaEpoca();
        return;
    }
    if (t.escribe.isEmpty()) return;
    const quint64 sello = dbimpl::nextStamp();
    for (const QString& tabla : t.escribe) {
        const int clave = tableKey(tabla);
        moverTabla(clave, sello);
        const auto otras = escritasPorDisparador_.find(clave);
        if (otras != escritasPorDisparador_.end())
            for (const int o : otras->second) moverTabla(o, sello);
    }
}

bool Sesion::soloTemporales(const Traduccion& t) {
    if (!t.temporal || t.escribe.isEmpty() || !pg_) return false;
    // A temporary table under the name of a table of the schema hides it from every statement that names
    // it (or shows it again when dropped): every mark moves then.
    for (const QString& tabla : t.escribe) {
        const QByteArray e = esquema_.toUtf8(), n = tabla.toUtf8();
        const char* valores[] = {e.constData(), n.constData()};
        PGresult* r = esperarParams(pg_, "SELECT to_regclass(format('%I.%I', $1::text, $2::text)) IS NULL", 2, nullptr,
                                   valores, nullptr, nullptr, 0);
        const bool aparte = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
        PQclear(r);
        if (!aparte) return false;
    }
    return true;
}

void Sesion::fijarSellos(const QString& tabla) {
    // What the triggers tell stands under the digest it was learned at, for the same stamps table (a
    // session taken again for the schema's next opening learns it again only after a change of the schema).
    if (tabla != tablaSellos_) {
        sellados_.clear();
        escritasPorDisparador_.clear();
        resumenAprendido_.clear();
    }
    tablaSellos_ = tabla;
    sinBreve_ = false;
    sellos_.clear();
    resumen_.clear();
    marcas_.clear();
    todasMarcadas_ = false;
    nuevaEpoca();
    epocaAjena_ = dbimpl::nextStamp();
}

// Which tables are stamped and which tables each table's triggers write, from the triggers' texts.
bool Sesion::aprender() {
    sellados_.clear();
    escritasPorDisparador_.clear();
    siempreEscritas_.clear();
    Preparada* p = preparar(QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'trigger'"), {});
    const auto r = p ? correr(*p, {}) : nullptr;
    if (!r) return false;
    std::unordered_map<int, int> sucesos;
    std::map<std::pair<int, int>, int> siempre;  // (table, table its triggers write): their events
    using sqlstmt_detail::Token;
    for (int i = 0; i < PQntuples(r->r); ++i) {
        const int clave = tableKey(QString::fromUtf8(PQgetvalue(r->r, i, 0)));
        const QString sql = QString::fromUtf8(PQgetvalue(r->r, i, 1));
        if (!tablaSellos_.isEmpty()) sucesos[clave] |= dbimpl::stampingEvent(sql, tablaSellos_);
        const std::vector<Token> k = sqlstmt_detail::tokenize(sql);
        bool cuerpo = false;
        for (size_t j = 0; j + 1 < k.size(); ++j) {
            const auto es = [&](size_t n, const char* w) {
                return k[n].kind == Token::Word && k[n].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
            };
            if (es(j, "BEGIN")) cuerpo = true;
            if (!cuerpo) continue;
            size_t n = 0;
            if (es(j, "UPDATE") || es(j, "INTO")) n = j + 1;
            if (es(j, "DELETE") && j + 2 < k.size() && es(j + 1, "FROM")) n = j + 2;
            if (n && n < k.size() && (k[n].kind == Token::Word || k[n].kind == Token::QuotedName)) {
                escritasPorDisparador_[clave].push_back(tableKey(k[n].text));
                // An update or insert of the body, in a trigger of no condition, runs at every row.
                if (!es(j, "DELETE")) siempre[{clave, tableKey(k[n].text)}] |= dbimpl::stampingEvent(sql, k[n].text);
            }
        }
    }
    for (const auto& [par, todos] : siempre)
        if (todos == 7) siempreEscritas_[par.first].push_back(par.second);
    for (const auto& [clave, todos] : sucesos)
        if (todos == 7) {
            if (size_t(clave) >= sellados_.size()) sellados_.resize(size_t(clave) + 1, 0);
            sellados_[size_t(clave)] = 1;
        }
    return true;
}

// The look of a transaction: the schema's digest, the stamps and the server's marks of the tables, in
// the transaction's snapshot. Why a kept answer never outlives another desk's commit:
// - Every transaction that writes a table carrying the trigger qnf22_marca adds one to the table's mark,
//   in the transaction: a commit that changed the table's rows changed its mark with them, and the mark
//   never comes back to a value it had (it only grows).
// - The look reads the marks in the snapshot the transaction reads its rows in (one snapshot for the
//   whole transaction; outside one, the look is a statement of its own before the caller's read, and the
//   caller keeps an answer only while the connection's own mark, key -1, has not moved by then).
// - This session's own writes are counted: one for each marked table of the schema a statement that
//   succeeded wrote in a transaction, applied when it commits, unless the transaction's look read that
//   count already. A count can only fall short of what the server added (a trigger of the program writing
//   a table, a statement counted nowhere, a savepoint rolled back), which moves the mark at the next
//   look; it never goes past it, so another desk's write is never taken for one of ours.
// - A table without its trigger (made by a desk that may not write, or that could not get its lock)
//   may change unseen: while one is there, every table the marks or stamps do not follow, and the
//   connection's own mark, move at every look. A changed schema moves every mark.
QString Sesion::miradaBreve() const {
    QString breve = QStringLiteral("SELECT resumen, tabla, sello, marca FROM qnf22.vistazo_breve(?)");
    if (!tablaSellos_.isEmpty()) breve += QStringLiteral(" UNION ALL SELECT NULL, Tabla, Sello, NULL FROM ") + tablaSellos_;
    return breve;
}

namespace {
// The short look's own part of its statement (miradaBreve), which the look after a write replaces.
constexpr const char* kBreveSola = "SELECT resumen, tabla, sello, marca FROM qnf22.vistazo_breve($1)";
// The whole look, and the stamps alone where the installation has no marks (see Sesion::mirar).
constexpr const char* kVistazo = "SELECT resumen, tabla, sello, marca FROM qnf22.vistazo(?, ?)";
constexpr const char* kMiradaSinMarcas =
    "SELECT resumen, tabla, sello, NULL AS marca FROM qnf22.mirada(?) WHERE ? IS NOT NULL";
// The short look as it goes after a write outside a transaction: the same rows as qnf22.vistazo_breve gives
// for the digest it finds (first, in marca -1; the desk compares it with the one its last look read, see
// mirar), read straight from the marks and versions, but for the column of whether the look's own
// transaction counted on a table. That look runs in a transaction of its own, where nothing was counted
// yet, and the column is read only inside one; worked out for every table it cost a third to half of the
// look's time on the server, in the round trip a typed box waits for. The schema (%1, the session's own) is
// written into the text, which so takes no values: the server plans it once, where a statement with values
// is planned anew for each of its first five runs (a desk's first typed boxes).
constexpr const char* kMiradaSuelta =
    "WITH d AS (SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace(quote_ident(%1))::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = %1), 0) END AS r) "
    "SELECT d.r, NULL::text, NULL::bigint, CASE WHEN d.r IS NOT NULL THEN -1 END::bigint FROM d "
    "UNION ALL SELECT NULL::text, k.tabla, NULL::bigint, sum(k.marca)::bigint FROM qnf22.marcas k "
    "WHERE k.esquema = %1 GROUP BY k.tabla";
}  // namespace

std::shared_ptr<Sesion::Preparada> Sesion::miradaSuelta(const Preparada& breve, bool& nueva) {
    nueva = false;
    if (sinSuelta_ || esquema_.isEmpty() || !breve.texto.startsWith(kBreveSola)) return nullptr;
    if (sueltaDe_ != breve.texto || sueltaEsquema_ != esquema_) {
        // The stamps read beside the look as the short one reads them (its text as translated for the schema).
        sueltaTexto_ = QString::fromLatin1(kMiradaSuelta).arg(literal(esquema_)).toUtf8() +
                       breve.texto.mid(qsizetype(std::strlen(kBreveSola)));
        sueltaClave_ = QString::fromUtf8(sueltaTexto_);
        sueltaDe_ = breve.texto;
        sueltaEsquema_ = esquema_;
    }
    const QByteArray& texto = sueltaTexto_;
    // Kept among the prepared statements, which go with them (a change of the schema, the session's end).
    // Its text names the schema and the installation's tables, nothing the schema's catalogue spells: it
    // stands across changes of the schema (see esMirada).
    const QString& clave = sueltaClave_;
    if (const auto hecha = preparadas_.constFind(clave); hecha != preparadas_.cend()) return *hecha;
    auto p = std::make_shared<Preparada>();
    p->generacion = dbimpl::schemaGeneration.load();
    p->nombre = "q" + QByteArray::number(++siguiente_);
    p->texto = texto;
    nueva = true;
    return p;
}

Sesion::Preparada* Sesion::miradaBrevePreparada() {
    if (sinVistazo_ || sinBreve_ || resumen_.isEmpty()) return nullptr;
    const auto breve = preparadas_.constFind(miradaBreve());
    if (breve == preparadas_.cend() || (*breve)->nombre.isEmpty()) return nullptr;
    // Kept across changes of the schema (see esMirada); a change the session has not taken in yet leaves the
    // look to mirar, after what the session kept of the catalogue is let go.
    const unsigned generacion = dbimpl::schemaGeneration.load();
    if (generacion_ != generacion) return nullptr;
    (*breve)->generacion = generacion;
    (*breve)->uso = usoAhora();
    return breve->get();
}

bool Sesion::miradaReciente() const {
    return miradaHecha_ && miradaSana_ && gEnviadas.load(std::memory_order_relaxed) == enviadasMirada_ &&
           std::chrono::steady_clock::now() - horaMirada_ < std::chrono::milliseconds(1);
}

void Sesion::mirar(std::shared_ptr<Resultado> breve) {
    // A look of its own right after a read, nothing sent in between: the read's next runs take it along.
    if (!breve && !transaccion_ && corrida_ && corrida_->enviadasAlLeer != 0 &&
        corrida_->enviadasAlLeer == gEnviadas.load(std::memory_order_relaxed))
        corrida_->miradaDespues = true;
    miradaHecha_ = true;
    miradaSana_ = false;
    breveVista_ = false;
    moverMarcas();
    Preparada* p = nullptr;
    std::shared_ptr<Resultado> r;
    // The schema as the last look found it, most looks: the short look, with the stamps read beside it in
    // the same statement (the table's own columns, Tabla and Sello).
    if (!sinVistazo_ && !sinBreve_ && !resumen_.isEmpty()) {
        const QVariantList conocido{resumen_};
        p = breve ? nullptr : preparar(miradaBreve(), conocido);
        r = breve ? std::move(breve) : p ? correr(*p, conocido) : nullptr;
        if (!r && !perdida_) {
            // A server prepared by an older program, or a stamps table of other columns: the whole look.
            limpiarError();
            sinBreve_ = true;
        }
        // (A look that went with a write gives its digest whatever it is: another one is taken as not the same.)
        if (r && (PQntuples(r->r) < 1 || PQgetisnull(r->r, 0, 0) || PQgetisnull(r->r, 0, 3) ||
                  QString::fromUtf8(PQgetvalue(r->r, 0, 0)) != resumen_))
            r.reset();
    }
    const bool porBreve = r != nullptr;
    const QVariantList valores{tablaSellos_, resumen_};
    if (!r && !perdida_ && !sinVistazo_) {
        p = preparar(QString::fromLatin1(kVistazo), valores);
        if (!p && !perdida_) {
            // An installation prepared by an older program: the stamps alone, every other table's mark
            // moving at each look.
            limpiarError();
            sinVistazo_ = true;
        }
    }
    if (!r && !perdida_ && sinVistazo_)
        p = preparar(QString::fromLatin1(kMiradaSinMarcas), valores);
    if (!r && !perdida_) r = p ? correr(*p, valores) : nullptr;
    if (!r || PQntuples(r->r) < 1) {
        limpiarError();
        resumen_.clear();
        sellos_.clear();
        sellados_.clear();
        resumenAprendido_.clear();
        marcas_.clear();
        todasMarcadas_ = false;
        epoca_ = epocaGuardada_ = dbimpl::nextStamp();
        epocaAjena_ = dbimpl::nextStamp();
        return;
    }
    const QString resumen = QString::fromUtf8(PQgetvalue(r->r, 0, 0));
    // The catalogue read before a change of the schema goes (what was read since is read again too), and
    // so does what a session read before its first look, under a digest it never knew.
    if (resumen != resumenCatalogo_) {
        olvidarCatalogo();
        resumenCatalogo_ = resumen;
    }
    const qint64 faltan = PQgetisnull(r->r, 0, 3) ? 1 : std::strtoll(PQgetvalue(r->r, 0, 3), nullptr, 10);
    // The schema as the last look found it: the same tables carry marks, and those nobody wrote are not listed.
    const bool igual = faltan == -1 && resumen == resumen_;
    const bool todas = igual ? todasMarcadas_ : faltan == 0;
    std::unordered_map<int, qint64> ahora, marcas;
    std::unordered_set<int> contadas;
    if (igual)
        for (const auto& [clave, marca] : marcas_) marcas.emplace(clave, 0);
    std::vector<int> dos;
    qint64 leidas = 0;  // every mark the look read, followed or not
    for (int i = 1; i < PQntuples(r->r); ++i) {
        if (PQgetisnull(r->r, i, 1)) continue;
        const int clave = tableKey(QString::fromUtf8(PQgetvalue(r->r, i, 1)));
        if (!PQgetisnull(r->r, i, 3)) {
            // What this transaction wrote and counted so far is in what the look reads.
            if (!PQgetisnull(r->r, i, 2) && std::strtoll(PQgetvalue(r->r, i, 2), nullptr, 10) == 1) contadas.insert(clave);
            const qint64 marca = std::strtoll(PQgetvalue(r->r, i, 3), nullptr, 10);
            leidas += marca;
            const auto m = marcas.find(clave);
            if (!igual)
                marcas[clave] = marca;
            else if (m != marcas.end())
                m->second = marca;
            continue;
        }
        if (PQgetisnull(r->r, i, 2)) continue;
        if (!ahora.emplace(clave, std::strtoll(PQgetvalue(r->r, i, 2), nullptr, 10)).second) dos.push_back(clave);
    }
    for (const int clave : dos) ahora.erase(clave);
    // Whether another desk may have committed since the last look: every table no mark follows moves then.
    bool ajeno = !todas || !todasMarcadas_;
    if (resumen != resumen_) {
        // A changed schema may have changed any table without a write, or taken a stamping trigger away.
        epoca_ = epocaGuardada_ = dbimpl::nextStamp();
        ajeno = true;
        if (resumen != resumenAprendido_) {
            resumenAprendido_.clear();
            if (!aprender()) {
                limpiarError();
                resumen_.clear();
                sellos_.clear();
                marcas_.clear();
                todasMarcadas_ = false;
                epocaAjena_ = dbimpl::nextStamp();
                return;
            }
            resumenAprendido_ = resumen;
        }
        resumen_ = resumen;
        sinBreve_ = false;
    } else {
        const quint64 sello = dbimpl::nextStamp();
        for (size_t clave = 0; clave < sellados_.size(); ++clave) {
            if (!sellados_[clave]) continue;
            const auto antes = sellos_.find(int(clave));
            const auto despues = ahora.find(int(clave));
            if (antes == sellos_.end() || despues == ahora.end() || antes->second != despues->second) {
                moverTabla(int(clave), sello);
                // A stamp moved by this session's own writes: the table's server mark, which counts
                // them, tells so when it stands where they brought it (every table marked). Another
                // desk's write moves that mark too, below.
                const auto ma = marcas_.find(int(clave)), md = marcas.find(int(clave));
                if (!todas || !todasMarcadas_ || ma == marcas_.end() || md == marcas.end() || ma->second != md->second)
                    ajeno = true;
            }
        }
        for (const auto& [clave, marca] : marcas) {
            const auto antes = marcas_.find(clave);
            if (antes == marcas_.end() || antes->second != marca) {
                moverTabla(clave, sello);
                ajeno = true;
            }
        }
        if (marcas.size() != marcas_.size()) ajeno = true;
    }
    if (ajeno) epocaAjena_ = dbimpl::nextStamp();
    sellos_ = std::move(ahora);
    marcas_ = std::move(marcas);
    todasMarcadas_ = todas;
    // The short look reads every row of the schema's marks: what no followed table holds stays as it is
    // until somebody writes one of them, which the check then sees in the schema's whole sum.
    restoMarcas_ = leidas;
    for (const auto& [clave, marca] : marcas_) restoMarcas_ -= marca;
    if (transaccion_) contadasTx_ = std::move(contadas);
    miradaSana_ = true;
    breveVista_ = porBreve && igual;
    ajenasAlMirar_ = escritasAjenas();
    enviadasMirada_ = gEnviadas.load(std::memory_order_relaxed);
    horaMirada_ = std::chrono::steady_clock::now();
}

void Sesion::contarPropias(const Traduccion& t, long long filas) {
    // Only a statement whose trigger surely ran (see mirar), on a table of the schema's own: while no
    // other schema is attached, every table a statement names is one.
    if (t.script || t.nada || t.control != Traduccion::Ninguno || t.cambiaEsquema || !alias_.isEmpty()) return;
    if (!t.temporal) notarFilas(t.escribe, filas);
    std::vector<int> escritas;
    for (const QString& tabla : t.escribe) escritas.push_back(tableKey(tabla));
    // A row changed ran its triggers: the tables every one of them writes (the stamps table, the record
    // of written rows) were written by the same statement.
    if (filas > 0)
        for (const QString& tabla : t.escribe) {
            const auto s = siempreEscritas_.find(tableKey(tabla));
            if (s != siempreEscritas_.end()) escritas.insert(escritas.end(), s->second.begin(), s->second.end());
        }
    std::sort(escritas.begin(), escritas.end());
    escritas.erase(std::unique(escritas.begin(), escritas.end()), escritas.end());
    for (const int clave : escritas) {
        const auto m = marcas_.find(clave);
        if (m == marcas_.end()) continue;
        // A statement of its own transaction counts one; in the open one, the tables written count one
        // each at its commit.
        if (transaccion_)
            escritasTx_.insert(clave);
        else
            ++m->second;
    }
}

quint64 Sesion::marcaDatos(int tabla) const {
    if (!transaccion_) return 0;
    const_cast<Sesion*>(this)->recibirComienzo();
    const quint64 escrita =
        tabla >= 0 && size_t(tabla) < ultimaEscritura_.size() ? ultimaEscritura_[size_t(tabla)] : 0;
    return std::max(epoca_, escrita);
}

quint64 Sesion::marcaTabla(int tabla) {
    if (!pg_) return 0;
    recibirComienzo();
    if (perdida_) return dbimpl::nextStamp();
    // Outside a transaction another desk may commit between any two statements: each mark is a look
    // of its own, but for the marks asked together (see miradaReciente).
    if (!transaccion_) {
        if (miradaReciente())
            miradaTrasLecturaUsada_ = true;
        else if (!avaladaAhora())
            mirar();
    } else {
        if (!miradaHecha_) mirar();
        // The look stands until a mark may move: the serial tells so.
        if (serie_ && *serie_ == 0) *serie_ = dbimpl::nextStamp();
    }
    return marcaVista(tabla);
}

quint64 Sesion::marcaVista(int tabla) const {
    const size_t k = size_t(tabla);  // a negative key is beyond every vector
    const quint64 escrita = k < ultimaEscritura_.size() ? ultimaEscritura_[k] : 0;
    const bool sigue = (k < sellados_.size() && sellados_[k] && sellos_.count(tabla) > 0) || marcas_.count(tabla) > 0;
    const quint64 m = std::max(epocaGuardada_, escrita);
    return sigue ? m : std::max(m, epocaAjena_);
}

quint64 Sesion::marcaSabida(int tabla) {
    // Inside a transaction, or with no sound look to go by, the mark is what marcaTabla gives.
    // Between transactions the last one's look stands with its commit counted (miradaHecha_ asks for a
    // look in the next transaction only).
    if (!pg_ || transaccion_ || comienzoEnCamino_ || perdida_ || !miradaSana_ || resumen_.isEmpty()) return marcaTabla(tabla);
    sabidaEnviadas_ = gEnviadas.load(std::memory_order_relaxed);
    return marcaVista(tabla);
}

bool Sesion::sellosActuales(std::unordered_map<int, qint64>& sellos, int& version) {
    sellos.clear();
    if (pg_) recibirComienzo();
    if (!pg_ || perdida_ || tablaSellos_.isEmpty()) return false;
    // The look learns which tables are stamped and the schema's digest; inside a transaction it stands
    // until the schema changes. The stamps themselves are read now: a write of this session since the
    // look moved some of them.
    if (!transaccion_ || !miradaHecha_) mirar();
    if (resumen_.isEmpty()) return false;
    std::unordered_map<int, qint64> ahora;
    if (transaccion_) {
        Preparada* p = preparar(QStringLiteral("SELECT Tabla, Sello FROM ") + tablaSellos_, {});
        const auto r = p ? correr(*p, {}) : nullptr;
        if (!r) {
            limpiarError();
            return false;
        }
        std::vector<int> dos;
        for (int i = 0; i < PQntuples(r->r); ++i) {
            if (PQgetisnull(r->r, i, 0) || PQgetisnull(r->r, i, 1)) continue;
            const int clave = tableKey(QString::fromUtf8(PQgetvalue(r->r, i, 0)));
            if (!ahora.emplace(clave, std::strtoll(PQgetvalue(r->r, i, 1), nullptr, 10)).second) dos.push_back(clave);
        }
        // A table stamped twice tells nothing of its writes.
        for (const int clave : dos) ahora.erase(clave);
    } else {
        ahora = sellos_;
    }
    for (const auto& [clave, sello] : ahora)
        if (clave >= 0 && size_t(clave) < sellados_.size() && sellados_[size_t(clave)]) sellos.emplace(clave, sello);
    // The digest as one number: what a file's schema version is to the answers kept under it.
    const QByteArray d = QCryptographicHash::hash(resumen_.toUtf8(), QCryptographicHash::Sha1);
    version = int((quint32(quint8(d[0])) << 24 | quint32(quint8(d[1])) << 16 | quint32(quint8(d[2])) << 8 |
                   quint32(quint8(d[3]))) & 0x7fffffffu);
    return true;
}

quint64 Sesion::marcaHistoria() const {
    if (!pg_) return 0;
    const_cast<Sesion*>(this)->recibirComienzo();
    if (perdida_) return dbimpl::nextStamp();
    if (transaccion_ ? !miradaHecha_ : !miradaReciente()) const_cast<Sesion*>(this)->mirar();
    return epocaGuardada_;
}

void Sesion::tablasUltima(QStringList& lee, QStringList& escribe) const {
    if (!corrida_) return;
    lee = corrida_->t.lee;
    for (const QString& t : corrida_->t.escribe) {
        if (!escribe.contains(t)) escribe << t;
        const auto otras = escritasPorDisparador_.find(tableKey(t));
        if (otras != escritasPorDisparador_.end())
            for (const int o : otras->second)
                if (!escribe.contains(tableName(o))) escribe << tableName(o);
    }
}

bool Sesion::ultimaGuardable(std::vector<int>* tablas) const {
    if (!pg_ || !ultima_ || numero_ != 0) return false;
    const Traduccion& t = ultima_->t;
    // A query whose tables were not all told apart is not kept; one that reads none gives the same
    // answer for the same values always.
    if (!t.guardable || !t.escribe.isEmpty() || t.cambiaEsquema || (t.lee.isEmpty() && !ultima_->sinTablas))
        return false;
    if (tablas) {
        tablas->clear();
        for (const QString& n : t.lee) {
            const int clave = tableKey(n);
            if (std::find(tablas->begin(), tablas->end(), clave) == tablas->end()) tablas->push_back(clave);
        }
    }
    return true;
}

// Whether `sql` is a look's statement. A look names the installation's functions and the stamps table,
// whose name it is given or finds in miradaBreve's text, and nothing the schema's catalogue spells: its
// translation stands across changes of the schema, and the server plans it again itself when a table it
// reads changes. So it stays prepared under its name, where another statement is made again under a new one.
bool Sesion::esMirada(const QString& sql) const {
    return sql == QLatin1String(kVistazo) || sql == QLatin1String(kMiradaSinMarcas) || sql == miradaBreve();
}

namespace {
// The check of a transaction begun trusting the marks: in the transaction's snapshot, the schema's digest
// is the one the last look read ($1), and the sum of every mark of the schema is the one the desk holds
// ($2: what that look read plus this session's own counted writes since), as a look would find them.
// While nobody else committed a change since, both stand; otherwise it fails, and with it the whole
// transaction. A mark only grows (each transaction that writes a table adds one, folding the rows of
// desks gone keeps each table's sum, and a schema dropped takes its rows along with its identity, which
// the digest names), and the desk counts its own writes as the triggers do (it looks again wherever it
// cannot know a count: a store that failed, a savepoint taken back), so the sum stands only where every
// mark does, and a write to any table, followed by the desk or not, moves it. One sum is read where comparing each table's mark cost the server three
// times the statement (the marks grouped by table and joined with the desk's list, at every pass).
constexpr const char* kAsercion =
    "SELECT qnf22.raise('Otro puesto guardó cambios desde la última mirada: la transacción se deshace.') "
    "WHERE NOT coalesce((SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace(current_schema())::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = current_schema()), 0) END) = $1::text, "
    "false) "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = current_schema()), 0)::bigint <> $2::bigint";

// The same check of another schema of the database ($1, its name), for the marks another session's last
// look read there (Sesion::avalar): $2 the digest that look read, $3 the sum of the schema's marks.
constexpr const char* kAval =
    "SELECT qnf22.raise('Otro puesto guardó cambios desde la última mirada: la transacción se deshace.') "
    "WHERE NOT coalesce((SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace($1::text)::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = $1::text), 0) END) = $2::text, false) "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = $1::text), 0)::bigint <> $3::bigint";

// Both in one statement, for a transaction that checks at BEGIN the marks of the session it checked last
// (Sesion::comenzarConfiando): $1 and $2 as kAsercion's, $3 to $5 as kAval's $1 to $3. A statement less a
// pass on the server, which runs them one after the other.
constexpr const char* kAsercionAval =
    "SELECT qnf22.raise('Otro puesto guardó cambios desde la última mirada: la transacción se deshace.') "
    "WHERE NOT coalesce((SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace(current_schema())::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = current_schema()), 0) || '|' || "
    "'v' || to_regnamespace($3::text)::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = $3::text), 0) END) = "
    "$1::text || '|' || $4::text, false) "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = current_schema()), 0)::bigint <> $2::bigint "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = $3::text), 0)::bigint <> $5::bigint";
// A check at BEGIN carrying the installation's version with it: it fails too where the version no longer
// lets this program write, then with what it read (versionEnAviso tells the two failures apart).
QByteArray conVersion(const char* comprobacion) {
    const QByteArray c(comprobacion);
    const QByteArray otro = "qnf22.raise('Otro puesto guardó cambios desde la última mirada: la transacción se deshace.')";
    const qsizetype donde = c.indexOf(" WHERE NOT ");
    if (!c.startsWith("SELECT " + otro) || donde < 0) return c;
    const QByteArray& vigente = condicionVersionEscribible();
    return "SELECT qnf22.raise(CASE WHEN NOT " + vigente + " THEN '" + kAvisoVersion + "' || " + kVersionLeida +
           " ELSE 'Otro puesto guardó cambios desde la última mirada: la transacción se deshace.' END) WHERE NOT " +
           vigente + " OR " + c.mid(donde + 7);
}
const char* asercion() {
    static const QByteArray c = conVersion(kAsercion);
    return c.constData();
}
const char* asercionAval() {
    static const QByteArray c = conVersion(kAsercionAval);
    return c.constData();
}
}  // namespace

qint64 Sesion::sumaMarcas() const {
    qint64 suma = restoMarcas_;
    for (const auto& [clave, marca] : marcas_) suma += marca;
    return suma;
}

bool Sesion::puedeConfiar() const {
    if (sinAsercion_ || sinVistazo_ || sinBreve_ || !breveVista_ || !miradaSana_ || resumen_.isEmpty() ||
        !todasMarcadas_ || marcas_.empty() || perdida_ || !pg_ || PQstatus(pg_) != CONNECTION_OK || !alias_.isEmpty() ||
        comienzoPendiente_ || comienzoEnCamino_ || numeroAdelantada_ != 0 || tienda_.insertar || tienda_.numero != 0 ||
        (!adelantadas_.empty() && !(adelantadas_.size() == 1 && adelantadas_.front().tienda)) ||
        escritasAjenas() != ajenasAlMirar_)
        return false;
    // A stamped table the marks do not follow is compared by its stamp at a look, which the check does not read.
    for (size_t clave = 0; clave < sellados_.size(); ++clave)
        if (sellados_[clave] && sellos_.count(int(clave)) && !marcas_.count(int(clave))) return false;
    return true;
}

bool Sesion::comenzarConfiando() {
    confianzaRota_ = false;
    tiendaCondeno_ = false;
    // A store sent ahead just before goes on unanswered: BEGIN and the check go behind it, and its answer
    // is read with theirs, before the commit at the latest (see confirmar).
    if (!listo(true)) return false;
    if (transaccion_ || !puedeConfiar()) return comenzar();
    // Preparing the checks waits for the server: the store answers first, alone.
    if ((!asercionPreparada_ || !avalPreparado_) && !asentarTienda()) return false;
    if (!asercionPreparada_) {
        // Once a connection: prepared outside the transaction, whose statements it would otherwise abort.
        PGresult* r = esperarPreparar(pg_, "qnf22_asercion", asercion(), 0, nullptr);
        asercionPreparada_ = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!asercionPreparada_) {
            if (PQstatus(pg_) == CONNECTION_BAD) {
                falloConexion();
                return false;
            }
            sinAsercion_ = true;
            return comenzar();
        }
    }
    if (!avalPreparado_) {
        // The check of other sessions' marks (avalar), prepared with the transaction's own: sent with its text
        // at each pass, the server parsed and planned it anew each time (most of its time there). And both in
        // one statement.
        PGresult* r = esperarPreparar(pg_, "qnf22_aval", kAval, 0, nullptr);
        avalPreparado_ = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (avalPreparado_) {
            r = esperarPreparar(pg_, "qnf22_asercion_aval", asercionAval(), 0, nullptr);
            asercionAvalPreparada_ = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            return false;
        }
    }
    if (!PQenterPipelineMode(pg_)) return comenzar();
    // Until it ends, the transaction checks for other sessions of the database the marks they ask for.
    // (A transaction of another thread's that vouches already keeps doing so alone.)
    Sesion* const antes = gAvalista.load();
    const bool avalista = !antes || antes == this || gAvalHilo == std::this_thread::get_id();
    // The session this thread's last trusting transaction checked for (the administration's, which every
    // pass asks): checked now with the transaction's own marks, so that its ask sends nothing.
    Sesion* otra = gUltimaAvalada.load();
    if (!avalista || !asercionAvalPreparada_ || sinAval_ || !otra || otra == this ||
        gUltimaAvaladaHilo != std::this_thread::get_id() || otra->conninfo_ != conninfo_ || otra->esquema_.isEmpty() ||
        otra->transaccion_ || !otra->puedeConfiar())
        otra = nullptr;
    epoca_ = dbimpl::nextStamp();
    olvidarPropias();
    moverMarcas();
    catalogoTx_ = {};
    transaccion_ = true;
    esquemaEnTransaccion_ = false;
    puntos_.clear();
    transaccionDePunto_ = false;
    // The look stands as the last one left it: the check says whether it does, with the first wait; and
    // whether the installation's version still lets this program write.
    miradaHecha_ = true;
    versionEnComienzo_ = true;
    enviada();
    const QByteArray conocido = resumen_.toUtf8(), suma = QByteArray::number(sumaMarcas());
    QByteArray esquemaOtra, conocidoOtra, sumaOtra;
    if (otra) {
        esquemaOtra = otra->esquema_.toUtf8();
        conocidoOtra = otra->resumen_.toUtf8();
        sumaOtra = QByteArray::number(otra->sumaMarcas());
    }
    const char* valores[] = {conocido.constData(), suma.constData(), esquemaOtra.constData(), conocidoOtra.constData(),
                             sumaOtra.constData()};
    const char* const comprobacion = otra ? "qnf22_asercion_aval" : "qnf22_asercion";
    const bool enviado = PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, comprobacion, otra ? 5 : 2, valores, nullptr, nullptr, 0) &&
                         PQflush(pg_) == 0;
    adelantadas_.push_back({nullptr, QByteArray(kComienzo)});
    adelantadas_.push_back({nullptr, QByteArray(comprobacion), true});
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    if (avalista) {
        if (antes && antes != this) antes->soltarAval(false);
        gAvalNumero = dbimpl::nextStamp();
        gAvalHilo = std::this_thread::get_id();
        avaladas_.clear();
        gAvalista.store(this);
        // Its marks checked with the transaction's own: a failure of that check fails the transaction, and
        // with it what that session answered from them (soltarAval).
        if (otra) {
            avaladas_.push_back(otra);
            otra->avalada_ = gAvalNumero;
        }
    }
    if (!enviado) {
        // What could not be sent fails the transaction at its first wait, as a write sent ahead would.
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            condenar(numero_, descripcion_);
        } else {
            condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
        }
    }
    return true;
}

bool Sesion::confiariaConTablas() const {
    return pg_ && !transaccion_ && asercionPreparada_ && puedeConfiar() && tablasSabidas_.leidas &&
           !tablasSabidas_.tablas.isEmpty() && tablasSabidas_.resumen == resumen_ && resumenCatalogo_ == resumen_;
}

bool Sesion::avalar(Sesion& otra) {
    if (gAvalista != this || &otra == this || !transaccion_ || confianzaRota_ || sinAval_ || numeroAdelantada_ != 0 ||
        perdida_ || !pg_ || PQstatus(pg_) != CONNECTION_OK || comienzoPendiente_ || comienzoEnCamino_ ||
        adelantadas_.size() >= kAdelantadas || otra.conninfo_ != conninfo_ || otra.esquema_.isEmpty())
        return false;
    if (!soltarLote() || !PQenterPipelineMode(pg_)) return false;
    enviada();
    const QByteArray esquema = otra.esquema_.toUtf8(), conocido = otra.resumen_.toUtf8(),
                     suma = QByteArray::number(otra.sumaMarcas());
    const char* valores[] = {esquema.constData(), conocido.constData(), suma.constData()};
    const bool enviado = avalPreparado_ ? PQsendQueryPrepared(pg_, "qnf22_aval", 3, valores, nullptr, nullptr, 0)
                                        : PQsendQueryParams(pg_, kAval, 3, nullptr, valores, nullptr, nullptr, 0);
    if (!enviado || PQflush(pg_) != 0) {
        // Not sent: the transaction fails at its next wait, as for a write sent ahead; the other session looks.
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            condenar(numero_, descripcion_);
        } else {
            condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
        }
        if (adelantadas_.empty()) PQexitPipelineMode(pg_);
        return false;
    }
    adelantadas_.push_back({nullptr, QByteArray("qnf22_aval"), false, true});
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    avaladas_.push_back(&otra);
    gUltimaAvalada.store(&otra);
    gUltimaAvaladaHilo = std::this_thread::get_id();
    return true;
}

bool Sesion::avaladaAhora() {
    Sesion* const avalista = gAvalista.load();
    if (!avalista || avalista == this || std::this_thread::get_id() != gAvalHilo) return false;
    // Checked already in this transaction: the answer stands until it ends.
    if (avalada_ == gAvalNumero) return miradaSana_;
    if (transaccion_ || !puedeConfiar() || !avalista->avalar(*this)) return false;
    avalada_ = gAvalNumero;
    return true;
}

void Sesion::soltarAval(bool confirmada) {
    if (gAvalista.load() == this) gAvalista.store(nullptr);
    // Unchecked (the transaction rolled back) or checked and found moved: the next mark is a look.
    if (!confirmada || confianzaRota_)
        for (Sesion* s : avaladas_) {
            s->miradaSana_ = false;
            s->avalada_ = 0;
        }
    avaladas_.clear();
}

bool Sesion::comprobarConfianza() {
    if (!adelantadas_.empty() && pg_) recogerAdelantadas();
    return !confianzaRota_;
}

}  // namespace platform::db::servidor
