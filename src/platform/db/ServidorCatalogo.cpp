// What a session knows of its schema's catalogue on the server: each table's columns and key, the names
// as the text that made them spells them, the tables, and the answers of reads of the catalogue view kept
// under the schema's digest.
#include <QSet>
#include <algorithm>

#include "platform/db/ServidorInterno.h"
#include "platform/db/SqlTokens.h"

namespace platform::db::servidor {

void Sesion::olvidarCatalogo() {
    catalogoTx_ = {};
    tablasSabidas_ = {};
    respuestasCatalogo_.clear();
    columnas_.clear();
    oids_.clear();
    claves_.clear();
    tablasPorOid_.clear();
}

const std::vector<Sesion::ColumnaServidor>& Sesion::columnasServidor(const QString& tabla) {
    const QString clave = tabla.toLower();
    auto it = columnas_.find(clave);
    if (it != columnas_.end()) return *it;
    if (leerEntero_) {
        leerCatalogoEntero();
        it = columnas_.find(clave);
        if (it != columnas_.end()) return *it;
    }
    std::vector<ColumnaServidor> cols;
    const QByteArray t = clave.toUtf8();
    const char* valores[] = {t.constData()};
    PGresult* r = esperarParams(
        pg_,
        "SELECT attname, format_type(atttypid, atttypmod), attidentity <> '', attrelid FROM pg_attribute "
        "WHERE attrelid = to_regclass(quote_ident($1)) AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
        1, nullptr, valores, nullptr, nullptr, 0);
    const bool leida = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (leida)
        for (int i = 0; i < PQntuples(r); ++i) {
            cols.push_back({QString::fromUtf8(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1)),
                            PQgetvalue(r, i, 2)[0] == 't'});
            oids_.insert(clave, unsigned(std::strtoul(PQgetvalue(r, i, 3), nullptr, 10)));
        }
    PQclear(r);
    // A question that failed (a transaction the server aborted, a lost connection) is no answer: a table
    // kept as having no columns would stay so for every later statement.
    if (!leida) {
        static const std::vector<ColumnaServidor> ninguna;
        return ninguna;
    }
    return *columnas_.insert(clave, cols);
}

Catalogo Sesion::catalogo() {
    Catalogo c;
    c.columnas = [this](const QString& tabla) {
        QStringList out;
        for (const ColumnaServidor& col : columnasServidor(tabla)) out << col.nombre;
        return out;
    };
    c.identidad = [this](const QString& tabla) {
        for (const ColumnaServidor& col : columnasServidor(tabla))
            if (col.identidad) return col.nombre;
        return QString();
    };
    c.claveUnica = [this](const QString& tabla) {
        const auto it = claves_.constFind(tabla);
        if (it != claves_.cend()) return *it;
        QStringList out;
        const QByteArray t = tabla.toUtf8();
        const char* valores[] = {t.constData()};
        PGresult* r = esperarParams(
            pg_,
            "SELECT (SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(i.indkey) WITH ORDINALITY AS k(att, n) "
            "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.att) FROM pg_index i "
            "WHERE i.indrelid = to_regclass(quote_ident($1)) AND (i.indisprimary OR i.indisunique) "
            // The rows' own numbers (rowid) are the key only of a table that has no other.
            "ORDER BY i.indisprimary DESC, EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = i.indrelid "
            "AND a.attnum = i.indkey[0] AND a.attname = 'rowid' AND a.attidentity <> '' AND i.indnatts = 1), "
            "i.indexrelid LIMIT 1",
            1, nullptr, valores, nullptr, nullptr, 0);
        const bool leida = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (leida && PQntuples(r) == 1)
            out = QString::fromUtf8(PQgetvalue(r, 0, 0)).split(u',', Qt::SkipEmptyParts);
        PQclear(r);
        if (leida) claves_.insert(tabla, out);
        return out;
    };
    c.tablaDeDisparador = [this](const QString& disparador) {
        const QByteArray t = disparador.toUtf8();
        const char* valores[] = {t.constData()};
        PGresult* r = esperarParams(pg_,
                                   "SELECT c.relname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                                   "WHERE g.tgname = $1 AND c.relnamespace = to_regnamespace(current_schema())",
                                   1, nullptr, valores, nullptr, nullptr, 0);
        QString out;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        return out;
    };
    c.esquemaDeAlias = [this](const QString& alias) { return alias_.value(alias); };
    return c;
}

