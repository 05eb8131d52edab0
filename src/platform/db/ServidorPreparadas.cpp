// A session's statements on the server: translated and prepared (preparar, prepararEnVuelo), their
// values converted (convertir), run (correr, with the look after a write or a read in the same round
// trip), and the calls that take a statement: ejecutar, consultar, guion.
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/basic/Basic.h"
#include "platform/db/ServidorInterno.h"
#include "platform/db/SqlTokens.h"

namespace platform::db::servidor {

namespace {
PGresult* esperarDescripcion(PGconn* c, const char* nombre) {
    antesDeEsperar(c);
    vuelta();
    return PQdescribePrepared(c, nombre);
}

// A real as SQLite writes it into a text (a column of text affinity, a comparison with a text): its
// own printf's "%!.15g".
QByteArray textoDeReal(double d) {
    char b[64];
    sqlite3_snprintf(int(sizeof b), b, "%!.15g", d);
    return QByteArray(b);
}

// A session keeps at most so many statements prepared; past it, the least used since go, down to
// kPreparadasQuedan (a day's windows read some hundreds of statements, the look and the pass's among them).
constexpr int kPreparadasTope = 400;
constexpr int kPreparadasQuedan = 300;
// A statement prepared under an earlier state of the schema, made again under a new name, is kept under
// this key until it goes with the least used: its server statement is let go with theirs. No statement's
// text begins with it.
QString claveApartada(const QByteArray& nombre) { return QChar(1) + QString::fromLatin1(nombre); }
}  // namespace

void Sesion::numeracionTras(const Traduccion& t, const Resultado& r) {
    // SQLite numbers a new row past the largest number in the table; the server's identity counts on by
    // itself, so a number written by hand would be handed out again.
    long long mayor = 0;
    bool alguno = false;
    for (int f = 0; f < PQntuples(r.r); ++f)
        if (!PQgetisnull(r.r, f, 0)) {
            const long long n = std::strtoll(PQgetvalue(r.r, f, 0), nullptr, 10);
            mayor = alguno ? std::max(mayor, n) : n;
            alguno = true;
        }
    if (!alguno) return;
    const QByteArray tabla = t.tablaNumerada.toUtf8(), columna = t.devuelve.toUtf8(),
                     numero = QByteArray::number(mayor);
    const char* valores[] = {tabla.constData(), columna.constData(), numero.constData()};
    PQclear(esperarParams(pg_,
                         "SELECT setval(s, $3::bigint) FROM pg_get_serial_sequence($1, $2) AS s "
                         "WHERE s IS NOT NULL AND $3::bigint > coalesce(pg_sequence_last_value(s), 0)",
                         3, nullptr, valores, nullptr, nullptr, 0));
}

bool Sesion::fijo(const char* sql) {
    recibirComienzo();
    if (comienzoPendiente_) {
        comienzoPendiente_ = false;
        if (!fijo(kComienzo)) return false;
    }
    enviada();
    PGresult* r = adelantadas_.empty() ? esperarExec(pg_, sql) : trasAdelantadas(sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) fallo(r);
    PQclear(r);
    return ok;
}

bool Sesion::soltarPreparar(bool preparada) {
    if (PQstatus(pg_) != CONNECTION_OK) return false;
    if (!preparada) PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_preparar"));
    PQclear(esperarExec(pg_, "RELEASE SAVEPOINT qnf22_preparar"));
    return true;
}

Sesion::Vuelo::~Vuelo() {
    PQclear(consulta);
    PQclear(preparada);
    PQclear(descripcion);
}

// A statement prepared, and its values' types described, in one round trip where it took up to five:
// inside a transaction under a savepoint of its own (a refusal must not doom the transaction), the
// savepoint and its release sent in the same flight as the preparation, with the transaction's BEGIN
// when it waited for its first statement, and behind the writes sent ahead (whose answers are read
// first, as any wait reads them). Where the server refuses something after the savepoint, the rest of
// the flight is skipped and the savepoint stands (resguardo): the caller goes back to it as before.
// Where the BEGIN or the savepoint failed (a transaction already failed, a lost connection), that is
// said as a statement of its own says it, and nothing is taken as sent: the caller prepares as before.
Sesion::Vuelo Sesion::prepararEnVuelo(const char* nombre, const char* sql, int n, const unsigned* tipos, bool describir,
                                      const char* consulta, const char* valorConsulta) {
    Vuelo v;
    recibirComienzo();
    if (!pg_ || PQstatus(pg_) != CONNECTION_OK) return v;
    const bool trasOtras = !adelantadas_.empty();
    if (trasOtras)
        soltarLote();
    else if (!PQenterPipelineMode(pg_))
        return v;
    const bool comienzo = transaccion_ && comienzoPendiente_;
    const bool resguardo = transaccion_;
    if (comienzo) {
        comienzoPendiente_ = false;
        enviada();
        PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0);
    }
    if (resguardo) {
        enviada();
        PQsendQueryParams(pg_, "SAVEPOINT qnf22_preparar", 0, nullptr, nullptr, nullptr, nullptr, 0);
    }
    const char* valores[] = {valorConsulta};
    if (consulta) PQsendQueryParams(pg_, consulta, valorConsulta ? 1 : 0, nullptr, valores, nullptr, nullptr, 0);
    PQsendPrepare(pg_, nombre, sql, n, tipos);
    if (describir) PQsendDescribePrepared(pg_, nombre);
    if (resguardo) PQsendQueryParams(pg_, "RELEASE SAVEPOINT qnf22_preparar", 0, nullptr, nullptr, nullptr, nullptr, 0);
    // The savepoint a statement of the transaction runs under, kept prepared (see correr), in the same flight.
    const bool paso = resguardo && !pasoPreparado_;
    if (paso) {
        PQsendPrepare(pg_, "qnf22_paso", "SAVEPOINT qnf22_paso", 0, nullptr);
        PQsendPrepare(pg_, "qnf22_paso_fin", "RELEASE SAVEPOINT qnf22_paso", 0, nullptr);
    }
    PQpipelineSync(pg_);
    vuelta();
    if (trasOtras) leerAdelantadas();
    // Each command's first result, its others and the null that ends them dropped; the sync's point read
    // early (fewer answers than commands: what was not sent) ends the reading.
    PGresult* r[8] = {};
    const int cuantos =
        int(comienzo) + int(resguardo) + int(consulta != nullptr) + 1 + int(describir) + int(resguardo) + 2 * int(paso);
    for (int i = 0; i < cuantos && !sincroniaLeida_ && PQstatus(pg_) != CONNECTION_BAD; ++i) {
        r[i] = tomarResultado(pg_);
        if (r[i] && PQresultStatus(r[i]) == PGRES_PIPELINE_SYNC) {
            PQclear(r[i]);
            r[i] = nullptr;
            sincroniaLeida_ = true;
            break;
        }
        if (r[i])
            for (PGresult* mas; (mas = tomarResultado(pg_)) != nullptr;) PQclear(mas);
    }
    hastaSincronia();
    if (PQstatus(pg_) != CONNECTION_BAD) PQexitPipelineMode(pg_);
    const auto bien = [](PGresult* x) {
        return x && (PQresultStatus(x) == PGRES_COMMAND_OK || PQresultStatus(x) == PGRES_TUPLES_OK);
    };
    int k = 0;
    bool ok = true;
    for (int i = 0; i < int(comienzo) + int(resguardo) && ok; ++i, ++k)
        if (!bien(r[k])) {
            fallo(r[k]);
            ok = false;
        }
    if (ok) {
        v.enviado = true;
        if (consulta) v.consulta = std::exchange(r[k++], nullptr);
        v.preparada = std::exchange(r[k++], nullptr);
        if (describir) v.descripcion = std::exchange(r[k++], nullptr);
        // Skipped after a refusal (the transaction failed from there): the savepoint stands.
        v.resguardo = resguardo && !bien(r[k]);
        k += int(resguardo);
        pasoPreparado_ = pasoPreparado_ || (paso && bien(r[k]) && bien(r[k + 1]));
        // One prepared without the other (never seen) is let go, and both are prepared again when used.
        if (paso && !pasoPreparado_ && (bien(r[k]) || bien(r[k + 1])) && PQstatus(pg_) == CONNECTION_OK)
            PQclear(esperarExec(pg_, bien(r[k]) ? "DEALLOCATE qnf22_paso" : "DEALLOCATE qnf22_paso_fin"));
    }
    for (PGresult* x : r) PQclear(x);
    return v;
}

