#include "platform/db/ServidorSql.h"

#include "platform/db/Almacen.h"

#include <QCryptographicHash>
#include <QSet>
#include <optional>
#include <vector>

#include "platform/db/SqlTokens.h"

namespace platform::db::servidor {
namespace {

using sqlstmt_detail::Token;

bool es(const Token& t, const char* palabra) {
    return t.kind == Token::Word && t.text.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

bool esNombre(const Token& t) { return t.kind == Token::Word || t.kind == Token::QuotedName; }

bool soloAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// A name as the server keeps it: every table and column is made under its name in small letters, so
// a name written in any case, quoted or not, reaches it.
QString nombreServidor(const QString& nombre) {
    const QString bajo = nombre.toLower();
    bool simple = !bajo.isEmpty() && (bajo[0].isLetter() || bajo[0] == u'_') && soloAscii(bajo);
    for (const QChar c : bajo)
        if (!(c.isLetterOrNumber() || c == u'_')) simple = false;
    // A quoted name that is one of the server's reserved words ("DESC" of the help table) stays quoted.
    if (simple && !palabraReservadaServidor(bajo)) return bajo;
    return QLatin1Char('"') + QString(bajo).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The statement's tokens with what replaces each and what goes after it; the blanks and comments
// between tokens stay as written.
struct Editor {
    const QString& s;
    std::vector<Token> t;
    std::vector<std::optional<QString>> reemplazo;  // none: the token as written
    std::vector<QString> despues;
    QString alFinal;

    explicit Editor(const QString& sql) : s(sql), t(sqlstmt_detail::tokenize(sql)) {
        // A statement's closing semicolons are not part of it.
        while (!t.empty() && t.back().kind == Token::Other && t.back().text == u";") t.pop_back();
        reemplazo.resize(t.size());
        despues.resize(t.size());
    }
    const Token* at(size_t i) const { return i < t.size() ? &t[i] : nullptr; }
    bool es(size_t i, const char* palabra) const { return i < t.size() && servidor::es(t[i], palabra); }
    QString original(size_t i) const { return s.mid(t[i].start, t[i].length); }
    // The text of tokens [desde, hasta) as edited.
    QString texto(size_t desde, size_t hasta) const {
        QString out;
        qsizetype previo = desde < t.size() ? t[desde].start : s.size();
        for (size_t i = desde; i < hasta && i < t.size(); ++i) {
            out += s.mid(previo, t[i].start - previo);
            out += reemplazo[i] ? *reemplazo[i] : original(i);
            out += despues[i];
            previo = t[i].start + t[i].length;
        }
        return out;
    }
    QString todo() const { return texto(0, t.size()) + alFinal; }
    // The closing parenthesis of the one at i.
    size_t cierre(size_t i) const {
        int nivel = 0;
        for (size_t j = i; j < t.size(); ++j) {
            if (t[j].kind == Token::LParen) ++nivel;
            if (t[j].kind == Token::RParen && --nivel == 0) return j;
        }
        return t.size();
    }
};

const QSet<QString>& finDeExpresion() {
    static const QSet<QString> s = {"AND",  "OR",     "ESCAPE", "THEN",  "ELSE",   "END",       "WHEN",
                                    "ORDER", "GROUP", "HAVING", "LIMIT", "UNION",  "EXCEPT",    "INTERSECT",
                                    "FROM", "WHERE",  "ON",     "JOIN",  "IS",     "NOT",       "COLLATE",
                                    "ASC",  "DESC",   "INNER",  "LEFT",  "CROSS",  "RETURNING", "SET"};
    return s;
}

// The last token of the operand that starts at i (a LIKE's pattern).
size_t finOperando(const Editor& e, size_t i) {
    int nivel = 0;
    size_t ultimo = i;
    for (size_t j = i; j < e.t.size(); ++j) {
        const Token& k = e.t[j];
        if (nivel == 0 && (k.kind == Token::RParen || k.kind == Token::Comma || k.kind == Token::Other))
            break;
        if (nivel == 0 && k.kind == Token::Word && j > i && finDeExpresion().contains(k.text.toUpper())) break;
        if (k.kind == Token::LParen) ++nivel;
        if (k.kind == Token::RParen) --nivel;
        ultimo = j;
    }
    return ultimo;
}

// The first token of the operand that ends at `fin` (a LIKE's text): names (qualified or not), values,
// calls and parenthesised groups joined by ||, back to what bounds it (a keyword, a comparison, a comma, an
// opening parenthesis); npos where nothing plain stands there.
size_t inicioOperando(const Editor& e, size_t fin) {
    static const QSet<QString> limites = {"SELECT", "CASE", "DISTINCT", "BETWEEN", "IN", "EXISTS", "ALL", "ANY", "LIKE"};
    // Words that open a parenthesised group, never a call ("WHERE (", "AND (", "IN (").
    static const QSet<QString> clausulas = {"AND",  "OR",     "NOT",  "WHERE", "ON",  "WHEN",     "THEN", "ELSE",
                                            "IN",   "EXISTS", "SELECT", "HAVING", "AS", "IS",     "ALL",  "ANY",
                                            "DISTINCT", "BETWEEN", "LIKE", "ESCAPE", "FROM", "JOIN", "SET", "VALUES",
                                            "USING", "CASE", "BY",   "END"};
    size_t primero = size_t(-1);
    int nivel = 0;
    for (size_t j = fin + 1; j-- > 0;) {
        const Token& k = e.t[j];
        if (k.kind == Token::RParen) {
            ++nivel;
        } else if (k.kind == Token::LParen) {
            if (nivel == 0) break;
            --nivel;
        } else if (nivel == 0) {
            if (k.kind == Token::Comma || k.kind == Token::Other) break;
            if (k.kind == Token::Op && k.text != u"||") break;
            // A keyword bounds it, unless it names a column (qualified) or a function (called).
            const bool llamada = j + 1 < e.t.size() && e.t[j + 1].kind == Token::LParen && !clausulas.contains(k.text.toUpper());
            const bool nombrada = (j > 0 && e.t[j - 1].kind == Token::Dot) || llamada ||
                                  (j + 1 < e.t.size() && e.t[j + 1].kind == Token::Dot);
            if (k.kind == Token::Word && !nombrada &&
                (finDeExpresion().contains(k.text.toUpper()) || limites.contains(k.text.toUpper()) ||
                 palabraReservadaServidor(k.text.toLower())))
                break;
        }
        primero = j;
    }
    // A text given its own collation ("x COLLATE NOCASE LIKE ...") is not a plain one.
    if (nivel != 0 || primero == size_t(-1) || (primero > 0 && e.es(primero - 1, "COLLATE"))) return size_t(-1);
    return primero;
}

// The number of arguments of the call whose parenthesis opens at i.
int argumentos(const Editor& e, size_t i) {
    const size_t fin = e.cierre(i);
    if (fin == i + 1) return 0;
    int n = 1, nivel = 0;
    for (size_t j = i + 1; j < fin; ++j) {
        if (e.t[j].kind == Token::LParen) ++nivel;
        if (e.t[j].kind == Token::RParen) --nivel;
        if (nivel == 0 && e.t[j].kind == Token::Comma) ++n;
    }
    return n;
}

// The functions of SQLite (or of the program's own, registered on SQLite) under the name the server
// gives them: those pg_catalog holds under the same name with another answer are reached in qnf22.
QString funcion(const QString& nombre, int args) {
    const QString n = nombre.toLower();
    if (n == u"ucase") return QStringLiteral("upper");
    if (n == u"lcase") return QStringLiteral("lower");
    if (n == u"ifnull") return QStringLiteral("coalesce");
    if (n == u"last_insert_rowid") return QStringLiteral("lastval");
    if ((n == u"max" || n == u"min") && args > 1) return n == u"max" ? QStringLiteral("greatest") : QStringLiteral("least");
    static const QSet<QString> propias = {"random", "first", "total",    "group_concat", "sum",
                                          "iif",    "date",  "datetime", "strftime",     "round",
                                          "typeof", "like",  "pragma_table_info", "pragma_index_list",
                                          "replace", "instr"};
    if (propias.contains(n)) return QStringLiteral("qnf22.") + n;
    return {};
}

// The words of a column type starting at i, and the index after them.
size_t palabrasDeTipo(const Editor& e, size_t i, QString& tipo) {
    static const QSet<QString> noTipo = {"PRIMARY", "NOT",   "NULL",       "DEFAULT", "UNIQUE",
                                         "CHECK",   "REFERENCES", "COLLATE", "CONSTRAINT", "GENERATED",
                                         "AS",      "AUTOINCREMENT"};
    size_t j = i;
    while (j < e.t.size() && e.t[j].kind == Token::Word && !noTipo.contains(e.t[j].text.toUpper())) {
        tipo += (tipo.isEmpty() ? QString() : QStringLiteral(" ")) + e.t[j].text;
        ++j;
    }
    // A size: "TEXT(20)", "DECIMAL(10, 2)".
    if (j > i && j < e.t.size() && e.t[j].kind == Token::LParen) j = e.cierre(j) + 1;
    return j;
}

class Traductor {
public:
    Traductor(const QString& sql, const Catalogo& c, bool enDisparador)
        : sql_(sql), e_(sql), c_(c), enDisparador_(enDisparador) {}

    Traduccion run() {
        Traduccion r;
        if (e_.t.empty()) {
            r.nada = true;
            return r;
        }
        const QString primera = e_.t[0].kind == Token::Word ? e_.t[0].text.toUpper() : QString();
        r.cambiaEsquema = primera == u"CREATE" || primera == u"ALTER" || primera == u"DROP";
        r.lectura = r.guardable = primera == u"SELECT" || primera == u"WITH";
        if (primera == u"PRAGMA" || primera == u"VACUUM" || primera == u"ANALYZE" || primera == u"REINDEX") {
            r.nada = true;
            return r;
        }
        if (primera == u"BEGIN") {
            r.control = Traduccion::Comenzar;
            return r;
        }
        if (primera == u"COMMIT" || (primera == u"END" && e_.t.size() <= 2)) {
            r.control = Traduccion::Confirmar;
            return r;
        }
        if (primera == u"ROLLBACK" && !(e_.es(1, "TO") || e_.es(2, "TO"))) {
            r.control = Traduccion::Deshacer;
            return r;
        }
        // The savepoints: SQLite's rules (a savepoint outside a transaction begins one, the release of
        // that one commits it) are the session's, which keeps them apart from its own savepoint per statement.
        if (primera == u"SAVEPOINT" || primera == u"RELEASE" || primera == u"ROLLBACK") {
            size_t i = 1;
            if (primera == u"RELEASE" && e_.es(i, "SAVEPOINT")) ++i;
            if (primera == u"ROLLBACK") {
                if (e_.es(i, "TRANSACTION")) ++i;
                ++i;  // TO
                if (e_.es(i, "SAVEPOINT")) ++i;
            }
            const bool solo = i + 1 == e_.t.size() ||
                              (i + 2 == e_.t.size() && e_.t[i + 1].kind == Token::Other && e_.t[i + 1].text == u";");
            if (!e_.at(i) || !esNombre(e_.t[i]) || !solo) {
                r.error = QStringLiteral("Falta el nombre del punto de guardado.");
                return r;
            }
            r.punto = e_.t[i].text.toLower();
            r.control = primera == u"SAVEPOINT" ? Traduccion::Guardar
                        : primera == u"RELEASE" ? Traduccion::Liberar
                                                : Traduccion::DeshacerHasta;
            return r;
        }
        if (primera == u"CREATE") {
            size_t i = 1;
            if (e_.es(i, "TEMP") || e_.es(i, "TEMPORARY")) ++i;
            if (e_.es(i, "UNIQUE")) ++i;
            if (e_.es(i, "TABLE")) return tabla(r, i + 1);
            if (e_.es(i, "TRIGGER")) return disparador(r, i + 1);
            if (e_.es(i, "INDEX")) return indice(r, i + 1);
        }
        // A row of SQLite's table of sequences deleted: the table numbers on from its largest number,
        // as on SQLite.
        if (primera == u"DELETE" && e_.es(1, "FROM") && e_.at(2) && esNombre(e_.t[2]) &&
            e_.t[2].text.compare(u"sqlite_sequence", Qt::CaseInsensitive) == 0 &&
            !(e_.at(3) && e_.t[3].kind == Token::Dot)) {
            general(3, e_.t.size(), r);
            r.texto = QStringLiteral("SELECT qnf22.olvidar_secuencia(name) FROM qnf22.sqlite_sequence ") +
                      e_.texto(3, e_.t.size());
            r.guardable = false;
            return r;
        }
        // The server numbers rows with its own sequences, which are not rows to write: another write of
        // SQLite's table of sequences has nothing to do there.
        if ((primera == u"DELETE" || primera == u"UPDATE" || primera == u"INSERT" || primera == u"REPLACE") &&
            e_.t.size() > 2) {
            for (size_t i = 1; i < 4 && i < e_.t.size(); ++i)
                if (esNombre(e_.t[i]) && e_.t[i].text.compare(u"sqlite_sequence", Qt::CaseInsensitive) == 0) {
                    r.nada = true;
                    return r;
                }
        }
        if (primera == u"DROP" && e_.es(1, "TRIGGER")) return sinDisparador(r);
        // A temporary table dropped by its "temp." name: only the session's own objects change.
        if (primera == u"DROP" && e_.es(1, "TABLE")) {
            const size_t i = e_.es(2, "IF") && e_.es(3, "EXISTS") ? 4 : 2;
            if (e_.at(i + 2) && e_.t[i + 1].kind == Token::Dot && enTemporal(i + 2)) {
                r.temporal = true;
                r.escribe << e_.t[i + 2].text.toLower();
            }
        }
        if (primera == u"ALTER" && e_.es(1, "TABLE")) return alterar(r);
        general(0, e_.t.size(), r);
        if (primera == u"INSERT" || primera == u"REPLACE") {
            for (size_t i = 1; i < 5 && i < e_.t.size(); ++i)
                if (e_.es(i, "INTO")) {
                    tablaEn(i + 1, r.escribe, r);
                    break;
                }
            insertar(r);
        } else if (primera == u"UPDATE") {
            size_t i = 1;
            if (e_.es(i, "OR") && e_.at(i + 1)) i += 2;
            tablaEn(i, r.escribe, r);
        } else if (primera == u"DELETE") {
            tablaEn(2, r.escribe, r);
        } else if (primera == u"SELECT") {
            enOrdenDeFilas();
        } else if (primera != u"WITH") {
            r.guardable = false;
        }
        r.texto = e_.todo();
        return r;
    }

private:
    const QString& sql_;
    Editor e_;
    const Catalogo& c_;
    bool enDisparador_;

    // A SELECT of one table's rows without an order of its own: SQLite walks the table and answers its
    // rows in the order of their numbers (or of a WITHOUT ROWID table's key), which the program reads
    // them in; the server is told that order. A join, a grouping, an aggregate, DISTINCT or a compound
    // select is left as written.
    void enOrdenDeFilas() {
        static const QSet<QString> agregados = {"COUNT", "SUM",   "TOTAL", "AVG",  "MIN",       "MAX",
                                                "GROUP_CONCAT", "FIRST", "LAST", "STRING_AGG", "ARRAY_AGG"};
        static const QSet<QString> excluyen = {"JOIN",   "GROUP", "ORDER",     "UNION",  "EXCEPT", "INTERSECT",
                                               "HAVING", "DISTINCT", "WINDOW", "OVER",   "VALUES"};
        int nivel = 0;
        size_t desde = 0, limite = e_.t.size();
        bool enFrom = false;
        for (size_t i = 1; i < e_.t.size(); ++i) {
            const Token& k = e_.t[i];
            if (k.kind == Token::LParen) ++nivel;
            if (k.kind == Token::RParen) --nivel;
            if (k.kind == Token::Word) {
                const QString w = k.text.toUpper();
                if (agregados.contains(w) && e_.at(i + 1) && e_.t[i + 1].kind == Token::LParen) return;
                if (nivel != 0) continue;
                if (excluyen.contains(w)) return;
                if (w == u"FROM") {
                    if (desde) return;
                    desde = i + 1;
                    enFrom = true;
                } else if (w == u"WHERE") {
                    enFrom = false;
                } else if (w == u"LIMIT") {
                    limite = i;
                    break;
                }
            }
            if (nivel == 0 && enFrom && k.kind == Token::Comma) return;
        }
        if (!desde || !e_.at(desde) || !esNombre(e_.t[desde])) return;
        size_t nombreEn = desde;
        if (e_.at(desde + 2) && e_.t[desde + 1].kind == Token::Dot) nombreEn = desde + 2;
        const QString tabla = e_.t[nombreEn].text.toLower();
        if (tabla.startsWith(u"sqlite_") || tabla.startsWith(u"pragma_")) return;
        // The table's alias, when it has one, names it in the order.
        QString nombre = nombreServidor(e_.t[nombreEn].text);
        size_t a = nombreEn + 1;
        if (e_.es(a, "AS")) ++a;
        if (e_.at(a) && esNombre(e_.t[a]) && !e_.es(a, "WHERE") && !e_.es(a, "LIMIT") && !e_.es(a, "NOT") &&
            !e_.es(a, "INDEXED"))
            nombre = nombreServidor(e_.t[a].text);
        QStringList orden;
        const QString identidad = c_.identidad ? c_.identidad(tabla) : QString();
        if (!identidad.isEmpty()) orden << identidad;
        else if (c_.claveUnica) orden = c_.claveUnica(tabla);
        if (orden.isEmpty()) return;
        for (QString& col : orden) col = nombre + u'.' + nombreServidor(col);
        const QString texto = QStringLiteral(" ORDER BY ") + orden.join(u", ");
        if (limite < e_.t.size()) e_.despues[limite - 1] += texto + u' ';
        else e_.alFinal += texto;
    }

    // A table named at i (after FROM, JOIN, INTO, UPDATE or a comma of a FROM list): kept in the list.
    void tablaEn(size_t i, QStringList& lista, Traduccion& r) {
        if (!e_.at(i) || !esNombre(e_.t[i])) {
            return;
        }
        if (e_.at(i + 2) && e_.t[i + 1].kind == Token::Dot && esNombre(e_.t[i + 2])) {
            // Another schema's table (an attached file's) or SQLite's own "main".
            if (e_.t[i].text.compare(u"main", Qt::CaseInsensitive) != 0) r.guardable = false;
            lista << e_.t[i + 2].text.toLower();
            return;
        }
        const QString t = e_.t[i].text.toLower();
        if (t.startsWith(u"sqlite_") || t.startsWith(u"pragma_")) r.guardable = false;
        lista << t;
    }

    // A subquery read as a table (at i, after FROM, JOIN or a comma of a FROM list) without a name of its
    // own, which SQLite takes and the server refuses: it gets one.
    void nombrarSubconsulta(size_t i) {
        if (!e_.at(i) || e_.t[i].kind != Token::LParen ||
            !(e_.es(i + 1, "SELECT") || e_.es(i + 1, "WITH") || e_.es(i + 1, "VALUES")))
            return;
        const size_t fin = e_.cierre(i);
        if (fin >= e_.t.size()) return;
        static const QSet<QString> noNombre = {"WHERE", "GROUP",  "ORDER",   "HAVING", "LIMIT",  "UNION",
                                               "EXCEPT", "INTERSECT", "ON",  "USING",  "JOIN",   "LEFT",
                                               "RIGHT", "INNER",  "CROSS",   "FULL",   "NATURAL", "OUTER",
                                               "WINDOW", "RETURNING", "SET", "VALUES", "OFFSET"};
        const Token* tras = e_.at(fin + 1);
        if (tras && (tras->kind == Token::QuotedName ||
                     (tras->kind == Token::Word && !noNombre.contains(tras->text.toUpper()))))
            return;
        e_.despues[fin] += QStringLiteral(" AS qnf22_subconsulta%1").arg(fin);
    }

    // The rewrites every statement gets over tokens [desde, hasta).
    void general(size_t desde, size_t hasta, Traduccion& r) {
        std::vector<size_t> casts;  // the closing parentheses of the CASTs open
        static const QSet<QString> volatiles = {"RANDOM", "DATE",  "DATETIME", "STRFTIME", "JULIANDAY", "NOW",
                                                "CHANGES", "TOTAL_CHANGES", "LAST_INSERT_ROWID", "CURRENT_TIMESTAMP",
                                                "CURRENT_DATE", "CURRENT_TIME", "RANDOMBLOB", "UNIXEPOCH", "RND"};
        static const QSet<QString> finDeFrom = {"WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "UNION",
                                                "EXCEPT", "INTERSECT", "ON", "USING", "SET", "VALUES", "RETURNING"};
        int nivelFrom = -1;  // the depth of the FROM list being read (-1: none)
        int nivel = 0;
        for (size_t i = desde; i < hasta && i < e_.t.size(); ++i) {
            const Token& k = e_.t[i];
            if (k.kind == Token::LParen) ++nivel;
            if (k.kind == Token::RParen) {
                if (nivelFrom == nivel) nivelFrom = -1;
                --nivel;
            }
            if (k.kind == Token::Word) {
                const QString w = k.text.toUpper();
                if (volatiles.contains(w)) r.guardable = false;
                if (w == u"FROM" || w == u"JOIN") {
                    nombrarSubconsulta(i + 1);
                    tablaEn(i + 1, r.lee, r);
                    if (w == u"FROM") nivelFrom = nivel;
                } else if (nivelFrom == nivel && finDeFrom.contains(w)) {
                    nivelFrom = -1;
                }
            }
            if (k.kind == Token::Comma && nivelFrom == nivel) {
                nombrarSubconsulta(i + 1);
                tablaEn(i + 1, r.lee, r);
            }
        }
        for (size_t i = desde; i < hasta && i < e_.t.size(); ++i) {
            const Token& k = e_.t[i];
            while (!casts.empty() && casts.back() < i) casts.pop_back();
            switch (k.kind) {
                case Token::Param:
                    e_.reemplazo[i] = QStringLiteral("$%1").arg(k.param + 1);
                    r.parametros = std::max(r.parametros, k.param + 1);
                    break;
                case Token::QuotedName:
                    nombrar(i, r);
                    break;
                case Token::Op:
                    if (k.text == u"==") e_.reemplazo[i] = QStringLiteral("=");
                    if (k.text == u"+") masUnario(i);
                    break;
                case Token::Word:
                    palabra(i, casts, r);
                    break;
                default:
                    break;
            }
        }
    }

    // SQLite's unary plus leaves a value as it is (the program writes it to keep a column's index out of a
    // search): the server, which has none for a text, gets the value alone.
    void masUnario(size_t i) {
        const Token* antes = i > 0 ? &e_.t[i - 1] : nullptr;
        static const QSet<QString> palabras = {"SELECT", "WHERE", "AND", "OR", "NOT", "THEN", "ELSE", "WHEN",
                                               "BY", "ON", "AS", "CASE", "HAVING", "SET", "IN", "IS", "BETWEEN"};
        const bool unario = !antes || antes->kind == Token::Op || antes->kind == Token::LParen ||
                            antes->kind == Token::Comma ||
                            (antes->kind == Token::Word && palabras.contains(antes->text.toUpper()));
        if (unario && e_.at(i + 1)) e_.reemplazo[i] = QStringLiteral(" ");
    }

    void nombrar(size_t i, Traduccion& r) {
        const Token& k = e_.t[i];
        if (enTemporal(i)) return;  // written with its "temp." already
        if (!r.nombres.contains(k.text.toLower())) r.nombres.insert(k.text.toLower(), k.text);
        // A name followed by a dot: an attached file's alias, or SQLite's own "main".
        if (const Token* punto = e_.at(i + 1); punto && punto->kind == Token::Dot) {
            if (k.text.compare(u"main", Qt::CaseInsensitive) == 0) {
                e_.reemplazo[i] = QString();
                e_.reemplazo[i + 1] = QString();
                return;
            }
            // SQLite's "temp": the session's own schema of temporary tables, and its list of them.
            if (k.text.compare(u"temp", Qt::CaseInsensitive) == 0 && e_.at(i + 2) && esNombre(e_.t[i + 2])) {
                const QString objeto = e_.t[i + 2].text.toLower();
                if (objeto == u"sqlite_master" || objeto == u"sqlite_schema" || objeto == u"sqlite_temp_master") {
                    e_.reemplazo[i] = QStringLiteral("qnf22");
                    e_.reemplazo[i + 2] = QStringLiteral("sqlite_temp_master");
                } else {
                    e_.reemplazo[i] = QStringLiteral("pg_temp");
                    e_.reemplazo[i + 2] = nombreServidor(e_.t[i + 2].text);
                }
                return;
            }
            if (c_.esquemaDeAlias) {
                const QString esquema = c_.esquemaDeAlias(k.text.toLower());
                if (!esquema.isEmpty()) {
                    e_.reemplazo[i] = nombreServidor(esquema);
                    return;
                }
            }
        }
        const QString bajo = k.text.toLower();
        if (bajo == u"sqlite_master" || bajo == u"sqlite_schema") {
            e_.reemplazo[i] = QStringLiteral("qnf22.sqlite_master");
            return;
        }
        if (bajo == u"sqlite_sequence") {
            e_.reemplazo[i] = QStringLiteral("qnf22.sqlite_sequence");
            return;
        }
        if (k.kind == Token::QuotedName || !soloAscii(k.text)) e_.reemplazo[i] = nombreServidor(k.text);
    }

    void palabra(size_t i, std::vector<size_t>& casts, Traduccion& r) {
        const Token& k = e_.t[i];
        const QString w = k.text.toUpper();
        const Token* siguiente = e_.at(i + 1);
        const bool llamada = siguiente && siguiente->kind == Token::LParen &&
                             !(i > 0 && e_.t[i - 1].kind == Token::Dot);
        if (llamada) {
            if (w == u"CAST") {
                casts.push_back(e_.cierre(i + 1));
                return;
            }
            if (w == u"RAISE" && e_.at(i + 3) && e_.t[i + 2].kind == Token::Word) {
                // SQLite's RAISE(ABORT|FAIL|ROLLBACK, message) in a trigger: the server's exception.
                e_.reemplazo[i] = QStringLiteral("qnf22.raise");
                e_.reemplazo[i + 2] = QString();
                if (e_.t[i + 3].kind == Token::Comma) e_.reemplazo[i + 3] = QString();
                return;
            }
            const bool tipo = i > 0 && servidor::es(e_.t[i - 1], "AS");  // CAST(x AS CHAR(10))
            if ((w == u"TRIM" || w == u"LTRIM" || w == u"RTRIM") && !tipo) {
                recortar(i);
                return;
            }
            if (w == u"CHAR" && !tipo) {
                e_.reemplazo[i] = QStringLiteral("qnf22.char");
                return;
            }
            const QString otro = funcion(k.text, argumentos(e_, i + 1));
            if (!otro.isEmpty()) e_.reemplazo[i] = otro;
            return;
        }
        // SQLite's CROSS JOIN with an ON (an inner join whose order SQLite keeps): the server's inner join.
        if (w == u"CROSS" && siguiente && servidor::es(*siguiente, "JOIN")) {
            int nivel = 0;
            for (size_t j = i + 2; j < e_.t.size(); ++j) {
                const Token& t = e_.t[j];
                if (t.kind == Token::LParen) ++nivel;
                if (t.kind == Token::RParen && --nivel < 0) break;
                if (nivel > 0) continue;
                if (t.kind == Token::Comma || servidor::es(t, "JOIN") || servidor::es(t, "WHERE") ||
                    servidor::es(t, "GROUP") || servidor::es(t, "ORDER") || servidor::es(t, "LIMIT") ||
                    servidor::es(t, "UNION"))
                    break;
                if (servidor::es(t, "ON")) {
                    e_.reemplazo[i] = QStringLiteral("INNER");
                    break;
                }
            }
            return;
        }
        // SQLite's index hints after a table ("NOT INDEXED", "INDEXED BY name"): the server's planner
        // chooses on its own.
        if (w == u"NOT" && siguiente && siguiente->kind == Token::Word &&
            siguiente->text.compare(u"INDEXED", Qt::CaseInsensitive) == 0) {
            e_.reemplazo[i] = QString();
            e_.reemplazo[i + 1] = QString();
            return;
        }
        if (w == u"INDEXED" && siguiente && siguiente->kind == Token::Word &&
            siguiente->text.compare(u"BY", Qt::CaseInsensitive) == 0 && e_.at(i + 2) && esNombre(e_.t[i + 2])) {
            for (size_t j = i; j <= i + 2; ++j) e_.reemplazo[j] = QString();
            return;
        }
        if (w == u"AS") {
            if (!casts.empty() && siguiente) {
                // CAST(x AS type): the type as the server names it.
                QString tipo;
                const size_t fin = palabrasDeTipo(e_, i + 1, tipo);
                if (!tipo.isEmpty()) {
                    e_.reemplazo[i + 1] = tipoServidor(tipo);
                    for (size_t j = i + 2; j < fin; ++j) e_.reemplazo[j] = QString();
                }
                return;
            }
            if (siguiente && esNombre(*siguiente)) r.nombres.insert(siguiente->text.toLower(), siguiente->text);
            return;
        }
        if (w == u"COLLATE" && siguiente && esNombre(*siguiente) &&
            siguiente->text.compare(u"NOCASE", Qt::CaseInsensitive) == 0) {
            e_.reemplazo[i + 1] = QStringLiteral("qnf22.nocase");
            return;
        }
        // SQLite's BINARY compares the bytes of the texts, as the server's "C" does.
        if (w == u"COLLATE" && siguiente && esNombre(*siguiente) &&
            siguiente->text.compare(u"BINARY", Qt::CaseInsensitive) == 0) {
            e_.reemplazo[i + 1] = QStringLiteral("\"C\"");
            return;
        }
        if (w == u"LIKE") {
            // SQLite's LIKE ignores case and knows no escape character unless given one; the columns'
            // collation (which ignores case) does not serve for a pattern. ILIKE under ICU's root order is
            // the program's comparison, but the server puts the pattern in small letters again at every
            // row, as it does the text: both in small letters once each, then compared as they are (what
            // ILIKE does inside), takes the server half the time on a list read through it (the taxpayer
            // dialog's quick search). The program's LIKE folds the case of its escape character as it
            // does the pattern's (a letter escapes in either case): a literal escape character with a case
            // is put in small letters with the pattern, where the pattern lowered alone would lose it.
            const size_t fin = finOperando(e_, i + 1);
            const size_t finTexto = i > 0 && e_.es(i - 1, "NOT") ? i - 2 : i - 1;
            const size_t inicio = i > 1 ? inicioOperando(e_, finTexto) : size_t(-1);
            const Token* escape = e_.es(fin + 1, "ESCAPE") ? e_.at(fin + 2) : nullptr;
            const bool sinCaso = !escape || (escape->kind == Token::String && (escape->text.isEmpty() || escape->text == u"\\"));
            if (inicio != size_t(-1) && inicio > 0 && (!escape || escape->kind == Token::String) &&
                !e_.es(fin + 1, "COLLATE")) {
                const QString abre = QStringLiteral("(lower((");
                const QString cierra = QStringLiteral(") COLLATE \"und-x-icu\") COLLATE \"C\")");
                e_.despues[inicio - 1] += abre;
                e_.despues[finTexto] += cierra;
                e_.despues[i] += abre;
                e_.despues[fin] += cierra;
                if (!sinCaso) {
                    e_.despues[fin + 1] += abre;
                    e_.despues[fin + 2] += cierra;
                }
            } else {
                e_.reemplazo[i] = QStringLiteral("ILIKE");
                e_.despues[fin] += QStringLiteral(" COLLATE \"und-x-icu\"");
            }
            if (!escape) e_.despues[fin] += QStringLiteral(" ESCAPE ''");
            return;
        }
        if (w == u"IS" && siguiente) {
            // SQLite's IS compares any two values (Null alike with Null).
            const bool no = servidor::es(*siguiente, "NOT");
            const Token* valor = e_.at(i + (no ? 2 : 1));
            if (valor && !servidor::es(*valor, "NULL") && !servidor::es(*valor, "TRUE") &&
                !servidor::es(*valor, "FALSE") && !servidor::es(*valor, "DISTINCT")) {
                e_.reemplazo[i] = no ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT DISTINCT FROM");
                if (no) e_.reemplazo[i + 1] = QString();
            }
            return;
        }
        nombrar(i, r);
    }

    // SQLite's trim(x[, y]), ltrim and rtrim take any value as its text and y as a set of characters,
    // as the server's btrim, ltrim and rtrim do (Null gives Null on either); the server takes texts
    // only, so each argument goes as its text (a number in the server's own spelling of it).
    void recortar(size_t i) {
        const size_t abre = i + 1, cierra = e_.cierre(abre);
        const int n = argumentos(e_, abre);
        if (cierra >= e_.t.size() || n < 1 || n > 2) return;
        if (servidor::es(e_.t[i], "TRIM")) e_.reemplazo[i] = QStringLiteral("btrim");
        // The separators are replaced, not followed: what a rewrite inside an argument puts after its
        // last token stays inside the cast.
        e_.reemplazo[abre] = QStringLiteral("(CAST((");
        int nivel = 0;
        for (size_t j = abre + 1; j < cierra; ++j) {
            if (e_.t[j].kind == Token::LParen) ++nivel;
            if (e_.t[j].kind == Token::RParen) --nivel;
            if (nivel == 0 && e_.t[j].kind == Token::Comma) e_.reemplazo[j] = QStringLiteral(") AS text), CAST((");
        }
        e_.reemplazo[cierra] = QStringLiteral(") AS text))");
    }

    // INSERT OR IGNORE / OR REPLACE, REPLACE INTO: the server's ON CONFLICT; the new row's number back.
    void insertar(Traduccion& r) {
        size_t i = 1;
        enum { Nada, Ignorar, Reemplazar } conflicto = Nada;
        if (es(e_.t[0], "REPLACE")) conflicto = Reemplazar;
        e_.reemplazo[0] = QStringLiteral("INSERT");
        if (e_.es(1, "OR") && e_.at(2)) {
            conflicto = es(e_.t[2], "IGNORE") ? Ignorar : es(e_.t[2], "REPLACE") ? Reemplazar : Nada;
            e_.reemplazo[1] = QString();
            e_.reemplazo[2] = QString();
            i = 3;
        }
        if (!e_.es(i, "INTO") || !e_.at(i + 1)) return;
        size_t n = i + 1;  // the table's name
        if (e_.at(n + 1) && e_.t[n + 1].kind == Token::Dot) {
            // Another schema's table: as written; the session's temporary table is numbered as the schema's.
            if (!e_.at(n + 2) || !enTemporal(n + 2)) return;
            n += 2;
        }
        const QString tabla = e_.t[n].text.toLower();
        QStringList columnas;
        if (const Token* p = e_.at(n + 1); p && p->kind == Token::LParen) {
            const size_t fin = e_.cierre(n + 1);
            for (size_t j = n + 2; j < fin; ++j)
                if (esNombre(e_.t[j])) columnas << e_.t[j].text.toLower();
        }
        if (conflicto == Ignorar) e_.alFinal += QStringLiteral(" ON CONFLICT DO NOTHING");
        if (conflicto == Reemplazar && c_.claveUnica) {
            const QStringList clave = c_.claveUnica(tabla);
            if (!clave.isEmpty()) {
                if (columnas.isEmpty() && c_.columnas) columnas = c_.columnas(tabla);
                QStringList asignar;
                for (const QString& col : std::as_const(columnas))
                    if (!clave.contains(col)) asignar << QStringLiteral("%1 = EXCLUDED.%1").arg(nombreServidor(col));
                e_.alFinal += QStringLiteral(" ON CONFLICT (%1) DO ").arg(clave.join(u", "));
                e_.alFinal += asignar.isEmpty() ? QStringLiteral("NOTHING")
                                                : QStringLiteral("UPDATE SET ") + asignar.join(u", ");
            }
        }
        bool devuelve = false;
        for (const Token& k : e_.t)
            if (es(k, "RETURNING")) devuelve = true;
        if (!devuelve && !enDisparador_ && c_.identidad) {
            r.devuelve = c_.identidad(tabla);
            if (!r.devuelve.isEmpty()) e_.alFinal += QStringLiteral(" RETURNING ") + nombreServidor(r.devuelve);
            if (!r.devuelve.isEmpty() && (columnas.contains(r.devuelve) || (columnas.isEmpty() && r.devuelve != u"rowid")))
                r.tablaNumerada = (n > i + 1 ? QStringLiteral("pg_temp.") : QString()) + nombreServidor(e_.t[n].text);
        }
    }

    // Whether the name at i follows SQLite's "temp." (a temporary table, or the list of them).
    bool enTemporal(size_t i) const {
        return i >= 2 && e_.t[i - 1].kind == Token::Dot && e_.t[i - 2].kind == Token::Word &&
               e_.t[i - 2].text.compare(u"temp", Qt::CaseInsensitive) == 0;
    }

    // The index after "IF NOT EXISTS" at i, or i.
    size_t trasSiNoExiste(size_t i) const {
        return e_.es(i, "IF") && e_.es(i + 1, "NOT") && e_.es(i + 2, "EXISTS") ? i + 3 : i;
    }

    // The comment that keeps an object's name as the program spelled it and the text that made it.
    static QString comentario(const QString& clase, const QString& objeto, const QString& nombre, const QString& sql) {
        return QStringLiteral("COMMENT ON %1 %2 IS %3").arg(clase, objeto, literal(nombre + u'\n' + sql));
    }

    Traduccion tabla(Traduccion& r, size_t i) {
        i = trasSiNoExiste(i);
        if (!e_.at(i)) return r;
        // "CREATE TEMP TABLE x" or "CREATE TABLE temp.x": a table of the session's own, which no other
        // session sees and which goes with the session.
        const bool temporal = e_.es(1, "TEMP") || e_.es(1, "TEMPORARY") ||
                              (e_.at(i + 2) && e_.t[i + 1].kind == Token::Dot && enTemporal(i + 2));
        nombrar(i, r);
        QString esquema;  // the schema written before the name, as the server names it ("" the connection's own)
        if (e_.at(i + 2) && e_.t[i + 1].kind == Token::Dot) {
            esquema = e_.reemplazo[i].value_or(QString());
            nombrar(i += 2, r);
        }
        const size_t nombreEn = i;
        const QString nombre = e_.t[i].text;
        if (temporal) {
            r.temporal = true;
            r.escribe << nombre.toLower();
        }
        size_t abre = i + 1;
        if (!e_.at(abre) || e_.t[abre].kind != Token::LParen) {
            // CREATE TABLE ... AS SELECT
            general(abre, e_.t.size(), r);
            r.texto = e_.todo();
            return r;
        }
        const size_t cierra = e_.cierre(abre);
        bool numeraFilas = false;
        bool enOrden = false;  // an AUTOINCREMENT key
        // Each column's definition: its type as the server names it.
        size_t j = abre + 1;
        while (j < cierra) {
            size_t fin = j;
            int nivel = 0;
            for (; fin < cierra; ++fin) {
                if (e_.t[fin].kind == Token::LParen) ++nivel;
                if (e_.t[fin].kind == Token::RParen) --nivel;
                if (nivel == 0 && e_.t[fin].kind == Token::Comma) break;
            }
            static const QSet<QString> restricciones = {"PRIMARY", "UNIQUE", "CONSTRAINT", "CHECK", "FOREIGN"};
            if (e_.t[j].kind == Token::Word && restricciones.contains(e_.t[j].text.toUpper())) {
                general(j, fin, r);
            } else {
                nombrar(j, r);
                QString tipo;
                const size_t trasTipo = palabrasDeTipo(e_, j + 1, tipo);
                bool clave = false, autonum = false;
                for (size_t k = trasTipo; k + 1 < fin; ++k)
                    if (es(e_.t[k], "PRIMARY") && es(e_.t[k + 1], "KEY")) clave = true;
                for (size_t k = trasTipo; k < fin; ++k)
                    if (es(e_.t[k], "AUTOINCREMENT")) {
                        autonum = true;
                        e_.reemplazo[k] = QString();
                    }
                const bool entero = tipoServidor(tipo) == u"bigint";
                QString servidor = tipoServidor(tipo);
                // SQLite numbers an integer primary key itself: the server's identity does.
                if (clave && entero) {
                    servidor += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
                    numeraFilas = true;
                }
                if (clave && entero && autonum) enOrden = true;
                if (trasTipo > j + 1) {
                    e_.reemplazo[j + 1] = servidor;
                    for (size_t k = j + 2; k < trasTipo; ++k) e_.reemplazo[k] = QString();
                } else {
                    e_.despues[j] += u' ' + servidor;
                }
                general(trasTipo, fin, r);
            }
            j = fin + 1;
        }
        bool sinRowid = false;
        for (size_t k = cierra + 1; k + 1 < e_.t.size(); ++k)
            if (es(e_.t[k], "WITHOUT") && es(e_.t[k + 1], "ROWID")) {
                sinRowid = true;
                e_.reemplazo[k] = e_.reemplazo[k + 1] = QString();
            }
        // Every row keeps a number of its own, as SQLite's rowid: walks read the rows in that order, a row
        // is found by it at once, and no two rows hold the same.
        if (!numeraFilas && !sinRowid)
            e_.despues[cierra - 1] += QStringLiteral(", rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE");
        r.texto = e_.todo();
        if (temporal) {
            // Its name and text as SQLite lists a temporary table (temp.sqlite_master): "CREATE TABLE" and
            // the text from its name on.
            r.texto += QStringLiteral(";\n") +
                       comentario(QStringLiteral("TABLE"), QStringLiteral("pg_temp.") + nombreServidor(nombre), nombre,
                                  QStringLiteral("CREATE TABLE ") + sql_.mid(e_.t[nombreEn].start));
            r.script = true;
        } else {
            const QString enServidor = (esquema.isEmpty() ? QString() : esquema + u'.') +
                                       e_.reemplazo[nombreEn].value_or(nombreServidor(nombre));
            r.texto += QStringLiteral(";\n") + comentario(QStringLiteral("TABLE"), enServidor, nombre, sql_);
            // SQLite gives an AUTOINCREMENT key's numbers one writer at a time, so a number read means every
            // smaller one was committed before it (the record of written rows is followed by that): on the
            // server the transactions that number rows of such a table take turns, each until it ends.
            // (An installation prepared before the turns were taken has no function for them: its tables go
            // without.) A table that was there already (IF NOT EXISTS) keeps its trigger, and its schema unmoved.
            if (enOrden)
                r.texto += QStringLiteral(";\nDO $qnf22$ BEGIN IF to_regproc('qnf22.numerar_en_orden') IS NOT NULL AND "
                                          "NOT EXISTS (SELECT FROM pg_trigger WHERE tgrelid = %1::regclass AND "
                                          "tgname = 'qnf22_orden') THEN EXECUTE %2; END IF; END $qnf22$")
                               .arg(literal(enServidor),
                                    literal(QStringLiteral("CREATE TRIGGER qnf22_orden BEFORE INSERT ON %1 FOR EACH "
                                                           "STATEMENT EXECUTE FUNCTION qnf22.numerar_en_orden()")
                                                .arg(enServidor)));
            r.script = true;
        }
        return r;
    }

    Traduccion indice(Traduccion& r, size_t i) {
        i = trasSiNoExiste(i);
        if (!e_.at(i)) return r;
        const QString nombre = e_.t[i].text;
        general(0, e_.t.size(), r);
        r.texto = e_.todo();
        // An index of the server's own ("qnf22_..."): no text of the program's kept with it, so that the
        // schema the program reads lists it as the index of a key (its name alone) and a move to files
        // leaves it behind, where the program's own indexes keep the order rows are read in.
        if (nombre.startsWith(QLatin1String("qnf22_"), Qt::CaseInsensitive)) return r;
        r.texto += QStringLiteral(";\n") + comentario(QStringLiteral("INDEX"), nombreServidor(nombre), nombre, sql_);
        r.script = true;
        return r;
    }

    Traduccion disparador(Traduccion& r, size_t i) {
        i = trasSiNoExiste(i);
        if (!e_.at(i)) return r;
        const QString nombre = e_.t[i].text;
        ++i;
        QString momento = QStringLiteral("AFTER");
        if (e_.es(i, "BEFORE") || e_.es(i, "AFTER")) momento = e_.t[i++].text.toUpper();
        else if (e_.es(i, "INSTEAD") && e_.es(i + 1, "OF")) {
            momento = QStringLiteral("INSTEAD OF");
            i += 2;
        }
        const size_t sucesoEn = i;
        while (e_.at(i) && !e_.es(i, "ON")) ++i;
        const QString suceso = e_.texto(sucesoEn, i);
        if (!e_.at(i + 1)) return r;
        const QString tabla = e_.t[i + 1].text;
        i += 2;
        if (e_.es(i, "FOR") && e_.es(i + 1, "EACH") && e_.es(i + 2, "ROW")) i += 3;
        QString cuando;
        if (e_.es(i, "WHEN")) {
            const size_t desde = i + 1;
            while (e_.at(i) && !e_.es(i, "BEGIN")) ++i;
            general(desde, i, r);
            cuando = QStringLiteral(" WHEN (%1)").arg(e_.texto(desde, i));
        }
        if (!e_.es(i, "BEGIN")) {
            r.error = QStringLiteral("Disparador sin cuerpo.");
            return r;
        }
        // The body's statements, each translated on its own, up to the last END.
        size_t fin = e_.t.size();
        while (fin > i && !e_.es(fin - 1, "END")) --fin;
        // A body that reads neither row runs once per statement, and only when the statement touched a
        // row: per row, a statement of ten thousand rows would leave ten thousand dead versions of the
        // one row it writes (a stamp), which every later read of that table walks until the server
        // clears them. The server keeps the rows touched only for an AFTER trigger of one event without
        // a column list; a WHEN reads the row.
        bool leeFila = false;
        for (size_t k = i + 1; k < fin; ++k)
            if ((e_.t[k].kind == Token::Word || e_.t[k].kind == Token::QuotedName) &&
                (e_.t[k].text.compare(u"NEW", Qt::CaseInsensitive) == 0 ||
                 e_.t[k].text.compare(u"OLD", Qt::CaseInsensitive) == 0))
                leeFila = true;
        const QString sucesoSolo = suceso.trimmed().toUpper();
        const bool porSentencia = !leeFila && cuando.isEmpty() && momento == u"AFTER" &&
                                  (sucesoSolo == u"INSERT" || sucesoSolo == u"UPDATE" || sucesoSolo == u"DELETE");
        QStringList cuerpo;
        size_t desde = i + 1;
        for (size_t k = i + 1; k + 1 < fin; ++k) {
            if (e_.t[k].kind == Token::Other && e_.t[k].text == u";") {
                const QString uno = sql_.mid(e_.t[desde].start, e_.t[k].start - e_.t[desde].start);
                Traduccion t = enDisparadorUno(uno);
                if (!t.error.isEmpty()) return t;
                if (!t.texto.isEmpty()) cuerpo << enCuerpo(t.texto);
                desde = k + 1;
            }
        }
        if (desde + 1 < fin) {
            const QString uno = sql_.mid(e_.t[desde].start, e_.t[fin - 1].start - e_.t[desde].start);
            Traduccion t = enDisparadorUno(uno);
            if (!t.error.isEmpty()) return t;
            if (!t.texto.isEmpty()) cuerpo << enCuerpo(t.texto);
        }
        const QString disp = nombreServidor(nombre);
        const QString tab = nombreServidor(tabla);
        // The body runs in a function of the installation's own schema that every trigger of that body
        // shares, whichever table and schema it is on (a return's worksheet tables carry some seventy
        // triggers of four bodies: a function each would cost the making of every return's schema
        // seventy functions). What differs between them, the trigger's own table named as a value
        // (the stamp a table's write moves, the record of its rows), comes as the trigger's argument;
        // the tables the body writes are found, as before, in the schema of the session that writes.
        const QString hechos = conArgumento(cuerpo.join(QStringLiteral("; ")), tabla);
        const QString texto =
            porSentencia
                ? QStringLiteral("BEGIN IF EXISTS (SELECT FROM qnf22_filas) THEN %1; END IF; RETURN NULL; END").arg(hechos)
                : QStringLiteral("BEGIN %1; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END").arg(hechos);
        const QString funcion =
            QStringLiteral("qnf22.disparo_") +
            QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
        // Made once per installation and never replaced (its name is its text); two desks making it at
        // once: the second finds the first's.
        r.funcion = QStringLiteral("DO $qnf22_f$ BEGIN IF to_regprocedure(%1) IS NULL THEN BEGIN "
                                   "CREATE FUNCTION %2() RETURNS trigger LANGUAGE plpgsql AS $qnf22$ %3 $qnf22$; "
                                   "EXCEPTION WHEN unique_violation OR duplicate_function THEN NULL; END; END IF; END $qnf22_f$")
                        .arg(literal(funcion + QStringLiteral("()")), funcion, texto);
        QStringList partes;
        partes << r.funcion;
        const QString cada = !porSentencia ? QStringLiteral("FOR EACH ROW")
                             : sucesoSolo == u"DELETE"
                                 ? QStringLiteral("REFERENCING OLD TABLE AS qnf22_filas FOR EACH STATEMENT")
                                 : QStringLiteral("REFERENCING NEW TABLE AS qnf22_filas FOR EACH STATEMENT");
        partes << QStringLiteral("CREATE OR REPLACE TRIGGER %1 %2 %3 ON %4 %5%6 EXECUTE FUNCTION %7(%8)")
                      .arg(disp, momento, suceso, tab, cada, cuando, funcion, literal(tabla));
        partes << comentario(QStringLiteral("TRIGGER"), disp + QStringLiteral(" ON ") + tab, nombre, sql_);
        r.texto = partes.join(QStringLiteral(";\n"));
        r.script = true;
        return r;
    }

    // A trigger's body with each string that names its table (as written in its ON) read from the
    // trigger's first argument instead.
    static QString conArgumento(const QString& cuerpo, const QString& tabla) {
        QString out;
        qsizetype desde = 0;
        for (const Token& t : sqlstmt_detail::tokenize(cuerpo)) {
            if (t.kind != Token::String || t.text != tabla) continue;
            // A string of a prefixed kind (E'...') is kept as written.
            if (t.start > 0 && (cuerpo[t.start - 1].isLetterOrNumber() || cuerpo[t.start - 1] == u'_')) continue;
            out += QStringView(cuerpo).mid(desde, t.start - desde);
            out += QStringLiteral("TG_ARGV[0]");
            desde = t.start + t.length;
        }
        out += QStringView(cuerpo).mid(desde);
        return out;
    }

    // One statement of a trigger's body. SQLite's "SELECT RAISE(IGNORE) [WHERE ...]" drops the row's
    // change and the rest of the body: the function's RETURN NULL does the same.
    Traduccion enDisparadorUno(const QString& uno) const {
        const Editor e(uno);
        if (e.es(0, "SELECT") && e.es(1, "RAISE") && e.at(2) && e.t[2].kind == Token::LParen && e.es(3, "IGNORE") &&
            e.at(4) && e.t[4].kind == Token::RParen && (!e.at(5) || e.es(5, "WHERE"))) {
            Traduccion t;
            if (!e.at(5)) {
                t.texto = QStringLiteral("RETURN NULL");
                return t;
            }
            t = Traductor(QStringLiteral("SELECT 1 ") + uno.mid(e.t[5].start), c_, true).run();
            if (t.error.isEmpty()) t.texto = QStringLiteral("IF EXISTS (%1) THEN RETURN NULL; END IF").arg(t.texto);
            return t;
        }
        return Traductor(uno, c_, true).run();
    }

    // A statement of a trigger's body as PL/pgSQL takes it: a SELECT whose answer nobody reads is run
    // with PERFORM.
    static QString enCuerpo(const QString& texto) {
        const QString t = texto.trimmed();
        if (t.startsWith(u"SELECT", Qt::CaseInsensitive)) return QStringLiteral("PERFORM") + t.mid(6);
        return t;
    }

    Traduccion sinDisparador(Traduccion& r) {
        size_t i = 2;
        const bool siExiste = e_.es(i, "IF") && e_.es(i + 1, "EXISTS");
        if (siExiste) i += 2;
        if (!e_.at(i)) return r;
        const QString nombre = e_.t[i].text;
        const QString tabla = c_.tablaDeDisparador ? c_.tablaDeDisparador(nombre.toLower()) : QString();
        if (tabla.isEmpty()) {
            if (siExiste) r.nada = true;
            else r.error = QStringLiteral("No existe el disparador %1.").arg(nombre);
            return r;
        }
        r.texto = QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2;\nDROP FUNCTION IF EXISTS %3()")
                      .arg(nombreServidor(nombre), nombreServidor(tabla), nombreServidor(QStringLiteral("trg_") + nombre));
        r.script = true;
        return r;
    }

    Traduccion alterar(Traduccion& r) {
        size_t i = 2;
        if (!e_.at(i)) return r;
        const QString tabla = e_.t[i].text;
        nombrar(i, r);
        ++i;
        if (!e_.es(i, "ADD")) {
            general(i, e_.t.size(), r);
            r.texto = e_.todo();
            return r;
        }
        ++i;
        if (e_.es(i, "COLUMN")) ++i;
        const size_t definicion = i;
        if (!e_.at(i)) return r;
        nombrar(i, r);
        QString tipo;
        const size_t trasTipo = palabrasDeTipo(e_, i + 1, tipo);
        if (trasTipo > i + 1) {
            e_.reemplazo[i + 1] = tipoServidor(tipo);
            for (size_t k = i + 2; k < trasTipo; ++k) e_.reemplazo[k] = QString();
        } else {
            e_.despues[i] += QStringLiteral(" text");
        }
        general(trasTipo, e_.t.size(), r);
        // The table's text as kept gains the column, as SQLite's does.
        const QString texto = sql_.mid(e_.t[definicion].start);
        r.texto = e_.todo() + QStringLiteral(";\nSELECT qnf22.anotar_columna(%1, %2)")
                                  .arg(literal(tabla.toLower()), literal(texto.trimmed()));
        r.script = true;
        return r;
    }
};

}  // namespace

QString literal(const QString& texto) {
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString tipoServidor(const QString& tipo) {
    const QString t = tipo.section(u' ', 0, 0).toUpper();
    static const QSet<QString> enteros = {"INT",  "INTEGER", "LONG",    "BIGINT", "SMALLINT", "TINYINT", "MEDIUMINT",
                                          "BYTE", "BOOLEAN", "BOOL",    "BIT",    "COUNTER",  "YESNO",   "INT2",
                                          "INT4", "INT8",    "UNSIGNED"};
    static const QSet<QString> reales = {"REAL", "DOUBLE", "FLOAT", "SINGLE", "CURRENCY", "MONEY"};
    static const QSet<QString> bytes = {"BLOB", "BINARY", "LONGBINARY", "IMAGE", "VARBINARY", "BYTEA"};
    if (enteros.contains(t)) return QStringLiteral("bigint");
    if (reales.contains(t)) return QStringLiteral("double precision");
    if (t == u"NUMERIC" || t == u"DECIMAL") return QStringLiteral("numeric");
    if (bytes.contains(t)) return QStringLiteral("bytea");
    return QStringLiteral("text");
}

QStringList dividir(const QString& guion) {
    QStringList out;
    const std::vector<Token> t = sqlstmt_detail::tokenize(guion);
    size_t desde = 0;
    bool disparador = false, cuerpoCerrado = false;
    for (size_t i = 0; i <= t.size(); ++i) {
        const bool punto = i == t.size() || (t[i].kind == Token::Other && t[i].text == u";");
        if (i < t.size() && i == desde + 1 && es(t[desde], "CREATE"))
            disparador = es(t[i], "TRIGGER") ||
                         ((es(t[i], "TEMP") || es(t[i], "TEMPORARY")) && i + 1 < t.size() && es(t[i + 1], "TRIGGER"));
        if (i < t.size() && disparador && es(t[i], "END")) cuerpoCerrado = true;
        if (i < t.size() && !punto) {
            if (disparador && !es(t[i], "END")) cuerpoCerrado = false;
            continue;
        }
        if (disparador && !cuerpoCerrado && i < t.size()) continue;
        if (i > desde) {
            const qsizetype a = t[desde].start;
            const qsizetype b = t[i - 1].start + t[i - 1].length;
            out << guion.mid(a, b - a);
        }
        desde = i + 1;
        disparador = cuerpoCerrado = false;
    }
    return out;
}

Traduccion traducir(const QString& sql, const Catalogo& catalogo) {
    Traduccion r = Traductor(sql, catalogo, false).run();
    if (r.lectura && r.parametros > 0 && r.error.isEmpty())
        for (const Token& k : sqlstmt_detail::tokenize(sql))
            if (es(k, "LIMIT") || es(k, "EXISTS")) r.planPorValores = true;
    return r;
}

}  // namespace platform::db::servidor