namespace {
// A table's name and its columns as the text that made it spells them (kept in its description on the
// server: the name, a line break, the text); without one, the server's own name.
void deletrearTabla(const QString& relname, const QString& descripcion, QString* nombre, QHash<QString, QString>* columnas) {
    *nombre = relname;
    const qsizetype corte = descripcion.indexOf(u'\n');
    if (corte <= 0) return;
    *nombre = descripcion.left(corte);
    using sqlstmt_detail::Token;
    const std::vector<Token> k = sqlstmt_detail::tokenize(descripcion.mid(corte + 1));
    int nivel = 0;
    for (size_t i = 0; i < k.size(); ++i) {
        if (k[i].kind == Token::LParen) ++nivel;
        if (k[i].kind == Token::RParen) --nivel;
        if (nivel == 1 && (k[i].kind == Token::LParen || k[i].kind == Token::Comma) && i + 1 < k.size() &&
            (k[i + 1].kind == Token::Word || k[i + 1].kind == Token::QuotedName))
            columnas->insert(k[i + 1].text.toLower(), k[i + 1].text);
    }
}
}  // namespace

QString Sesion::ortografiaTabla(unsigned oid, QHash<QString, QString>* columnas, QHash<int, QString>* porNumero) {
    auto it = tablasPorOid_.find(oid);
    if (it == tablasPorOid_.end() && leerEntero_) {
        leerCatalogoEntero();
        it = tablasPorOid_.find(oid);
    }
    if (it == tablasPorOid_.end()) {
        TablaServidor t;
        const QByteArray o = QByteArray::number(oid);
        const char* valores[] = {o.constData()};
        // The table's row first, then its columns by number (dropped ones too: a result's column names
        // its table's column by that number), in one round trip.
        PGresult* r = esperarParams(pg_,
                                   "SELECT 0, relname::text, obj_description(oid, 'pg_class') FROM pg_class WHERE oid = $1::oid "
                                   "UNION ALL SELECT attnum, attname::text, NULL FROM pg_attribute "
                                   "WHERE attrelid = $1::oid AND attnum > 0 ORDER BY 1",
                                   1, nullptr, valores, nullptr, nullptr, 0);
        const bool leida = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (leida && PQntuples(r) >= 1 && std::atoi(PQgetvalue(r, 0, 0)) == 0) {
            for (int i = 1; i < PQntuples(r); ++i)
                t.porNumero.insert(std::atoi(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1)));
            deletrearTabla(QString::fromUtf8(PQgetvalue(r, 0, 1)), QString::fromUtf8(PQgetvalue(r, 0, 2)), &t.nombre,
                           &t.columnas);
        }
        PQclear(r);
        // Only an answer that came is kept (see columnasServidor).
        if (!leida) {
            if (columnas) *columnas = t.columnas;
            if (porNumero) *porNumero = t.porNumero;
            return t.nombre;
        }
        it = tablasPorOid_.insert(oid, t);
    }
    if (columnas) *columnas = it->columnas;
    if (porNumero) *porNumero = it->porNumero;
    return it->nombre;
}

void Sesion::leerCatalogo() {
    if (!listo()) return;
    catalogoVigente();
    leerCatalogoEntero();
}

void Sesion::leerCatalogoEntero() {
    leerEntero_ = false;
    if (!pg_) return;
    const QByteArray e = esquema_.toUtf8();
    const char* valores[] = {e.constData()};
    PGresult* r = esperarParams(pg_, kColumnasDelEsquema, 1, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return;
    }
    const int filas = PQntuples(r);
    for (int i = 0; i < filas;) {
        const unsigned oid = unsigned(std::strtoul(PQgetvalue(r, i, 0), nullptr, 10));
        const QString relname = QString::fromUtf8(PQgetvalue(r, i, 1));
        TablaServidor t;
        deletrearTabla(relname, QString::fromUtf8(PQgetvalue(r, i, 2)), &t.nombre, &t.columnas);
        std::vector<ColumnaServidor> cols;
        for (; i < filas && unsigned(std::strtoul(PQgetvalue(r, i, 0), nullptr, 10)) == oid; ++i) {
            const QString nombre = QString::fromUtf8(PQgetvalue(r, i, 4));
            t.porNumero.insert(std::atoi(PQgetvalue(r, i, 3)), nombre);
            if (PQgetvalue(r, i, 7)[0] != 't')
                cols.push_back({nombre, QString::fromUtf8(PQgetvalue(r, i, 5)), PQgetvalue(r, i, 6)[0] == 't'});
        }
        if (!tablasPorOid_.contains(oid)) tablasPorOid_.insert(oid, t);
        // Found by its name as columnasServidor finds it: a name in small letters, the schema's own table
        // (a name the server's catalogue also has is left to be asked as it would be).
        if (relname == relname.toLower() && !relname.startsWith(QLatin1String("pg_")) && !columnas_.contains(relname)) {
            columnas_.insert(relname, cols);
            oids_.insert(relname, oid);
        }
    }
    PQclear(r);
}