void Sesion::olvidarPreparadas() {
    preparadas_.clear();
    pasoPreparado_ = false;
    tablasPreparada_ = false;
    sirvePreparada_ = false;
    asercionPreparada_ = false;
    avalPreparado_ = false;
    asercionAvalPreparada_ = false;
}

Sesion::Preparada* Sesion::preparar(const QString& sql, const QVariantList& valores) {
    recibirComienzo();
    const unsigned generacion = dbimpl::schemaGeneration.load();
    if (generacion != generacion_) {
        generacion_ = generacion;
        olvidarCatalogo();
    }
    auto it = preparadas_.find(sql);
    if (it != preparadas_.end() && (*it)->generacion != generacion && !(*it)->nombre.isEmpty() && esMirada(sql))
        (*it)->generacion = generacion;
    if (it != preparadas_.end() && (*it)->generacion == generacion) {
        (*it)->uso = usoAhora();
        return it->get();
    }
    // Made again below under a new name: the one of the earlier schema stays on the server until it goes
    // with the least used ones.
    if (it != preparadas_.end()) {
        const std::shared_ptr<Preparada> vieja = *it;
        preparadas_.erase(it);
        vieja->uso = 0;
        if (!vieja->nombre.isEmpty()) preparadas_.insert(claveApartada(vieja->nombre), vieja);
    }
    // A statement the server refused for the schema as a look found it is refused again at once while a
    // look that stands now finds the same schema: asking costs a savepoint and a round trip or more each
    // time (a check the program makes at each pass). A look stands through its transaction (the schema
    // it read is the transaction's, as a file's is under its read lock), outside one only for the marks
    // asked with it.
    const bool miradaVigente = transaccion_ ? miradaHecha_ : miradaReciente();
    if (const auto no = rechazadas_.constFind(sql); no != rechazadas_.cend() && no->generacion == generacion &&
                                                     miradaVigente && !resumen_.isEmpty() && no->resumen == resumen_) {
        fallar(no->numero, no->descripcion);
        return nullptr;
    }
    auto p = std::make_shared<Preparada>();
    p->generacion = generacion;
    SchemaLookup lookup;
    lookup.kind = [this](const QString& esquema, const QString& tabla, const QString& columna) {
        const QString t = esquema.isEmpty() || esquema.compare(u"main", Qt::CaseInsensitive) == 0
                              ? tabla
                              : alias_.value(esquema.toLower(), esquema) + u'.' + tabla;
        for (const ColumnaServidor& c : columnasServidor(t))
            if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0) {
                if (c.tipo == u"bigint" || c.tipo == u"integer" || c.tipo == u"smallint" ||
                    c.tipo == u"double precision" || c.tipo == u"real" || c.tipo.startsWith(u"numeric"))
                    return ColumnKind::Numeric;
                if (c.tipo == u"text" || c.tipo.startsWith(u"character")) return ColumnKind::Text;
                return ColumnKind::Other;
            }
        return ColumnKind::Unknown;
    };
    lookup.columns = [this](const QString&, const QString& tabla) {
        QStringList out;
        for (const ColumnaServidor& c : columnasServidor(tabla)) out << c.nombre;
        return out;
    };
    p->info = analyzeStatement(sql, lookup);
    if (!p->info.refusal.isEmpty()) {
        fallar(SQLITE_ERROR, p->info.refusal);
        return nullptr;
    }
    p->t = traducir(p->info.text, catalogo());
    if (p->t.lee.isEmpty() && p->t.lectura) {
        p->sinTablas = true;
        for (const sqlstmt_detail::Token& k : sqlstmt_detail::tokenize(p->info.text))
            if (k.kind == sqlstmt_detail::Token::Word && k.text.compare(u"FROM", Qt::CaseInsensitive) == 0)
                p->sinTablas = false;
    }
    if (!p->t.error.isEmpty()) {
        fallar(SQLITE_ERROR, p->t.error);
        return nullptr;
    }
    if (p->info.changesSchema || p->t.cambiaEsquema) ++dbimpl::schemaGeneration;
    deletreo_ = &p->t.nombres;
    const auto olvidar = qScopeGuard([this] { deletreo_ = nullptr; });
    if (!p->t.nada && !p->t.script && p->t.control == Traduccion::Ninguno) {
        p->nombre = "q" + QByteArray::number(++siguiente_);
        p->texto = p->t.texto.toUtf8();
        const QByteArray& texto = p->texto;
        // The server tells each value's type by where it stands; a blob is given as one.
        p->tipos.assign(size_t(p->t.parametros), 0);
        for (int i = 0; i < valores.size() && i < p->t.parametros; ++i)
            if (valores[i].typeId() == QMetaType::QByteArray) p->tipos[size_t(i)] = kBytea;
        // Inside a transaction a statement the server refuses must not doom it: prepared under a savepoint.
        // The savepoint, the preparation, the description of its values and the savepoint's release go in
        // one flight; what follows a refusal goes as before, a round trip each.
        Vuelo vuelo = prepararEnVuelo(p->nombre.constData(), texto.constData(), p->t.parametros, p->tipos.data(), true);
        const bool resguardo = vuelo.enviado ? vuelo.resguardo : transaccion_ && fijo("SAVEPOINT qnf22_preparar");
        PGresult* r = vuelo.enviado ? std::exchange(vuelo.preparada, nullptr)
                                    : esperarPreparar(pg_, p->nombre.constData(), texto.constData(), p->t.parametros,
                                                      p->tipos.data());
        const bool descrita = PQresultStatus(r) == PGRES_COMMAND_OK && vuelo.descripcion;
        if (resguardo && PQresultStatus(r) != PGRES_COMMAND_OK && PQstatus(pg_) == CONNECTION_OK)
            PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_preparar"));
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !perdida_ && PQstatus(pg_) == CONNECTION_OK) {
            const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            // A value of a function that takes any type ("typeof(?)") does not tell it either.
            const char* primero = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            const bool polimorfico = estado && std::strcmp(estado, "42804") == 0 && primero &&
                                     std::strstr(primero, "polymorphic") != nullptr;
            if (estado && (std::strcmp(estado, "42P18") == 0 || polimorfico)) {
                // A value whose place does not tell its type ("SELECT ?"): the type of the value given.
                PQclear(r);
                for (int i = 0; i < valores.size() && i < p->t.parametros; ++i) {
                    const int tipo = valores[i].typeId();
                    p->tipos[size_t(i)] = tipo == QMetaType::QByteArray ? kBytea
                                          : tipo == QMetaType::Double   ? 701
                                          : tipo == QMetaType::Int || tipo == QMetaType::LongLong ||
                                                  tipo == QMetaType::Bool
                                              ? 20
                                              : 25;
                }
                r = esperarPreparar(pg_, p->nombre.constData(), texto.constData(), p->t.parametros, p->tipos.data());
            }
        }
        if (resguardo && PQstatus(pg_) == CONNECTION_OK) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_preparar"));
            PQclear(esperarExec(pg_, "RELEASE SAVEPOINT qnf22_preparar"));
        }
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            fallo(r);
            // Only what the statement's text itself earns (class 42: its names, its types), never a
            // wait, a lock or a lost connection.
            const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            if (estado && std::strncmp(estado, "42", 2) == 0 && !perdida_ && PQstatus(pg_) == CONNECTION_OK &&
                miradaVigente && !resumen_.isEmpty())
                rechazadas_.insert(sql, {generacion, resumen_, numero_, descripcion_});
            PQclear(r);
            return nullptr;
        }
        PQclear(r);
        // The type the server gave each value by its place.
        PGresult* d = descrita ? std::exchange(vuelo.descripcion, nullptr) : esperarDescripcion(pg_, p->nombre.constData());
        if (PQresultStatus(d) == PGRES_COMMAND_OK)
            for (int i = 0; i < PQnparams(d); ++i) p->servidor.push_back(PQparamtype(d, i));
        PQclear(d);
    }
    // Too many kept: outside a transaction the least used go, each by its name, in one round trip, and the
    // rest stay prepared with the plans the server made for them (the look's above all, the first
    // statement of every read: planned anew for its first five runs of a session, half a millisecond
    // each). Within a transaction a name the server no longer knows would fail it: the least used go at
    // its end, unless it keeps preparing statements far past the bound, when all go at once.
    const auto soltarMenosUsadas = [this] {
        std::vector<std::pair<quint64, QString>> usos;
        usos.reserve(size_t(preparadas_.size()));
        const QString mirada = miradaBreve();
        for (auto i = preparadas_.cbegin(); i != preparadas_.cend(); ++i)
            if (i.key() != mirada) usos.emplace_back((*i)->uso, i.key());
        const size_t van = std::min(usos.size(), size_t(preparadas_.size() - kPreparadasQuedan));
        std::nth_element(usos.begin(), usos.begin() + std::ptrdiff_t(van), usos.end());
        QByteArray sql;
        for (size_t k = 0; k < van; ++k) {
            const Preparada& q = *preparadas_.value(usos[k].second);
            for (const QByteArray* nombre : {&q.nombre, &q.adelantada, &q.lote})
                if (!nombre->isEmpty()) sql += "DEALLOCATE " + *nombre + ";";
        }
        if (!sql.isEmpty()) {
            PGresult* r = esperarExec(pg_, sql.constData());
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            // A name the server did not know: which of them went is not known, so all go, as they would.
            if (!ok) return false;
        }
        for (size_t k = 0; k < van; ++k) preparadas_.remove(usos[k].second);
        return true;
    };
    if (preparadas_.size() >= kPreparadasTope && !transaccion_ && !comienzoEnCamino_ && adelantadas_.empty() &&
        PQstatus(pg_) == CONNECTION_OK && soltarMenosUsadas()) {
        // The rest stay prepared.
    } else if (preparadas_.size() >= (transaccion_ ? kPreparadasTope * 3 / 2 : kPreparadasTope)) {
        PQclear(esperarExec(pg_, "DEALLOCATE ALL"));
        const auto esta = p;
        olvidarPreparadas();
        if (!esta->nombre.isEmpty()) {
            // Made again under the same name after the deallocation.
            PQclear(esperarPreparar(pg_, esta->nombre.constData(), esta->t.texto.toUtf8().constData(), esta->t.parametros,
                              esta->tipos.data()));
        }
    }
    preparadas_.insert(sql, p);
    return p.get();
}