// A read of the schema's own catalogue view and nothing else: no other table, no temporary table's list,
// no other schema's (an attached file's), nothing whose answer changes by itself. Its answer is the
// catalogue's as the schema's digest stands.
bool Sesion::leeSoloCatalogo(const Preparada& p) {
    const Traduccion& t = p.t;
    if (!t.lectura || !t.escribe.isEmpty() || t.cambiaEsquema || t.temporal || t.script || t.nada ||
        t.control != Traduccion::Ninguno || t.lee.isEmpty() || !t.texto.contains(u"qnf22.sqlite_master") ||
        t.texto.contains(u"sqlite_temp_master") || t.texto.contains(u"pg_temp"))
        return false;
    for (const QString& tabla : t.lee)
        if (tabla != u"sqlite_master" && tabla != u"sqlite_schema") return false;
    static const QSet<QString> volatiles = {"RANDOM", "DATE", "DATETIME", "STRFTIME", "JULIANDAY", "NOW",
                                            "CHANGES", "TOTAL_CHANGES", "LAST_INSERT_ROWID", "CURRENT_TIMESTAMP",
                                            "CURRENT_DATE", "CURRENT_TIME", "RANDOMBLOB", "UNIXEPOCH", "RND"};
    const auto tokens = sqlstmt_detail::tokenize(p.info.text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const sqlstmt_detail::Token& k = tokens[i];
        if (k.kind == sqlstmt_detail::Token::String) continue;
        if (k.kind == sqlstmt_detail::Token::Word && volatiles.contains(k.text.toUpper())) return false;
        // A catalogue named through a schema (temp., an attached alias, main.) is left to be read.
        if (k.kind == sqlstmt_detail::Token::Dot) return false;
    }
    return true;
}

// The kept answer of a read of the catalogue view, when a look that stands reads the digest it was read at.
// Outside a transaction the short look answers whether the digest stands (half the server's time of the
// view's read, in the same round trip a read would take); inside one, the transaction's own look, which
// it takes once anyway, is taken now.
const Sesion::RespuestaCatalogo* Sesion::respuestaCatalogo(const QString& clave) {
    catalogoVigente();
    const auto sirve = [&]() -> const RespuestaCatalogo* {
        const auto it = respuestasCatalogo_.constFind(clave);
        if (it == respuestasCatalogo_.cend() || resumen_.isEmpty() || it->resumen != resumen_ ||
            resumenCatalogo_ != resumen_)
            return nullptr;
        return &*it;
    };
    // Kept under the digest the catalogue stands under: whether the schema still reads it, the look tells.
    const auto guardada = respuestasCatalogo_.constFind(clave);
    if (guardada == respuestasCatalogo_.cend() || guardada->resumen.isEmpty() || guardada->resumen != resumenCatalogo_)
        return nullptr;
    const bool vigente = transaccion_ ? miradaHecha_ : miradaReciente();
    if (!vigente) {
        if (!transaccion_ && (resumen_.isEmpty() || !miradaBrevePreparada())) return nullptr;
        mirar();
        if (perdida_ || numero_ != 0) return nullptr;
        if (!(transaccion_ ? miradaHecha_ : miradaReciente())) return nullptr;
    }
    return sirve();
}

// Whether what the open transaction's catalogue answered still stands: a statement of this process that
// changes a schema sets it to be asked again.
bool Sesion::catalogoVigente() {
    const unsigned generacion = dbimpl::schemaGeneration.load();
    if (generacion != generacion_) {
        generacion_ = generacion;
        olvidarCatalogo();
    }
    if (!transaccion_) catalogoTx_ = {};
    return transaccion_;
}

QStringList Sesion::tablas() {
    QStringList out;
    if (!listo()) return out;
    const bool guardar = catalogoVigente();
    if (guardar && catalogoTx_.tablasSabidas) return catalogoTx_.tablas;
    // The tables read under the digest a look that stands now read (the transaction's look, or one taken
    // just now outside a transaction): any change of the schema since they were read moved the digest.
    bool miradaVigente = transaccion_ ? miradaHecha_ : miradaReciente();
    // Outside a transaction, tables read before: the short look answers whether the digest stands, in a
    // statement the server runs in half the time of the catalogue's question (a return's check that it
    // is still there, at the start of each action). A schema dropped or changed meanwhile reads another
    // digest, and the question is asked.
    if (!transaccion_ && !miradaVigente && tablasSabidas_.leidas && !resumen_.isEmpty() &&
        tablasSabidas_.resumen == resumen_ && resumenCatalogo_ == resumen_ && miradaBrevePreparada()) {
        mirar();
        if (perdida_) return out;
        miradaVigente = miradaReciente();
    }
    if (tablasSabidas_.leidas && miradaVigente && !resumen_.isEmpty() && tablasSabidas_.resumen == resumen_ &&
        resumenCatalogo_ == resumen_) {
        if (guardar) {
            catalogoTx_.tablas = tablasSabidas_.tablas;
            catalogoTx_.tablasSabidas = true;
        }
        return tablasSabidas_.tablas;
    }
    const QByteArray e = esquema_.toUtf8();
    const char* valores[] = {e.constData()};
    // Prepared once for the session (planned anew, it costs more than it runs).
    static const char* const kTablas = kTablasDelEsquema;
    if (!tablasPreparada_) {
        PGresult* p = esperarPreparar(pg_, "qnf22_tablas", kTablas, 1, nullptr);
        tablasPreparada_ = PQresultStatus(p) == PGRES_COMMAND_OK;
        PQclear(p);
    }
    PGresult* r = tablasPreparada_ ? esperarPreparada(pg_, "qnf22_tablas", 1, valores, nullptr, nullptr, 0)
                                   : esperarParams(pg_, kTablas, 1, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        fallo(r);
        PQclear(r);
        return out;
    }
    for (int i = 0; i < PQntuples(r); ++i) out << QString::fromUtf8(PQgetvalue(r, i, 0));
    PQclear(r);
    std::stable_sort(out.begin(), out.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (guardar) {
        catalogoTx_.tablas = out;
        catalogoTx_.tablasSabidas = true;
    }
    // Read at the digest the catalogue stands under or later: a look that finds another digest forgets them.
    if (!resumen_.isEmpty() && resumenCatalogo_ == resumen_) tablasSabidas_ = {true, resumen_, out};
    return out;
}

QStringList Sesion::columnas(const QString& tabla) {
    if (!listo()) return {};
    const bool guardar = catalogoVigente();
    const QString clave = tabla.toLower();
    if (guardar) {
        const auto sabidas = catalogoTx_.columnas.constFind(clave);
        if (sabidas != catalogoTx_.columnas.cend()) return *sabidas;
    }
    const QStringList out = [&] {
        QStringList nombres;
        const auto& cols = columnasServidor(tabla);
        if (cols.empty()) return nombres;
        // The spelling of the text that made the table (its number read with its columns: no question to
        // the catalogue at each call).
        QHash<QString, QString> deletreo;
        if (const unsigned oid = oids_.value(clave)) ortografiaTabla(oid, &deletreo);
        for (const ColumnaServidor& c : cols) {
            // The row number the server keeps in place of SQLite's rowid is not one of the table's columns.
            if (c.identidad && c.nombre == u"rowid" && !deletreo.contains(c.nombre)) continue;
            nombres << deletreo.value(c.nombre, c.nombre);
        }
        return nombres;
    }();
    if (guardar && numero_ == 0 && PQstatus(pg_) == CONNECTION_OK) catalogoTx_.columnas.insert(clave, out);
    return out;
}

}  // namespace platform::db::servidor