bool Sesion::convertir(const Preparada& p, const QVariantList& valores, Valores& v) {
    if (valores.size() != p.t.parametros) {
        fallar(SQLITE_RANGE,
               QStringLiteral("La instrucción espera %1 valores y recibió %2.").arg(p.t.parametros).arg(valores.size()));
        return false;
    }
    const size_t n = size_t(valores.size());
    v.textos.resize(n);
    v.punteros.assign(n, nullptr);
    v.largos.assign(n, 0);
    v.formatos.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& x = valores[int(i)];
        if (!x.isValid() || x.isNull()) continue;
        const QString* columna = i < p.info.numericTarget.size() && !p.info.numericTarget[i].isEmpty()
                                     ? &p.info.numericTarget[i]
                                     : nullptr;
        QByteArray& t = v.textos[i];
        switch (x.typeId()) {
            case QMetaType::Bool:
                t = x.toBool() ? "-1" : "0";
                break;
            case QMetaType::Double:
            case QMetaType::Float: {
                // A number for a number: the shortest text that reads back as the same number. For a
                // text, SQLite's own rendering of a real (fifteen digits, ".0" when whole, "Inf"), which
                // is what the program reads back from a file. SQLite binds NaN as Null.
                const double d = x.toDouble();
                if (std::isnan(d)) continue;
                const bool aTexto = i < p.servidor.size() && (p.servidor[i] == 25 || p.servidor[i] == 1043);
                t = aTexto ? textoDeReal(d) : QString::number(d, 'g', QLocale::FloatingPointShortest).toUtf8();
                break;
            }
            case QMetaType::QByteArray:
                t = x.toByteArray();
                v.formatos[i] = 1;
                break;
            case QMetaType::QDate:
                t = x.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
                break;
            case QMetaType::QDateTime:
                t = x.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                break;
            case QMetaType::QString:
                if (columna) {
                    // The same rule as on SQLite: a text for a numeric column is the number it shows.
                    const std::optional<double> numero = basic::readRegionalNumber(x.toString());
                    if (!numero) {
                        fallar(SQLITE_MISMATCH, QStringLiteral("El valor \"%1\" no es un número válido para la columna %2.")
                                                    .arg(x.toString(), *columna));
                        return false;
                    }
                    t = QByteArray::number(*numero, 'g', 17);
                    break;
                }
                if (i < p.servidor.size()) {
                    const unsigned tipo = p.servidor[i];
                    if (tipo == 20 || tipo == 21 || tipo == 23 || tipo == 700 || tipo == 701 || tipo == 1700) {
                        // A text that is no number, compared with a number: SQLite finds them unequal
                        // (and never converts it); Null is unequal to every number as well.
                        bool numero = false;
                        x.toString().trimmed().toDouble(&numero);
                        if (!numero) continue;
                    }
                }
                t = x.toString().toUtf8();
                break;
            default:
                if (x.canConvert<qlonglong>() && x.typeId() != QMetaType::QString &&
                    QMetaType(x.typeId()).flags().testFlag(QMetaType::IsEnumeration) == false &&
                    (x.typeId() == QMetaType::Int || x.typeId() == QMetaType::LongLong || x.typeId() == QMetaType::UInt ||
                     x.typeId() == QMetaType::ULongLong || x.typeId() == QMetaType::Long || x.typeId() == QMetaType::Short ||
                     x.typeId() == QMetaType::UShort || x.typeId() == QMetaType::ULong || x.typeId() == QMetaType::Char ||
                     x.typeId() == QMetaType::SChar || x.typeId() == QMetaType::UChar))
                    t = QByteArray::number(x.toLongLong());
                else
                    t = x.toString().toUtf8();
                break;
        }
        v.punteros[i] = t.constData();
        v.largos[i] = int(t.size());
    }
    return true;
}

bool Sesion::enviarCorrida(const Preparada& p, const Valores& v) {
    const int n = int(v.punteros.size());
    if (p.t.planPorValores)
        return PQsendQueryParams(pg_, p.texto.constData(), n, p.tipos.data(), v.punteros.data(), v.largos.data(),
                                 v.formatos.data(), 0) != 0;
    return PQsendQueryPrepared(pg_, p.nombre.constData(), n, v.punteros.data(), v.largos.data(), v.formatos.data(), 0) != 0;
}

PGresult* Sesion::esperarCorrida(const Preparada& p, const Valores& v) {
    const int n = int(v.punteros.size());
    if (p.t.planPorValores)
        return esperarParams(pg_, p.texto.constData(), n, p.tipos.data(), v.punteros.data(), v.largos.data(),
                             v.formatos.data(), 0);
    return esperarPreparada(pg_, p.nombre.constData(), n, v.punteros.data(), v.largos.data(), v.formatos.data(), 0);
}

std::shared_ptr<Sesion::Resultado> Sesion::correr(Preparada& p, const QVariantList& valores, Preparada* tras) {
    recibirComienzo();
    Valores v;
    if (!convertir(p, valores, v)) return nullptr;
    const auto ejecutar = [&]() -> PGresult* {
        // A lot of writes waiting goes first: this statement may read what they write.
        if (!soltarLote()) return nullptr;
        enviada();
        miradaTras_.reset();
        if (!transaccion_ && !tras)
            return esperarCorrida(p, v);
        if (!transaccion_) {
            // The write, then the look at the marks the caller asks for next, each its own transaction as
            // when sent one after the other, in one round trip (the look's statement prepared in it the
            // first time).
            if (!PQenterPipelineMode(pg_)) return nullptr;
            bool nueva = false;
            const std::shared_ptr<Preparada> suelta = miradaSuelta(*tras, nueva);
            const QByteArray conocido = resumen_.toUtf8();
            const char* valorMirada[] = {conocido.constData()};
            enviarCorrida(p, v);
            PQpipelineSync(pg_);
            if (nueva) PQsendPrepare(pg_, suelta->nombre.constData(), suelta->texto.constData(), 0, nullptr);
            PQsendQueryPrepared(pg_, suelta ? suelta->nombre.constData() : tras->nombre.constData(), suelta ? 0 : 1,
                                valorMirada, nullptr, nullptr, 0);
            PQpipelineSync(pg_);
            vuelta();
            PGresult* principal = nullptr;
            PGresult* mirada = nullptr;
            PGresult* preparacion = nullptr;
            leerTubo(pg_, 2, [&](PGresult* r, int sincronias, int) {
                PGresult*& destino = sincronias == 0 ? principal : nueva && !preparacion ? preparacion : mirada;
                if (!destino)
                    destino = r;
                else
                    PQclear(r);
            });
            PQexitPipelineMode(pg_);
            // A look of its own that the server ran and refused (its plan no longer fits a stamps table another
            // desk changed) is prepared anew, under another name, with the next write; one refused at its first
            // run leaves the writes to the short look, as one the server would not prepare.
            const bool rehusada = suelta && mirada && PQresultStatus(mirada) == PGRES_FATAL_ERROR;
            if (rehusada && !nueva) preparadas_.remove(sueltaClave_);
            if (rehusada && nueva) sinSuelta_ = true;
            if (nueva && preparacion && PQresultStatus(preparacion) == PGRES_COMMAND_OK) {
                if (!rehusada) preparadas_.insert(sueltaClave_, suelta);
            } else if (nueva && preparacion && PQstatus(pg_) == CONNECTION_OK) {
                // Refused (a server whose marks read otherwise): the short look goes with the writes, as before.
                sinSuelta_ = true;
            }
            PQclear(preparacion);
            const auto bien = [](PGresult* r) {
                return r && (PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK);
            };
            // The look's answer stands only after a write that went through; a look that failed is taken again
            // as usual, when a mark is asked.
            if (bien(principal) && mirada && PQresultStatus(mirada) == PGRES_TUPLES_OK) {
                miradaTras_ = std::make_shared<Resultado>();
                miradaTras_->r = mirada;
            } else {
                PQclear(mirada);
            }
            return principal;
        }
        // Inside a transaction a failed statement must not doom it (SQLite's statements fail alone):
        // each one runs under a savepoint, sent with the statement in one round trip.
        // The savepoint's two statements are kept prepared too: parsed anew for every statement they cost
        // the server as much as a small statement itself.
        if (!pasoPreparado_) {
            PGresult* a = esperarPreparar(pg_, "qnf22_paso", "SAVEPOINT qnf22_paso", 0, nullptr);
            PGresult* b = esperarPreparar(pg_, "qnf22_paso_fin", "RELEASE SAVEPOINT qnf22_paso", 0, nullptr);
            pasoPreparado_ = PQresultStatus(a) == PGRES_COMMAND_OK && PQresultStatus(b) == PGRES_COMMAND_OK;
            PQclear(a);
            PQclear(b);
            if (!pasoPreparado_) PQclear(esperarExec(pg_, "DEALLOCATE qnf22_paso; DEALLOCATE qnf22_paso_fin"));
        }
        if (!PQenterPipelineMode(pg_)) return nullptr;
        // The transaction's BEGIN, when it waited for its first statement (see comenzar).
        const int comienzo = comienzoPendiente_ ? 1 : 0;
        comienzoPendiente_ = false;
        if (comienzo) PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (pasoPreparado_)
            PQsendQueryPrepared(pg_, "qnf22_paso", 0, nullptr, nullptr, nullptr, 0);
        else
            PQsendQueryParams(pg_, "SAVEPOINT qnf22_paso", 0, nullptr, nullptr, nullptr, nullptr, 0);
        enviarCorrida(p, v);
        if (pasoPreparado_)
            PQsendQueryPrepared(pg_, "qnf22_paso_fin", 0, nullptr, nullptr, nullptr, 0);
        else
            PQsendQueryParams(pg_, "RELEASE SAVEPOINT qnf22_paso", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(pg_);
        vuelta();
        // The writes sent ahead answer first, in the same round trip.
        if (!adelantadas_.empty()) leerAdelantadas();
        PGresult* principal = nullptr;
        for (int q = 0; q < 4 + comienzo && !sincroniaLeida_; ++q) {
            PGresult* r;
            bool fin = false;
            while ((r = tomarResultado(pg_)) != nullptr) {
                const ExecStatusType s = PQresultStatus(r);
                if (s == PGRES_PIPELINE_SYNC) {
                    PQclear(r);
                    fin = true;
                    break;
                }
                if (q == 1 + comienzo && !principal) principal = r;
                else PQclear(r);
                if (PQstatus(pg_) == CONNECTION_BAD) break;
            }
            if (fin || PQstatus(pg_) == CONNECTION_BAD) break;
        }
        sincroniaLeida_ = false;
        PQexitPipelineMode(pg_);
        if (principal && PQresultStatus(principal) != PGRES_TUPLES_OK && PQresultStatus(principal) != PGRES_COMMAND_OK &&
            PQstatus(pg_) == CONNECTION_OK && numeroAdelantada_ == 0)
            PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_paso; RELEASE SAVEPOINT qnf22_paso"));
        return principal;
    };
    deletreo_ = &p.t.nombres;
    const auto olvidar = qScopeGuard([this] { deletreo_ = nullptr; });
    auto res = std::make_shared<Resultado>();
    res->r = ejecutar();
    ExecStatusType s = res->r ? PQresultStatus(res->r) : PGRES_FATAL_ERROR;
    if (s == PGRES_FATAL_ERROR && res->r && PQstatus(pg_) == CONNECTION_OK) {
        const char* estado = PQresultErrorField(res->r, PG_DIAG_SQLSTATE);
        // A statement kept prepared across a change of its table's columns is prepared again.
        if (estado && std::strcmp(estado, "0A000") == 0) {
            PQclear(esperarExec(pg_, ("DEALLOCATE " + p.nombre).constData()));
            PQclear(esperarPreparar(pg_, p.nombre.constData(), p.t.texto.toUtf8().constData(), p.t.parametros, p.tipos.data()));
            PQclear(res->r);
            res->r = ejecutar();
            s = res->r ? PQresultStatus(res->r) : PGRES_FATAL_ERROR;
        }
    }
    if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
        fallo(res->r);
        return nullptr;
    }
    return res;
}

void Sesion::notarAjuste(const Traduccion& t) {
    // A temporary table, a setting of the session (SET ...), a script: what devolver takes away.
    if (t.cambiaEsquema || t.script || (!t.lectura && t.escribe.isEmpty() && !t.nada && t.control == Traduccion::Ninguno))
        ajustada_ = true;
}

long long Sesion::ejecutar(const QString& sql, const QVariantList& valores, long long adelanto, bool oMas) {
    if (!listo()) return -1;
    Preparada* p = preparar(sql, valores);
    ultima_.reset();
    corrida_ = p ? preparadas_.value(sql) : nullptr;
    if (!p) return -1;
    notarAjuste(p->t);
    if (p->t.nada) return 0;
    switch (p->t.control) {
        case Traduccion::Comenzar:
            return comenzar() ? 0 : -1;
        case Traduccion::Confirmar:
            return confirmar() ? 0 : -1;
        case Traduccion::Deshacer:
            return deshacer() ? 0 : -1;
        case Traduccion::Guardar:
            return guardarPunto(p->t.punto) ? 0 : -1;
        case Traduccion::Liberar:
            return liberarPunto(p->t.punto) ? 0 : -1;
        case Traduccion::DeshacerHasta:
            return deshacerHastaPunto(p->t.punto) ? 0 : -1;
        default:
            break;
    }
    if (p->t.script) {
        if (!valores.isEmpty()) {
            fallar(SQLITE_RANGE, QStringLiteral("La instrucción espera 0 valores y recibió %1.").arg(valores.size()));
            return -1;
        }
        return guion(p->t.texto, p->t.temporal ? &p->t : nullptr) ? 0 : -1;
    }
    // A plain write whose rows the caller knows, inside a transaction: sent ahead, its answer read later.
    if (adelanto >= 0 && transaccion_ && !comienzoPendiente_ && !comienzoEnCamino_ && alias_.isEmpty() &&
        !p->nombre.isEmpty() && !p->t.lectura && !p->t.escribe.isEmpty() && !p->t.cambiaEsquema && !p->t.temporal &&
        p->t.devuelve.isEmpty() && p->t.tablaNumerada.isEmpty() && adelantadas_.size() < kAdelantadas && pg_ &&
        PQstatus(pg_) == CONNECTION_OK) {
        Valores v;
        if (!convertir(*p, valores, v)) return -1;
        // The lot statement is prepared at the write's first run, as the one sent ahead, before the pipeline
        // (each waits for the server).
        if (prepararAdelantada(*p) && (prepararLote(*p) || true) && PQenterPipelineMode(pg_)) {
            deletreo_ = &p->t.nombres;
            const bool enviada = !p->lote.isEmpty() ? juntarEnLote(*p, v, adelanto, oMas)
                                                    : soltarLote() && adelantar(*p, v, adelanto, oMas);
            deletreo_ = nullptr;
            if (!enviada) {
                if (adelantadas_.empty() && PQstatus(pg_) == CONNECTION_OK) PQexitPipelineMode(pg_);
                return -1;
            }
            escrito(p->t);
            contarPropias(p->t, adelanto);
            return adelanto;
        }
    }
    // Outside a transaction the caller of a write asks for marks next (whether another desk wrote
    // meanwhile): the look goes with the write when it is the short one, prepared already. Not so for a
    // write of rows the caller knows, sent right after it took the marks as the last look left them (a
    // typed box's store of a row it holds): it asks for those known marks again after the write, which
    // counts as this session's own, and what it keeps under them is checked before it is used: by the
    // next transaction that trusts them, in its snapshot (another desk's commit since fails it whole and
    // the work is done again after a look), or by the look any other mark asked outside a transaction
    // takes, since this write went to the server after the last one.
    const bool sobreSabidas = adelanto >= 0 && !transaccion_ &&
                              sabidaEnviadas_ == gEnviadas.load(std::memory_order_relaxed) && puedeConfiar();
    Preparada* tras = !sobreSabidas && !transaccion_ && !p->t.lectura && !p->t.escribe.isEmpty() &&
                              !p->t.cambiaEsquema && alias_.isEmpty() && pg_ && PQstatus(pg_) == CONNECTION_OK
                          ? miradaBrevePreparada()
                          : nullptr;
    const auto r = correr(*p, valores, tras);
    std::shared_ptr<Resultado> mirada = std::move(miradaTras_);
    escrito(p->t);
    // A look that was to come with the write and did not: the marks known stand no more (the next one asked,
    // known or not, is a look), nor does anything trust them.
    if (tras && !mirada) miradaSana_ = false;
    if (!r) return -1;
    contarPropias(p->t, std::strtoll(PQcmdTuples(r->r), nullptr, 10));
    // Read as a look taken now, after the write was counted as this session's own.
    if (mirada) mirar(std::move(mirada));
    if (!p->t.devuelve.isEmpty() && PQntuples(r->r) > 0)
        ultimoId_ = std::strtoll(PQgetvalue(r->r, PQntuples(r->r) - 1, 0), nullptr, 10);
    if (!p->t.tablaNumerada.isEmpty()) numeracionTras(p->t, *r);
    return std::strtoll(PQcmdTuples(r->r), nullptr, 10);
}

bool Sesion::guion(const QString& texto, const Traduccion* temporal) {
    ajustada_ = true;
    anotarEscrita();
    if (transaccion_) esquemaEnTransaccion_ = true;
    if (temporal) escrito(*temporal);
    else nuevaEpoca();
    olvidarCatalogo();
    ++dbimpl::schemaGeneration;
    if (transaccion_ && !fijo("SAVEPOINT qnf22_paso")) return false;
    enviada();
    PGresult* r = esperarExec(pg_, texto.toUtf8().constData());
    const ExecStatusType s = PQresultStatus(r);
    const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    if (!ok) fallo(r);
    PQclear(r);
    if (transaccion_ && PQstatus(pg_) == CONNECTION_OK) {
        if (!ok) PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_paso"));
        PQclear(esperarExec(pg_, "RELEASE SAVEPOINT qnf22_paso"));
    }
    return ok;
}

Recordset Sesion::consultar(const QString& sql, const QVariantList& valores) {
    Recordset rs;
    ultima_.reset();
    ultimoCosto_ = 0;
    if (!listo()) return rs;
    analizarCrecidas();
    Preparada* p = preparar(sql, valores);
    corrida_ = p ? preparadas_.value(sql) : nullptr;
    if (!p) return rs;
    notarAjuste(p->t);
    if (p->t.nada || p->t.control != Traduccion::Ninguno || p->t.script) {
        if (ejecutar(sql, valores) < 0) return rs;
        rs.setData(std::make_shared<const Recordset::Columns>(QStringList()), std::make_shared<Recordset::Data>());
        return rs;
    }
    QString claveCatalogo;
    if (leeSoloCatalogo(*p)) {
        claveCatalogo = sql;
        for (const QVariant& v : valores)
            claveCatalogo += QChar(0x1f) + (v.isNull() ? QStringLiteral("\x01") : QString::number(v.typeId()) + u':' + v.toString());
        if (const RespuestaCatalogo* r = respuestaCatalogo(claveCatalogo)) {
            ultima_ = preparadas_.value(sql);
            rs.setData(r->columnas, r->datos);
            return rs;
        }
        if (!listo()) return rs;
    }
    // A read the caller asked marks after, last time, nothing sent in between (a window's read between
    // two looks at the cache it keeps): the look goes along in the same round trip, each its own
    // transaction as when sent one after the other, and stands for marks asked right after as a look of
    // its own would. Taken along and not asked of before the next read: that read's runs go alone again.
    if (lecturaConMirada_) {
        if (!miradaTrasLecturaUsada_) lecturaConMirada_->miradaDespues = false;
        lecturaConMirada_.reset();
    }
    Preparada* tras = p->miradaDespues && !transaccion_ && alias_.isEmpty() && !p->t.lee.isEmpty() && pg_ &&
                              PQstatus(pg_) == CONNECTION_OK
                          ? miradaBrevePreparada()
                          : nullptr;
    const auto antes = std::chrono::steady_clock::now();
    const auto r = correr(*p, valores, tras);
    std::shared_ptr<Resultado> mirada = std::move(miradaTras_);
    ultimoCosto_ =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - antes)
            .count();
    escrito(p->t);
    if (!r) return rs;
    // The rows a query changed are not counted: the tables its triggers write move at the next look.
    contarPropias(p->t, 0);
    p->enviadasAlLeer = gEnviadas.load(std::memory_order_relaxed);
    if (mirada) {
        mirar(std::move(mirada));
        lecturaConMirada_ = preparadas_.value(sql);
        miradaTrasLecturaUsada_ = false;
    }
    ultima_ = preparadas_.value(sql);
    const int n = PQnfields(r->r);
    const int filas = PQntuples(r->r);
    if (!p->columnas || p->campos != n) {
        QStringList nombres, tablas, origenes;
        p->mostrados.clear();
        bool nombraFila = false;
        for (const sqlstmt_detail::Token& k : sqlstmt_detail::tokenize(p->info.text))
            if (k.kind != sqlstmt_detail::Token::String && k.text.compare(u"rowid", Qt::CaseInsensitive) == 0)
                nombraFila = true;
        for (int i = 0; i < n; ++i) {
            const QString nombre = QString::fromUtf8(PQfname(r->r, i));
            const unsigned oid = PQftable(r->r, i);
            QString tabla, origen;
            if (oid != 0) {
                QHash<QString, QString> columnas;
                QHash<int, QString> porNumero;
                tabla = ortografiaTabla(oid, &columnas, &porNumero);
                // The column read, by its number in the table (a column added since the table was read is
                // asked for).
                const int numero = PQftablecol(r->r, i);
                const auto& cols = columnasServidor(tabla);
                if (const auto leida = porNumero.constFind(numero); numero > 0 && leida != porNumero.cend()) {
                    origen = columnas.value(*leida, *leida);
                } else if (numero > 0) {
                    // attnum counts dropped columns too: asked of the catalogue through the name instead.
                    const QByteArray o = QByteArray::number(oid), c = QByteArray::number(numero);
                    const char* v[] = {o.constData(), c.constData()};
                    PGresult* a = esperarParams(pg_, "SELECT attname FROM pg_attribute WHERE attrelid = $1::oid AND attnum = $2::int",
                                               2, nullptr, v, nullptr, nullptr, 0);
                    if (PQresultStatus(a) == PGRES_TUPLES_OK && PQntuples(a) == 1) {
                        const QString bajo = QString::fromUtf8(PQgetvalue(a, 0, 0));
                        origen = columnas.value(bajo, bajo);
                    }
                    PQclear(a);
                }
                bool numeroDeFila = false;
                if (!nombraFila && origen == u"rowid" && !columnas.contains(origen))
                    for (const ColumnaServidor& col : cols)
                        if (col.nombre == u"rowid" && col.identidad) numeroDeFila = true;
                if (numeroDeFila) continue;
            }
            p->mostrados.push_back(i);
            QString deletreo = p->t.nombres.value(nombre);
            if (deletreo.isEmpty() && !origen.isEmpty() && origen.compare(nombre, Qt::CaseInsensitive) == 0) deletreo = origen;
            nombres << (deletreo.isEmpty() ? nombre : deletreo);
            tablas << tabla;
            origenes << origen;
        }
        p->columnas = std::make_shared<const Recordset::Columns>(nombres, tablas, origenes);
        p->campos = n;
    }
    const std::vector<int>& mostrados = p->mostrados;
    const int m = int(mostrados.size());
    auto data = std::make_shared<Recordset::Data>();
    data->cells.resize(size_t(filas) * size_t(m));
    std::vector<int> tiposCelda(static_cast<size_t>(m), 0);
    for (int j = 0; j < m; ++j) {
        const int i = mostrados[size_t(j)];
        switch (PQftype(r->r, i)) {
            case 20: case 21: case 23: case 26: case 16:
                tiposCelda[size_t(j)] = Recordset::Cell::Integer;
                break;
            case 700: case 701: case 1700:
                tiposCelda[size_t(j)] = Recordset::Cell::Real;
                break;
            case kBytea:
                tiposCelda[size_t(j)] = Recordset::Cell::Blob;
                break;
            default:
                tiposCelda[size_t(j)] = Recordset::Cell::Text;
                break;
        }
    }
    for (int f = 0; f < filas; ++f)
        for (int j = 0; j < m; ++j) {
            const int i = mostrados[size_t(j)];
            Recordset::Cell& c = data->cells[size_t(f) * size_t(m) + size_t(j)];
            if (PQgetisnull(r->r, f, i)) continue;
            const char* v = PQgetvalue(r->r, f, i);
            const int largo = PQgetlength(r->r, f, i);
            switch (tiposCelda[size_t(j)]) {
                case Recordset::Cell::Integer:
                    c.type = Recordset::Cell::Integer;
                    c.integer = v[0] == 't' ? 1 : v[0] == 'f' ? 0 : std::strtoll(v, nullptr, 10);
                    break;
                case Recordset::Cell::Real:
                    c.type = Recordset::Cell::Real;
                    c.real = std::strtod(v, nullptr);
                    break;
                case Recordset::Cell::Blob: {
                    size_t largoBytes = 0;
                    unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &largoBytes);
                    c.type = Recordset::Cell::Blob;
                    c.item = qsizetype(data->blobs.size());
                    data->blobs.push_back(QByteArray(reinterpret_cast<const char*>(b), qsizetype(largoBytes)));
                    PQfreemem(b);
                    break;
                }
                default:
                    c.type = Recordset::Cell::Text;
                    c.item = qsizetype(data->texts.size());
                    data->texts.push_back(QString::fromUtf8(v, largo));
                    break;
            }
        }
    if (!p->t.devuelve.isEmpty() && filas > 0) ultimoId_ = std::strtoll(PQgetvalue(r->r, filas - 1, 0), nullptr, 10);
    rs.setData(p->columnas, data);
    // Read at the digest the catalogue stands under or later (a session's first transaction reads the view
    // before its look, under the digest its set-up or its last look read): a look that finds another
    // digest forgets it.
    if (!claveCatalogo.isEmpty() && numero_ == 0 && !resumenCatalogo_.isEmpty() &&
        (resumen_.isEmpty() || resumenCatalogo_ == resumen_) && respuestasCatalogo_.size() < 64)
        respuestasCatalogo_.insert(claveCatalogo, {resumenCatalogo_, p->columnas, data});
    return rs;
}

}  // namespace platform::db::servidor
